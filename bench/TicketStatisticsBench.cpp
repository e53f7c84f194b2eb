#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <vector>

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
    for (auto _ : state) {
        for (int t = 0; t < kTickets; ++t) {
            TicketStatistics statistics =
                ComputeTicketStatistics(all.subspan(t * kGameSize, kGameSize), kGameSize);
            benchmark::DoNotOptimize(statistics);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTickets);
}

BENCHMARK(BM_TicketStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
