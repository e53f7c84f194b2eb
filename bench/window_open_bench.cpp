// The windows that list the drawings, side by side over a long history (100,000 drawings):
// opening each, from its making until the events it left are handled, next to the
// statistics window; and each window's main steps over the whole history in one run, with
// the peak memory of the process. Run one window alone (--benchmark_filter=/window:<name>)
// for the peak of a process that made that window only. The prediction window, whose grids
// widen with the game, runs in a pick-3 and a pick-4 game (/positions:3, /positions:4).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QListWidget>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <memory>

#include "AssistantWindow.h"
#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "PeakResident.h"
#include "QtBenchmarkMain.h"
#include "StoredRows.h"
#include "app/U_editdrawings.h"
#include "app/U_main.h"
#include "assistant/U_assistantfilter.h"
#include "evaluation/U_video.h"
#include "platform/gui/Chart.h"
#include "prediction/U_predictionform.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"

namespace {

constexpr int kDrawings = 100'000;

// The history, and the main window listing its drawings, as the program stands when a user
// opens a window from it.
BenchProgram& TheProgram() {
    static BenchProgram program(kDrawings, 4, "window_open_bench");
    // Left to the end of the process, as the program's is: no window outlives the application.
    [[maybe_unused]] static TfrmMaim* const main = [] {
        auto* window = new TfrmMaim();
        window->FillDrawingsList();
        return window;
    }();
    return program;
}

// "" when both lists offer every drawing, the last one's label last.
std::string RangeListsProblem(const QComboBox* from, const QComboBox* to) {
    const std::string last = BenchProgram::DrawingLabel(kDrawings - 1);
    for (const QComboBox* list : {from, to}) {
        if (std::string wrong = Mismatch(list->objectName().toStdString() + " items", list->count(),
                                         kDrawings);
            !wrong.empty())
            return wrong;
        if (list->itemText(kDrawings - 1).toStdString() != last)
            return list->objectName().toStdString() + " does not end with the last drawing";
    }
    return "";
}

// A window of the program: how it is made, what it must list once open, and the main steps
// a user takes in it over the whole history with what they must leave.
struct WindowKind {
    const char* name;
    std::function<QWidget*()> make;
    std::function<std::string(QWidget*)> openProblem;
    std::function<void(QWidget*)> steps;
    std::function<std::string(QWidget*)> stepsProblem;
    bool bothGames = false;  // measured in a pick-3 and a pick-4 game
};

// The positions of the game a benchmark of `kind` plays: its argument, or 4.
int PlayedPositions(const benchmark::State& state, const WindowKind& kind) {
    return kind.bothGames ? static_cast<int>(state.range(0)) : 4;
}

// The game every benchmark leaves, with the history it began with.
void PlayPickFour() { TheProgram().Play(4, 20240601); }

long long StoredCount(const std::string& table) {
    return StoredRows(DataMod->daConnect.Path()).Count(table);
}

// Chooses the custom range from the first drawing to the last.
void ChooseWholeHistory(QComboBox* previous, int customItem, QComboBox* from, QComboBox* to) {
    previous->setCurrentIndex(customItem);
    from->setCurrentIndex(0);
    to->setCurrentIndex(to->count() - 1);
}

const std::vector<WindowKind>& Windows() {
    static const std::vector<WindowKind> windows = {
        {"statistics", [] { return new TstatisticForm(nullptr); },
         [](QWidget* w) {
             auto* form = static_cast<TstatisticForm*>(w);
             return RangeListsProblem(form->fromComboBox, form->toComboBox) +
                    Mismatch(" rows", form->DataSource.RecordCount(), 30);
         },
         [](QWidget* w) {
             auto* form = static_cast<TstatisticForm*>(w);
             ChooseWholeHistory(form->previousComboBox, kCustomRangeItem, form->fromComboBox,
                                form->toComboBox);
             form->previousComboBoxChange();
             for (int page = 1; page < kStatisticsPages; ++page) form->SetActivePage(page);
             form->SetActivePage(0);
         },
         [](QWidget* w) {
             return Mismatch("Base rows", static_cast<TstatisticForm*>(w)->DataSource.RecordCount(),
                             kDrawings);
         }},
        {"prediction", [] { return new TPredictionForm(nullptr); },
         [](QWidget* w) {
             auto* form = static_cast<TPredictionForm*>(w);
             return RangeListsProblem(form->fromComboBox, form->toComboBox) +
                    Mismatch(" trend rows", StoredCount("DrawingsDistributing"), 31LL);
         },
         [](QWidget* w) {
             auto* form = static_cast<TPredictionForm*>(w);
             ChooseWholeHistory(form->previousComboBox, 5, form->fromComboBox, form->toComboBox);
             form->BuildTrendGrid();
             form->formulaComboBox->setCurrentIndex(4);
             form->fromComboBox->setCurrentIndex(50);
             form->BitBtnBuild->setText("Verification");
             form->RunPrediction();
         },
         [](QWidget* w) {
             auto* form = static_cast<TPredictionForm*>(w);
             return Mismatch("trend rows", StoredCount("DrawingsDistributing"),
                             static_cast<long long>(kDrawings + 1)) +
                    Mismatch(" drawings verified", StoredCount("Validation"),
                             static_cast<long long>(kDrawings - 50)) +
                    Mismatch(" chart points", form->comChart2->points().size(),
                             std::size_t{kDrawings - 50});
         },
         true},
        {"assistant", [] { return NewAssistantWindow(); },
         [](QWidget* w) {
             auto* form = static_cast<TassistantfilterForm*>(w);
             return RangeListsProblem(form->fromComboBox, form->toComboBox) +
                    Mismatch(" drawings in tmpDrawings", StoredCount("tmpDrawings"), 20LL);
         },
         [](QWidget* w) {
             auto* form = static_cast<TassistantfilterForm*>(w);
             form->fromComboBox->setCurrentIndex(0);
             form->fromComboBoxChange();
             form->RzToolButtonLine->setChecked(true);
             form->RzToolButtonLineClick();
         },
         [](QWidget* w) {
             auto* form = static_cast<TassistantfilterForm*>(w);
             return Mismatch("drawings in tmpDrawings", StoredCount("tmpDrawings"),
                             static_cast<long long>(kDrawings)) +
                    Mismatch(" line points", form->Chart2->points().size(),
                             std::size_t{kDrawings});
         }},
        {"editor", [] { return new TDrawingsForm(nullptr); },
         [](QWidget* w) {
             auto* form = static_cast<TDrawingsForm*>(w);
             return Mismatch("listed drawings", form->drawsListBox->count(), kDrawings) +
                    Mismatch(" selected", form->drawsListBox->currentRow(), kDrawings - 1);
         },
         [](QWidget* w) {
             auto* form = static_cast<TDrawingsForm*>(w);
             form->RzBitBtn8Click();  // "Previous"
         },
         [](QWidget* w) {
             const std::string line = BenchProgram::DrawingLabel(kDrawings - 2) + " " +
                                      TheProgram().DrawnText(kDrawings - 2);
             return Mismatch("line shown",
                             static_cast<TDrawingsForm*>(w)->RzEdit1->text().toStdString(), line);
         }},
        {"search", [] { return new TFormVideo(nullptr); },
         [](QWidget* w) {
             auto* form = static_cast<TFormVideo*>(w);
             return RangeListsProblem(form->fromComboBox, form->toComboBox);
         },
         [](QWidget* w) {
             auto* form = static_cast<TFormVideo*>(w);
             ChooseWholeHistory(form->previousComboBox, 5, form->fromComboBox, form->toComboBox);
             form->fromComboBoxChange();
             form->searchListBox->clear();
             for (const char* item : {"1 2 3 4", "0 0 0 0", "9 8 7 6"})
                 form->searchListBox->addItem(item);
             form->statBitBtnClick();
         },
         [](QWidget* w) {
             return Mismatch("drawings searched", static_cast<TFormVideo*>(w)->RangeNumbers.size(),
                             std::size_t{kDrawings}) +
                    Mismatch(" results", StoredCount("nsSearch"), 3LL);
         }},
    };
    return windows;
}

// The statistics window's mean opening time, once measured: the others are shown as a
// multiple of it.
double& StatisticsOpenSeconds() {
    static double seconds = 0;
    return seconds;
}

// Making the window, showing it and handling what that left, up to the window idle. The
// history is drawn again before each iteration.
void BM_OpenWindow(benchmark::State& state, const WindowKind* kind) {
    TheProgram().Play(PlayedPositions(state, *kind), 1);
    QWidget* form = nullptr;
    unsigned seed = 1;
    std::chrono::duration<double> spent{};
    bool beforeLoop = true;  // the untimed opening before the loop counts for nothing
    benchmark::IterationCount timedOpenings = 0;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            form = nullptr;
            TheProgram().Redraw(++seed);
        },
        [&] {
            const auto start = std::chrono::steady_clock::now();
            form = kind->make();
            form->show();
            QApplication::processEvents();
            if (!beforeLoop) {
                spent += std::chrono::steady_clock::now() - start;
                ++timedOpenings;
            }
            beforeLoop = false;
        },
        [&]() -> std::string {
            if (form == nullptr) return "the window was not made";
            return kind->openProblem(form);
        });
    delete form;
    PlayPickFour();
    if (state.error_occurred()) return;
    // The ratio is a mean over exactly the timed iterations.
    if (const std::string wrong = Mismatch("timed openings", timedOpenings, state.iterations());
        !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    const double mean = spent.count() / static_cast<double>(timedOpenings);
    if (std::string(kind->name) == "statistics") StatisticsOpenSeconds() = mean;
    if (StatisticsOpenSeconds() > 0)
        state.counters["x_statistics"] = mean / StatisticsOpenSeconds();
}

// Opening and the main steps over the whole history in one run, with the peak resident
// memory of the process from the opening on, which must stay within 200 MB.
void BM_MainSteps(benchmark::State& state, const WindowKind* kind) {
    TheProgram().Play(PlayedPositions(state, *kind), 20240601);
    malloc_trim(0);
    ResetPeakResident();
    state.counters["start_MB"] = PeakResidentMegabytes();
    std::unique_ptr<QWidget> form;
    RunCheckedFirstTime(
        state,
        [&] {
            form.reset(kind->make());
            form->show();
            QApplication::processEvents();
            kind->steps(form.get());
            QApplication::processEvents();
        },
        [&]() -> std::string {
            if (!form) return "the window was not made";
            return kind->stepsProblem(form.get());
        });
    form.reset();
    PlayPickFour();
    CheckPeakResident(state, 200);
}

[[maybe_unused]] const bool kRegistered = [] {
    const auto games = [](benchmark::internal::Benchmark* benchmark, const WindowKind& kind) {
        if (kind.bothGames) benchmark->ArgName("positions")->Arg(3)->Arg(4);
    };
    for (const WindowKind& kind : Windows())
        games(benchmark::RegisterBenchmark(
                  ("BM_OpenWindow/window:" + std::string(kind.name)).c_str(), BM_OpenWindow, &kind)
                  ->Unit(benchmark::kMillisecond),
              kind);
    for (const WindowKind& kind : Windows())
        games(benchmark::RegisterBenchmark(
                  ("BM_MainSteps/window:" + std::string(kind.name)).c_str(), BM_MainSteps, &kind)
                  ->Iterations(1)
                  ->Unit(benchmark::kMillisecond),
              kind);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
