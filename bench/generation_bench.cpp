#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "generation/TicketBuilders.h"

namespace {

// Every four-position ticket, written to a tickets file: the largest Position build.
void BM_BuildAllFourPositionTickets(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "ardeval_generation_bench";
    std::filesystem::create_directories(folder);
    const std::string ticketsFile = (folder / "Tickets.Txt").string();
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const PositionLists lists{digits, digits, digits, digits};
    for (auto _ : state) {
        const BuildResult result = BuildPositionTickets(4, lists, ticketsFile, 0);
        if (result.tickets != 10000) state.SkipWithError("wrong ticket count");
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildAllFourPositionTickets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
