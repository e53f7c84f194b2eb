/*
 * Checks how filter-terms files are named, written and read back. A file holds a positions line,
 * then a line joining a 0 or 1 tick with the logic word (plain filter files only), then one term
 * or drawing per line, each line ended by CRLF. Each test works in its own TempDir. A refused file
 * raises ProgramError whose message names the offending line.
 */
#include <gtest/gtest.h>

#include "filters/FilterTermsFile.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

// ".Ffl" is added only when the name lacks it in any letter case, so ".ffl" and ".FFL" are kept as
// typed rather than doubled.
TEST(FilterTermsFileTest, NameGetsItsEndingUnlessItEndsSo) {
    EXPECT_EQ(FilterTermsFileName("/t/a"), "/t/a.Ffl");
    EXPECT_EQ(FilterTermsFileName("/t/a.Ffl"), "/t/a.Ffl");
    EXPECT_EQ(FilterTermsFileName("/t/a.ffl"), "/t/a.ffl");
    EXPECT_EQ(FilterTermsFileName("/t/a.FFL"), "/t/a.FFL");
}

TEST(FilterTermsFileTest, WritesByteForByteAndReadsBack) {
    TempDir dir;
    const FilterTerms terms{{1, 3}, true, "OR", {"Odd[1 3 ][1-2]", "Even[1 ][0]"}};
    ASSERT_TRUE(WriteFilterTermsFile(dir.file("a.Ffl"), terms));
    // The tick true and the logic "OR" join into the second line "1OR"; positions are
    // space-separated with no trailing space.
    EXPECT_EQ(ReadBytes(dir.file("a.Ffl")), "1 3\r\n1OR\r\nOdd[1 3 ][1-2]\r\nEven[1 ][0]\r\n");
    const FilterTerms read = ReadFilterTermsFile(dir.file("a.Ffl"), 5);
    EXPECT_EQ(read.positions, terms.positions);
    EXPECT_TRUE(read.logicTicked);
    EXPECT_EQ(read.logic, "OR");
    EXPECT_EQ(read.terms, terms.terms);
}

TEST(FilterTermsFileTest, NoPositionsIsAnEmptyFirstLine) {
    TempDir dir;
    ASSERT_TRUE(WriteFilterTermsFile(dir.file("a.Ffl"), {{}, false, "AND", {"t[][1]"}}));
    // Unticked with "AND" gives "0AND", and empty positions still take a line of their own.
    EXPECT_EQ(ReadBytes(dir.file("a.Ffl")), "\r\n0AND\r\nt[][1]\r\n");
    const FilterTerms read = ReadFilterTermsFile(dir.file("a.Ffl"), 4);
    EXPECT_TRUE(read.positions.empty());
    EXPECT_FALSE(read.logicTicked);
    EXPECT_EQ(read.terms, std::vector<std::string>{"t[][1]"});
}

TEST(FilterTermsFileTest, HistoryVariantHasNoLogicLine) {
    TempDir dir;
    // History files skip the tick-and-logic line, so the drawings follow the positions straight
    // away.
    ASSERT_TRUE(WriteHistoryTermsFile(dir.file("h.Ffl"), {{1, 2, 3, 4}, {"3 0 7 1", "5 5 2 0"}}));
    EXPECT_EQ(ReadBytes(dir.file("h.Ffl")), "1 2 3 4\r\n3 0 7 1\r\n5 5 2 0\r\n");
    const HistoryTerms read = ReadHistoryTermsFile(dir.file("h.Ffl"), 4);
    EXPECT_EQ(read.positions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(read.drawings, (std::vector<std::string>{"3 0 7 1", "5 5 2 0"}));
}

TEST(FilterTermsFileTest, BlankTermLinesAreDroppedAndLfEndingsRead) {
    TempDir dir;
    WriteBytes(dir.file("a.Ffl"), "2\n1\n\nOdd[2 ][1]\n  \n");
    const FilterTerms read = ReadFilterTermsFile(dir.file("a.Ffl"), 4);
    EXPECT_EQ(read.logic, "");
    EXPECT_EQ(read.terms, std::vector<std::string>{"Odd[2 ][1]"});
}

// Pairs a file's bytes with text the error message must contain.
struct BadFile {
    const char* content;
    const char* line;  // the line the message names
};

class FilterTermsFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(FilterTermsFileRefuses, NamingTheLine) {
    TempDir dir;
    WriteBytes(dir.file("bad.Ffl"), GetParam().content);
    try {
        ReadFilterTermsFile(dir.file("bad.Ffl"), 4);
        FAIL() << "read";
    } catch (const ProgramError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().line), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FilterTermsFileRefuses,
                         ::testing::Values(BadFile{"", "Line 1"}, BadFile{"1 2\r\n", "Line 2"},
                                           BadFile{"1 x\r\n1AND\r\n", "Line 1"},
                                           BadFile{"1 5\r\n1AND\r\n", "Line 1"},
                                           BadFile{"0\r\n1AND\r\n", "Line 1"},
                                           BadFile{"1 2\r\nAND\r\n", "Line 2"},
                                           // "|" ends a stored term: one would come back as two
                                           BadFile{"1 2\r\n1AND\r\nOdd[1][1]\r\n7|8[1][2]\r\n",
                                                   "Line 4: '7|8[1][2]' cannot be kept whole"},
                                           BadFile{"1 2\r\n1A|ND\r\nOdd[1][1]\r\n",
                                                   "Line 2: '1A|ND' cannot be kept whole"}));

// History drawing lines are held to the same "|" rule as terms.
TEST(FilterTermsFileTest, AHistoryLineHoldingTheTermSeparatorIsRefused) {
    TempDir dir;
    WriteBytes(dir.file("h.Ffl"), "1 2\r\n3 0 7\r\n5|5 2\r\n");
    try {
        ReadHistoryTermsFile(dir.file("h.Ffl"), 4);
        FAIL() << "read";
    } catch (const ProgramError& e) {
        EXPECT_NE(std::string(e.what()).find("Line 3: '5|5 2' cannot be kept whole"),
                  std::string::npos)
            << e.what();
    }
}

TEST(FilterTermsFileTest, MissingFileIsReported) {
    TempDir dir;
    EXPECT_THROW(ReadFilterTermsFile(dir.file("none.Ffl"), 4), ProgramError);
    EXPECT_THROW(ReadHistoryTermsFile(dir.file("none.Ffl"), 4), ProgramError);
}

}  // namespace
