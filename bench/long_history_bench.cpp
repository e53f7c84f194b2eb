// The statistics window, the drawings editor and start-up over a long history: 100,000 and
// 1,000,000 drawings of a pick-3 and a pick-4 game. Each benchmark takes a window through a
// user's steps in turn, and reports for each step the peak resident memory of the process
// (<step>_peak_MB), the longest stretch in which nothing was painted (<step>_still_ms), then
// the most of both over the steps (peak_MB, still_ms) and the memory the closed window left
// (kept_MB). Run one benchmark alone in its own process for figures a user would see:
// --benchmark_filter='BM_Statistics/drawings:1000000/positions:4'.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "PeakResident.h"
#include "QtBenchmarkMain.h"
#include "StillStretch.h"
#include "app/U_editdrawings.h"
#include "app/U_main.h"
#include "platform/gui/TextListComboBox.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"

namespace {

// The memory a process may hold at any step, and may keep once a window has closed.
constexpr double kPeakBoundMegabytes = 400;
constexpr double kKeptBoundMegabytes = 50;
// The memory the main window may hold once it lists the history: every other window's
// peak starts from it.
constexpr double kHeldBoundMegabytes = 30;

enum class Listed { No, Yes };

// The history of the benchmark's arguments, and the main window listing its drawings, as
// the program stands when a user opens a window from it; or, not `listed`, as it stands
// before it is first shown.
struct Program {
    Program(int drawings, int positions, Listed listed = Listed::Yes)
        : history(drawings, positions, "long_history_bench"), main(new TfrmMaim()) {
        if (listed == Listed::Yes) main->FillDrawingsList();
        QApplication::processEvents();
    }
    BenchProgram history;
    std::unique_ptr<TfrmMaim> main;
};

// A step of a user in a window, and what it must leave ("" when right).
struct Step {
    std::string name;
    std::function<void()> take;
    std::function<std::string()> problem;
};

// Takes `steps` in turn, each measured, then `close`, and reports the figures. The window's
// memory is counted from before its first step: what it kept once closed, or, with no
// `close`, what the steps left held (held_MB). A failing run tells every step's figures in
// its error, since a failed benchmark reports no counter.
void RunSteps(benchmark::State& state, const std::vector<Step>& steps,
              const std::function<void()>& close = {}) {
    StillStretch still;
    malloc_trim(0);
    const KeptResident kept;
    double peak = 0;
    double longestStill = 0;
    std::string figures;
    const auto fail = [&](const std::string& why) {
        state.SkipWithError((why + " (MB held, ms still: " + figures + ")").c_str());
    };
    for (auto _ : state) {
        for (const Step& step : steps) {
            ResetPeakResident();
            still.Reset();
            RunStill(still, [&] {
                step.take();
                QApplication::processEvents();
            });
            const double stepPeak = PeakResidentMegabytes();
            const double stepStill = still.LongestMilliseconds();
            state.counters[step.name + "_peak_MB"] = stepPeak;
            state.counters[step.name + "_still_ms"] = stepStill;
            figures += step.name + " " + std::to_string(static_cast<int>(stepPeak)) + "/" +
                       std::to_string(static_cast<int>(stepStill)) + " ";
            peak = std::max(peak, stepPeak);
            longestStill = std::max(longestStill, stepStill);
            if (const std::string wrong = step.problem(); !wrong.empty())
                return fail(step.name + ": " + wrong);
        }
        if (close) close();
    }
    const double keptMegabytes = kept.KeptMegabytes();
    const std::string keptName = close ? "kept" : "held";
    const double keptBound = close ? kKeptBoundMegabytes : kHeldBoundMegabytes;
    figures += keptName + " " + std::to_string(static_cast<int>(keptMegabytes));
    state.counters["peak_MB"] = peak;
    state.counters["still_ms"] = longestStill;
    state.counters[keptName + "_MB"] = keptMegabytes;
    if (peak > kPeakBoundMegabytes)
        fail("held " + std::to_string(peak) + " MB, over the bound of " +
             std::to_string(kPeakBoundMegabytes) + " MB");
    else if (longestStill > kStillBoundMilliseconds)
        fail("stood still " + std::to_string(longestStill) + " ms, over the bound of " +
             std::to_string(kStillBoundMilliseconds) + " ms");
    else if (keptMegabytes > keptBound)
        fail(keptName + " " + std::to_string(keptMegabytes) + " MB " +
             (close ? "after closing" : "after the steps") + ", over the bound of " +
             std::to_string(keptBound) + " MB");
}

// Closes `window` as its Close button does, and lets its deferred deletion run.
void CloseWindow(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A history of 100,000 and of 1,000,000 drawings, of a pick-3 and a pick-4 game; once each,
// as a user meets it.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"drawings", "positions"})
        ->ArgsProduct({{100'000, 1'000'000}, {3, 4}})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// The start's reading of the history into the main window's drawings list, which has listed
// nothing yet, and of the drawing it chooses, the list then sized to its widest label as the
// window lays it out when first shown; and what the main window holds from then on.
void BM_StartUp(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    Program program(drawings, static_cast<int>(state.range(1)), Listed::No);
    TextListComboBox* list = program.main->ui->ComboDrawndata;
    // The splash, painted before, has loaded the fonts.
    QFontMetrics(list->font()).boundingRect(QStringLiteral("Ardeval"));
    const std::vector<Step> steps{
        {"drawings_listed",
         [&] {
             program.main->FillDrawingsList();
             program.main->ComboDrawndataChange();
             list->adjustSize();
         },
         [&] {
             std::string drawn;
             for (const int number : g_vCurrentDrawing)
                 drawn += (drawn.empty() ? "" : " ") + std::to_string(number);
             return Mismatch("listed drawings", list->count(), drawings) +
                    Mismatch(" current", list->currentIndex(), drawings - 1) +
                    Mismatch(" list width", list->width(), list->sizeHint().width()) +
                    Mismatch(" current drawing", drawn, program.history.DrawnText(drawings - 1));
         }},
    };
    if (list->count() != 0)
        return state.SkipWithError("the main window listed the drawings before its start");
    RunSteps(state, steps);
}
BENCHMARK(BM_StartUp)->Apply(Sizes);

void BM_Statistics(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    Program program(drawings, static_cast<int>(state.range(1)));
    TstatisticForm* form = nullptr;
    const auto rowsProblem = [&](int rows) {
        return [&form, rows] { return Mismatch("rows", form->DataSource.RecordCount(), rows); };
    };
    std::vector<Step> steps{
        {"opened",
         [&] {
             form = new TstatisticForm(nullptr);
             form->show();
         },
         rowsProblem(30)},
        {"whole",
         [&] {
             form->previousComboBox->setCurrentIndex(kCustomRangeItem);
             form->fromComboBox->setCurrentIndex(0);
             form->toComboBox->setCurrentIndex(form->toComboBox->count() - 1);
             form->previousComboBoxChange();
             form->fromComboBoxChange();
         },
         rowsProblem(drawings)},
    };
    for (int page = 1; page < kStatisticsPages; ++page)
        steps.push_back({"page" + std::to_string(page),
                         [&form, page] { form->SetActivePage(page); },
                         [] { return std::string(); }});
    RunSteps(state, steps, [&] { CloseWindow(form); });
}
BENCHMARK(BM_Statistics)->Apply(Sizes);

// Opened from the main window, "Previous" once, closed.
void BM_DrawingsEditor(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    Program program(drawings, static_cast<int>(state.range(1)));
    TDrawingsForm* form = nullptr;
    const std::vector<Step> steps{
        {"opened",
         [&] {
             form = new TDrawingsForm(nullptr);
             form->show();
         },
         [&] {
             return Mismatch("listed drawings", form->drawsListBox->count(), drawings) +
                    Mismatch(" selected", form->drawsListBox->currentRow(), drawings - 1);
         }},
        {"previous", [&] { form->RzBitBtn8Click(); },
         [&] {
             return Mismatch("line shown", form->RzEdit1->text().toStdString(),
                             BenchProgram::DrawingLabel(drawings - 2) + " " +
                                 program.history.DrawnText(drawings - 2));
         }},
    };
    RunSteps(state, steps, [&] { CloseWindow(form); });
}
BENCHMARK(BM_DrawingsEditor)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
