/*
 * Fills the statistics columns for one ticket. It cuts the ticket to the positions the game
 * scores, builds the two letter patterns in stack arrays and writes each measure's value as
 * decimal text into its column. StatisticText keeps its characters in its own fixed array, so
 * nothing here allocates. The two Set overloads let a measure that returns an empty optional leave
 * its column empty.
 */
#include "measures/TicketStatistics.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "measures/ItemMeasures.h"

void StatisticText::Assign(std::string_view text) {
    // Text longer than the 23-character buffer is cut at 23 characters, so size_ always fits in a
    // uint8.
    size_ = static_cast<std::uint8_t>(std::min(text.size(), chars_.size()));
    std::copy_n(text.begin(), size_, chars_.begin());
}

void StatisticText::AssignNumber(long long value) {
    // The longest long long text, "-9223372036854775808", has 20 characters and fits the
    // 23-character buffer.
    const auto end = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value).ptr;
    size_ = static_cast<std::uint8_t>(end - chars_.data());
}

namespace {

void Set(StatisticText& text, measure::Value value) { text.AssignNumber(value); }
void Set(StatisticText& text, std::optional<measure::Value> value) {
    // An empty optional leaves the text as it was, which is empty in a freshly built
    // TicketStatistics.
    if (value) text.AssignNumber(*value);
}

}  // namespace

TicketStatistics ComputeTicketStatistics(std::span<const int> ticket, int gameSize) {
    // A gameSize of 4 gives 4 positions and any other value gives 3. A shorter ticket keeps all
    // its numbers, so `a` never exceeds the 4 letters the pattern arrays hold.
    const std::size_t positions = gameSize == 4 ? 4 : 3;
    const measure::Numbers a = ticket.first(std::min(positions, ticket.size()));

    TicketStatistics statistics;
    auto& columns = statistics.columns;
    std::array<char, 4> oddEven{};
    std::array<char, 4> highLow{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        oddEven[i] = measure::OddEvenLetter(a[i]);
        highLow[i] = measure::HighLowLetter(a[i]);
    }
    // Each pattern has one letter per number used, so a 3-number ticket gives 3 letters.
    columns[kOddEvenPatternColumn].Assign({oddEven.data(), a.size()});
    columns[kLowHighPatternColumn].Assign({highLow.data(), a.size()});
    Set(columns[kOddColumn], measure::OddCount(a));
    Set(columns[kEvenColumn], measure::EvenCount(a));
    Set(columns[kSumColumn], measure::NumberSum(a));
    Set(columns[kRootSumColumn], measure::RootSum(a));
    Set(columns[kAverageColumn], measure::Average(a));
    Set(columns[kAcColumn], measure::AC(a));
    Set(columns[kPrimeColumn], measure::PrimeCount(a));
    Set(columns[kLowColumn], measure::LowCount(a));
    Set(columns[kHighColumn], measure::HighCount(a));
    Set(columns[kMaxDistanceColumn], measure::FirstLastDistance(a));
    Set(columns[kAverageDistanceColumn], measure::SmallestDistance(a));
    return statistics;
}
