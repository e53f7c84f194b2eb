/*
 * Tests reading and writing the drawings file: weekday names from date labels, splitting one line
 * into label and numbers, parsing whole texts with any line ending, reporting bad lines by number
 * while keeping the rest, and writing CRLF lines that replace the file whole.
 */
#include <gtest/gtest.h>

#include "app/DrawingsFile.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

struct WeekdayCase {
    const char* label;
    const char* weekday;
};

std::ostream& operator<<(std::ostream& out, const WeekdayCase& c) { return out << c.label; }

class DayOfWeekNameOf : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(DayOfWeekNameOf, KnownDate) {
    EXPECT_EQ(DayOfWeekName(GetParam().label), GetParam().weekday);
}

// Slash and dash labels give the same weekday, and leap day 2/29/2004 is included.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, DayOfWeekNameOf,
    ::testing::Values(WeekdayCase{"1/1/2005", "Saturday"}, WeekdayCase{"2/29/2004", "Sunday"},
                      WeekdayCase{"07-04-2005", "Monday"}, WeekdayCase{"7/4/2005", "Monday"},
                      WeekdayCase{"12/31/1999", "Friday"}, WeekdayCase{"12/12/2026", "Saturday"},
                      WeekdayCase{"3/1/2000", "Wednesday"}, WeekdayCase{"1/31/2024", "Wednesday"}));

// Years far below 1 have no weekday: the formula must not overflow on the way.
TEST(DayOfWeekName, YearsFarBelowOneHaveNone) {
    EXPECT_EQ(DayOfWeekName("1-1--400"), "");
    EXPECT_EQ(DayOfWeekName("1-1--2147483648"), "");
    // The largest int in each part still yields a weekday.
    EXPECT_EQ(DayOfWeekName("2147483647/2147483647/2147483647"), "Friday");
}

TEST(DayOfWeekName, PartThatIsNotANumberThrows) {
    EXPECT_THROW(DayOfWeekName("7/x/2005"), ConversionError);
    EXPECT_THROW(DayOfWeekName("July"), ConversionError);
    EXPECT_THROW(DayOfWeekName(""), ConversionError);
}

// The label ends at the first blank; the rest is both kept as text and parsed into numbers.
TEST(DrawingsFile, SplitsALineAtItsFirstBlank) {
    Drawing drawing;
    std::string reason;
    ASSERT_TRUE(ParseDrawingLine("7/4/2005 1 0 7", drawing, reason));
    EXPECT_EQ(drawing.label, "7/4/2005");
    EXPECT_EQ(drawing.numbersText, "1 0 7");
    EXPECT_EQ(drawing.numbers, (std::vector<int>{1, 0, 7}));
    ASSERT_TRUE(ParseDrawingLine("07-04-2005 1 0 7 12", drawing, reason));
    // A fifth number and one above 9 are accepted here: parsing a line checks neither count nor
    // range.
    EXPECT_EQ(drawing.numbers, (std::vector<int>{1, 0, 7, 12}));
}

struct LineEndCase {
    const char* name;
    const char* text;
};

class DrawingsFileLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Every ending form gives three drawings and no problems; a trailing blank line is not one.
TEST_P(DrawingsFileLineEnds, ReadTheSameDrawings) {
    const DrawingsHistory history = ParseDrawingsText(GetParam().text);
    ASSERT_EQ(history.drawings.size(), 3u);
    EXPECT_TRUE(history.problems.empty());
    EXPECT_EQ(history.drawings[0].label, "1/1/2005");
    EXPECT_EQ(history.drawings[2].numbers, (std::vector<int>{7, 8, 9, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    AllForms, DrawingsFileLineEnds,
    ::testing::Values(
        LineEndCase{"CRLF", "1/1/2005 1 2 3 4\r\n1/2/2005 4 5 6 7\r\n1/3/2005 7 8 9 0\r\n"},
        LineEndCase{"LF", "1/1/2005 1 2 3 4\n1/2/2005 4 5 6 7\n1/3/2005 7 8 9 0\n"},
        LineEndCase{"CR", "1/1/2005 1 2 3 4\r1/2/2005 4 5 6 7\r1/3/2005 7 8 9 0\r"},
        LineEndCase{"NoLastEnd", "1/1/2005 1 2 3 4\r\n1/2/2005 4 5 6 7\r\n1/3/2005 7 8 9 0"},
        LineEndCase{"TrailingBlankLine",
                    "1/1/2005 1 2 3 4\r\n1/2/2005 4 5 6 7\r\n1/3/2005 7 8 9 0\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingsFile, BadLinesAreReportedWithTheirNumberAndTheRestIsKept) {
    const DrawingsHistory history = ParseDrawingsText(
        "1/1/2005 1 2 3\r\nnonsense\r\n\r\n1/3/2005 7 x 9\r\n1/4/2005 1 1 1\r\nJan/5/2005 1 2 "
        "3\r\n");
    ASSERT_EQ(history.drawings.size(), 2u);
    EXPECT_EQ(history.drawings[1].label, "1/4/2005");
    ASSERT_EQ(history.problems.size(), 3u);
    EXPECT_EQ(history.problems[0].lineNumber, 2);
    EXPECT_EQ(history.problems[0].line, "nonsense");
    EXPECT_EQ(history.problems[1].lineNumber, 4);
    EXPECT_EQ(history.problems[2].lineNumber, 6);
    // The description quotes each bad line with its number.
    EXPECT_NE(DescribeDrawingsProblems(history.problems).find("Line 4: \"1/3/2005 7 x 9\""),
              std::string::npos);
}

TEST(DrawingsFile, MissingFileIsAnEmptyHistory) {
    TempDir dir;
    const DrawingsHistory history = ReadDrawingsFile(dir.file("none.dat"));
    EXPECT_TRUE(history.drawings.empty());
    EXPECT_TRUE(history.problems.empty());
}

// The old content is replaced whole, and no temporary or backup file is left beside it.
TEST(DrawingsFile, WriterEndsEveryLineWithCrLfAndReplacesTheFileWhole) {
    TempDir dir;
    const std::string path = dir.file("Pick.dat");
    WriteBytes(path, "old content");
    ASSERT_TRUE(WriteDrawingsFile(path, {"7/4/2005 1 0 7", "7/5/2005 2 2 2"}));
    EXPECT_EQ(ReadBytes(path), "7/4/2005 1 0 7\r\n7/5/2005 2 2 2\r\n");
    EXPECT_EQ(ReadDrawingsFile(path).drawings.size(), 2u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The write fails and does not create the missing folder.
TEST(DrawingsFile, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    EXPECT_FALSE(WriteDrawingsFile(dir.file("missing/Pick.dat"), {"7/4/2005 1 0 7"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

}  // namespace
