// The prediction window over a long history: "Predict Now", a verification of every drawing
// with its table and summary, the trend grid over the whole history, and opening the window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchProgram.h"
#include "CheckedLoop.h"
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
    RunCheckedLoop(
        state, [&] { memo.clear(); },
        [&] {
            memo = PredictionMemoLines(ReadTextLines(g_sDrawingsFile), {50, 6, 4, 9});
        },
        [&]() -> std::string {
            if (memo.size() != 4 || memo[0].size() < 40) return "no prediction";
            return "";
        });
}
BENCHMARK(BM_PredictNow)->Unit(benchmark::kMillisecond);

// From the 51st drawing to the last, Formula-5, Validation filled and the summary built.
void BM_Verification(benchmark::State& state) {
    TPredictionForm& form = Window();
    form.formulaComboBox->setCurrentIndex(4);
    form.fromComboBox->setCurrentIndex(50);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    form.BitBtnBuild->setText("Verification");
    RunCheckedLoop(
        state,
        [&] {
            FillResultTable(DataMod->tmpValidation, "Validation", {});
            FillResultTable(DataMod->tmpQuery, "tmp", {});
            form.comChart2->clearPoints();
        },
        [&] { form.RunPrediction(); },
        [&]() -> std::string {
            const DbQuery& validation = DataMod->tmpValidation;
            if (validation.RecordCount() != kDrawings - 50 ||
                form.comChart2->points().size() != static_cast<std::size_t>(kDrawings - 50) ||
                DataMod->tmpQuery.RecordCount() == 0)
                return "the verification did not cover every drawing";
            if (std::string wrong =
                    Mismatch("the first drawing verified", DbValueText(validation.ValueAt(0, 0)),
                             BenchProgram::DrawingLabel(50));
                !wrong.empty())
                return wrong;
            return Mismatch("the last drawing verified",
                            DbValueText(validation.ValueAt(kDrawings - 51, 0)),
                            BenchProgram::DrawingLabel(kDrawings - 1));
        });
}
BENCHMARK(BM_Verification)->Unit(benchmark::kMillisecond);

// The trend grid over a custom range of every drawing, table filled and grid shown.
void BM_TrendGrid(benchmark::State& state) {
    TPredictionForm& form = Window();
    form.previousComboBox->setCurrentIndex(5);
    form.fromComboBox->setCurrentIndex(0);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    RunCheckedLoop(
        state, [&] { FillResultTable(DataMod->tmpStatistic, "DrawingsDistributing", {}); },
        [&] {
            form.BuildTrendGrid();
            QApplication::processEvents();
        },
        [&]() -> std::string {
            const DbQuery& grid = DataMod->tmpStatistic;
            if (std::string wrong = Mismatch("grid rows", grid.RecordCount(), kDrawings + 1);
                !wrong.empty())
                return wrong;
            for (const int row : {0, kDrawings - 1})
                if (std::string wrong = Mismatch("grid row " + std::to_string(row),
                                                 DbValueText(grid.ValueAt(row, 0)),
                                                 BenchProgram::DrawingLabel(row));
                    !wrong.empty())
                    return wrong;
            return "";
        });
}
BENCHMARK(BM_TrendGrid)->Unit(benchmark::kMillisecond);

void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    TPredictionForm* form = nullptr;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            form = nullptr;
            FillResultTable(DataMod->tmpStatistic, "DrawingsDistributing", {});
        },
        [&] {
            form = new TPredictionForm(nullptr);
            form->show();
            QApplication::processEvents();
        },
        [&]() -> std::string {
            if (form->fromComboBox->count() != kDrawings ||
                DataMod->tmpStatistic.RecordCount() != 31)
                return "the window did not open on the history";
            return "";
        });
    delete form;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
