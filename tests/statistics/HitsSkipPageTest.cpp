/*
 * Checks the hits-and-skips page. HitsSkipDrawings picks the drawings, either the last lines of a
 * preset choice or a walk from a From label to a To label. HitsSkipReport turns those drawings
 * into twenty text lines of hits and skips for the numbers 0 to 9 at the chosen positions. The
 * tests read those lines by index: 4 for hits, 7 for hot to cold, 14 for skips and 17 for skips
 * sorted. The second namespace compares the walk with DrawingsBetween.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "PageTestRows.h"
#include "statistics/HitsSkipPage.h"

namespace {

// The rule of 130 dashes that closes each half of the report.
const std::string kRule(130, '-');

// Across positions 1 to 3, 5 appears once in the second drawing and twice in the third, 3 times in
// all, while 1 and 3 appear twice. Ties are sorted by ascending number. A number in the latest
// drawing skips "Current" and sorts as 0. 2, last seen in the first drawing, skips 2, and 0, never
// seen, skips all 3.
TEST(HitsSkipReportTest, WritesTheTwentyLines) {
    const std::vector<std::string> report =
        HitsSkipReport(Rows({"1/1 1 2 3", "1/2 3 4 5", "1/3 5 5 1"}), {1, 2, 3});
    const std::vector<std::string> expected{
        "",
        "",
        "Numbers Appear Times(Hits): ",
        "",
        "5(3 times), 1(2 times), 3(2 times), 2(1 times), 4(1 times), 0(0 times), 6(0 times), "
        "7(0 times), 8(0 times), 9(0 times).",
        "",
        "Numbers From Hot to Cold Sort:",
        "5, 1, 3, 2, 4, 0, 6, 7, 8, 9.",
        "",
        kRule,
        "",
        "",
        "Numbers Skips:",
        "",
        "0(3), 1(Current), 2(2), 3(1), 4(1), 5(Current), 6(3), 7(3), 8(3), 9(3).",
        "",
        "Numbers Skips Sort:",
        "0(3), 6(3), 7(3), 8(3), 9(3), 2(2), 3(1), 4(1), 1(0), 5(0).",
        "",
        kRule,
    };
    EXPECT_EQ(report, expected);
}

TEST(HitsSkipReportTest, EqualHitsAndSkipsStandInAscendingOrder) {
    // Each number appears once, so both hit lines run in ascending order. 5 to 9, seen only in the
    // first drawing, skip 1 and sort before 0 to 4, which skip 0.
    const std::vector<std::string> report =
        HitsSkipReport(Rows({"1/1 9 8 7 6 5", "1/2 4 3 2 1 0"}), {1, 2, 3, 4, 5});
    EXPECT_EQ(report[4],
              "0(1 times), 1(1 times), 2(1 times), 3(1 times), 4(1 times), 5(1 times), "
              "6(1 times), 7(1 times), 8(1 times), 9(1 times).");
    EXPECT_EQ(report[7], "0, 1, 2, 3, 4, 5, 6, 7, 8, 9.");
    EXPECT_EQ(report[17], "5(1), 6(1), 7(1), 8(1), 9(1), 0(0), 1(0), 2(0), 3(0), 4(0).");
}

TEST(HitsSkipReportTest, CountsOnlyTheChosenPositionsAndTheNumbersZeroToNine) {
    // With positions 1 and 2, only 4, 12, 1 and 2 are read. 4 skips 1, and 3 skips both drawings.
    const std::vector<std::string> report =
        HitsSkipReport(Rows({"1/1 4 12 6", "1/2 1 2 3"}), {1, 2});
    // 3 stands at position 3 only; 12 is not a number of the report.
    EXPECT_EQ(report[14],
              "0(2), 1(Current), 2(Current), 3(2), 4(1), 5(2), 6(2), 7(2), 8(2), 9(2).");
    EXPECT_EQ(report[4].substr(0, 36), "1(1 times), 2(1 times), 4(1 times), ");
    EXPECT_EQ(report[4].find("12("), std::string::npos);
}

TEST(HitsSkipReportTest, StopsOnADrawingWithoutThePosition) {
    // The second drawing has no third number, so asking for position 3 throws.
    EXPECT_THROW(HitsSkipReport(Rows({"1/1 1 2 3", "1/2 1 2"}), {1, 3}), ProgramError);
}

// A history of lines "label numbers".
std::vector<std::string> History(std::initializer_list<const char*> labels) {
    std::vector<std::string> lines;
    for (const char* label : labels) lines.push_back(std::string(label) + " 1 2 3");
    return lines;
}

std::vector<std::string> Labels(const std::vector<DrawingRow>& rows) {
    std::vector<std::string> labels;
    for (const DrawingRow& row : rows) labels.push_back(row.label);
    return labels;
}

TEST(HitsSkipDrawingsTest, TakesTheLastLinesOfAPresetChoice) {
    std::vector<std::string> lines;
    // Forty lines labelled 1 to 40, each with the label's last digit as its number. Choice 0 takes
    // the last 10, 31 to 40, while choices 2 and −1 both give 30.
    for (int i = 1; i <= 40; ++i) lines.push_back(std::to_string(i) + " " + std::to_string(i % 10));
    const std::vector<DrawingRow> last10 = HitsSkipDrawings(lines, 0, "", "");
    ASSERT_EQ(last10.size(), 10u);
    EXPECT_EQ(last10.front().label, "31");
    EXPECT_EQ(last10.back().numbersText, "0");
    EXPECT_EQ(HitsSkipDrawings(lines, 2, "", "").size(), 30u);
    EXPECT_EQ(HitsSkipDrawings(lines, -1, "", "").size(), 30u);
    // Longer than the history: all of it.
    EXPECT_EQ(HitsSkipDrawings(lines, 3, "", "").size(), 40u);
    EXPECT_EQ(HitsSkipDrawings(lines, 4, "", "").size(), 40u);
}

// A walk: its From and To labels, and the labels of the lines it should give.
struct WalkCase {
    const char* name;
    const char* from;
    const char* to;
    std::vector<std::string> labels;
};

std::ostream& operator<<(std::ostream& out, const WalkCase& c) { return out << c.name; }

class HitsSkipCustomRangeTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(HitsSkipCustomRangeTest, WalksFromTheFromLineToTheNextToLine) {
    const std::vector<std::string> history =
        History({"1/1", "1/2", "1/2", "1/3", "1/4", "1/2", "1/5"});
    EXPECT_EQ(Labels(HitsSkipDrawings(history, kCustomRangeChoice, GetParam().from, GetParam().to)),
              GetParam().labels);
}

// The walk starts at the first line labelled From and ends at the first later line labelled To, or
// at the last line when none follows. From 1/4 to 1/1 no 1/1 comes after 1/4, so 1/4, 1/2 and 1/5
// are taken. A From label found nowhere gives no lines.
INSTANTIATE_TEST_SUITE_P(
    Tables, HitsSkipCustomRangeTest,
    ::testing::Values(
        // A repeated label and a later line with the From label are taken.
        WalkCase{"repeated label kept", "1/2", "1/4", {"1/2", "1/2", "1/3", "1/4"}},
        WalkCase{"later from line", "1/2", "1/5", {"1/2", "1/2", "1/3", "1/4", "1/2", "1/5"}},
        WalkCase{"from the first", "1/1", "1/3", {"1/1", "1/2", "1/2", "1/3"}},
        WalkCase{"to before from", "1/4", "1/1", {"1/4", "1/2", "1/5"}},
        WalkCase{"from equal to to", "1/4", "1/4", {"1/4", "1/2", "1/5"}},
        // The repeat right after the From line is the next line labelled as To.
        WalkCase{"from equal to to, repeated", "1/2", "1/2", {"1/2", "1/2"}},
        WalkCase{"unknown from", "2/1", "1/5", {}}));

TEST(HitsSkipDrawingsTest, ALineWithoutABlankHasAnEmptyLabel) {
    // The second line has no blank, so all of it is taken as numbers.
    const std::vector<DrawingRow> rows = HitsSkipDrawings({"1/1 1 2", "34"}, 0, "", "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "");
    EXPECT_EQ(rows[1].numbersText, "34");
}

TEST(HitsSkipReportTest, AbsentNumbersSkipTheWholeCount) {
    // Twenty-five identical lines. The walk from 1/1 to 1/1 takes the first two, and 0, absent
    // from both, skips 2.
    std::vector<std::string> lines(25, "1/1 1 2 3");
    const std::vector<std::string> report =
        HitsSkipReport(HitsSkipDrawings(lines, kCustomRangeChoice, "1/1", "1/1"), {1, 2, 3});
    // Every line is labelled 1/1: the walk ends at the second one.
    EXPECT_EQ(report[14].substr(0, 6), "0(2), ");
}

}  // namespace

namespace {

TEST(HitsSkipDrawingsTest, KeepsTheRepeatedLabelsThatThePageTablesLeaveOut) {
    // DrawingsBetween takes line indices and drops a line whose label repeats the one before it.
    // It so loses the second 1/2, and from 1/3 on it loses the second 1/4, while HitsSkipDrawings
    // keeps both.
    const std::vector<std::string> history =
        History({"1/1", "1/2", "1/2", "1/3", "1/4", "1/4", "1/5"});
    // From 1/2 (line 1) to 1/4 (line 4).
    EXPECT_EQ(Labels(DrawingsBetween(history, 1, 4)),
              (std::vector<std::string>{"1/2", "1/3", "1/4"}));
    EXPECT_EQ(Labels(HitsSkipDrawings(history, kCustomRangeChoice, "1/2", "1/4")),
              (std::vector<std::string>{"1/2", "1/2", "1/3", "1/4"}));
    // To before From: both run to the last drawing, this one with the repeat.
    EXPECT_EQ(Labels(DrawingsBetween(history, 3, 1)),
              (std::vector<std::string>{"1/3", "1/4", "1/5"}));
    EXPECT_EQ(Labels(HitsSkipDrawings(history, kCustomRangeChoice, "1/3", "1/2")),
              (std::vector<std::string>{"1/3", "1/4", "1/4", "1/5"}));
}

}  // namespace
