/*
 * Checks the quick picks taken from a drawings history file. PreviousDrawingsDigits gathers each
 * position's digits from the last drawings, HotColdDigits orders digits by how often they were
 * drawn in a window, and PreviousDrawingSums adds up the last drawings. PreviousDrawingsDigits
 * throws when the file is missing or too short. The other two return empty or short results
 * instead. Each line of the file holds a date and then the drawn digits.
 */
#include <gtest/gtest.h>

#include "generation/QuickPicks.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

// Six drawings of four numbers, the last "1 5 3 9".
std::string History() { return FixturePath("generation/history.txt").string(); }

TEST(PreviousDrawingsDigits, TakeTheLastLinesOfTheFile) {
    // Each position gets the distinct digits of the chosen drawings in ascending order. With only
    // the last drawing, that is one digit each.
    EXPECT_EQ(PreviousDrawingsDigits(History(), 1, 4), (PositionNumbers{{1}, {5}, {3}, {9}}));
    EXPECT_EQ(PreviousDrawingsDigits(History(), 2, 4), (PositionNumbers{{1}, {2, 5}, {3}, {4, 9}}));
    // With three positions only the first three digits of each drawing are read.
    EXPECT_EQ(PreviousDrawingsDigits(History(), 3, 3),
              (PositionNumbers{{1, 3}, {2, 5, 8}, {1, 3}}));
}

TEST(PreviousDrawingsDigits, FailBeforeAnythingIsChosen) {
    TempDir dir;
    // Asking for seven drawings from a file of six throws instead of returning fewer.
    EXPECT_THROW(PreviousDrawingsDigits(History(), 7, 4), ProgramError);
    EXPECT_THROW(PreviousDrawingsDigits(dir.file("absent.txt"), 1, 4), ProgramError);
    WriteBytes(dir.file("short.txt"), "1/1/2024 1 2 3 4\r\n1/2/2024 1 2\r\n");
    // The last drawing holds two digits for four positions, so the call throws.
    EXPECT_THROW(PreviousDrawingsDigits(dir.file("short.txt"), 1, 4), ProgramError);
}

struct HotColdCase {
    const char* name;
    // Hot orders digits by most drawn and Cold by least drawn.
    HotCold kind;
    // How many drawings the window spans, ending at `selected`.
    int count;
    // The 0-based line of the drawing the window ends at. Five is the last of six.
    int selected;
    // The number of positions to fill.
    int match;
    // The highest number of the game.
    int highest;
    PositionNumbers expected;
};

std::ostream& operator<<(std::ostream& out, const HotColdCase& c) { return out << c.name; }

class HotColdPicks : public ::testing::TestWithParam<HotColdCase> {};

TEST_P(HotColdPicks, OverTheWindowOfTheSelectedDrawing) {
    const auto& c = GetParam();
    // The result holds one ordered digit list per position.
    EXPECT_EQ(HotColdDigits(c.kind, c.count, History(), c.selected, c.match, c.highest),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotColdPicks,
    ::testing::Values(
        // Fewer drawings than asked: all six; ties in ascending order, never drawn count 0.
        HotColdCase{"HotAll",
                    HotCold::Hot,
                    10,
                    5,
                    4,
                    9,
                    {{3, 1, 5, 0}, {2, 0, 5, 8}, {7, 3, 1, 0}, {9, 4, 1, 0}}},
        // The coldest first, so of a tie the higher number comes first.
        HotColdCase{"ColdAll",
                    HotCold::Cold,
                    10,
                    5,
                    4,
                    9,
                    {{9, 8, 7, 6}, {9, 7, 6, 4}, {9, 8, 6, 5}, {8, 7, 6, 5}}},
        // The two drawings ending at the selected third line.
        HotColdCase{"WindowEndsAtSelected",
                    HotCold::Hot,
                    2,
                    2,
                    3,
                    9,
                    {{3, 5, 0, 1}, {2, 0, 1, 3}, {7, 0, 1, 2}}},
        // Fewer drawings lead up to the selected one: the first three of the file.
        HotColdCase{"WindowFromTheStart",
                    HotCold::Hot,
                    3,
                    1,
                    3,
                    9,
                    {{3, 5, 0, 1}, {2, 0, 1, 3}, {7, 0, 1, 2}}},
        HotColdCase{
            "LowerHighestNumber", HotCold::Cold, 10, 5, 3, 5, {{4, 2, 0}, {3, 1, 8}, {4, 2, 0}}}));

TEST(HotColdPicks, NothingWithoutAHistory) {
    TempDir dir;
    // With no history the result is empty, and nothing is thrown.
    EXPECT_TRUE(HotColdDigits(HotCold::Hot, 10, dir.file("absent.txt"), 0, 4, 9).empty());
    WriteBytes(dir.file("empty.txt"), "");
    EXPECT_TRUE(HotColdDigits(HotCold::Cold, 10, dir.file("empty.txt"), 0, 4, 9).empty());
}

TEST(HotColdPicks, AnUnreadableLineEndsTheWindow) {
    TempDir dir;
    WriteBytes(dir.file("h.txt"), "1/1/2024 5 5 5\r\n1/2/2024 6 6\r\n1/3/2024 7 7 7\r\n");
    EXPECT_EQ(HotColdDigits(HotCold::Hot, 3, dir.file("h.txt"), 2, 3, 9),
              (PositionNumbers{{5, 0, 1, 2}, {5, 0, 1, 2}, {5, 0, 1, 2}}));
}

TEST(PreviousDrawingSums, OfTheLastDrawingsOldestFirst) {
    TempDir dir;
    // Sums come oldest first: 1+2+3+4 is 10 and 1+5+3+9 is 18.
    EXPECT_EQ(PreviousDrawingSums(History(), 2, 4), (std::vector<int>{10, 18}));
    EXPECT_EQ(PreviousDrawingSums(History(), 1, 3), (std::vector<int>{9}));
    // Thirty is more than the file holds, so all six drawings are summed, over three positions
    // each.
    EXPECT_EQ(PreviousDrawingSums(History(), 30, 3), (std::vector<int>{10, 12, 14, 12, 6, 9}));
    EXPECT_TRUE(PreviousDrawingSums(dir.file("absent.txt"), 5, 3).empty());
    // A short drawing sums what it holds; an unreadable line ends the list.
    WriteBytes(dir.file("odd.txt"),
               "1/1/2024 1 2\r\n1/2/2024 4 4 4\r\n1/3/2024 x\r\n1/4/2024 9 9 9\r\n");
    // "1 2" sums to 3 and "4 4 4" to 12. The "x" line ends the list, so 9 9 9 is never summed.
    EXPECT_EQ(PreviousDrawingSums(dir.file("odd.txt"), 4, 3), (std::vector<int>{3, 12}));
}

}  // namespace
