/*
 * Feeds malformed drawing lines to the drawings parser and checks how each one is rejected. A
 * rejected line is dropped whole, and the problem records its line number, its exact text and a
 * fixed reason, while the good line before it still parses. A parameterized suite pairs each
 * hostile line with the reason text the parser must give. Other tests cover the 64-number cap in
 * ReadDrawingNumbers, how DescribeDrawingsProblems shows a control byte, the calendar checks in
 * IsRealDate, and DrawingGameProblem's check of a parsed drawing against a game's shape.
 */
#include <gtest/gtest.h>

#include "app/DrawingsFile.h"
#include "platform/Error.h"

namespace {

// One hostile case. The name becomes the test-name suffix, the line is appended after a good first
// line, and the reason is the exact problem text expected.
struct HostileLine {
    const char* name;
    std::string line;
    std::string reason;
};

// gtest prints a parameter through this, so failures show the case name rather than the line's raw
// bytes, such as the embedded NUL.
std::ostream& operator<<(std::ostream& out, const HostileLine& c) { return out << c.name; }

class HostileDrawingsLine : public ::testing::TestWithParam<HostileLine> {};

// " 1" `count` times.
std::string Ones(int count) {
    std::string text;
    // Each number brings its own leading blank, so Ones(3) is " 1 1 1" and appending it to a date
    // gives a well-formed line; tests that need bare numbers drop the first blank with substr(1).
    for (int i = 0; i < count; ++i) text += " 1";
    return text;
}

TEST_P(HostileDrawingsLine, IsABadLineNamedWhole) {
    // The good first line, ended with CRLF, makes the hostile line number 2 and shows that a bad
    // line costs only itself: one drawing survives and exactly one problem is recorded.
    const DrawingsHistory history = ParseDrawingsText("1/1/2005 1 2 3\r\n" + GetParam().line);
    ASSERT_EQ(history.drawings.size(), 1u);
    ASSERT_EQ(history.problems.size(), 1u);
    EXPECT_EQ(history.problems[0].lineNumber, 2);
    // The problem keeps the line byte for byte, including a NUL, which is why the Nul case builds
    // its std::string with an explicit length of 13.
    EXPECT_EQ(history.problems[0].line, GetParam().line);
    EXPECT_EQ(history.problems[0].reason, GetParam().reason);
}

// A token with a '-' or a sign is not a single drawn number, while overlong digits, the empty
// token between two blanks and a token holding a NUL fail integer conversion. 65 numbers pass the
// cap of 64. Dates are checked against the calendar, so 13/45, 2/29/2021, year 0 and a two-part
// date all fail.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostileDrawingsLine,
    ::testing::Values(
        HostileLine{"Range", "1/1/2020 0-999999", "'0-999999' is not a single drawn number"},
        HostileLine{"SmallRange", "1/1/2020 1 2-3 4", "'2-3' is not a single drawn number"},
        HostileLine{"Negative", "1/1/2020 1 -5 4", "'-5' is not a single drawn number"},
        HostileLine{"Signed", "1/1/2020 +1 5 4", "'+1' is not a single drawn number"},
        HostileLine{"Huge", "1/1/2020 99999999999", "'99999999999' is not a valid integer value"},
        HostileLine{"DoubleBlank", "1/1/2020 1  2", "'' is not a valid integer value"},
        HostileLine{"NoNumbers", "1/1/2020 ", "no numbers"},
        HostileLine{"Nul", std::string("1/1/2020 1\0 2", 13),
                    "'1\\x00' is not a valid integer value"},
        HostileLine{"TooMany", "1/1/2020" + Ones(65), "more than 64 numbers"},
        HostileLine{"NoSuchDay", "13/45/2020 1 2 3", "'13/45/2020' is not a date"},
        HostileLine{"NoLeapDay", "2/29/2021 1 2 3", "'2/29/2021' is not a date"},
        HostileLine{"YearZero", "1/1/0 1 2 3", "'1/1/0' is not a date"},
        HostileLine{"TwoParts", "1/2020 1 2 3", "'1/2020' is not a date"}),
    [](const auto& info) { return std::string(info.param.name); });

// Expanding each range would mean 1,000,000 numbers per line, 2,000,000,000 in all; the test
// expects just 2000 problems and no drawings.
TEST(HostileDrawingsText, ThousandsOfRangeLinesCostOnlyTheirText) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "1/1/2020 0-999999\r\n";
    const DrawingsHistory history = ParseDrawingsText(text);
    EXPECT_TRUE(history.drawings.empty());
    EXPECT_EQ(history.problems.size(), 2000u);
}

// What every reader of the history takes from a line: at most 64 numbers, ranges included.
TEST(ReadDrawingNumbers, TakesAtMost64NumbersHoweverWritten) {
    // Blanks around and between numbers are skipped, and 0 is a valid number.
    EXPECT_EQ(ReadDrawingNumbers(" 3 0 7 "), (std::vector<int>{3, 0, 7}));
    // 0-63 expands to 64 numbers, exactly the cap; 0-64 below would be 65 and throws.
    EXPECT_EQ(ReadDrawingNumbers("0-63").size(), 64u);
    EXPECT_EQ(ReadDrawingNumbers(Ones(64).substr(1)).size(), 64u);
    // Each text goes past 64: by a huge range, by one too many in a range, by count, or by a
    // single number plus a 64-number range.
    for (const std::string& text : {std::string("0-999999"), std::string("0-64"),
                                    Ones(65).substr(1), std::string("1 0-63")}) {
        EXPECT_THROW(ReadDrawingNumbers(text), ConversionError) << text;
    }
    // A non-numeric token throws the same ConversionError type as the cap.
    EXPECT_THROW(ReadDrawingNumbers("1 x 3"), ConversionError);
}

TEST(HostileDrawingsText, TheDescriptionShowsAControlByteAndWhatFollowsIt) {
    const DrawingsHistory history = ParseDrawingsText(std::string("1/1/2020 1\0 2", 13));
    // The whole line is quoted with the NUL written as \x00, the " 2" after it is kept, and the
    // description ends with a newline.
    EXPECT_EQ(DescribeDrawingsProblems(history.problems),
              "Line 1: \"1/1/2020 1\\x00 2\" ('1\\x00' is not a valid integer value)\n");
}

TEST(DrawingsFile, ALeapDayIsADate) {
    // Both / and - separate month, day and year; 1900 has no leap day because it is divisible by
    // 100 but not by 400.
    EXPECT_TRUE(IsRealDate("2/29/2020"));
    EXPECT_TRUE(IsRealDate("12-31-1999"));
    EXPECT_FALSE(IsRealDate("2/29/1900"));
    EXPECT_FALSE(IsRealDate("0/1/2020"));
}

// An empty problem means the drawing fits the game.
struct GameCase {
    const char* line;
    const char* problem;
};

std::ostream& operator<<(std::ostream& out, const GameCase& c) { return out << c.line; }

class DrawingOfTheGame : public ::testing::TestWithParam<GameCase> {};

// A pick-4 of 0 to 9 with one bonus number.
TEST_P(DrawingOfTheGame, IsCheckedAgainstTheLottery) {
    Drawing drawing;
    std::string reason;
    ASSERT_TRUE(ParseDrawingLine(GetParam().line, drawing, reason)) << reason;
    // The expected texts read the arguments as 4 drawn numbers, up to 1 bonus and 9 as the highest
    // number: 4 or 5 numbers pass, 2 or 6 do not, and 10 is too high.
    EXPECT_EQ(DrawingGameProblem(drawing, 4, 1, 9), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Pick4, DrawingOfTheGame,
    ::testing::Values(
        GameCase{"1/1/2020 1 2 3 4", ""}, GameCase{"1/1/2020 1 2 3 4 9", ""},
        GameCase{"1/1/2020 1 2", "2 numbers where the lottery draws 4 (and up to 1 bonus)"},
        GameCase{"1/1/2020 1 2 3 4 5 6", "6 numbers where the lottery draws 4 (and up to 1 bonus)"},
        GameCase{"1/1/2020 1 2 10 4", "the number 10 is above the highest number 9"}));

}  // namespace
