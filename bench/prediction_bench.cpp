// The prediction window over a long history: "Predict Now", a verification of every drawing
// with its table and summary, the trend grid over the whole history, and opening the window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "StoredRows.h"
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
// Each iteration finds the history drawn again.
void BM_Verification(benchmark::State& state) {
    TPredictionForm& form = Window();
    const StoredRows stored(DataMod->daConnect.Path());
    form.formulaComboBox->setCurrentIndex(4);
    form.fromComboBox->setCurrentIndex(50);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    form.BitBtnBuild->setText("Verification");
    unsigned seed = 1;
    RunCheckedLoop(
        state,
        [&] {
            FillResultTable(form.tmpValidation, "Validation", {});
            FillResultTable(form.tmpSource, "tmp", {});
            form.comChart2->clearPoints();
            TheProgram().Redraw(++seed);
        },
        [&] { form.RunPrediction(); },
        [&]() -> std::string {
            const auto validation = stored.Select("select * from Validation order by rowid");
            if (std::string wrong =
                    Mismatch("drawings verified", validation.size(), std::size_t{kDrawings - 50});
                !wrong.empty())
                return wrong;
            if (std::string wrong = TheProgram().DrawingRowsProblem("Validation", validation, 50);
                !wrong.empty())
                return wrong;
            if (std::string wrong = Mismatch("points in the chart", form.comChart2->points().size(),
                                             std::size_t{kDrawings - 50});
                !wrong.empty())
                return wrong;
            return Mismatch("drawings in the summary", stored.SummaryTotal(), kDrawings - 50);
        });
    TheProgram().Redraw(20240601);
}
BENCHMARK(BM_Verification)->Unit(benchmark::kMillisecond);

// The DrawingsDistributing rows the trend grid must show for the history with every
// game position checked: per drawing its label, its numbers, and for each position a block
// of ten cells with the drawn digit in its own cell, the other cells empty; then the
// "Next Drawing" row, whose picks are not looked at here.
std::vector<std::vector<std::string>> TrendRows(const BenchProgram& program) {
    constexpr std::size_t kFields = 82;  // label, numbers, eighty cells
    std::vector<std::vector<std::string>> rows;
    for (int line = 0; line < program.Drawings(); ++line) {
        std::vector<std::string> row(kFields);
        row[0] = BenchProgram::DrawingLabel(line);
        row[1] = program.DrawnText(line);
        for (int position = 0; position < program.Positions(); ++position) {
            const int digit = program.Drawn(line, position);
            row[2 + static_cast<std::size_t>(position * 10 + digit)] = std::to_string(digit);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The trend grid over a custom range of every drawing, table filled and grid shown. Each
// iteration finds the history drawn again.
void BM_TrendGrid(benchmark::State& state) {
    TPredictionForm& form = Window();
    const StoredRows stored(DataMod->daConnect.Path());
    form.previousComboBox->setCurrentIndex(5);
    form.fromComboBox->setCurrentIndex(0);
    form.toComboBox->setCurrentIndex(kDrawings - 1);
    unsigned seed = 1;
    std::vector<std::vector<std::string>> expected;
    RunCheckedLoop(
        state,
        [&] {
            FillResultTable(form.DataSource, "DrawingsDistributing", {});
            TheProgram().Redraw(++seed);
            expected = TrendRows(TheProgram());
        },
        [&] {
            form.BuildTrendGrid();
            QApplication::processEvents();
        },
        [&]() -> std::string {
            const auto grid = stored.Select("select * from DrawingsDistributing order by rowid");
            if (std::string wrong = Mismatch("grid rows", grid.size(), expected.size() + 1);
                !wrong.empty())
                return wrong;
            for (std::size_t row = 0; row < expected.size(); ++row)
                if (grid[row] != expected[row])
                    return "grid row " + std::to_string(row + 1) + " (" + grid[row][0] + " " +
                           grid[row][1] + ") does not mark the drawing's digits";
            return Mismatch("the last grid row", grid.back()[0], std::string(kNextDrawingLabel));
        });
    TheProgram().Redraw(20240601);
}
BENCHMARK(BM_TrendGrid)->Unit(benchmark::kMillisecond);

// Each iteration finds the history drawn again.
void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    const StoredRows stored(DataMod->daConnect.Path());
    TPredictionForm* form = nullptr;
    unsigned seed = 1;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            form = nullptr;
            DataMod->daConnect.Execute("delete from DrawingsDistributing");
            TheProgram().Redraw(++seed);
        },
        [&] {
            form = new TPredictionForm(nullptr);
            form->show();
            QApplication::processEvents();
        },
        [&]() -> std::string {
            if (form == nullptr) return "the window was not made";
            if (std::string wrong =
                    Mismatch("drawings to choose from", form->fromComboBox->count(), kDrawings);
                !wrong.empty())
                return wrong;
            // The last 30 drawings and the next drawing's row.
            const auto grid = stored.Select("select * from DrawingsDistributing order by rowid");
            if (std::string wrong = Mismatch("trend grid rows", grid.size(), std::size_t{31});
                !wrong.empty())
                return wrong;
            return TheProgram().DrawingRowsProblem("DrawingsDistributing",
                                                   {grid.begin(), grid.end() - 1}, kDrawings - 30);
        });
    delete form;
    TheProgram().Redraw(20240601);
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
