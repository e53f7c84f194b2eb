/*
 * Tests how a drawing line is split into a label and its numbers text, and how rows are chosen
 * from a history in file order. kLines is a seven-line history whose second and third lines share
 * the label 1/2/2005, so the tests can show when a repeated label is kept or left out.
 * LastDrawings takes the newest N lines. DrawingsBetween walks from one line index to another
 * under DrawingsRangeOptions.
 */
#include <gtest/gtest.h>

#include "app/DrawingsFile.h"

namespace {

// Indexes 0 to 6; index 2 repeats the label of index 1 with other numbers.
const std::vector<std::string> kLines = {
    "1/1/2005 1 2 3 4", "1/2/2005 2 3 4 5", "1/2/2005 9 9 9 9", "1/3/2005 3 4 5 6",
    "1/4/2005 4 5 6 7", "1/5/2005 5 6 7 8", "1/6/2005 6 7 8 9",
};

std::vector<std::string> Labels(const std::vector<DrawingRow>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.label);
    return labels;
}

TEST(DrawingRow, SplitsAtTheFirstBlankOrIsAllNumbers) {
    // Only the first blank splits the line, so the numbers text keeps an inner double blank and a
    // trailing blank. A line with no label (all digits, or a leading blank) gets an empty label,
    // and the leading blank is dropped.
    EXPECT_EQ(SplitDrawingRow("7/4/2005 1 0  7 "), (DrawingRow{"7/4/2005", "1 0  7 "}));
    EXPECT_EQ(SplitDrawingRow("1070"), (DrawingRow{"", "1070"}));
    EXPECT_EQ(SplitDrawingRow(" 1 0 7"), (DrawingRow{"", "1 0 7"}));
}

TEST(LastDrawings, TakesTheNewestInFileOrderAndClampsToTheHistory) {
    EXPECT_EQ(Labels(LastDrawings(kLines, 2)), (std::vector<std::string>{"1/5/2005", "1/6/2005"}));
    EXPECT_EQ(LastDrawings(kLines, 7).size(), 7u);  // exactly the history
    EXPECT_EQ(LastDrawings(kLines, 100).size(), 7u);
    // A count of zero and an empty history both give no rows.
    EXPECT_TRUE(LastDrawings(kLines, 0).empty());
    EXPECT_TRUE(LastDrawings({}, 30).empty());
    // The last-N choice keeps repeated labels.
    EXPECT_EQ(Labels(LastDrawings(kLines, 6))[1], "1/2/2005");
    // With 5 of the 7 lines, the first row is index 2, the repeat holding 9 9 9 9.
    EXPECT_EQ(LastDrawings(kLines, 5)[0].numbersText, "9 9 9 9");
}

struct RangeCase {
    const char* name;
    int from;
    int to;
    DrawingsRangeOptions options;
    std::vector<std::string> labels;
};

std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << c.name; }

class DrawingsBetweenCases : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DrawingsBetweenCases, SelectsTheExpectedDrawings) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(Labels(DrawingsBetween(kLines, c.from, c.to, c.options)), c.labels);
}

// kKeepRepeats and kAssistant both clear the first flag, and kKeepRepeats keeps repeated labels.
// kAssistant also sets the second flag, which makes a from equal to to select that one line
// instead of running on to the end.
const DrawingsRangeOptions kStatistics{};
const DrawingsRangeOptions kAssistant{false, true};
const DrawingsRangeOptions kKeepRepeats{false, false};

// from and to are line indexes. A to before from, or -1, runs to the end; a from of -1 or past
// index 6 gives nothing; a from on a repeated label (index 2) starts at that label's first line,
// index 1.
INSTANTIATE_TEST_SUITE_P(
    Walks, DrawingsBetweenCases,
    ::testing::Values(
        RangeCase{"FromToInOrder", 3, 5, kStatistics, {"1/3/2005", "1/4/2005", "1/5/2005"}},
        RangeCase{"RepeatedLabelLeftOut", 0, 3, kStatistics, {"1/1/2005", "1/2/2005", "1/3/2005"}},
        RangeCase{"RepeatedLabelKept",
                  0,
                  3,
                  kKeepRepeats,
                  {"1/1/2005", "1/2/2005", "1/2/2005", "1/3/2005"}},
        RangeCase{
            "SameDrawingRunsToTheEnd", 4, 4, kStatistics, {"1/4/2005", "1/5/2005", "1/6/2005"}},
        RangeCase{"SameDrawingIsOneForTheAssistant", 4, 4, kAssistant, {"1/4/2005"}},
        RangeCase{
            "ToBeforeFromRunsToTheEnd", 4, 1, kStatistics, {"1/4/2005", "1/5/2005", "1/6/2005"}},
        RangeCase{"UnknownFromIsEmpty", -1, 5, kStatistics, {}},
        RangeCase{"FromPastTheEndIsEmpty", 7, 5, kStatistics, {}},
        RangeCase{"NoToRunsToTheEnd", 5, -1, kStatistics, {"1/5/2005", "1/6/2005"}},
        RangeCase{"RepeatOfFromStartsAtItsFirstLine", 2, 3, kStatistics, {"1/2/2005", "1/3/2005"}},
        RangeCase{"WholeHistory",
                  0,
                  6,
                  kStatistics,
                  {"1/1/2005", "1/2/2005", "1/3/2005", "1/4/2005", "1/5/2005", "1/6/2005"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingsBetween, KeepsTheNumbersTextAsWritten) {
    // The middle line "x" is kept as a row with an empty label, so the range counts lines, not
    // valid drawings.
    const std::vector<std::string> lines = {"1/1/2005 1  2 3 ", "x", "1/3/2005 3 4 5"};
    const auto rows = DrawingsBetween(lines, 0, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].numbersText, "1  2 3 ");
    EXPECT_EQ(rows[1], (DrawingRow{"", "x"}));
}

}  // namespace
