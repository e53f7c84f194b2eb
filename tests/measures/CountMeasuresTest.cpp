/*
 * Tests the per-item measures, which map item texts such as "3 0 7" to one text per item. A table
 * of worked rows checks seventeen measures against positions 1 onward. Smaller tests cover
 * position order, missing places, empty input and sums past 32 bits. g_iFrom is the highest number
 * and moves the high and low sum split. It is set per test and restored, because the measures read
 * it globally.
 */
#include <gtest/gtest.h>

#include <array>

#include "WorkedValues.h"
#include "app/Globals.h"

namespace {

// Sets g_iFrom for one test and puts it back.
class HighestNumber {
public:
    // Saves the current value before overwriting it, so the destructor restores it even when an
    // assertion ends the test early.
    explicit HighestNumber(int highest) : saved_(g_iFrom) { g_iFrom = highest; }
    ~HighestNumber() { g_iFrom = saved_; }

private:
    int saved_;
};

// Column names paired with the measure each one runs, in the same order as the values of each
// worked row.
const std::array<MeasureColumn, 17> kColumns = {{
    {"Odd", Metric_OddCount},
    {"Even", Metric_EvenCount},
    {"High", Metric_HighCount},
    {"Low", Metric_LowCount},
    {"Prime", Metric_PrimeCount},
    {"Sum", Metric_NumberSum},
    {"Average", Metric_Average},
    {"Unit sum", Metric_UnitSum},
    {"Unit different", Metric_UnitDifferent},
    {"Root sum", Metric_RootSum},
    {"Odd sum", Metric_OddSum},
    {"Even sum", Metric_EvenSum},
    {"High sum", Metric_HighSum},
    {"Low sum", Metric_LowSum},
    {"Prime sum", Metric_PrimeSum},
    {"Odd-even", Pattern_OddEven},
    {"High-low", Pattern_HighLow},
}};

using WorkedCountRow = WorkedRow<kColumns.size()>;

class CountMeasuresWorkedValues : public ::testing::TestWithParam<WorkedCountRow> {};

TEST_P(CountMeasuresWorkedValues, EveryMeasureGivesItsValue) {
    // With a highest number of 9, counts treat 5 to 9 as high in every row.
    HighestNumber highest(9);
    ExpectWorkedRow(kColumns, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountMeasuresWorkedValues,
    ::testing::Values(
        WorkedCountRow{"3 0 7",
                       {"2", "1", "1", "2", "2", "10", "3", "10", "3", "1", "10", "0", "7", "3",
                        "10", "OEO", "LLH"}},
        WorkedCountRow{"5 5 9 2",
                       {"3", "1", "3", "1", "3", "21", "5", "21", "3", "3", "19", "2", "19", "2",
                        "12", "OOOE", "HHHL"}},
        WorkedCountRow{"9 9 9 9",
                       {"4", "0", "4", "0", "0", "36", "9", "36", "1", "9", "36", "0", "36", "0",
                        "0", "OOOO", "HHHH"}},
        WorkedCountRow{"0 0 0",
                       {"0", "3", "0", "3", "0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0",
                        "EEE", "LLL"}},
        // Numbers above 9 count their units digit in the unit measures.
        WorkedCountRow{"12 7",
                       {"1", "1", "2", "0", "1", "19", "9", "9", "2", "1", "7", "12", "19", "0",
                        "7", "EO", "HH"}},
        WorkedCountRow{"70 12 22",
                       {"0", "3", "3", "0", "0", "104", "34", "4", "2", "5", "0", "104", "104", "0",
                        "0", "EEE", "HHH"}},
        // No picked numbers: every count and sum 0, empty patterns, and no average at all.
        WorkedCountRow{
            "",
            {"0", "0", "0", "0", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "", ""}}));

TEST(CountMeasuresTest, TheOrderOfThePositionsOrdersThePatterns) {
    // Patterns follow the listed positions: position 2 (0) is E, position 3 (7) is O and position
    // 1 (3) is O. A repeated position repeats its letter, and no positions give an empty pattern.
    EXPECT_EQ(Pattern_OddEven({"3 0 7"}, {2, 3, 1}), MeasureTexts{"EOO"});
    EXPECT_EQ(Pattern_HighLow({"3 0 7"}, {3, 3}), MeasureTexts{"HH"});
    EXPECT_EQ(Pattern_HighLow({"3 0 7"}, {}), MeasureTexts{""});
}

TEST(CountMeasuresTest, AverageOfNothingHasNoValueAndDividesNothing) {
    // Only positions inside each item count. "3 0 7" has just position 3 (7), while "1 2" has
    // neither, so it gets an empty text rather than a division by zero.
    EXPECT_EQ(Metric_Average({"3 0 7", "3 0 7", "1 2"}, {3, 4}), (MeasureTexts{"7", "7", ""}));
}

TEST(CountMeasuresTest, DigitCountCountsEqualNumbersZeroIncluded) {
    // Counts chosen positions equal to the given number, with 0 counted like any other number.
    EXPECT_EQ(Metric_DigitCount({"5 5 9 2"}, {1, 2, 3, 4}, 5), MeasureTexts{"2"});
    EXPECT_EQ(Metric_DigitCount({"5 5 9 2"}, {1, 2, 3, 4}, 3), MeasureTexts{"0"});
    EXPECT_EQ(Metric_DigitCount({"0 3 0"}, {1, 2, 3}, 0), MeasureTexts{"2"});
    EXPECT_EQ(Metric_DigitCount({"0 3 0"}, {}, 0), MeasureTexts{"0"});
}

TEST(CountMeasuresTest, InSetCountsEachSetEntryOnce) {
    const ItemTexts items{"3 0 7"};
    // Each set entry counts once if any chosen position holds it. Duplicate entries each count, so
    // {3,3} gives 2, while 3 at two positions with set {3} gives 1.
    EXPECT_EQ(Metric_InSet(items, {1, 3, 5, 7, 9}, {1, 2, 3}), MeasureTexts{"2"});
    EXPECT_EQ(Metric_InSet(items, {3, 3}, {1, 2, 3}), MeasureTexts{"2"});
    EXPECT_EQ(Metric_InSet(items, {}, {1, 2, 3}), MeasureTexts{"0"});
    EXPECT_EQ(Metric_InSet(items, {3}, {}), MeasureTexts{"0"});
    EXPECT_EQ(Metric_InSet({"3 3 0"}, {3}, {1, 2, 3}), MeasureTexts{"1"});
}

TEST(CountMeasuresTest, DifferentNumbersReadsTheWholeItem) {
    // Ignores positions and counts distinct numbers of the whole item, with 0 for an empty one.
    EXPECT_EQ(Metric_DifferentNumbers({"5 5 9 2", "0 0 0", "", "1 2 3 4 5"}),
              (MeasureTexts{"3", "1", "0", "5"}));
}

TEST(CountMeasuresTest, PlacesFollowTheGameSize) {
    const ItemTexts four{"1 2 3 4"};
    // For four numbers, thousand through units are positions 1 to 4. For three numbers, hundred,
    // ten and units are positions 1 to 3, and the thousand place still reads position 1.
    EXPECT_EQ(Metric_ThousandDigit(four), MeasureTexts{"1"});
    EXPECT_EQ(Metric_HundredDigit(four, 4), MeasureTexts{"2"});
    EXPECT_EQ(Metric_TenDigit(four, 4), MeasureTexts{"3"});
    EXPECT_EQ(Metric_UnitsDigit(four, 4), MeasureTexts{"4"});
    const ItemTexts three{"1 2 3"};
    EXPECT_EQ(Metric_ThousandDigit(three), MeasureTexts{"1"});
    EXPECT_EQ(Metric_HundredDigit(three, 3), MeasureTexts{"1"});
    EXPECT_EQ(Metric_TenDigit(three, 3), MeasureTexts{"2"});
    EXPECT_EQ(Metric_UnitsDigit(three, 3), MeasureTexts{"3"});
    // Any other game size gives no texts at all.
    EXPECT_TRUE(Metric_UnitsDigit(four, 5).empty());
    EXPECT_TRUE(Metric_HundredDigit(four, 0).empty());
}

TEST(CountMeasuresTest, APlaceBeyondTheItemHasNoValueInsteadOfFailing) {
    // An item too short for the place, empty, or not numeric, such as "null", gets an empty text
    // and does not stop the other items.
    EXPECT_EQ(Metric_UnitsDigit({"1 2 3 4", "1 2 3", "5 6 7 8"}, 4), (MeasureTexts{"4", "", "8"}));
    EXPECT_EQ(Metric_ThousandDigit({"", "null", "6"}), (MeasureTexts{"", "", "6"}));
}

TEST(CountMeasuresTest, HighAndLowSumsSplitAtHalfTheHighestNumber) {
    HighestNumber highest(10);
    const ItemTexts items{"5 6"};
    // With a highest number of 10 the split is at 5: 5 goes to the low sum and 6 to the high sum.
    // The high count still counts both as high.
    EXPECT_EQ(Metric_LowSum(items, {1, 2}), MeasureTexts{"5"});
    EXPECT_EQ(Metric_HighSum(items, {1, 2}), MeasureTexts{"6"});
    // The counts and the pattern keep their fixed bounds.
    EXPECT_EQ(Metric_HighCount(items, {1, 2}), MeasureTexts{"2"});
    EXPECT_EQ(Pattern_HighLow(items, {1, 2}), MeasureTexts{"HH"});
    // Set directly while the guard is still alive, so it is restored too: a split at 4 puts 4 low
    // and 5 high.
    g_iFrom = 8;
    EXPECT_EQ(Metric_LowSum({"4 5"}, {1, 2}), MeasureTexts{"4"});
    EXPECT_EQ(Metric_HighSum({"4 5"}, {1, 2}), MeasureTexts{"5"});
}

TEST(CountMeasuresTest, RootSumRepeatsTheDigitSum) {
    // Digit sums repeat until one digit is left: 9+9+1 = 19 → 10 → 1, and 9+9+3 = 21 → 3.
    EXPECT_EQ(Metric_RootSum({"5", "1 9", "9 9 1", "9 9 9 9", "9 9 3"}, {1, 2, 3, 4}),
              (MeasureTexts{"5", "1", "1", "9", "3"}));
}

TEST(CountMeasuresTest, LargeNumbersDoNotOverflowTheSums) {
    // The total 4294967294 is beyond a 32-bit int, so the sum must be carried in a wider type.
    EXPECT_EQ(Metric_NumberSum({"2147483647 2147483647"}, {1, 2}), MeasureTexts{"4294967294"});
}

}  // namespace
