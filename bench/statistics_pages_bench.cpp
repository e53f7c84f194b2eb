// The statistics pages over a long history: 20,000 drawings of four numbers, the custom
// range over all of them. The computations alone, over rows already split.
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "statistics/AppearCountPage.h"
#include "statistics/BeforeDrawingsPage.h"
#include "statistics/ClassCountPages.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/HotColdPage.h"

namespace {

constexpr int kDrawings = 20000;
const std::vector<int> kPositions{1, 2, 3, 4};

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

const std::vector<std::string>& Lines() {
    static const std::vector<std::string> lines = HistoryLines(kDrawings);
    return lines;
}

std::vector<DrawingRow> AllRows() {
    std::vector<DrawingRow> rows;
    for (const std::string& line : Lines()) rows.push_back(SplitDrawingRow(line));
    return rows;
}

// Runs one page computation and checks that it gave the rows it should.
template <class Compute>
void RunPage(benchmark::State& state, std::size_t expectedRows, Compute&& compute) {
    const std::vector<DrawingRow> rows = AllRows();
    std::size_t written = 0;
    for (auto _ : state) {
        written = compute(rows);
        benchmark::ClobberMemory();
    }
    if (written != expectedRows) state.SkipWithError("the page did not write its rows");
}

void BM_ComputeRange(benchmark::State& state) {
    RunPage(state, kDrawings,
            [](const auto& rows) { return IntervalRows(rows, kPositions, "4").rows.size(); });
}
void BM_ComputeDivided(benchmark::State& state) {
    RunPage(state, kDrawings,
            [](const auto& rows) { return ResidueRows(rows, kPositions, 10).size(); });
}
void BM_ComputeMultiple(benchmark::State& state) {
    RunPage(state, kDrawings,
            [](const auto& rows) { return MultipleRows(rows, kPositions).size(); });
}
void BM_ComputePreviousDrawings(benchmark::State& state) {
    RunPage(state, kDrawings,
            [](const auto& rows) { return BeforeDrawingsRows(rows, kPositions).size(); });
}
void BM_ComputeLockedNumber(benchmark::State& state) {
    RunPage(state, 9, [](const auto& rows) {
        const PageRows table = AppearCountRows(rows, kPositions);
        // Over many drawings every number is a companion four times or more.
        const bool counted = !table.empty() && table.back().size() > kAppearCountGroups &&
                             table.back()[kAppearCountGroups].has_value();
        return counted ? table.size() : 0;
    });
}
void BM_ComputeHotCold(benchmark::State& state) {
    RunPage(state, kDrawings + 1,
            [](const auto& rows) { return HotColdRows(rows, kPositions).size(); });
}
void BM_ComputeHitsSkip(benchmark::State& state) {
    RunPage(state, kHitsSkipReportLines, [](const auto&) {
        const std::vector<std::string>& lines = Lines();
        const std::string first = SplitDrawingRow(lines.front()).label;
        const std::string last = SplitDrawingRow(lines.back()).label;
        const std::vector<DrawingRow> drawings =
            HitsSkipDrawings(lines, kCustomRangeItem, first, last);
        return drawings.size() == kDrawings ? HitsSkipReport(drawings, kPositions).size() : 0;
    });
}

BENCHMARK(BM_ComputeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeDivided)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeMultiple)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputePreviousDrawings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeLockedNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeHotCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeHitsSkip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    g_iFrom = 9;
    return RunQtBenchmarks(argc, argv);
}
