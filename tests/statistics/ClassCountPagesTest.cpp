/*
 * Checks the three class-count pages of the statistics window on one- or three-drawing histories.
 * IntervalRows splits 0 to 9 into ranges named by a choice text. ResidueRows counts remainders for
 * a divisor that ResidueDivisor reads. MultipleRows sorts the numbers from 1 up to g_iFrom into
 * five classes of multiples. Each test builds its input with the helpers of PageTestRows.h and
 * compares the count cells that CellsFrom returns.
 */
#include <gtest/gtest.h>

#include "PageTestRows.h"
#include "statistics/ClassCountPages.h"

namespace {

// Every position of a pick-4 drawing, 1 to 4, so each number of a row is counted.
const std::vector<int> kAll{1, 2, 3, 4};

// One range choice, the numbers of a single drawing, the group titles it should give and the count
// in each group.
struct RangeCase {
    const char* choice;
    const char* numbers;
    Cells titles;
    Cells counts;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << '"' << c.choice << "\" over " << c.numbers;
}

class IntervalRowsTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(IntervalRowsTest, CountsTheNumbersOfEveryGroup) {
    const RangeCase& c = GetParam();
    const RangePage page =
        IntervalRows(Rows({std::string("7/4/2005 ") + c.numbers}), kAll, c.choice);
    Cells titles;
    for (const RangeGroup& group : page.groups) titles.push_back(group.Title());
    EXPECT_EQ(titles, c.titles);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0][0], "7/4/2005");
    EXPECT_EQ(page.rows[0][1], c.numbers);
    EXPECT_EQ(CellsFrom(page.rows[0]), c.counts);
}

// With choice "4" and 2 7 9 1, 1 falls in 0-1, 2 in 2-3, none in 4-5, and 7 and 9 in 6-9, giving
// 1, 1, 0, 2. In the last case 12 and 24 fall in no group, so only 3 and 9 are counted.
INSTANTIATE_TEST_SUITE_P(
    Tables, IntervalRowsTest,
    ::testing::Values(RangeCase{"2", "2 7 9 1", {"0-4", "5-9"}, {"2", "2"}},
                      RangeCase{"4", "2 7 9 1", {"0-1", "2-3", "4-5", "6-9"}, {"1", "1", "0", "2"}},
                      RangeCase{"3", "2 7 9 1", {"0-2", "3-5", "6-9"}, {"2", "0", "2"}},
                      // Not one of the offered choices: three groups.
                      RangeCase{"", "3 3 5 0", {"0-2", "3-5", "6-9"}, {"1", "3", "0"}},
                      RangeCase{"x", "6 7 8 9", {"0-2", "3-5", "6-9"}, {"0", "0", "4"}},
                      RangeCase{"5", "0 1 2 3", {"0-2", "3-5", "6-9"}, {"3", "1", "0"}},
                      // The groups stop at 9 whatever the game's numbers are.
                      RangeCase{"2", "12 3 24 9", {"0-4", "5-9"}, {"1", "1"}}));

TEST(IntervalRowsTest, CountsOnlyTheChosenPositions) {
    // Positions 2 and 4 take 7 and 1 out of 2 7 9 1: one in 0-4 and one in 5-9.
    const RangePage page = IntervalRows(Rows({"1/1/2020 2 7 9 1"}), {2, 4}, "2");
    EXPECT_EQ(CellsFrom(page.rows[0]), (Cells{"1", "1"}));
}

TEST(ResidueDivisorTest, ReadsTheChoiceAndRefusesWhatCannotBeADivisor) {
    // Only "3" to "10" are read as divisors. An empty text fails to convert, and a number outside
    // that span is refused as a program error.
    EXPECT_EQ(ResidueDivisor("3"), 3);
    EXPECT_EQ(ResidueDivisor("10"), 10);
    EXPECT_THROW(ResidueDivisor(""), ConversionError);
    EXPECT_THROW(ResidueDivisor("2"), ProgramError);
    EXPECT_THROW(ResidueDivisor("11"), ProgramError);
}

struct ResidueCase {
    int divisor;
    const char* numbers;
    Cells cells;  // pattern, then the counts
};

std::ostream& operator<<(std::ostream& out, const ResidueCase& c) {
    return out << c.numbers << " by " << c.divisor;
}

class ResidueRowsTest : public ::testing::TestWithParam<ResidueCase> {};

TEST_P(ResidueRowsTest, WritesThePatternAndTheCountOfEveryRemainder) {
    const ResidueCase& c = GetParam();
    const PageRows rows = ResidueRows(NumberedRows({c.numbers}), kAll, c.divisor);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(CellsFrom(rows[0]), c.cells);  // the columns past the divisor stay unwritten
}

// The pattern has one digit for each remainder from 0 to divisor − 1. For 3 and 2 7 9 1 the
// remainders are 2, 1, 0, 1, so 0 is seen once, 1 twice and 2 once, giving "121". For 5 and 5 5 0
// 4 they are 0, 0, 0, 4, giving "30001".
INSTANTIATE_TEST_SUITE_P(
    Tables, ResidueRowsTest,
    ::testing::Values(
        ResidueCase{3, "2 7 9 1", {"121", "1", "2", "1"}},
        ResidueCase{3, "1 2 3 4", {"121", "1", "2", "1"}},
        ResidueCase{
            10, "2 7 9 1", {"0110000101", "0", "1", "1", "0", "0", "0", "0", "1", "0", "1"}},
        ResidueCase{5, "5 5 0 4", {"30001", "3", "0", "0", "0", "1"}},
        // A number above 9 counts by its remainder like any other.
        ResidueCase{
            10, "12 3 24 9", {"0011100001", "0", "0", "1", "1", "1", "0", "0", "0", "0", "1"}}));

TEST(ResidueRowsTest, RefusesADivisorOutsideTheChoices) {
    EXPECT_THROW(ResidueRows(NumberedRows({"1 2 3 4"}), kAll, 0), ProgramError);
    EXPECT_THROW(ResidueRows(NumberedRows({"1 2 3 4"}), kAll, 11), ProgramError);
}

class MultipleRowsTest : public GameShapeTest {};

// Index n holds the class of n: 0 for multiples of 7, 1 for 5, 2 for 3, 3 for 2 and 4 for the
// rest. Index 0 holds −1, and the vector runs up to the highest number given.
TEST_F(MultipleRowsTest, BuildsTheClassesFromOneToTheHighestNumber) {
    // 7; 5; 3 6 9; 2 4 8; 1. 0 belongs to none.
    EXPECT_EQ(MultipleClasses(9), (std::vector<int>{-1, 4, 3, 2, 3, 1, 2, 0, 3, 2}));
    // 35 is a multiple of 7 before it is one of 5; 15 one of 5 before 3; 10 of 5 before 2.
    const std::vector<int> classes = MultipleClasses(35);
    EXPECT_EQ(classes[35], 0);
    EXPECT_EQ(classes[15], 1);
    EXPECT_EQ(classes[10], 1);
    EXPECT_EQ(classes[21], 0);
    EXPECT_EQ(classes[11], 4);
}

TEST_F(MultipleRowsTest, WritesThePatternAndTheFiveCounts) {
    // g_iFrom is the highest number MultipleRows classes, and each test sets it itself.
    g_iFrom = 9;
    const PageRows rows = MultipleRows(NumberedRows({"2 7 9 1", "5 5 3 8", "0 5 5 9"}), kAll);
    ASSERT_EQ(rows.size(), 3u);
    // In 2 7 9 1, 7 is in the class of 7, none is in the class of 5, 9 is in the class of 3, 2 in
    // the class of 2 and 1 in the rest, giving "10111".
    EXPECT_EQ(CellsFrom(rows[0]), (Cells{"10111", "1", "0", "1", "1", "1"}));
    EXPECT_EQ(CellsFrom(rows[1]), (Cells{"02110", "0", "2", "1", "1", "0"}));
    // The 0 is counted nowhere.
    EXPECT_EQ(CellsFrom(rows[2]), (Cells{"02100", "0", "2", "1", "0", "0"}));
}

TEST_F(MultipleRowsTest, CountsNothingAboveTheHighestNumber) {
    g_iFrom = 24;
    const PageRows rows = MultipleRows(NumberedRows({"14 25 24 11"}), kAll);
    // 14 in the class of 7, 24 in the class of 3, 11 in the rest, 25 nowhere.
    EXPECT_EQ(CellsFrom(rows[0]), (Cells{"10101", "1", "0", "1", "0", "1"}));
    // With 9 as the highest number, 14, 25, 24 and 11 all lie above it and nothing is counted.
    g_iFrom = 9;
    EXPECT_EQ(CellsFrom(MultipleRows(NumberedRows({"14 25 24 11"}), kAll)[0])[0], "00000");
}

// Empty rows give empty results from all three builders rather than an error.
TEST(ClassCountPagesTest, AnEmptyWindowGivesNoRows) {
    EXPECT_TRUE(IntervalRows({}, kAll, "2").rows.empty());
    EXPECT_TRUE(ResidueRows({}, kAll, 3).empty());
    EXPECT_TRUE(MultipleRows({}, kAll).empty());
}

}  // namespace
