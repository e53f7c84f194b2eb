/*
 * Tests the hit-frequency helpers. SortHitsDescending orders HitPair tables by hits, high first,
 * and keeps the order of equal hits. FrequencyOrder counts how often each number from 0 to g_iFrom
 * appears at the chosen positions of drawings. It returns the numbers hot to cold, with ties
 * ascending. Fixtures save g_iFrom when they are built and restore it in TearDown. The long-range
 * cases compare against CountedOrder over DriftingHistory drawings.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "measures/Frequency.h"
#include "support/LongHistory.h"

// Found by argument lookup, beside HitPair.
std::ostream& operator<<(std::ostream& out, const HitPair& pair) {
    return out << '(' << pair.hits << ", " << pair.number << ')';
}

namespace {

struct SortCase {
    const char* name;
    std::vector<HitPair> table;
    std::vector<HitPair> expected;
};

std::ostream& operator<<(std::ostream& out, const SortCase& c) { return out << c.name; }

class SortHitsDescendingTest : public ::testing::TestWithParam<SortCase> {};

// Works on the table in place through a pointer and count.
TEST_P(SortHitsDescendingTest, SortsByHitsKeepingTheOrderOfEqualHits) {
    std::vector<HitPair> table = GetParam().table;
    SortHitsDescending(table.data(), static_cast<int>(table.size()));
    EXPECT_EQ(table, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SortHitsDescendingTest,
    ::testing::Values(SortCase{"worked",
                               {{1, 10}, {3, 20}, {3, 30}, {2, 40}},
                               {{3, 20}, {3, 30}, {2, 40}, {1, 10}}},
                      SortCase{"all equal", {{2, 5}, {2, 1}, {2, 9}}, {{2, 5}, {2, 1}, {2, 9}}},
                      SortCase{"negative below zero",
                               {{-1, 1}, {0, 2}, {-3, 3}, {0, 4}},
                               {{0, 2}, {0, 4}, {-1, 1}, {-3, 3}}},
                      SortCase{"one entry", {{4, 7}}, {{4, 7}}}, SortCase{"empty", {}, {}},
                      SortCase{"reversed",
                               {{1, 1}, {2, 2}, {3, 3}, {2, 4}, {1, 5}},
                               {{3, 3}, {2, 2}, {2, 4}, {1, 1}, {1, 5}}}));

TEST(SortHitsDescendingTest, ANonPositiveCountTouchesNothing) {
    std::vector<HitPair> table{{1, 1}, {5, 2}};
    // A count of 1 covers only the first entry, so (5,2) is not moved ahead, and a negative count
    // changes nothing.
    SortHitsDescending(table.data(), 1);
    SortHitsDescending(table.data(), -3);
    EXPECT_EQ(table, (std::vector<HitPair>{{1, 1}, {5, 2}}));
}

class FrequencyOrderTest : public ::testing::Test {
protected:
    void TearDown() override { g_iFrom = saved_; }
    // Captured when the fixture is built, before the test body changes g_iFrom.
    int saved_ = g_iFrom;
};

TEST_F(FrequencyOrderTest, CountsEveryNumberFromZeroToTheHighest) {
    g_iFrom = 9;
    // 0, 3 and 7 each have one hit and come first in ascending order, followed by the unhit
    // numbers 1 through 9.
    EXPECT_EQ(FrequencyOrder({{3, 0, 7}}, {1, 2, 3}),
              (std::vector<int>{0, 3, 7, 1, 2, 4, 5, 6, 8, 9}));
    // A 0-9 game whose 0 is drawn most is hot on 0, and cold on it when never drawn.
    EXPECT_EQ(FrequencyOrder({{0, 0, 1}, {0, 2, 1}}, {1, 2, 3}).front(), 0);
    EXPECT_EQ(FrequencyOrder({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {1, 2, 3}).back(), 0);
}

TEST_F(FrequencyOrderTest, OrdersHotToColdWithEqualHitsAscending) {
    g_iFrom = 9;
    // 5 has three hits, 2 and 8 two each, and 1 and 9 one each, with ties ascending and then the
    // unhit numbers.
    EXPECT_EQ(FrequencyOrder({{5, 2, 8}, {5, 8, 1}, {5, 2, 9}}, {1, 2, 3}),
              (std::vector<int>{5, 2, 8, 1, 9, 0, 3, 4, 6, 7}));
    // A position listed twice counts its number twice.
    EXPECT_EQ(FrequencyOrder({{1, 2, 3}}, {3, 3, 1}).front(), 3);
}

TEST_F(FrequencyOrderTest, WithoutDrawingsOrPositionsGivesTheNumbersAscending) {
    g_iFrom = 9;
    const std::vector<int> ascending{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(FrequencyOrder({}, {1, 2, 3}), ascending);
    EXPECT_EQ(FrequencyOrder({{1, 2, 3}}, {}), ascending);
    // A highest number of 0 leaves only the number 0. A negative highest gives no numbers.
    g_iFrom = 0;
    EXPECT_EQ(FrequencyOrder({{0, 0}}, {1}), std::vector<int>{0});
    g_iFrom = -1;
    EXPECT_TRUE(FrequencyOrder({{0, 0}}, {1}).empty());
}

TEST_F(FrequencyOrderTest, SkipsPositionsBeyondADrawingAndNumbersOutOfRange) {
    g_iFrom = 4;
    // With a highest of 4, 9 is out of range, position 0 and positions past a drawing's end are
    // skipped, and an empty drawing adds nothing. Only 4, with two hits, leads.
    EXPECT_EQ(FrequencyOrder({{4, 9}, {4}, {}}, {1, 2, 3, 0}), (std::vector<int>{4, 0, 1, 2, 3}));
}

TEST_F(FrequencyOrderTest, StopsAtEighty) {
    g_iFrom = 200;
    // Counting stops at 80 even though the highest is 200: 81 and 120 are not counted, and the
    // order holds the 81 numbers 0 to 80.
    const auto order = FrequencyOrder({{80, 81, 120}}, {1, 2, 3});
    ASSERT_EQ(order.size(), 81u);
    EXPECT_EQ(order.front(), 80);
    EXPECT_EQ(order[1], 0);
}

// Ranges of a history of thousands of drawings, as the hot-cold filter's editor passes them:
// every drawing of the range and every chosen position counts.
struct LongRangeCase {
    const char* name;
    int highest, numbers, first, last;  // drawings first to last - 1 of 5,000
    std::vector<int> positions;
};

std::ostream& operator<<(std::ostream& out, const LongRangeCase& c) { return out << c.name; }

class FrequencyOrderOverLongRanges : public ::testing::TestWithParam<LongRangeCase> {
protected:
    void TearDown() override { g_iFrom = saved_; }
    int saved_ = g_iFrom;
};

TEST_P(FrequencyOrderOverLongRanges, CountsEveryDrawingOfTheRange) {
    const LongRangeCase& c = GetParam();
    const auto history = DriftingHistory(5'000, c.numbers, c.highest);
    const std::vector<std::vector<int>> range(history.begin() + c.first, history.begin() + c.last);
    const auto expected = CountedOrder(range.begin(), range.end(), c.positions, c.highest);
    g_iFrom = c.highest;
    EXPECT_EQ(FrequencyOrder(range, c.positions), expected);
    // The history is such that the range's last hundred drawings alone order otherwise.
    if (range.size() > 100) {
        // Counting only the range's last hundred drawings gives a different order, so matching the
        // expected order shows every drawing of the range was counted.
        EXPECT_NE(expected, CountedOrder(range.end() - 100, range.end(), c.positions, c.highest));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FrequencyOrderOverLongRanges,
    ::testing::Values(LongRangeCase{"WholeHistory", 9, 4, 0, 5'000, {1, 2, 3, 4}},
                      LongRangeCase{"LastTwenty", 9, 4, 4'980, 5'000, {1, 2, 3, 4}},
                      LongRangeCase{"Middle", 9, 4, 1'234, 3'211, {2, 3, 4}},
                      LongRangeCase{"OnePosition", 9, 4, 0, 5'000, {3}},
                      LongRangeCase{"BonusPositionPastTheDrawings", 9, 4, 100, 4'900, {1, 4, 5}},
                      LongRangeCase{"HighestThirtyNine", 39, 5, 0, 5'000, {1, 2, 3, 4, 5}},
                      LongRangeCase{"HighestEighty", 80, 5, 1'000, 5'000, {5, 1}}));

}  // namespace
