// The statistics window over a short, an everyday and a long history (2,000, 20,000 and
// 100,000 drawings): a page over every drawing (read the file, compute, write the table,
// column detail and chart) with the peak memory, the first refresh of each page after
// opening, the parts of a Base page one by one beside SQLite writing the same rows, and
// opening the window up to its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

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

// Other numbers for a drawing: each digit moved on by three.
void ShiftDigits(std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to && at < text.size(); ++at)
        if (text[at] >= '0' && text[at] <= '9') text[at] = '0' + (text[at] - '0' + 3) % 10;
}

// The history the window reads, as the benchmark laid it, so that an iteration can give a
// drawing other numbers and the checks work out what a page must hold without the program.
class History {
public:
    void Load() {
        text_ = FileBytes(g_sDrawingsFile);
        starts_.clear();
        for (std::size_t at = 0; at < text_.size(); at = text_.find('\n', at) + 1)
            starts_.push_back(at);
    }
    int size() const { return static_cast<int>(starts_.size()); }
    std::string Line(int line) const {
        const std::size_t begin = starts_[line];
        return text_.substr(begin, text_.find('\r', begin) - begin);
    }
    // Gives drawing `line` other numbers, its label and the file's size kept, so that a
    // refresh that computed nothing new shows the old ones.
    void Alter(int line) {
        ShiftDigits(text_, text_.find(' ', starts_[line]), text_.find('\r', starts_[line]));
        std::ofstream(g_sDrawingsFile, std::ios::binary | std::ios::trunc) << text_;
    }

private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

History& Drawings() {
    static History history;
    return history;
}

// The rows checked after each iteration: both ends, a few between and the row the iteration
// changed.
std::vector<int> SampleRows(int rows, int changed) {
    std::set<int> sample{0, 1, rows / 3, rows / 2, 2 * rows / 3, rows - 2, rows - 1, changed};
    std::erase_if(sample, [rows](int row) { return row < 0 || row >= rows; });
    return {sample.begin(), sample.end()};
}

// A drawing to change before each iteration, a different one each time.
int NextChangedRow(int rows) {
    static int turn = 0;
    return (rows / 2 + 7919 * ++turn) % rows;
}

// What a Base row over all four positions of `line` ("label d d d d") holds, worked out by
// hand: the cells a plain loop can give by column, every other cell filled.
std::string BaseRowProblem(const std::vector<ResultCell>& cells, const std::string& line) {
    const std::size_t blank = line.find(' ');
    std::vector<int> numbers;
    for (std::size_t at = blank; at < line.size(); ++at)
        if (line[at] != ' ') numbers.push_back(line[at] - '0');
    std::map<int, std::string> expected{{0, line.substr(0, blank)}, {1, line.substr(blank + 1)}};
    int odd = 0, sum = 0;
    for (int digit = 0; digit <= 9; ++digit)
        expected[2 + digit] = std::to_string(std::count(numbers.begin(), numbers.end(), digit));
    for (const int n : numbers) {
        odd += n % 2;
        sum += n;
    }
    expected[12] = std::to_string(odd);
    expected[13] = std::to_string(static_cast<int>(numbers.size()) - odd);
    expected[17] = std::to_string(sum);
    expected[25] = std::to_string(*std::min_element(numbers.begin(), numbers.end()));
    expected[26] = std::to_string(*std::max_element(numbers.begin(), numbers.end()));
    if (cells.size() < 33) return "a row of " + std::to_string(cells.size()) + " cells";
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (!cells[c] || cells[c]->empty()) return "column " + std::to_string(c) + " is empty";
        if (const auto found = expected.find(static_cast<int>(c));
            found != expected.end() && *cells[c] != found->second)
            return "column " + std::to_string(c) + " holds " + *cells[c] + ", not " + found->second;
    }
    return "";
}

// The rows of a table as a reader of the database file sees them, through a connection of
// its own: what was never committed is not there.
struct StoredTable {
    int rows = 0;
    std::map<int, std::vector<ResultCell>> sampled;
};
StoredTable ReadStored(const std::string& table, const std::vector<int>& sample) {
    DbConnection reader;
    reader.Open(DataMod->daConnect.Path());
    StoredTable stored;
    DbQuery count(reader, "select count(*) from " + table);
    count.Open();
    stored.rows = count.Fields(0).AsInteger();
    for (const int row : sample) {
        DbQuery read(reader, "select * from " + table + " order by rowid limit 1 offset ?");
        read.SetParams({static_cast<long long>(row)});
        read.Open();
        auto& cells = stored.sampled[row];
        for (int c = 0; c < read.FieldCount() && read.RecordCount() == 1; ++c)
            cells.push_back(read.Fields(c).IsNull() ? ResultCell()
                                                    : ResultCell(read.Fields(c).AsString()));
    }
    return stored;
}

std::vector<ResultCell> ShownRow(const DbQuery& query, int row) {
    std::vector<ResultCell> cells;
    for (int c = 0; c < query.FieldCount(); ++c) {
        const DbValue& value = query.ValueAt(row, c);
        cells.push_back(std::holds_alternative<std::monostate>(value) ? ResultCell()
                                                                      : DbValueText(value));
    }
    return cells;
}

// The sampled Base rows of `table`, as stored and as the query shows them, against the
// drawings' lines.
std::string BaseTableProblem(const DbQuery& shown, const std::string& table,
                             const std::vector<int>& sample, int rows,
                             const std::function<std::string(int)>& lineOf) {
    const StoredTable stored = ReadStored(table, sample);
    if (stored.rows != rows)
        return "the table stores " + std::to_string(stored.rows) + " rows, not " +
               std::to_string(rows);
    for (const int row : sample) {
        const std::string line = lineOf(row);
        for (const auto& [where, cells] : {std::pair{"stored", stored.sampled.at(row)},
                                           std::pair{"shown", ShownRow(shown, row)}})
            if (const std::string problem = BaseRowProblem(cells, line); !problem.empty())
                return std::string(where) + " row " + std::to_string(row) + ": " + problem;
    }
    return "";
}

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
        Drawings().Load();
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
    DbQuery& table = form.DataSource;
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

// What is wrong with the page after a refresh, "" when its query and its table hold what
// every drawing gives: the row count, sampled rows (and the drawing `changed` gave other
// numbers) filled, on the Base page their values worked out by hand, read back through a
// connection of their own.
std::string PageProblem(TstatisticForm& form, int page, int drawings, int changed) {
    // The Hits & Skip page writes its report; the table shown stays the one the page before
    // it showed, for its print and save.
    if (page == kHitsSkipPage)
        return form.HitsMemo->toPlainText().count('\n') == kHitsSkipReportLines - 1
                   ? ""
                   : "no Hits & Skip report";
    const DbQuery& shown = form.DataSource;
    const std::string name = QuoteIdentifier(PageTableName(page));
    const int rows = PageRowCount(page, drawings);
    // The table is the page's own, not the one an earlier page left.
    if (shown.SQL() != "select * from " + name) return "the page's table is not shown";
    if (shown.RecordCount() != rows) return "the page does not show its rows";
    if (form.charts[page] != nullptr && form.charts[page]->points().empty()) return "no chart";
    const std::vector<int> sample = SampleRows(rows, page == kLockedNumberPage ? -1 : changed);
    if (page == 0)
        return BaseTableProblem(shown, name, sample, rows,
                                [](int row) { return Drawings().Line(row); });
    const StoredTable stored = ReadStored(name, sample);
    if (stored.rows != rows) return "the table does not hold the page's rows";
    const int column = PageValueColumn(page);
    for (const int row : sample) {
        const std::vector<ResultCell>& cells = stored.sampled.at(row);
        if (static_cast<int>(cells.size()) <= column || !cells[column] || cells[column]->empty())
            return "row " + std::to_string(row) + " was not computed";
        if (*cells[column] != DbValueText(shown.ValueAt(row, column)))
            return "row " + std::to_string(row) + " is not the stored one";
        // A row per drawing starts with the drawing's label and numbers.
        if (rows == drawings) {
            const std::string line = Drawings().Line(row);
            if (cells[0].value_or("") + " " + cells[1].value_or("") != line)
                return "row " + std::to_string(row) + " is not of drawing " + line;
        }
    }
    return "";
}

std::string PageLabel(int page) {
    return page == kHitsSkipPage ? "Hits & Skip" : PageTableName(page);
}

// A refresh of the page on screen over every drawing, the window's own, with the peak
// memory of the process from the first refresh on. Before each, a drawing gets other
// numbers, so that a page kept from the refresh before shows.
void BM_Page(benchmark::State& state, int page, int drawings) {
    TstatisticForm& form = WindowOver(drawings);
    ShowPageUnrefreshed(form, page);
    ResetPeakResident();
    state.counters["start_MB"] = PeakResidentMegabytes();
    int changed = -1;
    RunCheckedLoop(
        state,
        [&] {
            changed = NextChangedRow(drawings);
            Drawings().Alter(changed);
            UndoPage(form, page);
        },
        [&] { form.RefreshStatistic(); },
        [&] { return PageProblem(form, page, drawings, changed); });
    state.counters["peak_MB"] = PeakResidentMegabytes();
    state.SetLabel(PageLabel(page));
}
// Each page a family of its own, so that the quick run of every benchmark, which takes the
// first of each family, refreshes every page once at the smallest size.
[[maybe_unused]] const bool kPagesRegistered = [] {
    // Size by size, so each history is laid once.
    for (const int drawings : kSizes) {
        for (int page = 0; page < kStatisticsPages; ++page) {
            const std::string name = page == kHitsSkipPage ? "HitsSkip" : PageTableName(page);
            benchmark::RegisterBenchmark(
                ("BM_Page/" + name + "/drawings:" + std::to_string(drawings)).c_str(), BM_Page,
                page, drawings)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// Every page in turn over the long history in one process, as a user going through the
// window does: what the earlier pages leave behind must not add up.
void BM_AllPages(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(drawings);
    ResetPeakResident();
    state.counters["start_MB"] = PeakResidentMegabytes();
    // Each page is checked as soon as it is shown, before the next one replaces its table.
    std::string problem;
    int pagesChecked = 0;
    int changed = -1;
    RunCheckedLoop(
        state,
        [&] {
            problem.clear();
            pagesChecked = 0;
            changed = NextChangedRow(drawings);
            Drawings().Alter(changed);
        },
        [&] {
            for (int page = 0; page < kStatisticsPages && problem.empty(); ++page) {
                if (page == form.RzPageControl->currentIndex())
                    form.RefreshStatistic();
                else
                    form.SetActivePage(page);
                const std::string found = PageProblem(form, page, drawings, changed);
                if (!found.empty()) problem = PageLabel(page) + ": " + found;
                ++pagesChecked;
            }
        },
        [&] {
            return problem.empty() ? Mismatch("pages checked", pagesChecked, kStatisticsPages)
                                   : problem;
        });
    CheckPeakResident(state, 200);
}
BENCHMARK(BM_AllPages)
    ->ArgName("drawings")
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first refresh of a page over the everyday history after the window opened: what a
// user waits for on choosing the whole history. It is the process's first only when run
// alone (--benchmark_filter=BM_FirstRefresh/page:<page>/). A drawing gets other numbers before
// it, so that nothing kept from an earlier benchmark in the process can pass for it.
void BM_FirstRefresh(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(kEveryday);
    const int changed = NextChangedRow(kEveryday);
    Drawings().Alter(changed);
    RunCheckedFirstTime(
        state,
        [&] {
            if (page == form.RzPageControl->currentIndex())
                form.RefreshStatistic();
            else
                form.SetActivePage(page);
        },
        [&] { return PageProblem(form, page, kEveryday, changed); });
    state.SetLabel(PageLabel(page));
}
BENCHMARK(BM_FirstRefresh)
    ->ArgName("page")
    ->DenseRange(0, kStatisticsPages - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

std::vector<DrawingRow> WholeWindow(int drawings) {
    return StatisticsWindow(ReadTextLines(g_sDrawingsFile), kCustomRangeItem, 0, drawings - 1);
}

// The split of a Base page: reading, computing, writing, detail and chart, at the everyday
// and the long history, to show which part grows faster than the history.
void BM_ReadWindow(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    std::size_t rows = 0;
    RunCheckedLoop(
        state, [&] { rows = 0; }, [&] { rows = WholeWindow(drawings).size(); },
        [&] { return Mismatch("drawings read", rows, std::size_t(drawings)); });
}
BENCHMARK(BM_ReadWindow)
    ->ArgName("drawings")
    ->Arg(kEveryday)
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

std::string LineOf(const DrawingRow& row) { return row.label + " " + row.numbersText; }

// Other numbers for the drawing at `row`.
void ChangeDrawing(std::vector<DrawingRow>& rows, int row) {
    ShiftDigits(rows[row].numbersText, 0, rows[row].numbersText.size());
}

// Each run over one drawing with other numbers than the run before.
void BM_ComputeBase(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings);
    auto rows = WholeWindow(drawings);
    PageRows table;
    int changed = -1;
    RunCheckedLoop(
        state,
        [&] {
            table.Clear();
            changed = NextChangedRow(drawings);
            ChangeDrawing(rows, changed);
        },
        [&] {
            table = BaseRows(rows, {1, 2, 3, 4});
        },
        [&] {
            if (table.size() != rows.size())
                return Mismatch("rows computed", table.size(), rows.size());
            for (const int row : SampleRows(drawings, changed))
                if (const std::string problem = BaseRowProblem(table[row], LineOf(rows[row]));
                    !problem.empty())
                    return "row " + std::to_string(row) + ": " + problem;
            return std::string();
        });
}
BENCHMARK(BM_ComputeBase)
    ->ArgName("drawings")
    ->Arg(kEveryday)
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

// Writing the Base rows as the page does, the rows kept by the query: in turn two tables
// that differ in one drawing, read back through a connection of their own.
void BM_WriteBase(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    DbQuery& query = WindowOver(drawings).DataSource;
    std::vector<DrawingRow> versions[2] = {WholeWindow(drawings), WholeWindow(drawings)};
    const int changed = drawings / 3 + 1;
    ChangeDrawing(versions[1], changed);
    const PageRows tables[2] = {BaseRows(versions[0], {1, 2, 3, 4}),
                                BaseRows(versions[1], {1, 2, 3, 4})};
    int turn = 0;
    RunCheckedLoop(
        state,
        [&] {
            FillResultTableCells(query, "ComprehensiveAnalyze", {});
            turn = 1 - turn;
        },
        [&] { FillResultRows(query, "ComprehensiveAnalyze", tables[turn]); },
        [&] {
            return Mismatch("rows shown", query.RecordCount(), drawings) +
                   BaseTableProblem(query, "ComprehensiveAnalyze", SampleRows(drawings, changed),
                                    drawings, [&](int row) { return LineOf(versions[turn][row]); });
        });
}
BENCHMARK(BM_WriteBase)
    ->ArgName("drawings")
    ->Arg(kEveryday)
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

// The floor a page is measured against: SQLite inserting the same rows into the same table
// in one transaction, nothing kept.
void BM_SqliteFloor(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    WindowOver(drawings).DataSource.Close();
    const ResultRows rows(BaseRows(WholeWindow(drawings), {1, 2, 3, 4}));
    DbConnection& connection = DataMod->daConnect;
    long long written = 0;
    RunCheckedLoop(
        state, [&] { written = 0; },
        [&] {
            ResultTableWriter writer(connection, "ComprehensiveAnalyze");
            writer.Write(rows);
            written = writer.RowsWritten();
        },
        [&] {
            return Mismatch("rows stored", ReadStored("ComprehensiveAnalyze", {}).rows, drawings) +
                   Mismatch(" rows written", written, static_cast<long long>(drawings));
        });
}
BENCHMARK(BM_SqliteFloor)
    ->ArgName("drawings")
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

void BM_ColumnDetail(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    TstatisticForm& form = WindowOver(drawings);
    FillResultRows(form.DataSource, "ComprehensiveAnalyze",
                   BaseRows(WholeWindow(drawings), {1, 2, 3, 4}));
    form.comDBGridEh->setSelectedField(17);
    RunCheckedLoop(
        state,
        [&] {
            form.charts[0]->setPoints({}, Qt::red);
            form.tmpSource.Close();
        },
        [&] { form.ColumnDetail(form.comDBGridEh, form.charts[0], "Base"); },
        [&] {
            return Mismatch("points", form.charts[0]->points().size(), std::size_t(drawings)) +
                   (form.tmpSource.RecordCount() == 0 ? " no summary" : "");
        });
}
BENCHMARK(BM_ColumnDetail)
    ->ArgName("drawings")
    ->Arg(kEveryday)
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

void BM_ChartPoints(benchmark::State& state) {
    const int drawings = static_cast<int>(state.range(0));
    PointChart chart;
    std::vector<ChartPoint> points;
    for (int i = 0; i < drawings; ++i) points.push_back({double(i), double(i % 30), "1/1/2000"});
    RunCheckedLoop(
        state, [&] { chart.setPoints({}, Qt::red); }, [&] { chart.setPoints(points, Qt::red); },
        [&] { return Mismatch("points", chart.points().size(), points.size()); });
}
BENCHMARK(BM_ChartPoints)->ArgName("drawings")->Arg(kEveryday)->Unit(benchmark::kMillisecond);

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
            form = nullptr;
            counter.paints = 0;
        },
        [&] {
            form = new TstatisticForm(nullptr);
            form->comDBGridEh->viewport()->installEventFilter(&counter);
            form->show();
            QCoreApplication::processEvents();
        },
        [&]() -> std::string {
            if (form == nullptr) return "the window was not made";
            return Mismatch("rows", form->DataSource.RecordCount(), 30) +
                   Mismatch(" labels", form->fromComboBox->count(), drawings) +
                   (counter.paints > 0 ? "" : " the grid was not painted");
        });
    delete form;
}
BENCHMARK(BM_OpenWindow)->ArgName("drawings")->Arg(kEveryday)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
