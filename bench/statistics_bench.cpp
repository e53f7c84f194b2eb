// The statistics window over a short, an everyday and a long history (2,000, 20,000 and
// 100,000 drawings): a page over every drawing (read the file, compute, write the table,
// column detail and chart) with the peak memory, the first refresh of each page after
// opening, the parts of a Base page one by one beside SQLite writing the same rows, and
// opening the window up to its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <memory>

#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "PeakResident.h"
#include "QtBenchmarkMain.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "measures/ValueSummary.h"
#include "platform/gui/Chart.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"
#include "support/PaintCounter.h"

namespace {

constexpr int kEveryday = 20'000;
constexpr int kSizes[] = {2'000, kEveryday, 100'000};

// The program over a history of `drawings`, laid anew when the size changes, and the window
// open on it with the custom range over every drawing chosen but not yet computed.
TstatisticForm& WindowOver(int drawings) {
    static int laid = -1;
    static std::unique_ptr<BenchProgram> program;
    static TstatisticForm* form = nullptr;
    if (laid != drawings) {
        delete form;
        program.reset();
        program = std::make_unique<BenchProgram>(drawings, 4, "statistics_bench");
        laid = drawings;
        form = new TstatisticForm(nullptr);
        form->show();
        form->previousComboBox->setCurrentIndex(kCustomRangeItem);
        form->previousComboBoxChange();
        form->fromComboBox->setCurrentIndex(0);
        form->toComboBox->setCurrentIndex(form->toComboBox->count() - 1);
    }
    return *form;
}

void ShowPageUnrefreshed(TstatisticForm& form, int page) {
    form.RzPageControl->blockSignals(true);
    form.RzPageControl->setCurrentIndex(page);
    form.RzPageControl->blockSignals(false);
}

// Rows of the page's table and the column that is never empty in its last row.
int PageRowCount(int page, int drawings) {
    return page == 3 ? drawings + 1 : page == kLockedNumberPage ? g_iFrom : drawings;
}
int PageValueColumn(int page) { return page == 1 ? 1 : page == kLockedNumberPage ? 5 : 2; }

// Takes the page's work away again: the query closed, the value column emptied in the
// table, the chart and the report cleared. The table keeps its rows, so the refresh still
// empties a full table, as it does for a user.
void UndoPage(TstatisticForm& form, int page) {
    DbQuery& table = DataMod->tmpStatistic;
    if (page != kHitsSkipPage && table.Active() &&
        table.SQL().find(PageTableName(page)) != std::string::npos) {
        const std::string column = table.FieldNames().at(PageValueColumn(page));
        table.Connection().Execute("update " + QuoteIdentifier(PageTableName(page)) + " set " +
                                   QuoteIdentifier(column) + " = NULL");
    }
    table.Close();
    if (form.charts[page] != nullptr) form.charts[page]->setPoints({}, Qt::red);
    form.HitsMemo->clear();
}

// The rows a table holds, read through SQL, so that a write never committed shows.
int StoredRows(const std::string& table) {
    DbQuery stored(DataMod->tmpStatistic.Connection(), "select count(*) from " + table);
    stored.Open();
    return stored.Fields(0).AsInteger();
}

// What is wrong with the page after a refresh, "" when its query and its table hold what
// every drawing gives.
std::string PageProblem(TstatisticForm& form, int page, int drawings) {
    if (page == kHitsSkipPage && StatTableName.empty()) return "no table was written";
    const DbQuery& shown = DataMod->tmpStatistic;
    // The Hits & Skip page writes its report and copies the drawings into the table shown.
    const bool hitsSkip = page == kHitsSkipPage;
    const std::string name = QuoteIdentifier(hitsSkip ? StatTableName : PageTableName(page));
    const int rows = hitsSkip ? drawings : PageRowCount(page, drawings);
    if (StoredRows(name) != rows) return "the table does not hold the page's rows";
    if (hitsSkip) {
        if (form.HitsMemo->toPlainText().count('\n') != kHitsSkipReportLines - 1)
            return "no Hits & Skip report";
        return shown.RecordCount() == drawings ? "" : "the drawings were not copied";
    }
    // The table is the page's own, not the one an earlier page left.
    if (shown.SQL() != "select * from " + name) return "the page's table is not shown";
    const int column = PageValueColumn(page);
    if (shown.RecordCount() != rows || DbValueText(shown.ValueAt(rows - 1, column)).empty())
        return "the page was not computed over every drawing";
    DbQuery stored(shown.Connection(), "select * from " + name + " limit 1 offset ?");
    stored.SetParams({static_cast<long long>(rows - 1)});
    stored.Open();
    if (stored.Fields(column).AsString() != DbValueText(shown.ValueAt(rows - 1, column)))
        return "the table's last row is not the page's";
    if (form.charts[page] != nullptr && form.charts[page]->points().empty()) return "no chart";
    return "";
}

std::string PageLabel(int page) {
    return page == kHitsSkipPage ? "Hits & Skip" : PageTableName(page);
}

// A refresh of the page on screen over every drawing, the window's own, with the peak
// memory of the process from the first refresh on.
void BM_Page(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    const int drawings = static_cast<int>(state.range(1));
    TstatisticForm& form = WindowOver(drawings);
    ShowPageUnrefreshed(form, page);
    ResetPeakResident();
    state.counters["start_MB"] = PeakResidentMegabytes();
    RunCheckedLoop(
        state, [&] { UndoPage(form, page); }, [&] { form.RefreshStatistic(); },
        [&] { return PageProblem(form, page, drawings); });
    state.counters["peak_MB"] = PeakResidentMegabytes();
    state.SetLabel(PageLabel(page));
}
BENCHMARK(BM_Page)
    ->Apply([](benchmark::internal::Benchmark* b) {
        // Size by size, so each history is laid once.
        for (const int drawings : kSizes)
            for (int page = 0; page < kStatisticsPages; ++page) b->Args({page, drawings});
    })
    ->Unit(benchmark::kMillisecond);

// Every page in turn over the long history in one process, as a user going through the
// window does: what the earlier pages leave behind must not add up.
void BM_AllPages(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(drawings);
    ResetPeakResident();
    state.counters["start_MB"] = PeakResidentMegabytes();
    std::string problem;
    RunCheckedLoop(
        state, [&] { problem.clear(); },
        [&] {
            for (int page = 0; page < kStatisticsPages && problem.empty(); ++page) {
                if (page == form.RzPageControl->currentIndex())
                    form.RefreshStatistic();
                else
                    form.SetActivePage(page);
                const std::string found = PageProblem(form, page, drawings);
                if (!found.empty()) problem = PageLabel(page) + ": " + found;
            }
        },
        [&] { return problem; });
    // The goal is 200 MB; run alone it peaks about 205 MB today, more after other
    // benchmarks in the same process. The bound catches what would add up page by page.
    CheckPeakResident(state, 300);
}
BENCHMARK(BM_AllPages)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first refresh of a page over the everyday history after the window opened: what a
// user waits for on choosing the whole history. It is the process's first only when run
// alone (--benchmark_filter=BM_FirstRefresh/<page>$).
void BM_FirstRefresh(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(kEveryday);
    RunCheckedFirstTime(
        state,
        [&] {
            if (page == form.RzPageControl->currentIndex())
                form.RefreshStatistic();
            else
                form.SetActivePage(page);
        },
        [&] { return PageProblem(form, page, kEveryday); });
    state.SetLabel(PageLabel(page));
}
BENCHMARK(BM_FirstRefresh)
    ->DenseRange(0, kStatisticsPages - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

std::vector<DrawingRow> WholeWindow(int drawings) {
    return StatisticsWindow(ReadTextLines(g_sDrawingsFile), kCustomRangeItem, 0, drawings - 1);
}

// The split of a Base page: reading, computing, writing, detail and chart.
void BM_ReadWindow(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    std::size_t rows = 0;
    RunCheckedLoop(
        state, [&] { rows = 0; }, [&] { rows = WholeWindow(drawings).size(); },
        [&] { return Mismatch("drawings read", rows, std::size_t(drawings)); });
}
BENCHMARK(BM_ReadWindow)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

void BM_ComputeBase(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    const auto rows = WholeWindow(drawings);
    PageRows table;
    RunCheckedLoop(
        state, [&] { table.Clear(); },
        [&] {
            table = BaseRows(rows, {1, 2, 3, 4});
        },
        [&] {
            return Mismatch("rows computed", table.size(), rows.size()) +
                   (table.back().size() == 33 ? "" : " the rows are not whole");
        });
}
BENCHMARK(BM_ComputeBase)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

// Writing the Base rows as the page does, the rows kept by the query.
void BM_WriteBase(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    const auto table = BaseRows(WholeWindow(drawings), {1, 2, 3, 4});
    DbQuery& query = DataMod->tmpStatistic;
    RunCheckedLoop(
        state, [&] { FillResultTableCells(query, "ComprehensiveAnalyze", {}); },
        [&] { FillResultRows(query, "ComprehensiveAnalyze", table); },
        [&] {
            return Mismatch("rows shown", query.RecordCount(), drawings) +
                   Mismatch(" rows stored", StoredRows("ComprehensiveAnalyze"), drawings);
        });
}
BENCHMARK(BM_WriteBase)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

// The floor a page is measured against: SQLite inserting the same rows into the same table
// in one transaction, nothing kept.
void BM_SqliteFloor(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    const ResultRows rows(BaseRows(WholeWindow(drawings), {1, 2, 3, 4}));
    DbConnection& connection = DataMod->tmpStatistic.Connection();
    DataMod->tmpStatistic.Close();
    long long written = 0;
    RunCheckedLoop(
        state, [&] { written = 0; },
        [&] {
            ResultTableWriter writer(connection, "ComprehensiveAnalyze");
            writer.Write(rows);
            written = writer.RowsWritten();
        },
        [&] {
            return Mismatch("rows stored", StoredRows("ComprehensiveAnalyze"), drawings) +
                   Mismatch(" rows written", written, static_cast<long long>(drawings));
        });
}
BENCHMARK(BM_SqliteFloor)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

void BM_ColumnDetail(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(drawings);
    FillResultRows(DataMod->tmpStatistic, "ComprehensiveAnalyze",
                   BaseRows(WholeWindow(drawings), {1, 2, 3, 4}));
    form.comDBGridEh->setSelectedField(17);
    RunCheckedLoop(
        state,
        [&] {
            form.charts[0]->setPoints({}, Qt::red);
            DataMod->tmpQuery.Close();
        },
        [&] { form.ColumnDetail(form.comDBGridEh, form.charts[0], "Base"); },
        [&] {
            return Mismatch("points", form.charts[0]->points().size(), std::size_t(drawings)) +
                   (DataMod->tmpQuery.RecordCount() == 0 ? " no summary" : "");
        });
}
BENCHMARK(BM_ColumnDetail)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

void BM_ChartPoints(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    PointChart chart;
    std::vector<ChartPoint> points;
    for (int i = 0; i < drawings; ++i) points.push_back({double(i), double(i % 30), "1/1/2000"});
    RunCheckedLoop(
        state, [&] { chart.setPoints({}, Qt::red); }, [&] { chart.setPoints(points, Qt::red); },
        [&] { return Mismatch("points", chart.points().size(), points.size()); });
}
BENCHMARK(BM_ChartPoints)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

// Creation, the show handler with a label per drawing in each list, page 0 over 30
// drawings, and the layout and paint that showing leaves pending, up to the page's grid
// painted.
void BM_OpenWindow(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    PaintCounter counter;
    TstatisticForm* form = nullptr;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            counter.paints = 0;
        },
        [&] {
            form = new TstatisticForm(nullptr);
            form->comDBGridEh->viewport()->installEventFilter(&counter);
            form->show();
            QCoreApplication::processEvents();
        },
        [&] {
            return Mismatch("rows", DataMod->tmpStatistic.RecordCount(), 30) +
                   Mismatch(" labels", form->fromComboBox->count(), drawings) +
                   (counter.paints > 0 ? "" : " the grid was not painted");
        });
    delete form;
}
BENCHMARK(BM_OpenWindow)->Arg(kEveryday)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
