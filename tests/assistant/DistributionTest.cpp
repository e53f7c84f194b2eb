/*
 * Checks SummarizeDistribution against hand-worked cases. Each case gives a column of value texts,
 * the drawing that the first text belongs to, and a chart kind. It expects the exact table rows,
 * chart points and suggested range. The suite is value-parameterised, so every DistributionCase
 * below runs through the one test body and is reported under its own name.
 */
#include <gtest/gtest.h>

#include "assistant/Distribution.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Points = std::vector<ChartPoint>;
using Kind = AssistantChartKind;

// Labels by drawing index: a Line point at drawing d is expected to carry kLabels[d], and the
// cases here stay within these six drawings.
const std::vector<std::string> kLabels = {"1/1/2005", "1/2/2005", "1/3/2005",
                                          "1/4/2005", "1/5/2005", "1/6/2005"};

struct DistributionCase {
    // Returned by the name generator at the end of the instantiation, so it must be unique and
    // made only of letters, digits and underscores, as gtest requires of parameter names.
    const char* name;
    // One text per drawing, oldest first. An empty text is a drawing with no value: it is not an
    // entry, so gaps are counted over entries only. In NoValueEntries, 3 is entries 0 and 1 of
    // three, which gives gap "0" even though drawing 1 lies between them.
    MeasureTexts values;
    // Drawing index of values[0]: a Line point for values[i] sits at firstDrawing + i.
    int firstDrawing;
    // Bar expects one point per row, as {row index, count, value}. Line expects one point per
    // value, as {drawing, value, label}, and adds the Max Frequency and Min Frequency rows.
    Kind kind;
    // Per distinct value, in text order: value, count, share to two places, the gaps between its
    // entries (newest first), the mean gap, and the entries since its last one, with "-" where it
    // occurs once. These rows are followed by Total, then Max, Min and the mean of the distinct
    // values.
    Rows rows;
    Points points;
    const char* suggestion;
};

// Empty fixture: every input and expectation comes from the parameter.
class AssistantDistribution : public ::testing::TestWithParam<DistributionCase> {};

TEST_P(AssistantDistribution, RowsPointsAndSuggestion) {
    const DistributionCase& c = GetParam();
    // The series and position names are the same in every case, so only the title check depends on
    // them.
    const Distribution result =
        SummarizeDistribution(c.values, kLabels, c.firstDrawing, c.kind, "Odd", "Position: 1,3");
    // Vectors compare element by element, so row order and each cell's exact text both matter.
    EXPECT_EQ(result.rows, c.rows);
    EXPECT_EQ(result.points, c.points);
    EXPECT_EQ(result.suggestion, c.suggestion);
    EXPECT_EQ(result.title, "Odd (Position: 1,3)");
}

// Worked Bars: 3 is entries 0, 2 and 3 of six, so its count is 3 and its share is 3/6 = 50.00%.
// Its gaps are 3-2-1 = 0 and 2-0-1 = 1, giving "0-1" and a mean of 0.50, and 5 - 3 = 2 entries
// follow it. Average is (3+5+7)/3 = 5.00, not 26/6. In TextOrderNumericExtremes the rows sort as
// text ("10" before "2") while Max and Min compare as numbers.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, AssistantDistribution,
    ::testing::Values(
        DistributionCase{"Bars",
                         {"3", "5", "3", "3", "7", "5"},
                         0,
                         Kind::Bar,
                         {{"3", "3", "50.00%", "0-1", "0.50", "2"},
                          {"5", "2", "33.33%", "3", "3.00", "0"},
                          {"7", "1", "16.67%", "-", "-", "1"},
                          {"Total", "6", "100%"},
                          {"Max", "7"},
                          {"Min", "3"},
                          {"Average", "5.00"}},
                         {{0, 3, "3"}, {1, 2, "5"}, {2, 1, "7"}},
                         "3-7"},
        DistributionCase{"Line",
                         {"3", "5", "3", "3", "7", "5"},
                         0,
                         Kind::Line,
                         {{"3", "3", "50.00%", "0-1", "0.50", "2"},
                          {"5", "2", "33.33%", "3", "3.00", "0"},
                          {"7", "1", "16.67%", "-", "-", "1"},
                          {"Total", "6", "100%"},
                          {"Max Frequency", "3"},
                          {"Min Frequency", "1"},
                          {"Max", "7"},
                          {"Min", "3"},
                          {"Average", "5.00"}},
                         {{0, 3, "1/1/2005"},
                          {1, 5, "1/2/2005"},
                          {2, 3, "1/3/2005"},
                          {3, 3, "1/4/2005"},
                          {4, 7, "1/5/2005"},
                          {5, 5, "1/6/2005"}},
                         "3-7"},
        DistributionCase{"OneValue",
                         {"4"},
                         0,
                         Kind::Bar,
                         {{"4", "1", "100.00%", "-", "-", "0"},
                          {"Total", "1", "100%"},
                          {"Max", "4"},
                          {"Min", "4"},
                          {"Average", "4.00"}},
                         {{0, 1, "4"}},
                         "4"},
        DistributionCase{"AllEqual",
                         {"2", "2", "2", "2"},
                         0,
                         Kind::Line,
                         {{"2", "4", "100.00%", "0-0-0", "0.00", "0"},
                          {"Total", "4", "100%"},
                          {"Max Frequency", "4"},
                          {"Min Frequency", "4"},
                          {"Max", "2"},
                          {"Min", "2"},
                          {"Average", "2.00"}},
                         {{0, 2, "1/1/2005"}, {1, 2, "1/2/2005"}, {2, 2, "1/3/2005"},
                          {3, 2, "1/4/2005"}},
                         "2"},
        DistributionCase{"TextOrderNumericExtremes",
                         {"10", "9", "2"},
                         0,
                         Kind::Bar,
                         {{"10", "1", "33.33%", "-", "-", "2"},
                          {"2", "1", "33.33%", "-", "-", "0"},
                          {"9", "1", "33.33%", "-", "-", "1"},
                          {"Total", "3", "100%"},
                          {"Max", "10"},
                          {"Min", "2"},
                          {"Average", "7.00"}},
                         {{0, 1, "10"}, {1, 1, "2"}, {2, 1, "9"}},
                         "2-10"},
        DistributionCase{"OnlyInTheFirstOfFive",
                         {"1", "2", "2", "2", "2"},
                         0,
                         Kind::Bar,
                         {{"1", "1", "20.00%", "-", "-", "4"},
                          {"2", "4", "80.00%", "0-0-0", "0.00", "0"},
                          {"Total", "5", "100%"},
                          {"Max", "2"},
                          {"Min", "1"},
                          {"Average", "1.50"}},
                         {{0, 1, "1"}, {1, 4, "2"}},
                         "1-2"},
        DistributionCase{"Empty", {}, 0, Kind::Line, {{"Total", "0", "100%"}}, {}, ""},
        // Drawings without a value are no entries: no row, not counted, no point; the other
        // points keep their drawings.
        DistributionCase{"NoValueEntries",
                         {"3", "", "3", "5", ""},
                         0,
                         Kind::Line,
                         {{"3", "2", "66.67%", "0", "0.00", "1"},
                          {"5", "1", "33.33%", "-", "-", "0"},
                          {"Total", "3", "100%"},
                          {"Max Frequency", "2"},
                          {"Min Frequency", "1"},
                          {"Max", "5"},
                          {"Min", "3"},
                          {"Average", "4.00"}},
                         {{0, 3, "1/1/2005"}, {2, 3, "1/3/2005"}, {3, 5, "1/4/2005"}},
                         "3-5"},
        DistributionCase{"OnlyNoValues", {"", ""}, 0, Kind::Bar, {{"Total", "0", "100%"}}, {}, ""},
        // Same Last Drawn: the first value belongs to the second drawing.
        DistributionCase{"FromTheSecondDrawing",
                         {"1", "0"},
                         1,
                         Kind::Line,
                         {{"0", "1", "50.00%", "-", "-", "0"},
                          {"1", "1", "50.00%", "-", "-", "1"},
                          {"Total", "2", "100%"},
                          {"Max Frequency", "1"},
                          {"Min Frequency", "1"},
                          {"Max", "1"},
                          {"Min", "0"},
                          {"Average", "0.50"}},
                         {{1, 1, "1/2/2005"}, {2, 0, "1/3/2005"}},
                         "0-1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
