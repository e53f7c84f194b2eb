#include <gtest/gtest.h>

#include "PageTestRows.h"
#include "statistics/HotColdPage.h"

namespace {

class HotColdTest : public GameShapeTest {
protected:
    void SetUp() override { g_iFrom = 9; }
};

TEST_F(HotColdTest, CutsTheOrderIntoHotWarmAndColdestFirst) {
    const HotColdGroups groups = HotColdGroupsOf({5, 3, 8, 1, 2, 4, 6, 7, 9, 0});
    EXPECT_EQ(groups.hot, (std::vector<int>{5, 3, 8}));
    EXPECT_EQ(groups.cold, (std::vector<int>{0, 9, 7}));
    EXPECT_EQ(groups.warm, (std::vector<int>{1, 2, 4, 6}));

    g_iFrom = 10;  // g = 3 of the eleven numbers 0 to 10
    const HotColdGroups eleven = HotColdGroupsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(eleven.hot, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(eleven.cold, (std::vector<int>{10, 9, 8}));
    EXPECT_EQ(eleven.warm, (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(HotColdTest, WritesZerosForTheFirstTwoDrawingsAndGroupsFromTheThird) {
    const PageRows rows = HotColdRows(
        Rows({"1/1/2020 5 5 1", "1/2/2020 5 2 0", "1/3/2020 0 5 9", "1/4/2020 7 7 7"}), {1, 2, 3});
    ASSERT_EQ(rows.size(), 5u);
    const Cells zeros{"0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(CellsFrom(rows[0]), zeros);
    EXPECT_EQ(CellsFrom(rows[1]), zeros);
    // Over the first two: 5 three times, then 0 1 2 once, the rest never.
    EXPECT_EQ(CellsFrom(rows[2]), (Cells{"5 0 1", "9 8 7", "2 3 4 6", "2", "1", "0"}));
    EXPECT_EQ(rows[2][0], "1/3/2020");
    EXPECT_EQ(rows[2][1], "0 5 9");
    // Over three: 5 four times, 0 twice, then 1 2 9 once.
    EXPECT_EQ(CellsFrom(rows[3]), (Cells{"5 0 1", "8 7 6", "2 9 3 4", "0", "3", "0"}));
    // The next drawing: groups over all four, counts "0".
    EXPECT_EQ(rows[4][0], "Next Drawing");
    EXPECT_EQ(rows[4][1], " ============== ");
    EXPECT_EQ(CellsFrom(rows[4]), (Cells{"5 7 0", "8 6 4", "1 2 9 3", "0", "0", "0"}));
}

TEST_F(HotColdTest, LooksBackTwentyDrawingsAtMost) {
    std::vector<std::string> numbers(10, "9 9 9");
    numbers.resize(31, "1 2 3");  // rows 10 to 30
    const PageRows rows = HotColdRows(NumberedRows(numbers), {1, 2, 3});
    // Row 20 sees rows 0 to 19: ten of 9 9 9 and ten of 1 2 3.
    EXPECT_EQ(rows[20][2], "9 1 2");
    // Row 30 sees rows 10 to 29 only: the nines have left the window.
    EXPECT_EQ(CellsFrom(rows[30]), (Cells{"1 2 3", "9 8 7", "0 4 5 6", "3", "0", "0"}));
    // The next drawing sees rows 11 to 30.
    EXPECT_EQ(rows[31][2], "1 2 3");
}

TEST_F(HotColdTest, CountsADrawnZeroInItsGroup) {
    // Before the third drawing 0 was drawn most: it is hot, and a drawn 0 counts there.
    const PageRows rows = HotColdRows(NumberedRows({"0 0 5", "0 5 1", "0 5 0"}), {1, 2, 3});
    EXPECT_EQ(rows[2][2], "0 5 1");
    EXPECT_EQ(CellsFrom(rows[2], 5), (Cells{"3", "0", "0"}));
}

TEST_F(HotColdTest, UsesOnlyTheChosenPositions) {
    const PageRows rows = HotColdRows(NumberedRows({"1 8 2 8", "3 8 4 6", "1 6 2 4"}), {2, 4});
    // Over positions 2 and 4: 8 three times, 6 once.
    EXPECT_EQ(CellsFrom(rows[2]), (Cells{"8 6 0", "9 7 5", "1 2 3 4", "1", "0", "1"}));
}

TEST_F(HotColdTest, ShortWindows) {
    EXPECT_TRUE(HotColdRows({}, {1, 2, 3}).empty());

    const PageRows one = HotColdRows(NumberedRows({"1 2 3"}), {1, 2, 3});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(CellsFrom(one[0]), (Cells{"0", "0", "0", "0", "0", "0"}));

    const PageRows two = HotColdRows(NumberedRows({"1 2 3", "4 5 6"}), {1, 2, 3});
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(CellsFrom(two[1]), (Cells{"0", "0", "0", "0", "0", "0"}));
    // Equal counts stay ascending: 1 to 6 once, then 0 7 8 9 never.
    EXPECT_EQ(CellsFrom(two[2]), (Cells{"1 2 3", "9 8 7", "4 5 6 0", "0", "0", "0"}));
}

TEST_F(HotColdTest, WithoutCountsTheOrderIsAscending) {
    // Nothing at the chosen positions is 0 to 9: no number has hits.
    const PageRows rows = HotColdRows(NumberedRows({"10 11", "12 13", "14 15"}), {1, 2});
    EXPECT_EQ(CellsFrom(rows[2]), (Cells{"0 1 2", "9 8 7", "3 4 5 6", "0", "0", "0"}));
}

}  // namespace
