// The prediction window over a long history: "Predict Now", a verification of every drawing
// with its table and summary, the trend grid over the whole history, and opening the window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchProgram.h"
#include "QtBenchmarkMain.h"
#include "app/DrawingsFile.h"
#include "app/U_progressform.h"
#include "platform/gui/Chart.h"
#include "prediction/Prediction.h"
#include "prediction/U_predictionform.h"

namespace {

constexpr int kDrawings = 20'000;

BenchProgram& TheProgram() {
    static BenchProgram program(kDrawings, 4, "prediction_bench");
    return program;
}

TPredictionForm& Window() {
    TheProgram();
    static TPredictionForm* form = [] {
        auto* window = new TPredictionForm(nullptr);
        window->show();
        // The first layout (list widths over every label) belongs to the opening, measured
        // on its own below, not to the first run of whatever benchmark comes first.
        QApplication::processEvents();
        return window;
    }();
    return *form;
}

void BM_PredictNow(benchmark::State& state) {
    TheProgram();
    const auto lines = ReadTextLines(g_sDrawingsFile);
    std::vector<std::string> memo;
    for (auto _ : state) memo = PredictionMemoLines(ReadTextLines(g_sDrawingsFile), {50, 6, 4, 9});
    if (memo.size() != 4 || memo[0].size() < 40) state.SkipWithError("no prediction");
}
BENCHMARK(BM_PredictNow)->Unit(benchmark::kMillisecond);

// From the 51st drawing to the last, Formula-5, Validation filled and the summary built.
void BM_Verification(benchmark::State& state) {
    TPredictionForm& form = Window();
    form.formulaComboBox->setCurrentIndex(4);
    form.fromComboBox->setCurrentIndex(50);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    form.BitBtnBuild->setText("Verification");
    for (auto _ : state) form.RunPrediction();
    if (DataMod->tmpValidation.RecordCount() != kDrawings - 50 ||
        form.comChart2->points().size() != static_cast<std::size_t>(kDrawings - 50) ||
        DataMod->tmpQuery.RecordCount() == 0)
        state.SkipWithError("the verification did not cover every drawing");
}
BENCHMARK(BM_Verification)->Unit(benchmark::kMillisecond);

// The trend grid over a custom range of every drawing, table filled and grid shown.
void BM_TrendGrid(benchmark::State& state) {
    TPredictionForm& form = Window();
    form.previousComboBox->setCurrentIndex(5);
    form.fromComboBox->setCurrentIndex(0);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    for (auto _ : state) {
        form.BuildTrendGrid();
        QApplication::processEvents();
    }
    if (DataMod->tmpStatistic.RecordCount() != kDrawings + 1)
        state.SkipWithError("the grid does not hold every drawing");
}
BENCHMARK(BM_TrendGrid)->Unit(benchmark::kMillisecond);

void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    int labels = 0;
    for (auto _ : state) {
        auto* form = new TPredictionForm(nullptr);
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        labels = form->fromComboBox->count();
        delete form;
        state.ResumeTiming();
    }
    if (labels != kDrawings || DataMod->tmpStatistic.RecordCount() != 31)
        state.SkipWithError("the window did not open on the history");
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
