/*
 * Checks two page builders against small hand-made histories. BeforeDrawingsRows gives each
 * drawing eight counts of how many of its chosen-position numbers appeared before. The first four
 * count against the single drawing one to four back, the last four pool the latest two to five
 * drawings, and each stays 0 until that many drawings precede it. CoAppearCount and
 * AppearCountRows tally, for each number from 1 to g_iFrom, how often every other number is drawn
 * beside it, and group the companions by that tally.
 */
#include <gtest/gtest.h>

#include "PageTestRows.h"
#include "statistics/AppearCountPage.h"
#include "statistics/BeforeDrawingsPage.h"

namespace {

// Previous Drawings

TEST(BeforeDrawingsRowsTest, WritesOnlyTheCountsThatHaveEnoughDrawingsBefore) {
    // Every number repeats, so a count is 3 exactly where there are drawings to compare with.
    const PageRows rows =
        BeforeDrawingsRows(NumberedRows(std::vector<std::string>(10, "1 1 1")), {1, 2, 3});
    // Ten drawings give exactly ten rows, one per drawing.
    ASSERT_EQ(rows.size(), 10u);
    // Columns 0 to 3 need one to four drawings before the row and columns 4 to 7 need two to five,
    // so from row 5 on every column is filled and rows 5 to 9 all match the last entry.
    const Cells expected[] = {
        {"0", "0", "0", "0", "0", "0", "0", "0"}, {"3", "0", "0", "0", "0", "0", "0", "0"},
        {"3", "3", "0", "0", "3", "0", "0", "0"}, {"3", "3", "3", "0", "3", "3", "0", "0"},
        {"3", "3", "3", "3", "3", "3", "3", "0"}, {"3", "3", "3", "3", "3", "3", "3", "3"},
    };
    for (std::size_t r = 0; r < std::size(expected); ++r) {
        EXPECT_EQ(CellsFrom(rows[r]), expected[r]) << "row " << r;
    }
    EXPECT_EQ(CellsFrom(rows[9]), expected[5]);
    // The drawing's label and numbers pass into the first two cells unchanged.
    EXPECT_EQ(rows[9][0], "10");
    EXPECT_EQ(rows[9][1], "1 1 1");
}

// One table case: the drawings' numbers, the positions read from each (counted from 1), and the
// eight counts expected on the final row.
struct RepeatCase {
    const char* name;
    std::vector<std::string> numbers;  // oldest first; the last row is checked
    std::vector<int> positions;
    Cells counts;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const RepeatCase& c) { return out << c.name; }

class BeforeDrawingsCasesTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(BeforeDrawingsCasesTest, CountsTheRepeatsOfTheLastRow) {
    const RepeatCase& c = GetParam();
    const PageRows rows = BeforeDrawingsRows(NumberedRows(c.numbers), c.positions);
    EXPECT_EQ(CellsFrom(rows.back()), c.counts);
}

// In the pooled case the last row 5 2 8 meets nothing in 9 9 1 one back, but meets both 5 and 2 in
// 2 5 5 two back, so column 1 and the pool of two (column 4) read 2.
INSTANTIATE_TEST_SUITE_P(
    Tables, BeforeDrawingsCasesTest,
    ::testing::Values(RepeatCase{"a repeated number counts twice",
                                 {"4 0 9", "4 4 1"},
                                 {1, 2, 3},
                                 {"2", "0", "0", "0", "0", "0", "0", "0"}},
                      RepeatCase{"pooled drawings",
                                 {"2 5 5", "9 9 1", "5 2 8"},
                                 {1, 2, 3},
                                 {"0", "2", "0", "0", "2", "0", "0", "0"}},
                      RepeatCase{"only the chosen positions",
                                 {"1 2 3", "3 4 9"},
                                 {1, 2},
                                 {"0", "0", "0", "0", "0", "0", "0", "0"}},
                      RepeatCase{"each back and each pool",
                                 {"9 9 9 9", "4 4 4 4", "3 3 3 3", "2 2 2 2", "1 1 1 1", "1 2 3 4"},
                                 {1, 2, 3, 4},
                                 {"1", "1", "1", "1", "2", "3", "4", "4"}},
                      RepeatCase{"no count exceeds the positions",
                                 {"1 2 3 4", "1 2 3 4", "1 2 3 4", "1 2 3 4", "1 2 3 4", "4 3 2 1"},
                                 {1, 2, 3, 4},
                                 {"4", "4", "4", "4", "4", "4", "4", "4"}}));

// The second drawing has no fourth number, so building throws ProgramError instead of returning
// rows.
TEST(BeforeDrawingsRowsTest, StopsBeforeWritingOnADrawingWithoutThePosition) {
    EXPECT_THROW(BeforeDrawingsRows(Rows({"7/3/2005 1 2 3 4", "7/4/2005 1 2 3"}), {1, 4}),
                 ProgramError);
}

// Locked Number

class AppearCountTest : public GameShapeTest {
protected:
    // The highest number is 9 here; GameShapeTest puts back the earlier value after each case.
    void SetUp() override { g_iFrom = 9; }
};

TEST_F(AppearCountTest, CountsEveryOccurrenceOfACompanion) {
    // 3 3 5: the 3 counts twice for 5; 0 and numbers above 9 have no entry.
    const std::map<int, int> counts = CoAppearCount(5, {{3, 3, 5, 0}, {5, 12, 1}, {1, 2, 3}});
    EXPECT_EQ(counts,
              (std::map<int, int>{{1, 1}, {2, 0}, {3, 2}, {4, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}));
    // A number repeated in its own drawing is not its own companion.
    EXPECT_EQ(CoAppearCount(5, {{5, 5, 2}}).at(2), 1);
    // Each drawing adds one per occurrence of the companion, not per occurrence of the number: 5 5
    // 2 gives 2 once for 5, and 5 twice for 2.
    EXPECT_EQ(CoAppearCount(2, {{5, 5, 2}}).at(5), 2);
}

TEST_F(AppearCountTest, WritesOneRowPerNumberWithItsCompanionsGrouped) {
    g_iFrom = 4;
    // With g_iFrom at 4 there are four rows: the number, then its companions drawn never, once,
    // twice, three times, or four or more times with it, an empty group being null.
    const PageRows rows = AppearCountRows(NumberedRows({"1 2 2 3", "1 2 3 0"}), {1, 2, 3, 4});
    ASSERT_EQ(rows.size(), 4u);
    // 1: 2 three times, 3 twice, 4 never; groups never, once, twice, three, four or more.
    EXPECT_EQ(CellsFrom(rows[0], 0), (Cells{"1", "4", "<null>", "3", "2", "<null>"}));
    // For 2, the doubled 2 in 1 2 2 3 adds nothing extra, so 1 and 3 are each seen twice.
    EXPECT_EQ(CellsFrom(rows[1], 0), (Cells{"2", "4", "<null>", "1 3", "<null>", "<null>"}));
    // 4 is never drawn: every companion stands under "never".
    EXPECT_EQ(CellsFrom(rows[3], 0), (Cells{"4", "1 2 3", "<null>", "<null>", "<null>", "<null>"}));
}

TEST_F(AppearCountTest, ListsOneToTheHighestNumberAndNeverZero) {
    const PageRows rows = AppearCountRows(NumberedRows({"0 0 5", "0 1 2"}), {1, 2, 3});
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        EXPECT_EQ(rows[j][0], std::to_string(j + 1));
        for (const std::string& cell : CellsFrom(rows[j], 1)) {
            // Padding with blanks lets the search find 0 as a whole number at either end of a
            // list.
            EXPECT_EQ((" " + cell + " ").find(" 0 "), std::string::npos) << cell;
        }
    }
}

TEST_F(AppearCountTest, PutsNumbersDrawnTogetherFiveTimesUnderFourOrMore) {
    std::vector<std::string> numbers(25, "1 2 3");
    // The 4 7 drawings alternate 8 and 9, so 8 comes three times and 9 twice, while 7 meets 4 five
    // times.
    for (int i = 0; i < 5; ++i) numbers.push_back("4 7 " + std::to_string(i % 2 ? 9 : 8));
    const PageRows rows = AppearCountRows(NumberedRows(numbers), {1, 2, 3});
    EXPECT_EQ(rows[3][5], "7");  // row of 4, four or more
    EXPECT_EQ(rows[6][5], "4");  // row of 7
    EXPECT_EQ(rows[3][3], "9");  // 9 twice with 4
    EXPECT_EQ(rows[3][4], "8");  // 8 three times
}

TEST_F(AppearCountTest, SeesOnlyTheChosenPositions) {
    // Position 3 is left out, so 3 has no companions, and 1 and 2 see each other once.
    const PageRows rows = AppearCountRows(NumberedRows({"1 2 3"}), {1, 2});
    EXPECT_EQ(rows[0][2], "2");                // 1 and 2 drawn together once
    EXPECT_EQ(rows[2][1], "1 2 4 5 6 7 8 9");  // 3 is not seen
}

}  // namespace
