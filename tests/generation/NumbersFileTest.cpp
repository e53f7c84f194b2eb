/*
 * Checks the Numbers file helpers: FormatNumbersFile lays out four position lists as text,
 * WriteNumbersFile replaces a file with that text, ReadNumbersFile returns the first four lines as
 * raw texts, and NumbersFileName adds the extension. A written file is read back through
 * ParsePositionTexts and ToPositionLists to show that the format keeps order, repeats and numbers
 * above 9. Files go into a TempDir, and raw bytes are compared with ReadBytes.
 */
#include <gtest/gtest.h>

#include "generation/NumbersFile.h"
#include "generation/PositionPicks.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

TEST(NumbersFile, EveryNumberFollowedByABlankAndEveryLineByCrLf) {
    // The expected string is written as escaped bytes so that every blank and line ending is
    // spelled out, and the empty third list still takes a line of its own.
    EXPECT_EQ(FormatNumbersFile({{{"1", "3"}, {"0"}, {}, {"5"}}}),
              std::string("\x31\x20\x33\x20\x0D\x0A\x30\x20\x0D\x0A\x0D\x0A\x35\x20\x0D\x0A"));
    // With no lists, four positions are still written, each as a bare line ending.
    EXPECT_EQ(FormatNumbersFile({}), "\r\n\r\n\r\n\r\n");
}

TEST(NumbersFile, RoundTripKeepsOrderRepeatsAndBigNumbers) {
    TempDir dir;
    const PositionLists lists{
        {{"7", "2"}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"12", "3", "12"}, {}}};
    ASSERT_TRUE(WriteNumbersFile(dir.file("picks.Num"), lists));
    EXPECT_EQ(
        ToPositionLists(ParsePositionTexts(ReadNumbersFile(dir.file("picks.Num")), 12).numbers),
        lists);
    ASSERT_TRUE(WriteNumbersFile(dir.file("none.Num"), {}));
    // Four bare line endings of two bytes each make 8 bytes.
    EXPECT_EQ(ReadBytes(dir.file("none.Num")).size(), 8u);
    EXPECT_EQ(ToPositionLists(ParsePositionTexts(ReadNumbersFile(dir.file("none.Num")), 9).numbers),
              PositionLists{});
}

TEST(NumbersFile, ReplacesAnOldFileWhole) {
    TempDir dir;
    // The old file is longer and has a fifth line. After the write none of it may remain.
    WriteBytes(dir.file("p.Num"), "1 2 3 4 5 6 7 8 9 \r\n1 \r\n1 \r\n1 \r\nextra\r\n");
    ASSERT_TRUE(WriteNumbersFile(dir.file("p.Num"), {{{"4"}, {}, {}, {}}}));
    EXPECT_EQ(ReadBytes(dir.file("p.Num")), "4 \r\n\r\n\r\n\r\n");
}

TEST(NumbersFile, AppendsTheExtensionUnlessItEndsSo) {
    EXPECT_EQ(NumbersFileName("picks"), "picks.Num");
    EXPECT_EQ(NumbersFileName("picks.num"), "picks.num");
    EXPECT_EQ(NumbersFileName("picks.Num"), "picks.Num");
    // The extension is kept only when the name ends with a dot and "num" in any case, so a bare
    // "Num" still gets ".Num".
    EXPECT_EQ(NumbersFileName("Num"), "Num.Num");
    EXPECT_EQ(NumbersFileName(""), ".Num");
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // The four texts ReadNumbersFile is expected to return. Positions past the last line read as
    // "".
    std::array<std::string, 4> texts;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class NumbersFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NumbersFileRead, TakesTheFirstFourLines) {
    TempDir dir;
    WriteBytes(dir.file("f.Num"), GetParam().bytes);
    // Line endings are removed but trailing blanks stay, as the "TwoLines" case shows.
    EXPECT_EQ(ReadNumbersFile(dir.file("f.Num")), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumbersFileRead,
    ::testing::Values(
        ReadCase{"Empty", "", {}}, ReadCase{"TwoLines", "1 \r\n2 3 \r\n", {"1 ", "2 3 ", "", ""}},
        ReadCase{"EmptyLinesKeepTheirPlace", "\r\n\r\n7 \r\n8 \r\n", {"", "", "7 ", "8 "}},
        ReadCase{"LfAndCrEndings", "1\n2\r3\r\n4", {"1", "2", "3", "4"}},
        ReadCase{"LinesAfterTheFourthIgnored", "1\n2\n3\n4\n5\n", {"1", "2", "3", "4"}}));

TEST(NumbersFileRead, ParsedAsNumberLists) {
    TempDir dir;
    // "0-9" is a range, "null" reads as no numbers, and "3 x" cannot be read, so only that
    // position comes back empty.
    WriteBytes(dir.file("f.Num"), "0-9 \r\nnull\r\n3 x \r\n4 \r\n");
    const auto numbers = ParsePositionTexts(ReadNumbersFile(dir.file("f.Num")), 9).numbers;
    EXPECT_EQ(numbers[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(numbers[1].empty());
    EXPECT_TRUE(numbers[2].empty());
    EXPECT_EQ(numbers[3], (std::vector<int>{4}));
}

TEST(NumbersFileRead, AMissingFileIsAnError) {
    TempDir dir;
    // A missing file throws, while a failed write only returns false.
    EXPECT_THROW(ReadNumbersFile(dir.file("absent.Num")), ProgramError);
}

TEST(NumbersFileWrite, AnUnwritablePlaceFailsCleanly) {
    TempDir dir;
    // The folder "gone" does not exist, so the write fails and reports false instead of throwing.
    EXPECT_FALSE(WriteNumbersFile(dir.file("gone/p.Num"), {}));
}

}  // namespace
