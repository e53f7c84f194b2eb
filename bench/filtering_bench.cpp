// The filtering pass: tickets of three shapes at three sizes against one filter of every
// catalogue tag, the file rewritten and renamed and checked after every run; the floor of
// the same bytes copied and renamed; and the heap a run uses, counted by operator new.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <random>

#include "CheckedLoop.h"
#include "ScratchFolder.h"
#include "StoredRows.h"
#include "app/Globals.h"
#include "filtering/FilteringPass.h"
#include "filtering/PickedNumbers.h"
#include "measures/ItemMeasures.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"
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
    for (const auto& row : CatalogueRows()) filters.push_back(*FilterFromRow(row));
    return filters;
}

// The ticket shapes a run meets: the game's four numbers, the same with a bonus number,
// and a lottery whose numbers run to 15.
struct Shape {
    const char* name;
    int numbers;
    FilterGame game;
};
const Shape kShapes[] = {{"game", 4, FilterGame{4, 9, {3, 1, 4, 1}}},
                         {"bonus", 5, FilterGame{4, 9, {3, 1, 4, 1}}},
                         {"past9", 4, FilterGame{4, 15, {3, 1, 4, 1}}}};
const int kSizes[] = {10'000, 100'000, 1'000'000};

const std::function<bool()> kNeverStop = [] { return false; };

ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// FNV-1a over a file, read in pieces so the benchmark holds no copy of it.
std::uint64_t FileChecksum(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 1 << 16> buffer;
    std::uint64_t hash = 14695981039346656037ull;
    while (in) {
        in.read(buffer.data(), buffer.size());
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        }
    }
    return hash;
}

// A tickets file of one shape and size beside an untouched copy, and what a right run
// makes of it: judged here ticket by ticket with the filters' own tests (no memo, no scan,
// no rewrite), under a logic that keeps the tickets passing at least the median count.
class Fixture {
public:
    Fixture(const Shape& shape, int count) : folder_("filtering_bench") {
        const auto filters = CatalogueFilters();
        // Judged first, written after from the same random numbers, so that the benchmark's
        // memory does not hold the tickets.
        std::vector<std::uint8_t> passing(static_cast<std::size_t>(count));
        std::vector<int> histogram(filters.size() + 1);
        ForEachTicket(shape, count, [&](std::size_t i, const std::vector<int>& numbers) {
            for (const auto& filter : filters) {
                const PickedNumbers picked(numbers, filter.Positions);
                passing[i] += FilterPasses(filter, numbers, picked.view(), shape.game) ? 1 : 0;
            }
            ++histogram[passing[i]];
        });
        int median = 0;
        for (int seen = 0; seen + histogram[static_cast<std::size_t>(median)] <= count / 2;) {
            seen += histogram[static_cast<std::size_t>(median++)];
        }
        for (int k = median; k <= static_cast<int>(filters.size()); ++k) logic.push_back(k);
        // The untouched file keeps every ticket; the right result marks the others "y".
        std::ofstream pristine(pristinePath(), std::ios::binary);
        std::ofstream expected(path(), std::ios::binary);
        std::string text;
        ForEachTicket(shape, count, [&](std::size_t i, const std::vector<int>& numbers) {
            text.clear();
            for (const int n : numbers) text += std::to_string(n) + "k";
            const bool keeps = passing[i] >= median;
            kept += keeps ? 1 : 0;
            const std::string page = (i + 1) % 100 == 0 || i + 1 == passing.size() ? "p" : "";
            pristine << text << "tw" << page;
            expected << text << (keeps ? "tw" : "yw") << page;
        });
        pristine.close();
        expected.close();
        RequireFixture(static_cast<bool>(pristine) && static_cast<bool>(expected), "tickets file");
        expectedChecksum = FileChecksum(path());
        pristineChecksum = FileChecksum(pristinePath());
    }
    std::string path() const { return folder_.file("Tickets.Txt"); }
    std::string pristinePath() const { return folder_.file("pristine.Txt"); }
    // Puts the untouched file back, as the user's file stands before a run, and returns
    // its inode: a run that renames its new file over it leaves another one there.
    ino_t Reset() const {
        fs::copy_file(pristinePath(), path(), fs::copy_options::overwrite_existing);
        return InodeOf(path());
    }

    std::vector<int> logic;
    int kept = 0;
    std::uint64_t expectedChecksum = 0;
    std::uint64_t pristineChecksum = 0;

private:
    template <class OnTicket>
    static void ForEachTicket(const Shape& shape, int count, OnTicket onTicket) {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> number(0, shape.game.highest);
        std::vector<int> numbers;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            numbers.clear();
            for (int k = 0; k < shape.numbers; ++k) numbers.push_back(number(random));
            onTicket(i, numbers);
        }
    }
    ScratchFolder folder_;
};

const Fixture& FixtureOf(const Shape& shape, int count) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[{shape.name, count}];
    if (!fixture) fixture = std::make_unique<Fixture>(shape, count);
    return *fixture;
}

// Why a run did not do its work, or "" when the file, the marks and the counts are right.
std::string RunProblem(const FilteringResult& result, const Fixture& fixture, int count,
                       std::size_t filters, ino_t untouched) {
    if (result.outcome != FilteringOutcome::Finished)
        return "the pass did not finish: " + result.message;
    if (result.tickets != count || result.passCounts.size() != filters)
        return "tickets or filters missing";
    if (count - result.filteredOut != fixture.kept) {
        return "kept " + std::to_string(count - result.filteredOut) + " tickets, not " +
               std::to_string(fixture.kept);
    }
    if (InodeOf(fixture.path()) == untouched) return "the file was not replaced";
    if (FileChecksum(fixture.path()) != fixture.expectedChecksum) {
        return "the file's marks are not the judged ones";
    }
    return "";
}

struct HeapUse {
    long long allocations = 0;
    long long peakBytes = 0;
};

HeapUse MeasureRun(const Fixture& fixture, const std::vector<TFilters_Structure>& filters,
                   const FilterGame& game, FilteringResult& result) {
    const long long allocationsBefore = g_allocations.load();
    const long long heapBefore = g_heapNow.load();
    g_heapPeak = heapBefore;
    result = RunFilteringPass(fixture.path(), filters, fixture.logic, game, kNeverStop);
    return {g_allocations.load() - allocationsBefore, g_heapPeak.load() - heapBefore};
}

long MaxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// All 55 filters over one shape and size; every run starts from the untouched file and
// its file, marks and counts are checked against the judged result.
void FilteringPass(benchmark::State& state, const Shape& shape, int count) {
    const auto filters = CatalogueFilters();
    if (filters.size() != 55) {
        state.SkipWithError("the catalogue should have 55 filters");
        return;
    }
    const Fixture& fixture = FixtureOf(shape, count);
    HeapUse heap;
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t untouched = fixture.Reset();
        FilteringResult result;
        state.ResumeTiming();
        heap = MeasureRun(fixture, filters, shape.game, result);
        state.PauseTiming();
        const std::string problem = RunProblem(result, fixture, count, filters.size(), untouched);
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
    state.counters["kept"] = fixture.kept;
    state.counters["peak_heap_bytes"] = static_cast<double>(heap.peakBytes);
    state.counters["allocations"] = static_cast<double>(heap.allocations);
    state.counters["max_rss_kb"] = static_cast<double>(MaxResidentKilobytes());
}

// The floor of a run: the same bytes read from the mapped file, written through a temporary
// file and renamed over it, nothing judged.
void ReadRewriteRename(benchmark::State& state, const Shape& shape, int count) {
    const Fixture& fixture = FixtureOf(shape, count);
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t untouched = fixture.Reset();
        state.ResumeTiming();
        bool written = false;
        {
            const MappedFile old = MapTicketsFile(fixture.path(), "File read error!");
            AtomicFileWriter file(fixture.path());
            const std::string_view bytes = old.view();
            for (std::size_t at = 0; at < bytes.size(); at += 1 << 15) {
                file.write(bytes.substr(at, 1 << 15));
            }
            written = file.commit();
        }
        state.PauseTiming();
        const bool same = written && InodeOf(fixture.path()) != untouched &&
                          FileChecksum(fixture.path()) == fixture.pristineChecksum;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("the copy was not written");
            break;
        }
    }
}

// The heap of a run must not grow with the tickets: a 10,000- and a 1,000,000-ticket run of
// the shape make the same allocations and reach the same peak.
void FilteringPassHeap(benchmark::State& state, const Shape& shape) {
    const auto filters = CatalogueFilters();
    const Fixture& small = FixtureOf(shape, kSizes[0]);
    const Fixture& large = FixtureOf(shape, kSizes[2]);
    HeapUse smallHeap, largeHeap;
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t smallUntouched = small.Reset();
        const ino_t largeUntouched = large.Reset();
        FilteringResult smallResult, largeResult;
        state.ResumeTiming();
        smallHeap = MeasureRun(small, filters, shape.game, smallResult);
        largeHeap = MeasureRun(large, filters, shape.game, largeResult);
        state.PauseTiming();
        std::string problem =
            RunProblem(smallResult, small, kSizes[0], filters.size(), smallUntouched);
        if (problem.empty()) {
            problem = RunProblem(largeResult, large, kSizes[2], filters.size(), largeUntouched);
        }
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
    state.counters["allocations_10k"] = static_cast<double>(smallHeap.allocations);
    state.counters["allocations_1M"] = static_cast<double>(largeHeap.allocations);
    state.counters["peak_bytes_10k"] = static_cast<double>(smallHeap.peakBytes);
    state.counters["peak_bytes_1M"] = static_cast<double>(largeHeap.peakBytes);
    if (smallHeap.allocations != largeHeap.allocations ||
        smallHeap.peakBytes != largeHeap.peakBytes) {
        state.SkipWithError("the heap grows with the number of tickets");
    }
}

const bool kRegistered = [] {
    for (const Shape& shape : kShapes) {
        for (const int count : kSizes) {
            benchmark::RegisterBenchmark(
                ("BM_FilteringPass/" + std::string(shape.name) +
                 "/tickets:" + std::to_string(count))
                    .c_str(),
                [&shape, count](benchmark::State& state) { FilteringPass(state, shape, count); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(
            ("BM_FilteringPassHeap/" + std::string(shape.name)).c_str(),
            [&shape](benchmark::State& state) { FilteringPassHeap(state, shape); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const int count : kSizes) {
        benchmark::RegisterBenchmark(
            ("BM_ReadRewriteRename/game/tickets:" + std::to_string(count)).c_str(),
            [count](benchmark::State& state) { ReadRewriteRename(state, kShapes[0], count); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

// Short texts that once made a run thousands of times slower: a positions list of a million,
// group memos of 100,000 terms and of 2,000,000 empty ones are refused as the filter's format
// error, and a logical condition of a million counts keeps what its counts within the
// filters keep, over 100,000 tickets.
void BM_LongConditions(benchmark::State& state) {
    const auto filters = CatalogueFilters();
    const Fixture& fixture = FixtureOf(kShapes[0], kTickets);
    std::string groups, empties;
    for (int i = 0; i < 100'000; ++i) groups += "0-4[1 2 3 4 ][1-3]|";
    for (int i = 0; i < 2'000'000; ++i) empties += "[][]|";
    const std::vector<FilterRow> refusedRows{
        {"1", "20", "AC", "1-3", "", "1-1000000", "1"},
        {"3", "25", "Range Filter", "......", groups + "$1AND", " ", "1"},
        {"3", "25", "Range Filter", "......", empties + "$1AND", " ", "1"}};
    // The counts from the fixture's first kept count on, a million of them.
    const std::string logicText = std::to_string(fixture.logic.front()) + "-" +
                                  std::to_string(fixture.logic.front() + 999'999);
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t untouched = fixture.Reset();
        state.ResumeTiming();
        int refused = 0;
        for (const FilterRow& row : refusedRows) {
            try {
                FilterFromRow(row);
            } catch (const ProgramError&) {
                ++refused;
            }
        }
        const auto result = RunFilteringPass(
            fixture.path(), filters, ReadLogicalCondition(logicText), kShapes[0].game, kNeverStop);
        state.PauseTiming();
        std::string problem = RunProblem(result, fixture, kTickets, filters.size(), untouched);
        if (refused != 3) problem = "a row was not refused";
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
}
BENCHMARK(BM_LongConditions)->Unit(benchmark::kMillisecond)->UseRealTime();

// The verdict of every filter on the ticket, each judged on all its numbers with the
// filters' own tests (no scan, no memo), and the file a right run makes of `numbersText`
// holding that one ticket.
struct OneTicketJudged {
    std::vector<int> passCounts;
    std::string file;
};
OneTicketJudged JudgeOneTicket(const std::vector<int>& numbers, const std::string& numbersText,
                               const std::vector<TFilters_Structure>& filters,
                               const std::vector<int>& logic, const FilterGame& game) {
    OneTicketJudged judged;
    int passing = 0;
    for (const auto& filter : filters) {
        const PickedNumbers picked(numbers, filter.Positions);
        judged.passCounts.push_back(FilterPasses(filter, numbers, picked.view(), game) ? 1 : 0);
        passing += judged.passCounts.back();
    }
    const bool kept = PassesLogic(logic, passing, static_cast<int>(filters.size()));
    judged.file = numbersText + (kept ? "twp" : "ywp");
    return judged;
}

// A file of one ticket whose numbers are `numbers`, each followed by "k".
std::string OneTicketText(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) text += std::to_string(n) + "k";
    return text;
}

// One ticket of 10,000 numbers (0 to 9,999) and an AC filter reading every one of them
// (a list no editor makes: a row of it is refused): the ticket is judged like any other, AC
// taking n log n plus a pass over the pairs of different numbers.
void BM_TenThousandNumberTicket(benchmark::State& state) {
    std::vector<int> numbers(10'000);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(5));
    const std::string text = OneTicketText(numbers);
    ScratchFolder folder("filtering_bench");
    const std::string path = folder.file("Tickets.Txt");
    const FilterRow row{"1", "20", "AC", "1-3", "", "1-10000", "1"};
    TFilters_Structure ac;
    ac.Tag = 20;
    ac.Type = 1;
    ac.Values = {1, 2, 3};
    ac.Positions.resize(numbers.size());
    std::iota(ac.Positions.begin(), ac.Positions.end(), 1);
    ac.HoldRemove = true;
    const FilterGame game{4, 9, {}};
    // 0 to 9,999 give every difference from 1 to 9,999: AC is 9,999, not allowed.
    const std::string expected = text + "ywp";
    for (auto _ : state) {
        state.PauseTiming();
        RequireFixture(WriteFileAtomically(path, text + "tw"), "tickets file");
        state.ResumeTiming();
        bool refused = false;
        try {
            FilterFromRow(row);
        } catch (const ProgramError&) {
            refused = true;
        }
        const auto result = RunFilteringPass(path, {ac}, {kLogicAnd}, game, kNeverStop);
        const auto value = measure::AC(numbers);
        state.PauseTiming();
        const bool right = refused && result.outcome == FilteringOutcome::Finished &&
                           result.tickets == 1 && result.passCounts == std::vector<int>{0} &&
                           value == 9'999 && FileBytes(path) == expected;
        state.ResumeTiming();
        if (!right) {
            state.SkipWithError("the row, the ticket or AC was not dealt with");
            break;
        }
    }
}
BENCHMARK(BM_TenThousandNumberTicket)->Unit(benchmark::kMillisecond);

// A file of one ticket of 1,000,000 numbers (about 2 MB), every catalogue filter ticked:
// the run reads the numbers up to the highest position a filter reads, copies the ticket's
// text as it stands and marks it. Arg 0: the catalogue reads positions 1 to 4; arg 1: one
// more filter reads positions 1, 500,000 and 1,000,000, so every number is kept. The file
// and the counts are checked against the ticket judged here on all its numbers.
void BM_MillionNumberTicket(benchmark::State& state) {
    std::vector<int> numbers(1'000'000);
    std::mt19937 random(17);
    for (int& n : numbers) n = static_cast<int>(random() % 10);
    const std::string text = OneTicketText(numbers);
    auto filters = CatalogueFilters();
    if (state.range(0) == 1) {
        filters.push_back(
            *FilterFromRow({"1", "6", "Far Sum", "0-9", "", "1 500000 1000000", "1"}));
    }
    const FilterGame game = kShapes[0].game;
    const std::vector<int> logic = ReadLogicalCondition("20-60");
    const OneTicketJudged expected = JudgeOneTicket(numbers, text, filters, logic, game);
    ScratchFolder folder("filtering_bench");
    const std::string path = folder.file("Tickets.Txt");
    for (auto _ : state) {
        state.PauseTiming();
        RequireFixture(WriteFileAtomically(path, text + "tw"), "tickets file");
        state.ResumeTiming();
        const auto result = RunFilteringPass(path, filters, logic, game, kNeverStop);
        state.PauseTiming();
        std::string problem;
        if (result.outcome != FilteringOutcome::Finished) {
            problem = "the pass did not finish: " + result.message;
        } else if (result.tickets != 1 || result.passCounts != expected.passCounts) {
            problem = "the filters' verdicts are not the judged ones";
        } else if (FileBytes(path) != expected.file) {
            problem = "the file is not the ticket's text with its judged mark";
        }
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
    state.counters["filters"] = static_cast<double>(filters.size());
    state.counters["kept"] = expected.file.ends_with("twp") ? 1 : 0;
}
BENCHMARK(BM_MillionNumberTicket)
    ->ArgName("far_filter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The IDs and numbers texts ("3 0 7 1") of the first `count` tickets of a tickets file,
// read here apart from the program's own reader.
std::vector<std::vector<std::string>> FirstTickets(const std::string& path, int count) {
    const std::string bytes = FileBytes(path);
    std::vector<std::vector<std::string>> tickets;
    std::string numbers;
    for (std::size_t at = 0; at < bytes.size() && static_cast<int>(tickets.size()) < count; ++at) {
        const char c = bytes[at];
        if (c >= '0' && c <= '9') {
            numbers += c;
        } else if (c == 'k' && at + 1 < bytes.size() && bytes[at + 1] >= '0' &&
                   bytes[at + 1] <= '9') {
            numbers += ' ';
        } else if (c == 'w') {
            tickets.push_back({std::to_string(tickets.size() + 1), numbers});
            numbers.clear();
        }
    }
    return tickets;
}

// What Start Filtering does around the run on the user-interface thread, with every catalogue
// filter ticked: the records built from table Filters, table FilterReport written, the
// tickets counted again and page 1 loaded into table Tickets. The tables are read back from
// the database file.
void BM_StartFilteringAroundTheRun(benchmark::State& state) {
    g_iMatch = 4;
    DbConnection connection;
    ScratchFolder folder("filtering_bench");
    const std::string database = folder.CopyTemplateDatabase("Morvethian_data.mdb");
    connection.Open(database);
    for (const FilterRow& row : CatalogueRows()) {
        connection.Execute(
            "update Filters set Checked='1', Condition=?, Condition_Memo=?, IncludePos=? "
            "where Condition_Tag=?",
            {row.Condition, row.Condition_Memo, row.IncludePos, std::stoll(row.Condition_Tag)});
    }
    const std::string tickets = FixtureOf(kShapes[0], kTickets).path();
    const auto reportRows = FilterReportRows(CatalogueFilters(), kTickets, kTickets / 3);
    const auto firstPage = FirstTickets(tickets, 100);
    const StoredRows stored(database);
    DbQuery filters(connection);
    DbQuery report(connection);
    DbQuery page(connection);
    std::size_t records = 0;
    int pages = 0, counted = 0;
    RunCheckedLoop(
        state,
        [&] {
            records = 0;
            pages = counted = 0;
            report.Close();
            page.Close();
            connection.Execute("delete from FilterReport");
            connection.Execute("delete from Tickets");
        },
        [&] {
            for (const FilterRow& row : ReadCheckedFilterRows(filters)) {
                records += FilterFromRow(row).has_value() ? 1 : 0;
            }
            FillResultTable(report, "FilterReport", reportRows);
            pages = CountTicketPages(tickets);
            counted = CountTickets(tickets);
            page.Close();
            page.SetSQL("delete from Tickets");
            page.ExecSQL();
            LoadTicketPage(1, page, tickets, "Tickets");
        },
        [&]() -> std::string {
            if (std::string wrong = Mismatch("filter records", records, std::size_t{55});
                !wrong.empty())
                return wrong;
            if (std::string wrong = Mismatch("pages counted", pages, kTickets / 100);
                !wrong.empty())
                return wrong;
            if (std::string wrong = Mismatch("tickets counted", counted, kTickets); !wrong.empty())
                return wrong;
            const auto written = stored.Select("select * from FilterReport order by rowid");
            if (std::string wrong =
                    Mismatch("FilterReport rows", written.size(), reportRows.size());
                !wrong.empty())
                return wrong;
            for (std::size_t r = 0; r < written.size(); ++r)
                if (!std::equal(reportRows[r].begin(), reportRows[r].end(), written[r].begin(),
                                written[r].end()))
                    return "FilterReport row " + std::to_string(r + 1) + " is not the report's";
            const auto shown = stored.Select("select * from Tickets order by rowid");
            if (std::string wrong = Mismatch("tickets on page 1", shown.size(), firstPage.size());
                !wrong.empty())
                return wrong;
            for (std::size_t r = 0; r < shown.size(); ++r)
                if (shown[r].size() < 2 || shown[r][0] != firstPage[r][0] ||
                    shown[r][1] != firstPage[r][1])
                    return "page 1 row " + std::to_string(r + 1) + " is not ticket " +
                           firstPage[r][0] + " (" + firstPage[r][1] + ")";
            return "";
        });
}
BENCHMARK(BM_StartFilteringAroundTheRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
