/*
 * Checks ComputeTicketStatistics, which turns one ticket's numbers and the game size into thirteen
 * column texts. The texts are read by TicketStatisticsColumn, with titles in
 * kTicketStatisticsTitles. Numbers past the game size are left out. A column that needs more
 * numbers than the ticket has stays empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "measures/TicketStatistics.h"

namespace {

// expected holds one text per column, in column order.
struct TicketCase {
    std::vector<int> ticket;
    int gameSize;
    std::array<const char*, kTicketStatisticsColumns> expected;
};

std::ostream& operator<<(std::ostream& out, const TicketCase& c) {
    for (const int n : c.ticket) out << n << ' ';
    return out << "of game " << c.gameSize;
}

class TicketStatisticsTest : public ::testing::TestWithParam<TicketCase> {};

// Ticket 5 5 9 2 in the table: the sum 21 folds to root 3, and 21 / 4 shows as average 5. The pair
// gaps {0, 3, 4, 7} give AC 4, and 9 − 2 gives 7. The two fives give a smallest neighbour distance
// of 0.
TEST_P(TicketStatisticsTest, FillsTheThirteenColumns) {
    const TicketStatistics statistics =
        ComputeTicketStatistics(GetParam().ticket, GetParam().gameSize);
    for (int column = 0; column < kTicketStatisticsColumns; ++column) {
        // The column index is turned into the enum to read the result, and a failure is labelled
        // with the column's title.
        const auto c = static_cast<TicketStatisticsColumn>(column);
        EXPECT_EQ(statistics[c], GetParam().expected[column]) << kTicketStatisticsTitles[column];
    }
}

// Columns: OE, LH, Odd, Even, Sum, Root Sum, Average, AC, Prime, Low, High, Max Distance
// (largest minus smallest), Average Distance (smallest neighbour distance).
INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketStatisticsTest,
    ::testing::Values(
        TicketCase{{1, 2, 3, 4},
                   4,
                   {"OEOE", "LLLL", "2", "2", "10", "1", "2", "3", "2", "4", "0", "3", "1"}},
        TicketCase{{5, 5, 9, 2},
                   4,
                   {"OOOE", "HHHL", "3", "1", "21", "3", "5", "4", "3", "1", "3", "7", "0"}},
        TicketCase{
            {3, 0, 7}, 3, {"OEO", "LLH", "2", "1", "10", "1", "3", "3", "2", "2", "1", "7", "3"}},
        // Bonus numbers after the game's positions stay out.
        TicketCase{{3, 0, 7, 9},
                   3,
                   {"OEO", "LLH", "2", "1", "10", "1", "3", "3", "2", "2", "1", "7", "3"}},
        TicketCase{{9, 9, 9, 9, 1},
                   4,
                   {"OOOO", "HHHH", "4", "0", "36", "9", "9", "1", "0", "0", "4", "0", "0"}},
        // A short ticket: what cannot be computed stays empty, nothing is read past its end.
        TicketCase{{6}, 4, {"E", "H", "0", "1", "6", "6", "6", "0", "0", "0", "1", "0", ""}},
        TicketCase{{}, 4, {"", "", "0", "0", "0", "0", "", "0", "0", "0", "0", "", ""}}));

TEST(TicketStatisticsTitlesTest, AreTheGridColumns) {
    EXPECT_EQ(kTicketStatisticsTitles.front(), "OE Pattern");
    EXPECT_EQ(kTicketStatisticsTitles[kAcColumn], "AC");
    EXPECT_EQ(kTicketStatisticsTitles.back(), "Average Distance");
}

// Twice 2147483647 is 4294967294, beyond an int, and it must still be shown whole.
TEST(TicketStatisticsTest, HoldsLargeValues) {
    const std::vector<int> ticket{2147483647, 2147483647, 0};
    const TicketStatistics statistics = ComputeTicketStatistics(ticket, 3);
    EXPECT_EQ(statistics[kSumColumn], "4294967294");
    EXPECT_EQ(statistics[kMaxDistanceColumn], "2147483647");
}

}  // namespace
