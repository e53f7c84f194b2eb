/*
 * Tests the parser that turns a space-separated text into a list of ints. Each item is a single
 * number or an inclusive range "a-b". Table-driven suites pair inputs with the expected numbers,
 * or with the exact ConversionError message for items that are refused. Further cases check the
 * 1000000-number cap on the list, the escaping of a NUL byte in a message, and very many empty
 * ranges.
 */
#include <gtest/gtest.h>

#include "app/NumberList.h"
#include "platform/Error.h"

namespace {

struct ParseCase {
    const char* input;
    std::vector<int> expected;
};

// Prints only the quoted input, so a failing parameter is named by its text in the test output.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.input << '"';
}

class ParseNumberListReads : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberListReads, GivesTheNumbersInOrder) {
    EXPECT_EQ(ParseNumberList(GetParam().input), GetParam().expected);
}

// "3-6" expands inclusively to 3,4,5,6. The reversed ranges "6-3" and "9-7" add nothing and raise
// no error. "" and "null" give an empty list. Full-width digits, "+4" and "007" read as ordinary
// numbers.
INSTANTIATE_TEST_SUITE_P(Examples, ParseNumberListReads,
                         ::testing::Values(ParseCase{"", {}}, ParseCase{"null", {}},
                                           ParseCase{"5", {5}}, ParseCase{"3-6", {3, 4, 5, 6}},
                                           ParseCase{"6-3", {}}, ParseCase{"1-2 5 7", {1, 2, 5, 7}},
                                           ParseCase{"9 1 9", {9, 1, 9}},
                                           ParseCase{"20-26 36", {20, 21, 22, 23, 24, 25, 26, 36}},
                                           ParseCase{"9-7 1", {1}}, ParseCase{"12", {12}},
                                           ParseCase{"1-1", {1}}, ParseCase{"+4", {4}},
                                           ParseCase{"007", {7}}, ParseCase{"１ ２ ３", {1, 2, 3}},
                                           ParseCase{"１-３ １０", {1, 2, 3, 10}}));

struct RejectCase {
    const char* input;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const RejectCase& c) {
    return out << '"' << c.input << '"';
}

class ParseNumberListRejects : public ::testing::TestWithParam<RejectCase> {};

// FAIL is reached only when no exception is thrown; an exception of another type escapes the catch
// and also fails the test.
TEST_P(ParseNumberListRejects, WithTheConversionMessage) {
    try {
        ParseNumberList(GetParam().input);
        FAIL() << "no error for '" << GetParam().input << "'";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// A trailing or doubled space yields an empty item, quoted as ''. "-3" and "3-" are refused with
// the whole item quoted. "99999999999" lies beyond the int range.
INSTANTIATE_TEST_SUITE_P(
    BadItems, ParseNumberListRejects,
    ::testing::Values(RejectCase{"1 2 ", "'' is not a valid integer value"},
                      RejectCase{"1  2", "'' is not a valid integer value"},
                      RejectCase{"-3", "'-3' is not a valid integer value"},
                      RejectCase{"3-", "'3-' is not a valid integer value"},
                      RejectCase{"1-2-3", "'1-2-3' is not a valid integer value"},
                      RejectCase{"abc", "'abc' is not a valid integer value"},
                      RejectCase{"1,2", "'1,2' is not a valid integer value"},
                      RejectCase{"NULL", "'NULL' is not a valid integer value"},
                      RejectCase{"1 x 3", "'x' is not a valid integer value"},
                      RejectCase{"99999999999", "'99999999999' is not a valid integer value"},
                      RejectCase{"-", "'-' is not a valid integer value"},
                      RejectCase{"1-x", "'1-x' is not a valid integer value"}));

// Lists whose text is short but whose expansion is not: each is refused before it is built.
class HostileNumberLists : public ::testing::TestWithParam<RejectCase> {};

TEST_P(HostileNumberLists, AreRefusedWithTheItemThatOverflows) {
    try {
        const auto numbers = ParseNumberList(GetParam().input);
        FAIL() << "took " << numbers.size() << " numbers";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// 0-999999 alone is exactly 1000000 numbers, so the second of these 200 identical ranges is the
// first that would pass the cap.
const std::string kTwoHundredRanges = [] {
    std::string text = "0-999999";
    for (int i = 1; i < 200; ++i) text += " 0-999999";
    return text;
}();

// "0-999999 7" fills the cap with its range, so the lone '7' is the item named.
// "-2147483647-2147483647" is refused as an invalid integer, not by its length.
INSTANTIATE_TEST_SUITE_P(
    Expansions, HostileNumberLists,
    ::testing::Values(
        RejectCase{kTwoHundredRanges.c_str(),
                   "'0-999999' makes the number list longer than 1000000 numbers"},
        RejectCase{"0-99999999", "'0-99999999' makes the number list longer than 1000000 numbers"},
        RejectCase{"-2147483647-2147483647",
                   "'-2147483647-2147483647' is not a valid integer value"},
        RejectCase{"0-2147483647",
                   "'0-2147483647' makes the number list longer than 1000000 numbers"},
        RejectCase{"0-999999 7", "'7' makes the number list longer than 1000000 numbers"}));

TEST(ParseNumberList, ANulByteIsNamedInTheMessage) {
    try {
        // Passing the length 5 keeps the embedded NUL; the expected message shows it escaped as
        // \x00.
        ParseNumberList(std::string("1 2\0x", 5));
        FAIL();
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'2\\x00x' is not a valid integer value");
    }
}

// 100001 reversed ranges each add zero numbers, so the result stays empty and the cap is never
// reached.
TEST(ParseNumberList, ManyEmptyRangesCostNothing) {
    std::string text = "9-0";
    for (int i = 0; i < 100000; ++i) text += " 9-0";
    EXPECT_TRUE(ParseNumberList(text).empty());
}

TEST(ParseNumberList, LongestAllowedRangeIsBuilt) {
    // 1-1000000 is exactly 1000000 numbers, showing that the cap itself is allowed.
    EXPECT_EQ(ParseNumberList("1-1000000").size(), 1000000u);
}

}  // namespace
