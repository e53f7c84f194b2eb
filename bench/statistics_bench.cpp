// The statistics window over a long history: a page over every drawing (read the file,
// compute, write the table, column detail and chart), the parts of that work one by one,
// and opening the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "BenchProgram.h"
#include "QtBenchmarkMain.h"

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "measures/ValueSummary.h"
#include "platform/gui/Chart.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"

namespace {

constexpr int kDrawings = 20'000;

BenchProgram& TheProgram() {
    static BenchProgram program(kDrawings, 4, "statistics_bench");
    return program;
}

// The window on the custom range over the whole history.
TstatisticForm& WholeHistoryWindow() {
    TheProgram();
    static TstatisticForm* form = [] {
        auto* window = new TstatisticForm(nullptr);
        window->show();
        window->previousComboBox->setCurrentIndex(kCustomRangeItem);
        window->previousComboBoxChange();
        window->fromComboBox->setCurrentIndex(0);
        window->toComboBox->setCurrentIndex(window->toComboBox->count() - 1);
        return window;
    }();
    return *form;
}

// The page's table, chart or report holds what every drawing gives.
bool PageComputed(TstatisticForm& form, int page) {
    const DbQuery& table = DataMod->tmpStatistic;
    if (page == kHitsSkipPage)
        return table.RecordCount() == kDrawings &&
               form.HitsMemo->toPlainText().count('\n') == kHitsSkipReportLines - 1;
    // The table is the page's own, not the one an earlier page left.
    if (table.SQL() != "select * from " + QuoteIdentifier(PageTableName(page))) return false;
    const int rows = page == 3 ? kDrawings + 1 : page == 13 ? g_iFrom : kDrawings;
    // Most digit cells stay empty; over many drawings every number is a companion 4 times.
    const int valueColumn = page == 1 ? 1 : page == 13 ? 5 : 2;
    return table.RecordCount() == rows &&
           !DbValueText(table.ValueAt(rows - 1, valueColumn)).empty() &&
           (form.charts[page] == nullptr || !form.charts[page]->points().empty());
}

void BM_Page(benchmark::State& state) {
    TstatisticForm& form = WholeHistoryWindow();
    const int page = static_cast<int>(state.range(0));
    form.RzPageControl->blockSignals(true);
    form.RzPageControl->setCurrentIndex(page);
    form.RzPageControl->blockSignals(false);
    for (auto _ : state) form.RefreshStatistic();
    if (!PageComputed(form, page))
        state.SkipWithError("the page was not computed over every drawing");
    state.SetLabel(page == kHitsSkipPage ? "Hits & Skip" : PageTableName(page));
}
BENCHMARK(BM_Page)->DenseRange(0, kStatisticsPages - 1)->Unit(benchmark::kMillisecond);

// The split of a Base page: reading, computing, writing, detail and chart.
void BM_ReadWindow(benchmark::State& state) {
    TheProgram();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto lines = ReadTextLines(g_sDrawingsFile);
        rows = StatisticsWindow(lines, kCustomRangeItem, 0, kDrawings - 1).size();
    }
    if (rows != kDrawings) state.SkipWithError("not every drawing was read");
}
BENCHMARK(BM_ReadWindow)->Unit(benchmark::kMillisecond);

std::vector<DrawingRow> WholeWindow() {
    return StatisticsWindow(ReadTextLines(g_sDrawingsFile), kCustomRangeItem, 0, kDrawings - 1);
}

void BM_ComputeBase(benchmark::State& state) {
    TheProgram();
    const auto rows = WholeWindow();
    PageRows table;
    for (auto _ : state) table = BaseRows(rows, {1, 2, 3, 4});
    if (table.size() != kDrawings) state.SkipWithError("no rows computed");
}
BENCHMARK(BM_ComputeBase)->Unit(benchmark::kMillisecond);

void BM_WriteBase(benchmark::State& state) {
    TheProgram();
    const auto table = BaseRows(WholeWindow(), {1, 2, 3, 4});
    // Emptied first, so that rows an earlier page wrote to the same table are not counted.
    FillResultTableCells(DataMod->tmpStatistic, "ComprehensiveAnalyze", {});
    for (auto _ : state) FillResultTableCells(DataMod->tmpStatistic, "ComprehensiveAnalyze", table);
    if (DataMod->tmpStatistic.RecordCount() != kDrawings) state.SkipWithError("no rows written");
}
BENCHMARK(BM_WriteBase)->Unit(benchmark::kMillisecond);

void BM_ColumnDetail(benchmark::State& state) {
    TstatisticForm& form = WholeHistoryWindow();
    FillResultTableCells(DataMod->tmpStatistic, "ComprehensiveAnalyze",
                         BaseRows(WholeWindow(), {1, 2, 3, 4}));
    form.comDBGridEh->setSelectedField(17);
    // Emptied first, so that the points and summary of an earlier page are not counted.
    form.charts[0]->setPoints({}, Qt::red);
    DataMod->tmpQuery.Close();
    for (auto _ : state) form.ColumnDetail(form.comDBGridEh, form.charts[0], "Base");
    if (form.charts[0]->points().size() != kDrawings || DataMod->tmpQuery.RecordCount() == 0)
        state.SkipWithError("no detail");
}
BENCHMARK(BM_ColumnDetail)->Unit(benchmark::kMillisecond);

void BM_ChartPoints(benchmark::State& state) {
    TheProgram();
    PointChart chart;
    std::vector<ChartPoint> points;
    for (int i = 0; i < kDrawings; ++i) points.push_back({double(i), double(i % 30), "1/1/2000"});
    for (auto _ : state) chart.setPoints(points, Qt::red);
    if (chart.points().size() != kDrawings) state.SkipWithError("no points");
}
BENCHMARK(BM_ChartPoints)->Unit(benchmark::kMillisecond);

// Creation, the show handler with 20,000 labels in each list and page 0 over 30 drawings.
void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    int rows = 0;
    for (auto _ : state) {
        auto* form = new TstatisticForm(nullptr);
        form->show();
        rows = DataMod->tmpStatistic.RecordCount();
        state.PauseTiming();
        if (form->fromComboBox->count() != kDrawings) rows = -1;
        delete form;
        state.ResumeTiming();
    }
    if (rows != 30) state.SkipWithError("the window did not open on 30 drawings");
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
