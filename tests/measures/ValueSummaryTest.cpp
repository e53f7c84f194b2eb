/*
 * Checks SummarizeValues, which counts the texts of a column and gives one table row per distinct
 * value, in text order. These rows are followed by Total, optional Max and Min Frequency rows,
 * then Max, Min and Average, plus a suggested range from Min to Max. ColumnPoints, HitsPoints and
 * NonEmptyValues turn a column or a summary into chart points. Texts that are not numbers count as
 * 0 in the average and on charts.
 */
#include <gtest/gtest.h>

#include "measures/ValueSummary.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Value 5 sits at rows 0, 2 and 5, so its count is 3 and its share 3 of 7. Its gaps, latest first,
// are listed as 2-1 with mean 1.50, and 1 value comes after its last row. The average 4.25 is that
// of the distinct values 2, 3, 5 and 7.
TEST(ValueSummary, ColumnDetailWorkedExample) {
    const ValueSummary summary = SummarizeValues({"5", "3", "5", "7", "7", "5", "2"});
    EXPECT_EQ(summary.tableRows, (Rows{
                                     {"2", "1", "14.29%", "-", "-", "0"},
                                     {"3", "1", "14.29%", "-", "-", "5"},
                                     {"5", "3", "42.86%", "2-1", "1.50", "1"},
                                     {"7", "2", "28.57%", "0", "0.00", "2"},
                                     {"Total", "7", "100%"},
                                     {"Max Frequency", "3"},
                                     {"Min Frequency", "1"},
                                     {"Max", "7"},
                                     {"Min", "2"},
                                     {"Average", "4.25"},
                                 }));
    EXPECT_EQ(summary.suggestion, "2-7");
}

TEST(ValueSummary, AssistantWorkedExampleWithNumericExtremes) {
    const ValueSummary summary = SummarizeValues({"3", "5", "3", "3", "7", "5"},
                                                 {.frequencyRows = false, .numericExtremes = true});
    // Without frequency rows the table goes straight from Total to Max.
    EXPECT_EQ(summary.tableRows, (Rows{
                                     {"3", "3", "50.00%", "0-1", "0.50", "2"},
                                     {"5", "2", "33.33%", "3", "3.00", "0"},
                                     {"7", "1", "16.67%", "-", "-", "1"},
                                     {"Total", "6", "100%"},
                                     {"Max", "7"},
                                     {"Min", "3"},
                                     {"Average", "5.00"},
                                 }));
    EXPECT_EQ(summary.suggestion, "3-7");
    // Each point holds the value's row index, its count, and the value as its label.
    EXPECT_EQ(HitsPoints(summary),
              (std::vector<ChartPoint>{{0, 3, "3"}, {1, 2, "5"}, {2, 1, "7"}}));
}

TEST(ValueSummary, RowsKeepTextOrderWhileNumbersGiveTheExtremes) {
    // Rows follow text order, so 10 and 12 come before 8 and 9, while Max and Min still go by
    // size.
    const ValueSummary text = SummarizeValues({"8", "9", "10", "12"});
    ASSERT_EQ(text.values.size(), 4u);
    EXPECT_EQ(text.values[0].value, "10");
    EXPECT_EQ(text.values[1].value, "12");
    EXPECT_EQ(text.tableRows[7], (std::vector<std::string>{"Max", "12"}));
    EXPECT_EQ(text.tableRows[8], (std::vector<std::string>{"Min", "8"}));
    EXPECT_EQ(text.suggestion, "8-12");

    const ValueSummary numeric = SummarizeValues({"10", "9", "2"}, {.numericExtremes = true});
    EXPECT_EQ(numeric.values[0].value, "10");
    EXPECT_EQ(numeric.values[1].value, "2");
    EXPECT_EQ(numeric.tableRows[6], (std::vector<std::string>{"Max", "10"}));
    EXPECT_EQ(numeric.tableRows[7], (std::vector<std::string>{"Min", "2"}));
    EXPECT_EQ(numeric.suggestion, "2-10");
}

struct ExtremesCase {
    const char* name;
    std::vector<std::string> values;
    std::string max;
    std::string min;
    std::string average;
};

std::ostream& operator<<(std::ostream& out, const ExtremesCase& c) { return out << c.name; }

class ValueSummaryExtremes : public testing::TestWithParam<ExtremesCase> {};

TEST_P(ValueSummaryExtremes, MaxMinAndAverageRows) {
    const ValueSummary summary = SummarizeValues(GetParam().values);
    // Looks a row up by its first cell and returns the text missing when there is none, so a lost
    // row fails as a wrong value.
    const auto row = [&](const std::string& name) {
        for (const auto& cells : summary.tableRows)
            if (cells[0] == name) return cells.at(1);
        return std::string("missing");
    };
    EXPECT_EQ(row("Max"), GetParam().max);
    EXPECT_EQ(row("Min"), GetParam().min);
    EXPECT_EQ(row("Average"), GetParam().average);
}

// When a text is not a number, as with the dash in DashesAmongNumbers, text order picks Max and
// Min: - sorts before 12 and 5, so 5 is Max. The dash counts as 0, making the average (12 + 0 + 5)
// / 3 = 5.67. In DigitPatternBeyondInt the average 50005005 is 100010010 / 2, the large pattern
// counting as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueSummaryExtremes,
    testing::Values(
        // Pick-4 sums of one and two digits: "9" is last in text order, "11" first.
        ExtremesCase{"Sums", {"7", "29", "11", "9", "17", "28"}, "29", "7", "16.83"},
        ExtremesCase{"Negative", {"-3", "12", "-10", "4"}, "12", "-10", "0.75"},
        // Patterns and lists of numbers have no size: text order stands.
        ExtremesCase{"Patterns", {"OEO", "EEE", "OOO"}, "OOO", "EEE", "0.00"},
        ExtremesCase{"NumberLists", {"7 9", "1 3", "11"}, "7 9", "1 3", "3.67"},
        // A drawing without a value of its own; the numbers after it still count.
        ExtremesCase{"DashesAmongNumbers", {"12", "-", "5", "-"}, "5", "-", "5.67"},
        // Remainder patterns of the Divided page: chosen as numbers, shown as written.
        ExtremesCase{"DigitPatterns",
                     {"0001010100", "0100010010", "0001010100"},
                     "0100010010",
                     "0001010100",
                     "50510055.00"},
        // Past the int range a pattern is no number; text order names the same values.
        ExtremesCase{"DigitPatternBeyondInt",
                     {"0100010010", "4000000000"},
                     "4000000000",
                     "0100010010",
                     "50005005.00"},
        ExtremesCase{"LeadingZeros", {"007", "12", "9"}, "12", "007", "9.33"},
        // Texts of one number: the later in text order is "Max", the earlier "Min".
        ExtremesCase{"OneNumberTwoTexts", {"7", "07"}, "7", "07", "7.00"}),
    [](const testing::TestParamInfo<ExtremesCase>& info) { return std::string(info.param.name); });

TEST(ValueSummary, SameValueEverywhere) {
    const ValueSummary summary = SummarizeValues({"2", "2", "2", "2"});
    // One value seen four times in a row gives three gaps of 0. Its share reads 100.00% while the
    // Total row reads 100%.
    EXPECT_EQ(summary.tableRows[0],
              (std::vector<std::string>{"2", "4", "100.00%", "0-0-0", "0.00", "0"}));
    // A range of one value is given as that value alone.
    EXPECT_EQ(summary.suggestion, "2");
}

TEST(ValueSummary, ValueSeenOnceOrTwice) {
    const ValueSummary summary = SummarizeValues({"1", "4", "2", "2", "4", "2"});
    // 1 only in the first of six: five values after it.
    EXPECT_EQ(summary.tableRows[0], (std::vector<std::string>{"1", "1", "16.67%", "-", "-", "5"}));
    // 4 sits at rows 1 and 4, so there are 2 values between them and 1 value after.
    EXPECT_EQ(summary.tableRows[2],
              (std::vector<std::string>{"4", "2", "33.33%", "2", "2.00", "1"}));
}

TEST(ValueSummary, TextsThatAreNotNumbersAreValuesOfTheirOwnAtZero) {
    const ValueSummary summary = SummarizeValues({"OOE", "EEO", "OOE"});
    ASSERT_EQ(summary.values.size(), 2u);
    EXPECT_EQ(summary.values[0].value, "EEO");
    EXPECT_EQ(summary.tableRows.back(), (std::vector<std::string>{"Average", "0.00"}));
    EXPECT_EQ(ColumnPoints({"OOE", "12"}, {"a", "b"}),
              (std::vector<ChartPoint>{{0, 0, "a"}, {1, 12, "b"}}));
}

TEST(ValueSummary, NoValuesGiveTheTotalRowAlone) {
    // With no values there is only a Total of 0, no Max, Min or Average rows, and no suggestion.
    const ValueSummary summary = SummarizeValues({});
    EXPECT_EQ(summary.tableRows, (Rows{{"Total", "0", "100%"}}));
    EXPECT_TRUE(summary.suggestion.empty());
}

TEST(ValueSummary, ChartPointsKeepTheRowIndexOfEveryValue) {
    const std::vector<std::string> column = {"3", "", "7"};
    // The empty text at row 1 gives no point, but 7 keeps its row index 2.
    EXPECT_EQ(ColumnPoints(column, {"1/1", "1/2", "1/3"}),
              (std::vector<ChartPoint>{{0, 3, "1/1"}, {2, 7, "1/3"}}));
    EXPECT_EQ(NonEmptyValues(column), (std::vector<std::string>{"3", "7"}));
    // A column that starts at a later row: each point at its row, under that row's label; a
    // row past the labels has none.
    EXPECT_EQ(ColumnPoints(column, {"1/1", "1/2", "1/3", "1/4", "1/5"}, 2),
              (std::vector<ChartPoint>{{2, 3, "1/3"}, {4, 7, "1/5"}}));
    EXPECT_EQ(ColumnPoints(column, {"1/1", "1/2", "1/3"}, 1),
              (std::vector<ChartPoint>{{1, 3, "1/2"}, {3, 7, ""}}));
}

// Ten-digit remainder patterns are whole numbers beyond an int: they are charted as such.
TEST(ValueSummary, ChartPointsReadPatternsBeyondAnInt) {
    // 0400000000 reads as 400000000, while the twenty-digit text is too large even so and charts
    // at 0.
    EXPECT_EQ(ColumnPoints({"2200000000", "0400000000", "99999999999999999999"}, {"a", "b", "c"}),
              (std::vector<ChartPoint>{{0, 2200000000.0, "a"}, {1, 400000000, "b"}, {2, 0, "c"}}));
}

TEST(ValueSummary, SharesAreRoundedEachOnTheirOwn) {
    const ValueSummary summary = SummarizeValues({"1", "2", "3"});
    // One in three rounds to 33.33% on its own; the shares are not adjusted to add up to 100.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(summary.tableRows[i][2], "33.33%");
    EXPECT_EQ(summary.tableRows[3][2], "100%");
}

}  // namespace
