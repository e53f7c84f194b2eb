// The statistics pages over a short, an everyday and a long history: 2,000, 20,000 and
// 100,000 drawings of four numbers, the custom range over all of them. The computations
// alone, over rows already split.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "statistics/AppearCountPage.h"
#include "statistics/BeforeDrawingsPage.h"
#include "statistics/ClassCountPages.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/HotColdPage.h"

namespace {

// The four positions every page computation is asked for, matching the four numbers after the
// label on each generated drawing line.
const std::vector<int> kPositions{1, 2, 3, 4};

// Builds drawing lines as "month/day/year n n n n" with no randomness, so each size always gives
// the same history: i = 13 gives "2/2/1990 3 9 0 0", because 13 % 12 + 1 = 2, 13 / 12 % 28 + 1 =
// 2, 13 * 7 / 10 = 9 and (13 * 3 + 1) % 10 = 0. The year advances every 336 drawings (12 months
// times 28 days), so no two lines share a label.
std::vector<std::string> HistoryLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(std::to_string(i % 12 + 1) + '/' + std::to_string(i / 12 % 28 + 1) + '/' +
                        std::to_string(1990 + i / 336) + ' ' + std::to_string(i % 10) + ' ' +
                        std::to_string((i * 7 / 10) % 10) + ' ' + std::to_string((i / 100) % 10) +
                        ' ' + std::to_string((i * 3 + 1) % 10));
    }
    return lines;
}

// Caches each history by size in a function-local map, so a size is generated once and shared by
// every benchmark that asks for it; references stay valid because std::map never moves its
// elements when others are inserted.
const std::vector<std::string>& Lines(int drawings) {
    static std::map<int, std::vector<std::string>> histories;
    auto& lines = histories[drawings];
    if (lines.empty()) lines = HistoryLines(drawings);
    return lines;
}

// Splitting happens here, outside the timed loop, so the benchmarks measure the page computations
// and not the parsing.
std::vector<DrawingRow> AllRows(int drawings) {
    std::vector<DrawingRow> rows;
    for (const std::string& line : Lines(drawings)) rows.push_back(SplitDrawingRow(line));
    return rows;
}

// Runs one page computation over state.range(0) drawings and checks every run gave the rows
// it should: `expectedRows` from the number of drawings.
template <class Expected, class Compute>
void RunPage(benchmark::State& state, Expected&& expectedRows, Compute&& compute) {
    const int drawings = static_cast<int>(state.range(0));
    const std::vector<DrawingRow> rows = AllRows(drawings);
    std::size_t written = 0;
    // The first lambda zeroes the count before each run so a stale result cannot pass the check,
    // the second is the timed computation, and the third compares what it returned with
    // expectedRows(drawings).
    RunCheckedLoop(
        state, [&] { written = 0; }, [&] { written = compute(rows); },
        [&] { return Mismatch("rows", written, std::size_t(expectedRows(drawings))); });
}

// Expected row count for the pages that give one row per drawing.
int EveryDrawing(int drawings) { return drawings; }

void ThreeSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("drawings")
        ->Arg(2'000)
        ->Arg(20'000)
        ->Arg(100'000)
        ->Unit(benchmark::kMillisecond);
}

void BM_ComputeRange(benchmark::State& state) {
    RunPage(state, EveryDrawing,
            [](const auto& rows) { return IntervalRows(rows, kPositions, "4").rows.size(); });
}
void BM_ComputeDivided(benchmark::State& state) {
    RunPage(state, EveryDrawing,
            [](const auto& rows) { return ResidueRows(rows, kPositions, 10).size(); });
}
void BM_ComputeMultiple(benchmark::State& state) {
    RunPage(state, EveryDrawing,
            [](const auto& rows) { return MultipleRows(rows, kPositions).size(); });
}
void BM_ComputePreviousDrawings(benchmark::State& state) {
    RunPage(state, EveryDrawing,
            [](const auto& rows) { return BeforeDrawingsRows(rows, kPositions).size(); });
}
void BM_ComputeLockedNumber(benchmark::State& state) {
    // Expects 9 rows at every size; the computation reports 0 unless the last table row has a
    // filled cell at index kAppearCountGroups, so a table without that count fails the check
    // instead of passing on its size alone.
    RunPage(
        state, [](int) { return 9; },
        [](const auto& rows) {
            const PageRows table = AppearCountRows(rows, kPositions);
            // Over many drawings every number is a companion four times or more.
            const bool counted = !table.empty() && table.back().size() > kAppearCountGroups &&
                                 table.back()[kAppearCountGroups].has_value();
            return counted ? table.size() : 0;
        });
}
void BM_ComputeHotCold(benchmark::State& state) {
    // Expects one row more than there are drawings.
    RunPage(
        state, [](int drawings) { return drawings + 1; },
        [](const auto& rows) { return HotColdRows(rows, kPositions).size(); });
}
void BM_ComputeHitsSkip(benchmark::State& state) {
    // Read outside the lambda because this computation ignores the split rows and works from the
    // raw lines, as HitsSkipDrawings takes lines and labels.
    const int drawings = static_cast<int>(state.range(0));
    RunPage(
        state, [](int) { return kHitsSkipReportLines; },
        [drawings](const auto&) {
            const std::vector<std::string>& lines = Lines(drawings);
            // The range runs from the first drawing's label to the last, so the window should hold
            // every drawing; any other window size returns 0 and fails the check.
            const std::string first = SplitDrawingRow(lines.front()).label;
            const std::string last = SplitDrawingRow(lines.back()).label;
            const std::vector<DrawingRow> window =
                HitsSkipDrawings(lines, kCustomRangeItem, first, last);
            return static_cast<int>(window.size()) == drawings
                       ? HitsSkipReport(window, kPositions).size()
                       : 0;
        });
}

// Each page is registered at the three history sizes from ThreeSizes, reported in milliseconds.
BENCHMARK(BM_ComputeRange)->Apply(ThreeSizes);
BENCHMARK(BM_ComputeDivided)->Apply(ThreeSizes);
BENCHMARK(BM_ComputeMultiple)->Apply(ThreeSizes);
BENCHMARK(BM_ComputePreviousDrawings)->Apply(ThreeSizes);
BENCHMARK(BM_ComputeLockedNumber)->Apply(ThreeSizes);
BENCHMARK(BM_ComputeHotCold)->Apply(ThreeSizes);
BENCHMARK(BM_ComputeHitsSkip)->Apply(ThreeSizes);

}  // namespace

int main(int argc, char** argv) {
    // Set once before any benchmark starts, so every computation runs with the same value of this
    // global.
    g_iFrom = 9;
    return RunQtBenchmarks(argc, argv);
}
