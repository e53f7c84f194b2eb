// The filtering pass: 100,000 four-number tickets against one filter of every catalogue tag,
// logic AND, the file rewritten and renamed; and the heap it uses, counted by operator new.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>

#include "ScratchFolder.h"
#include "app/Globals.h"
#include "filtering/FilteringPass.h"
#include "platform/Db.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace fs = std::filesystem;

namespace {

std::atomic<long long> g_allocations{0};
std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

}  // namespace

// Each block carries its requested size in front of it, so the heap figures count what
// the program asked for, whatever the allocator rounds it up to.
constexpr std::size_t kHeader = 16;

void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    ++g_allocations;
    const long long now = g_heapNow += static_cast<long long>(size);
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    char* block = static_cast<char*>(p) - kHeader;
    g_heapNow -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int kTickets = 100'000;

// Everyday conditions: simple filters over positions 1 to 4 with two or three values,
// compound filters of two terms, twenty past drawings.
std::vector<FilterRow> CatalogueRows() {
    std::vector<FilterRow> rows;
    const auto simple = [&rows](int tag, const char* condition) {
        rows.push_back({"1", std::to_string(tag), "Tag " + std::to_string(tag), condition, "",
                        "1 2 3 4", "1"});
    };
    const auto compound = [&rows](const char* type, int tag, const std::string& caption,
                                  const std::string& memo) {
        rows.push_back({type, std::to_string(tag), caption, "......", memo, " ", "1"});
    };
    const char* simpleConditions[] = {"1-2", "1-3", "1 2", "1-3", "0-2", "10 14 18", "3-5",
                                      "1-3", "2-4", "0 2", "0-1", "0 2", "0 2",      "0-2",
                                      "7-9", "5-7", "3-5", "0-2", "2-3", "3-5",      "0-1"};
    for (int tag = 1; tag <= 21; ++tag) simple(tag, simpleConditions[tag - 1]);
    compound("2", 22, "Adv Number Count", "Odd[1 2 ][1]|Low[3 4 ][1-2]|$1AND");
    compound("2", 23, "Adv Number Sum",
             "Number Sum[1 2 3 4 ][10-25]|High Numbers Sum[1 2 3 4 ][5-20]|$1OR");
    compound("2", 24, "Successive Number Filter",
             "Successive[1 2 3 4 ][0 2]|Successive Groups[1 2 3 4 ][0-1]|$1AND");
    compound("3", 25, "Range Filter", "0-4[1 2 3 4 ][1-3]|5-9[1 2 3 4 ][1-3]|$1AND");
    compound("3", 26, "Number Groups Filter", "1 3 5[1 2 ][0-1]|2 4 6[3 4 ][0-1]|$1AND");
    compound("3", 27, "Must Contain the Numbers", "1[1 2 3 4 ][]|2[1 2 3 4 ][]|$1OR");
    compound("3", 28, "Locked Numbers", "5[1 2 3][1 2 3 4 ][0 1]|7[2 3][1 2 3 4 ][0-1]|$1AND");
    for (int divisor = 3; divisor <= 10; ++divisor) {
        compound("3", divisor + 26, "Divided by " + std::to_string(divisor),
                 "0 3 6 9[1 2 3 4 ][1-2]|1 4 7[1 2 3 4 ][1-2]|$1OR");
    }
    compound("3", 37, "Multiple Filter", "0 5[1 2 3 4 ][0-1]|2 4 6 8[1 2 3 4 ][1-3]|$1AND");
    std::string history;
    for (int d = 0; d < 20; ++d) {
        history += std::to_string(d % 10) + " " + std::to_string((d * 3) % 10) + " " +
                   std::to_string((d * 7) % 10) + " " + std::to_string((d + 4) % 10) + "|";
    }
    compound("3", 38, "Delete History Drawings", history + "1 2 3 4");
    compound("3", 39, "Hot-Cold Filter", "1 2 3[1 2 3 4 ][1-2]|7 8 9[1 2 3 4 ][0-1]|$1AND");
    const char* places[] = {"1 3 5", "0 2 4", "5 6 7", "7 8 9"};
    for (int tag = 41; tag <= 44; ++tag) simple(tag, places[tag - 41]);
    simple(45, "3-4");
    for (int tag = 46; tag <= 55; ++tag) simple(tag, "0-1");
    simple(56, "3 6 9");
    return rows;
}

std::vector<TFilters_Structure> CatalogueFilters() {
    std::vector<TFilters_Structure> filters;
    for (const auto& row : CatalogueRows()) filters.push_back(*FilterFromRow(row, 5));
    return filters;
}

// A scratch folder holding a tickets file of each size.
class Files {
public:
    Files() : folder_("filtering_bench") {
        fs::create_directories(folder_.root() / "small");
        fs::create_directories(folder_.root() / "large");
        Write(tickets(1'000), 1'000);
        Write(tickets(kTickets), kTickets);
        folder_.CopyTemplateDatabase("Morvethian_data.mdb");
    }
    std::string database() const { return folder_.file("Morvethian_data.mdb"); }
    // Paths of the same length, so that the sizes differ only in their tickets.
    std::string tickets(int count) const {
        return folder_.file(std::string(count == kTickets ? "large" : "small") + "/Tickets.Txt");
    }

private:
    static void Write(const std::string& path, int count) {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> digit(0, 9);
        TicketsWriter writer(path);
        for (int i = 0; i < count; ++i) {
            const std::vector<int> numbers{digit(random), digit(random), digit(random),
                                           digit(random)};
            writer.Add(numbers);
        }
        RequireFixture(writer.Commit(), "tickets file");
    }
    ScratchFolder folder_;
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

const FilterGame kGame{4, 9, {3, 1, 4, 1}};
const std::vector<int> kAnd{kLogicAnd};
const std::function<bool()> kNeverStop = [] { return false; };

bool Finished(const FilteringResult& result, int tickets, std::size_t filters) {
    return result.outcome == FilteringOutcome::Finished && result.tickets == tickets &&
           result.passCounts.size() == filters;
}

void BM_FilteringPass(benchmark::State& state) {
    const auto filters = CatalogueFilters();
    const std::string path = TheFiles().tickets(kTickets);
    if (filters.size() != 55) {
        state.SkipWithError("the catalogue should have 55 filters");
        return;
    }
    FilteringResult result;
    for (auto _ : state) {
        result = RunFilteringPass(path, filters, kAnd, kGame, kNeverStop);
    }
    if (!Finished(result, kTickets, filters.size())) {
        state.SkipWithError(("the pass did not finish: " + result.message).c_str());
        return;
    }
    state.counters["kept"] = result.tickets - result.filteredOut;
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_FilteringPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

struct HeapUse {
    long long allocations = 0;
    long long peakBytes = 0;
};

HeapUse MeasureRun(const std::string& path, const std::vector<TFilters_Structure>& filters,
                   FilteringResult& result) {
    const long long allocationsBefore = g_allocations.load();
    const long long heapBefore = g_heapNow.load();
    g_heapPeak = heapBefore;
    result = RunFilteringPass(path, filters, kAnd, kGame, kNeverStop);
    return {g_allocations.load() - allocationsBefore, g_heapPeak.load() - heapBefore};
}

// The heap of a run must not grow with the tickets: a 1,000- and a 100,000-ticket run make
// the same allocations and reach the same peak.
void BM_FilteringPassHeap(benchmark::State& state) {
    const auto filters = CatalogueFilters();
    HeapUse small, large;
    FilteringResult smallResult, largeResult;
    for (auto _ : state) {
        small = MeasureRun(TheFiles().tickets(1'000), filters, smallResult);
        large = MeasureRun(TheFiles().tickets(kTickets), filters, largeResult);
    }
    if (!Finished(smallResult, 1'000, filters.size()) ||
        !Finished(largeResult, kTickets, filters.size())) {
        state.SkipWithError("a run did not finish");
        return;
    }
    state.counters["allocations_1k"] = static_cast<double>(small.allocations);
    state.counters["allocations_100k"] = static_cast<double>(large.allocations);
    state.counters["peak_bytes_1k"] = static_cast<double>(small.peakBytes);
    state.counters["peak_bytes_100k"] = static_cast<double>(large.peakBytes);
    if (small.allocations != large.allocations || small.peakBytes != large.peakBytes) {
        state.SkipWithError(
            ("the heap grows with the number of tickets: " + std::to_string(small.allocations) +
             " allocations and " + std::to_string(small.peakBytes) + " bytes against " +
             std::to_string(large.allocations) + " and " + std::to_string(large.peakBytes))
                .c_str());
    }
}
BENCHMARK(BM_FilteringPassHeap)->Unit(benchmark::kMillisecond)->Iterations(3);

// What Start Filtering does around the run on the user-interface thread, with every catalogue
// filter ticked: the records built from table Filters, table FilterReport written, the
// tickets counted again and page 1 loaded into table Tickets.
void BM_StartFilteringAroundTheRun(benchmark::State& state) {
    g_iMatch = 4;
    DbConnection connection;
    connection.Open(TheFiles().database());
    for (const FilterRow& row : CatalogueRows()) {
        connection.Execute(
            "update Filters set Checked='1', Condition=?, Condition_Memo=?, IncludePos=? "
            "where Condition_Tag=?",
            {row.Condition, row.Condition_Memo, row.IncludePos, std::stoll(row.Condition_Tag)});
    }
    const std::string tickets = TheFiles().tickets(kTickets);
    const auto reportRows = FilterReportRows(CatalogueFilters(), kTickets, kTickets / 3);
    DbQuery filters(connection);
    DbQuery report(connection);
    DbQuery page(connection);
    std::size_t records = 0;
    for (auto _ : state) {
        records = 0;
        for (const FilterRow& row : ReadCheckedFilterRows(filters)) {
            records += FilterFromRow(row, 5).has_value() ? 1 : 0;
        }
        FillResultTable(report, "FilterReport", reportRows);
        benchmark::DoNotOptimize(CountTicketPages(tickets));
        benchmark::DoNotOptimize(CountTickets(tickets));
        page.Close();
        page.SetSQL("delete from Tickets");
        page.ExecSQL();
        LoadTicketPage(1, page, tickets, "Tickets");
    }
    if (records != 55 || report.RecordCount() != 60 || page.RecordCount() != 100) {
        state.SkipWithError("the records, the report or page 1 are not all there");
    }
}
BENCHMARK(BM_StartFilteringAroundTheRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
