#include <benchmark/benchmark.h>

#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "CheckedLoop.h"
#include "measures/TicketStatistics.h"

namespace {

constexpr int kTickets = 100'000;
constexpr int kGameSize = 4;

std::vector<int> MakeTickets() {
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<int> numbers(kTickets * kGameSize);
    for (int& n : numbers) n = digit(generator);
    return numbers;
}

// The thirteen statistics columns of the tickets grid for 100,000 four-number tickets.
void BM_TicketStatistics(benchmark::State& state) {
    const std::vector<int> numbers = MakeTickets();
    const std::span<const int> all(numbers);
    TicketStatistics statistics;
    const std::span<const int> last = all.last(kGameSize);
    RunCheckedLoop(
        state, [&] { statistics = {}; },
        [&] {
            for (int t = 0; t < kTickets; ++t) {
                statistics =
                    ComputeTicketStatistics(all.subspan(t * kGameSize, kGameSize), kGameSize);
                benchmark::DoNotOptimize(statistics);
            }
        },
        [&] {
            return Mismatch("the last ticket's sum", std::string(statistics[kSumColumn]),
                            std::to_string(std::accumulate(last.begin(), last.end(), 0)));
        });
    state.SetItemsProcessed(state.iterations() * kTickets);
}

BENCHMARK(BM_TicketStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
