/*
 * Checks the run and distance measures, mostly through one table. Each row is an item, and
 * ExpectWorkedRow runs every column's measure over positions 1 to 4 of it, comparing with the
 * row's text in the same place. Focused tests then cover exact run lengths, the order of
 * positions, and equal numbers inside parity runs. They also cover the comparison with the item
 * before, and that every item keeps its place in the result.
 */
#include <gtest/gtest.h>

#include <array>

#include "WorkedValues.h"

namespace {

// Fixing k lets SuccessiveN fit the two-argument form that a table column holds.
MeasureTexts SuccessiveTwo(const ItemTexts& items, const Positions& positions) {
    return Metric_SuccessiveN(items, positions, 2);
}
MeasureTexts SuccessiveThree(const ItemTexts& items, const Positions& positions) {
    return Metric_SuccessiveN(items, positions, 3);
}

// The order here must match the order of the values in every row below.
const std::array<MeasureColumn, 13> kColumns = {{
    {"Successive", Metric_Successive},
    {"Successive Groups", Metric_SuccessiveGroups},
    {"Successive 2", SuccessiveTwo},
    {"Successive 3", SuccessiveThree},
    {"Even Successive", Metric_EvenSuccessive},
    {"Odd Successive", Metric_OddSuccessive},
    {"Minimum", Metric_MinNumber},
    {"Maximum", Metric_MaxNumber},
    {"First-Last", Metric_FirstLastDistance},
    {"Max Distance", Metric_MaxDistance},
    {"Smallest Distance", Metric_SmallestDistance},
    {"Different Distance", Metric_DifferentDistance},
    {"AC", Metric_AC},
}};

using WorkedRunRow = WorkedRow<kColumns.size()>;

class RunMeasuresWorkedValues : public ::testing::TestWithParam<WorkedRunRow> {};

TEST_P(RunMeasuresWorkedValues, EveryMeasureGivesItsValue) {
    ExpectWorkedRow(kColumns, GetParam());
}

// Row 3 4 6 7: First-Last 4 is 7 − 3, and Max Distance 2 is the gap from 4 to 6. The neighbour
// gaps 1, 2 and 1 give Smallest 1 and Different 2. AC 4 counts the pair gaps 1, 2, 3 and 4. In 2 7
// 9 1, Odd Successive 3 is the stretch 7 9 1.
INSTANTIATE_TEST_SUITE_P(
    Table, RunMeasuresWorkedValues,
    ::testing::Values(
        WorkedRunRow{"3 4 6 7", {"2", "2", "2", "0", "2", "0", "3", "7", "4", "2", "1", "2", "4"}},
        WorkedRunRow{"1 2 3 5", {"3", "1", "0", "1", "0", "2", "1", "5", "4", "2", "1", "2", "4"}},
        WorkedRunRow{"7 8 9 0", {"3", "1", "0", "1", "0", "0", "0", "9", "9", "9", "1", "2", "5"}},
        WorkedRunRow{"3 2 1 0", {"0", "0", "0", "0", "0", "0", "0", "3", "3", "1", "1", "1", "3"}},
        WorkedRunRow{"5 6 6 7", {"2", "2", "2", "0", "2", "0", "5", "7", "2", "1", "0", "2", "3"}},
        WorkedRunRow{"3 0 7", {"0", "0", "0", "0", "0", "0", "0", "7", "7", "7", "3", "2", "3"}},
        WorkedRunRow{"0 0 0", {"0", "0", "0", "0", "3", "0", "0", "0", "0", "0", "0", "1", "1"}},
        WorkedRunRow{"2 7 9 1", {"0", "0", "0", "0", "0", "3", "1", "9", "8", "8", "2", "3", "6"}},
        WorkedRunRow{"3 4 5 1", {"3", "1", "0", "1", "0", "2", "1", "5", "4", "4", "1", "2", "4"}},
        // One number: no runs and no distances between neighbours.
        WorkedRunRow{"6", {"0", "0", "0", "0", "0", "0", "6", "6", "0", "", "", "0", "0"}},
        // No number: the extremes have no value either, and nothing is read past the end.
        WorkedRunRow{"", {"0", "0", "0", "0", "0", "0", "", "", "", "", "", "0", "0"}}));

// 1 2 3 5 6 8 holds a run of three, a run of two and a lone 8. A lone number is no run of 1, and
// no run reaches 7.
TEST(RunMeasuresTest, SuccessiveNCountsOnlyRunsOfExactlyK) {
    const ItemTexts items{"1 2 3 5 6 8"};
    const Positions all{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Metric_SuccessiveN(items, all, 1), MeasureTexts{"0"});
    EXPECT_EQ(Metric_SuccessiveN(items, all, 2), MeasureTexts{"1"});
    EXPECT_EQ(Metric_SuccessiveN(items, all, 3), MeasureTexts{"1"});
    EXPECT_EQ(Metric_SuccessiveN(items, all, 7), MeasureTexts{"0"});
}

TEST(RunMeasuresTest, RunsFollowThePositionsOrder) {
    const ItemTexts items{"1 2 3"};
    EXPECT_EQ(Metric_Successive(items, {1, 2, 3}), MeasureTexts{"3"});
    // Read as 3, 2, 1 the numbers fall, so no run forms.
    EXPECT_EQ(Metric_Successive(items, {3, 2, 1}), MeasureTexts{"0"});
    // The order-free measures give the same either way.
    for (const auto measure :
         {Metric_AC, Metric_MinNumber, Metric_MaxNumber, Metric_FirstLastDistance}) {
        EXPECT_EQ(measure(items, {1, 2, 3}), measure(items, {3, 2, 1}));
    }
}

TEST(RunMeasuresTest, EvenRunsContinueOverEqualNumbers) {
    EXPECT_EQ(Metric_EvenSuccessive({"2 2 4 1 6 8"}, {1, 2, 3, 4, 5, 6}), MeasureTexts{"3"});
    EXPECT_EQ(Metric_OddSuccessive({"1 1 2 3 5"}, {1, 2, 3, 4, 5}), MeasureTexts{"2"});
}

TEST(RunMeasuresTest, SameLastDrawnComparesEachItemWithTheOneBefore) {
    EXPECT_TRUE(Metric_SameLastDrawn({}, {1, 2, 3}).empty());
    // A single item has no drawing before it to compare with.
    EXPECT_TRUE(Metric_SameLastDrawn({"1 2 3"}, {1, 2, 3}).empty());
    EXPECT_EQ(Metric_SameLastDrawn({"1 2 3", "3 3 5", "3 1 2"}, {1, 2, 3}),
              (MeasureTexts{"2", "1"}));
    // Only the chosen positions of both items take part.
    EXPECT_EQ(Metric_SameLastDrawn({"1 2 3", "2 1 9"}, {1, 3}), MeasureTexts{"0"});
    // A short later item compares only the positions it has, and both 1 and 2 occur in 1 2 3.
    EXPECT_EQ(Metric_SameLastDrawn({"1 2 3", "1 2"}, {1, 2, 3}), MeasureTexts{"2"});
}

TEST(RunMeasuresTest, EveryItemKeepsItsPlaceInTheResult) {
    const ItemTexts items{"3 4 6 7", "", "9", "1 2 3 5"};
    EXPECT_EQ(Metric_MaxDistance(items, {1, 2, 3, 4}), (MeasureTexts{"2", "", "", "2"}));
    EXPECT_EQ(Metric_MinNumber(items, {1, 2, 3, 4}), (MeasureTexts{"3", "", "9", "1"}));
}

}  // namespace
