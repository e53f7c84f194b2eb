// The prediction window, the Filters Assistant and Check Winning over a history of up to a
// million drawings: per step the peak memory (peak_MB), the longest stretch with nothing
// painted (still_ms) and what the window left after it closed (kept_MB). Each benchmark
// makes its own program folder; run one step per process for figures of a fresh program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "AssistantWindow.h"
#include "BenchProgram.h"
#include "PeakResident.h"
#include "QtBenchmarkMain.h"
#include "StillStretch.h"
#include "assistant/U_assistantfilter.h"
#include "evaluation/U_checkwinningform.h"
#include "platform/gui/Chart.h"
#include "prediction/U_predictionform.h"

namespace {

constexpr double kBoundMegabytes = 400;
constexpr double kKeptBoundMegabytes = 50;

// Deletes a closed window and runs what its deletion left to do. It goes in an event, as the
// program's windows go in the handler that closed them, so that what the program does once a
// window is gone comes after the whole window is.
void Dispose(QWidget* window) {
    window->close();
    window->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// One step over a fresh program of `state`'s drawings and positions: `open` makes and shows
// the window, `work` does the step in it and says what is wrong with its result ("" when
// right); the window is then closed. The memory kept is read after the close.
template <class Window>
void RunStep(benchmark::State& state, const char* folder, const std::function<Window*()>& open,
             const std::function<std::string(Window&, const BenchProgram&)>& work) {
    BenchProgram program(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         folder);
    StillStretch still;
    for (auto _ : state) {
        QApplication::processEvents();
        const KeptResident kept;
        ResetPeakResident();
        Window* window = nullptr;
        std::string wrong;
        RunStill(still, [&] {
            window = open();
            QApplication::processEvents();
            wrong = work(*window, program);
            QApplication::processEvents();
        });
        Dispose(window);
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            break;
        }
        // The three figures are reported together, the error naming each: a run over one
        // bound still tells the others.
        constexpr double kNoBound = std::numeric_limits<double>::infinity();
        CheckPeakResident(state, kNoBound);
        CheckStillStretch(state, still, kNoBound);
        CheckKeptResident(state, kept, kNoBound);
        const double peak = state.counters["peak_MB"];
        const double stillMs = state.counters["still_ms"];
        const double keptMb = state.counters["kept_MB"];
        if (peak > kBoundMegabytes || stillMs > kStillBoundMilliseconds ||
            keptMb > kKeptBoundMegabytes)
            state.SkipWithError(("over a bound (" + std::to_string(kBoundMegabytes) + " MB, " +
                                 std::to_string(kStillBoundMilliseconds) + " ms, " +
                                 std::to_string(kKeptBoundMegabytes) + " MB kept): peak_MB=" +
                                 std::to_string(peak) + " still_ms=" + std::to_string(stillMs) +
                                 " kept_MB=" + std::to_string(keptMb))
                                    .c_str());
    }
}

std::string CountProblem(const char* what, long long got, long long expected) {
    return got == expected ? std::string()
                           : std::string(what) + ": " + std::to_string(got) + ", not " +
                                 std::to_string(expected);
}

TPredictionForm* OpenPrediction() {
    auto* form = new TPredictionForm(nullptr);
    form->show();
    return form;
}

// Opened on the last 30 drawings.
void BM_PredictionOpened(benchmark::State& state) {
    RunStep<TPredictionForm>(
        state, "long_prediction_opened", OpenPrediction,
        [](TPredictionForm& form, const BenchProgram& program) {
            const int drawings = program.Drawings();
            if (std::string wrong =
                    CountProblem("drawings listed", form.fromComboBox->count(), drawings);
                !wrong.empty())
                return wrong;
            return CountProblem("trend grid rows", form.DataSource.RecordCount(), 31);
        });
}

// The trend grid over a custom range of the whole history.
void BM_PredictionTrendGrid(benchmark::State& state) {
    RunStep<TPredictionForm>(state, "long_prediction_trend", OpenPrediction,
                             [](TPredictionForm& form, const BenchProgram& program) {
                                 const int drawings = program.Drawings();
                                 form.previousComboBox->setCurrentIndex(5);
                                 form.previousComboBoxChange();
                                 form.fromComboBox->setCurrentIndex(0);
                                 form.toComboBox->setCurrentIndex(drawings - 1);
                                 form.fromComboBoxChange();
                                 return CountProblem("trend grid rows",
                                                     form.DataSource.RecordCount(), drawings + 1);
                             });
}

// Formula-1 verified from the eleventh drawing to the last.
void BM_PredictionVerification(benchmark::State& state) {
    RunStep<TPredictionForm>(
        state, "long_prediction_verify", OpenPrediction,
        [](TPredictionForm& form, const BenchProgram& program) {
            const int drawings = program.Drawings();
            form.RzPageControl->setCurrentIndex(2);
            form.formulaComboBox->setCurrentIndex(0);
            form.previousComboBox->setCurrentIndex(5);
            form.previousComboBoxChange();
            form.fromComboBox->setCurrentIndex(10);
            form.toComboBox->setCurrentIndex(drawings - 1);
            form.RunPrediction();
            if (std::string wrong = CountProblem("drawings verified",
                                                 form.tmpValidation.RecordCount(), drawings - 10);
                !wrong.empty())
                return wrong;
            return CountProblem("points in the chart",
                                static_cast<long long>(form.comChart2->points().size()),
                                drawings - 10);
        });
}

TassistantfilterForm* OpenAssistant() {
    TassistantfilterForm* form = NewAssistantWindow();
    form->show();
    return form;
}

// Opened on its last drawings.
void BM_AssistantOpened(benchmark::State& state) {
    RunStep<TassistantfilterForm>(state, "long_assistant_opened", OpenAssistant,
                                  [](TassistantfilterForm& form, const BenchProgram& program) {
                                      const int drawings = program.Drawings();
                                      return CountProblem("drawings listed",
                                                          form.fromComboBox->count(), drawings);
                                  });
}

// The line chart over the whole history.
void BM_AssistantLineChart(benchmark::State& state) {
    RunStep<TassistantfilterForm>(state, "long_assistant_line", OpenAssistant,
                                  [](TassistantfilterForm& form, const BenchProgram& program) {
                                      const int drawings = program.Drawings();
                                      form.RzToolButtonLine->click();
                                      form.fromComboBox->setCurrentIndex(0);
                                      form.toComboBox->setCurrentIndex(drawings - 1);
                                      form.fromComboBoxChange();
                                      return CountProblem("drawings chosen",
                                                          form.tmpDrawings.RecordCount(), drawings);
                                  });
}

// Opened on the last drawing, then the first chosen.
void BM_CheckWinning(benchmark::State& state) {
    RunStep<TcheckForm>(
        state, "long_check_winning",
        [] {
            auto* form = new TcheckForm(nullptr);
            form->show();
            return form;
        },
        [](TcheckForm& form, const BenchProgram& program) {
            const int drawings = program.Drawings();
            if (std::string wrong =
                    CountProblem("drawings listed", form.fromComboBox->count(), drawings);
                !wrong.empty())
                return wrong;
            form.fromComboBox->setCurrentIndex(0);
            emit form.fromComboBox->activated(0);
            const std::string shown = form.winRzEdit->text().toStdString();
            return shown == program.DrawnText(0)
                       ? std::string()
                       : "numbers shown: \"" + shown + "\", not the first drawing's " +
                             program.DrawnText(0);
        });
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"drawings", "positions"});
    for (const int drawings : {10'000, 100'000, 1'000'000})
        for (const int positions : {3, 4}) b->Args({drawings, positions});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PredictionOpened)->Apply(Sizes);
BENCHMARK(BM_PredictionTrendGrid)->Apply(Sizes);
BENCHMARK(BM_PredictionVerification)->Apply(Sizes);
BENCHMARK(BM_AssistantOpened)->Apply(Sizes);
BENCHMARK(BM_AssistantLineChart)->Apply(Sizes);
BENCHMARK(BM_CheckWinning)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
