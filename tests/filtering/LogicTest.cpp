/*
 * Table-driven checks of how a logical condition's text is read and how it judges a ticket by how
 * many of the tested filters passed. ReadLogicalCondition turns text into a logic list, and
 * PassesLogic gives the keep verdict from that list and the passed and tested counts. BoundLogic
 * trims a list to the counts that can be met within the tested count, and must leave every verdict
 * unchanged. Malformed text must throw ConversionError.
 */
#include <gtest/gtest.h>

#include "FilteringTestData.h"
#include "filtering/FilterStructure.h"
#include "platform/Error.h"

namespace {

// One row of the table: the condition text, how many filters passed out of those tested, and
// whether the ticket is kept.
struct LogicCase {
    const char* name;
    const char* text;
    int passed;
    int tested;
    bool keeps;
};

class LogicalCondition : public ::testing::TestWithParam<LogicCase> {};

TEST_P(LogicalCondition, ReadsTheTextAndJudgesTheCount) {
    const auto& c = GetParam();
    EXPECT_EQ(PassesLogic(ReadLogicalCondition(c.text), c.passed, c.tested), c.keeps);
}

// Per the rows: empty or blank text reads as AND, and OR with nothing tested keeps nothing. A list
// like "1 3-4" keeps exactly the counts 1, 3 and 4. The typed codes 1000001 and 1000000 act as AND
// and OR alone, but as plain numbers inside a list. "null" keeps nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LogicalCondition,
    ::testing::Values(
        LogicCase{"EmptyIsAndAllPass", "", 3, 3, true},
        LogicCase{"EmptyIsAndOneFails", "", 2, 3, false},
        LogicCase{"BlanksOnlyIsAnd", "   ", 2, 3, false}, LogicCase{"And", "AND", 3, 3, true},
        LogicCase{"AndWithBlanks", "  AND ", 3, 3, true},
        LogicCase{"AndOneFails", " AND", 0, 1, false}, LogicCase{"Or", "OR", 1, 3, true},
        LogicCase{"OrWithBlanks", " OR  ", 1, 3, true}, LogicCase{"OrNonePass", "OR", 0, 3, false},
        LogicCase{"NoFilterAnd", "AND", 0, 0, true}, LogicCase{"NoFilterOr", "OR", 0, 0, false},
        LogicCase{"NoFilterZero", "0", 0, 0, true}, LogicCase{"NoFilterOne", "1", 0, 0, false},
        LogicCase{"TwoExactly", "2", 2, 4, true}, LogicCase{"TwoNotThree", "2", 3, 4, false},
        LogicCase{"ListOne", "1 3-4", 1, 4, true}, LogicCase{"ListThree", "1 3-4", 3, 4, true},
        LogicCase{"ListFour", "1 3-4", 4, 4, true}, LogicCase{"ListNotTwo", "1 3-4", 2, 4, false},
        LogicCase{"AndCodeTyped", "1000001", 2, 2, true},
        LogicCase{"AndCodeTypedOneFails", "1000001", 1, 2, false},
        LogicCase{"OrCodeTyped", "1000000", 1, 2, true},
        LogicCase{"CodesInAListArePlainNumbers", "1000000 1", 1, 3, true},
        LogicCase{"CodesInAListNotOr", "1000000 1", 2, 3, false},
        LogicCase{"NullKeepsNothing", "null", 0, 0, false},
        LogicCase{"NullKeepsNothingEither", "null", 2, 2, false}),
    IndexedCaseName());

class BadLogicalCondition : public ::testing::TestWithParam<const char*> {};

TEST_P(BadLogicalCondition, IsAConversionError) {
    EXPECT_THROW(ReadLogicalCondition(GetParam()), ConversionError);
}

// Rejected texts include lowercase words, symbols, a number with leading, trailing or doubled
// blanks, and two words together.
INSTANTIATE_TEST_SUITE_P(Table, BadLogicalCondition,
                         ::testing::Values("and", "or", "And", "&&", "##", " 1", "1 ", "1  2",
                                           "AND OR", "x"));

// An empty list, unlike empty text, keeps no count, even when nothing was tested.
TEST(PassRule, EmptyLogicNeverPasses) {
    EXPECT_FALSE(PassesLogic({}, 0, 0));
    EXPECT_FALSE(PassesLogic({}, 2, 2));
}

}  // namespace

namespace {

struct BoundCase {
    const char* name;
    std::vector<int> logic;
    int tested;
    std::vector<int> bounded;
};

class BoundedLogic : public ::testing::TestWithParam<BoundCase> {};

// Example: {3, 1, 3, -1, 9} with 4 tested bounds to {1, 3}, dropping the repeated 3, the negative
// and the 9 beyond 4. The loop then checks that each count from 0 to 4 is judged alike before and
// after.
TEST_P(BoundedLogic, KeepsEachCountThatCanBeMetOnce) {
    const auto& c = GetParam();
    EXPECT_EQ(BoundLogic(c.logic, c.tested), c.bounded);
    // What is kept is what the list judged: every count of 0 to `tested` keeps its verdict.
    for (int passed = 0; passed <= c.tested; ++passed) {
        EXPECT_EQ(PassesLogic(c.bounded, passed, c.tested), PassesLogic(c.logic, passed, c.tested))
            << passed;
    }
}

// Codes inside a list count only as plain numbers, so a list of nothing but codes bounds to empty.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundedLogic,
    ::testing::Values(BoundCase{"And", {kLogicAnd}, 3, {kLogicAnd}},
                      BoundCase{"Or", {kLogicOr}, 3, {kLogicOr}},
                      BoundCase{"Counts", {3, 1, 3, -1, 9}, 4, {1, 3}},
                      BoundCase{"CodesInAListArePlainNumbers", {kLogicAnd, 2}, 4, {2}},
                      BoundCase{"OnlyCodesInAList", {kLogicOr, kLogicAnd}, 4, {}},
                      BoundCase{"NothingWithinTheCount", {100, 101}, 55, {}},
                      BoundCase{"Empty", {}, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
