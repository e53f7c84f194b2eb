/*
 * Times the computation of the statistics columns for 100,000 random four-number tickets, one
 * ticket at a time, through RunCheckedLoop. Each ticket's sum column is parsed back and totalled,
 * so an iteration that skipped tickets or wrote wrong sums fails instead of reporting a time.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CheckedLoop.h"
#include "measures/TicketStatistics.h"

namespace {

constexpr int kTickets = 100'000;
constexpr int kGameSize = 4;

std::vector<int> MakeTickets() {
    // A fixed seed gives the same tickets on every run.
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
    // Every ticket's sum read back adds up to the sum of all the numbers.
    long long sums = 0;
    // Ticket t covers numbers t*4 to t*4+3, so the tickets tile the vector and their sums must add
    // up to this total.
    const long long allNumbers = std::accumulate(numbers.begin(), numbers.end(), 0LL);
    RunCheckedLoop(
        state,
        [&] {
            statistics = {};
            sums = 0;
        },
        [&] {
            for (int t = 0; t < kTickets; ++t) {
                statistics =
                    ComputeTicketStatistics(all.subspan(t * kGameSize, kGameSize), kGameSize);
                benchmark::DoNotOptimize(statistics);
                const std::string_view sum = statistics[kSumColumn];
                int value = 0;
                // A sum text that does not parse leaves `value` at 0, so the total falls short and
                // the check reports it.
                std::from_chars(sum.data(), sum.data() + sum.size(), value);
                sums += value;
            }
        },
        [&]() -> std::string {
            // Only the last ticket's statistics are left after the work, so only its columns are
            // checked for emptiness.
            for (int column = 0; column < kTicketStatisticsColumns; ++column)
                if (statistics.columns[column].View().empty())
                    return "the last ticket has no " + std::string(kTicketStatisticsTitles[column]);
            return Mismatch("the tickets' sums added up", sums, allNumbers);
        });
    state.SetItemsProcessed(state.iterations() * kTickets);
}

BENCHMARK(BM_TicketStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
