#include <gtest/gtest.h>

#include "app/NumberList.h"
#include "platform/Error.h"

namespace {

struct ParseCase {
    const char* input;
    std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.input << '"';
}

class ParseNumberListReads : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberListReads, GivesTheNumbersInOrder) {
    EXPECT_EQ(ParseNumberList(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, ParseNumberListReads,
                         ::testing::Values(ParseCase{"", {}}, ParseCase{"null", {}},
                                           ParseCase{"5", {5}}, ParseCase{"3-6", {3, 4, 5, 6}},
                                           ParseCase{"6-3", {}}, ParseCase{"1-2 5 7", {1, 2, 5, 7}},
                                           ParseCase{"9 1 9", {9, 1, 9}},
                                           ParseCase{"20-26 36", {20, 21, 22, 23, 24, 25, 26, 36}},
                                           ParseCase{"9-7 1", {1}}, ParseCase{"12", {12}},
                                           ParseCase{"1-1", {1}}, ParseCase{"+4", {4}},
                                           ParseCase{"007", {7}}));

struct RejectCase {
    const char* input;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const RejectCase& c) {
    return out << '"' << c.input << '"';
}

class ParseNumberListRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseNumberListRejects, WithTheConversionMessage) {
    try {
        ParseNumberList(GetParam().input);
        FAIL() << "no error for '" << GetParam().input << "'";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadItems, ParseNumberListRejects,
    ::testing::Values(RejectCase{"1 2 ", "'' is not a valid integer value"},
                      RejectCase{"1  2", "'' is not a valid integer value"},
                      RejectCase{"-3", "'' is not a valid integer value"},
                      RejectCase{"3-", "'' is not a valid integer value"},
                      RejectCase{"1-2-3", "'2-3' is not a valid integer value"},
                      RejectCase{"abc", "'abc' is not a valid integer value"},
                      RejectCase{"1,2", "'1,2' is not a valid integer value"},
                      RejectCase{"NULL", "'NULL' is not a valid integer value"},
                      RejectCase{"1 x 3", "'x' is not a valid integer value"},
                      RejectCase{"99999999999", "'99999999999' is not a valid integer value"},
                      // A range of millions is a typing mistake, not a list to build.
                      RejectCase{"0-99999999", "'0-99999999' is not a valid integer value"}));

TEST(ParseNumberList, LongestAllowedRangeIsBuilt) {
    EXPECT_EQ(ParseNumberList("1-1000000").size(), 1000000u);
}

}  // namespace
