/*
 * Checks CheckWinningRows, which walks the encoded tickets in a byte string, compares each with
 * the drawn numbers under a named play such as "Straight" or a box, and returns one row per
 * winner. Each row holds the winner's running number among winners, the ticket's ordinal in the
 * file, and its numbers as blank-terminated text. It also checks the optional progress callback
 * and DrawnNumbers, which trims a drawing to the play's count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/WinningCheck.h"
#include "tickets/TicketsTestData.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(WinningCheckRows, EveryTicketIsTestedKeptOrFilteredOut) {
    // Read from the expected rows: ticket 1 wins both the straight 3 0 7 and the box 7 3 0, and
    // only ticket 2 wins the box 3 2 1, so a box ignores order while a straight does not.
    const std::string bytes = "3k0k7ktw1k2k3kywp";
    EXPECT_EQ(CheckWinningRows(bytes, std::vector<int>{3, 0, 7}, "Straight", 3),
              (Rows{{"1", "1", "3 0 7 "}}));
    EXPECT_EQ(CheckWinningRows(bytes, std::vector<int>{7, 3, 0}, "6-Way Box", 3),
              (Rows{{"1", "1", "3 0 7 "}}));
    EXPECT_EQ(CheckWinningRows(bytes, std::vector<int>{3, 2, 1}, "6-Way Box", 3),
              (Rows{{"1", "2", "1 2 3 "}}));
}

TEST(WinningCheckRows, WinnersAreNumberedInFileOrderWithTheirOrdinals) {
    // Ticket i holds the digits of i: 0057 and 0201 against 0 0 5 7 and 0 2 0 1.
    const std::string bytes = NumberedTickets(250, 3);
    EXPECT_EQ(CheckWinningRows(bytes, std::vector<int>{0, 0, 5, 7}, "Straight", 4),
              (Rows{{"1", "57", "0 0 5 7 "}}));
    // Of tickets 0 to 249, only 12, 21, 102, 120, 201 and 210 are orderings of 0 0 1 2; the rows
    // keep file order and their first column counts 1 to 6.
    const Rows box = CheckWinningRows(bytes, std::vector<int>{2, 0, 1, 0}, "12-Way Box", 4);
    EXPECT_EQ(box, (Rows{{"1", "12", "0 0 1 2 "},
                         {"2", "21", "0 0 2 1 "},
                         {"3", "102", "0 1 0 2 "},
                         {"4", "120", "0 1 2 0 "},
                         {"5", "201", "0 2 0 1 "},
                         {"6", "210", "0 2 1 0 "}}));
}

TEST(WinningCheckRows, ABonusNumberOnTheTicketShowsAndCountsInTheBoxes) {
    const std::string bytes = "2k3k2k5ktw2k2k3k2ktwp";
    const std::vector<int> drawing{2, 3, 2};
    // With a count of 3, the fourth number is the bonus: it takes no part in the match but still
    // shows in the row's text.
    EXPECT_EQ(CheckWinningRows(bytes, drawing, "Straight", 3), (Rows{{"1", "1", "2 3 2 5 "}}));
    // 2 2 3 2 holds three 2s, the drawing two: not the same "3-Way Box" pattern.
    EXPECT_EQ(CheckWinningRows(bytes, drawing, "3-Way Box", 3), (Rows{{"1", "1", "2 3 2 5 "}}));
    // When no ticket wins, the result is an empty Rows.
    EXPECT_EQ(CheckWinningRows("2k2k3k2ktwp", drawing, "3-Way Box", 3), Rows{});
}

// An empty byte string yields no rows, and a winning list shorter than the count wins nothing,
// under Straight and Front Pair alike.
TEST(WinningCheckRows, EmptyBytesAndShortWinningListsWinNothing) {
    EXPECT_TRUE(CheckWinningRows("", std::vector<int>{1, 2, 3}, "Straight", 3).empty());
    EXPECT_TRUE(CheckWinningRows("1k2ktwp", std::vector<int>{1, 2}, "Straight", 3).empty());
    EXPECT_TRUE(CheckWinningRows("1k2k3ktwp", std::vector<int>{1, 2}, "Front Pair", 3).empty());
}

TEST(WinningCheckRows, ProgressRunsOncePerTicket) {
    int steps = 0;
    CheckWinningRows(NumberedTickets(123), std::vector<int>{1, 2, 3, 4}, "Straight", 4,
                     [&] { ++steps; });
    // The callback runs for every ticket, winner or not: 123 tickets give 123 calls.
    EXPECT_EQ(steps, 123);
}

TEST(DrawnNumbersCut, TheBonusNumberTakesNoPart) {
    // Numbers past the count are cut; a shorter or empty drawing comes back unchanged.
    EXPECT_EQ(DrawnNumbers(std::vector<int>{1, 2, 3, 4, 9}, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(DrawnNumbers(std::vector<int>{1, 2}, 3), (std::vector<int>{1, 2}));
    EXPECT_EQ(DrawnNumbers(std::vector<int>{}, 3), (std::vector<int>{}));
}

}  // namespace
