/*
 * Tests the parsers that turn condition memo strings into the lists the evaluators read. A memo
 * holds terms shaped text[list][list], each closed by a bar, then a tail of $, a tick flag and a
 * logic part; history memos instead hold bar-separated drawings followed by positions. Each parser
 * writes into one Parsed record, so a single parameterized table can compare every field.
 * Malformed memos must throw ConversionError rather than yield a shorter or altered condition,
 * including memos cut before their tail and memos expanding to too many numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FilteringTestData.h"
#include "filtering/CompoundConditions.h"
#include "filtering/FilterStructure.h"
#include "platform/Error.h"

namespace {

using Lists = std::vector<std::vector<int>>;
const std::vector<int> kAnd{kLogicAnd};
const std::vector<int> kOr{kLogicOr};

// Every list a parser can fill, so one table serves every parser.
struct Parsed {
    // Kind codes for the advanced parsers, the locked number for the locked parser, and positions
    // for the history parser.
    std::vector<int> kinds;
    // Group numbers, must-contain numbers, locked companions, or history drawings.
    Lists numbers;
    Lists positions;
    // Allowed values, group hit counts or locked counts; must-contain and history parsing leave it
    // empty.
    Lists values;
    std::vector<int> logic;
    // The defaulted comparison lets EXPECT_EQ compare all five lists at once.
    bool operator==(const Parsed&) const = default;
};

// Prints lists for failure messages: {{1, 2}} prints as [[1 2 ]].
std::ostream& operator<<(std::ostream& out, const Lists& lists) {
    out << "[";
    for (const auto& list : lists) {
        out << "[";
        for (const int n : list) out << n << " ";
        out << "]";
    }
    return out << "]";
}

std::ostream& operator<<(std::ostream& out, const Parsed& p) {
    // A single list is wrapped in Lists to reuse the nested printer.
    out << "kinds " << Lists{p.kinds} << " numbers " << p.numbers << " positions " << p.positions
        << " values " << p.values << " logic " << Lists{p.logic};
    return out;
}

using Parser = std::function<Parsed(const std::string&)>;

// Binds the tag so the table can hold advanced parsers as plain Parser values; tags 22, 23 and 24
// each accept their own kind names.
Parser Adv(int tag) {
    return [tag](const std::string& memo) {
        Parsed p;
        ParseAdvCondition(tag, memo, p.kinds, p.positions, p.values, p.logic);
        return p;
    };
}

Parsed Group(const std::string& memo) {
    Parsed p;
    ParseGroupCondition(memo, p.numbers, p.positions, p.values, p.logic);
    return p;
}

// The third bracket of a must-contain term must be present but fills no list, so values stays
// empty.
Parsed MustContain(const std::string& memo) {
    Parsed p;
    ParseMustContainCondition(memo, p.numbers, p.positions, p.logic);
    return p;
}

// The locked number goes to kinds, its companions to numbers, then positions and counts.
Parsed Locked(const std::string& memo) {
    Parsed p;
    ParseLockedCondition(memo, p.kinds, p.numbers, p.positions, p.values, p.logic);
    return p;
}

// The history parser's positions go to `kinds`, the single list of this table.
Parsed History(const std::string& memo) {
    Parsed p;
    ParseHistoryCondition(memo, p.numbers, p.kinds);
    return p;
}

// Builds an expected history result, with positions in kinds and drawings in numbers.
Parsed HistoryOf(std::vector<int> positions, Lists drawings = {}) {
    Parsed p;
    p.kinds = std::move(positions);
    p.numbers = std::move(drawings);
    return p;
}

struct ParseCase {
    const char* name;
    Parser parse;
    const char* memo;
    Parsed expected;
};

class ConditionParsers : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConditionParsers, FillTheirListsExactly) {
    // The memo is streamed into the failure message to show which row failed.
    EXPECT_EQ(GetParam().parse(GetParam().memo), GetParam().expected) << GetParam().memo;
}

// Flag 0 gives AND whatever logic follows; flag 1 reads AND, OR or a count list such as 1-2, and
// nothing after it reads as AND. Ranges like 0-1 expand, null or empty brackets give an empty
// list, and blanks at a list's ends are dropped. "The Unit Number Sum" maps to 7 and "Successive
// 5" to 8.
INSTANTIATE_TEST_SUITE_P(
    Terms, ConditionParsers,
    ::testing::Values(
        ParseCase{"TwoCountTerms",
                  Adv(22),
                  "Odd[1 2 3 ][0-1]|Even[1 2 ][1]|$1OR",
                  {{1, 2}, {}, {{1, 2, 3}, {1, 2}}, {{0, 1}, {1}}, kOr}},
        ParseCase{
            "UntickedLogic", Adv(22), "Odd[1 2 3 ][1]|$0AND", {{1}, {}, {{1, 2, 3}}, {{1}}, kAnd}},
        ParseCase{
            "FlagRunsIntoTheList",
            Adv(22),
            "High[1 2 3 4 ][2]|Low[1 2 3 4 ][2]|Prime[1 2 ][1-2]|$11-2",
            {{3, 4, 5}, {}, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2}}, {{2}, {2}, {1, 2}}, {1, 2}}},
        ParseCase{"OrUnticked", Adv(22), "Odd[1 ][1]|$0OR", {{1}, {}, {{1}}, {{1}}, kAnd}},
        ParseCase{"EmptyLogic", Adv(22), "Odd[1 ][1]|$1", {{1}, {}, {{1}}, {{1}}, kAnd}},
        ParseCase{"UnitSumName",
                  Adv(23),
                  "The Unit Number Sum[1 ][1]|$1AND",
                  {{7}, {}, {{1}}, {{1}}, kAnd}},
        ParseCase{"EverySumName",
                  Adv(23),
                  "Number Sum[1 ][1]|High Numbers Sum[1 ][1]|Low Numbers Sum[1 ][1]|"
                  "Odd Numbers Sum[1 ][1]|Even Numbers Sum[1 ][1]|Prime Sum[1 ][1]|$1AND",
                  {{1, 2, 3, 4, 5, 6}, {}, Lists(6, {1}), Lists(6, {1}), kAnd}},
        ParseCase{"SuccessiveFive",
                  Adv(24),
                  "Successive 5[1 ][1]|Successive 2[1 ][1]|$1AND",
                  {{8, 5}, {}, {{1}, {1}}, {{1}, {1}}, kAnd}},
        ParseCase{
            "TrimmedLists", Adv(22), "Odd[ 1 2 ][ 1 ]|$1AND", {{1}, {}, {{1, 2}}, {{1}}, kAnd}},
        ParseCase{"NullList", Adv(22), "Odd[null][0]|$1AND", {{1}, {}, {{}}, {{0}}, kAnd}},
        ParseCase{"EmptyPositions", Adv(22), "Odd[][0]|$1AND", {{1}, {}, {{}}, {{0}}, kAnd}},
        ParseCase{"EmptyMemo", Adv(22), "", {}},
        ParseCase{"NoTermFlagTwo", Adv(22), "$12", {{}, {}, {}, {}, kAnd}},
        ParseCase{"NoTermAfterBar", Adv(24), "|$1OR", {{}, {}, {}, {}, kOr}}),
    IndexedCaseName());

// Group numbers expand ranges and keep repeats such as 1 1; the reversed range 7-3 gives an empty
// group, and $12 reads flag 1 then logic 2.
INSTANTIATE_TEST_SUITE_P(
    Groups, ConditionParsers,
    ::testing::Values(
        ParseCase{"OneGroup",
                  Group,
                  "0-4[1 2 3 4 ][1 2]|$1AND",
                  {{}, {{0, 1, 2, 3, 4}}, {{1, 2, 3, 4}}, {{1, 2}}, kAnd}},
        ParseCase{"TwoGroups",
                  Group,
                  "0-4[1 2 3 4 ][1 2]|5-9[1 2 3 4 ][2 3]|$1OR",
                  {{}, {Nums("0-4"), Nums("5-9")}, Lists(2, {1, 2, 3, 4}), {{1, 2}, {2, 3}}, kOr}},
        ParseCase{"FlagZero", Group, "1 1[1 ][2]|$0OR", {{}, {{1, 1}}, {{1}}, {{2}}, kAnd}},
        ParseCase{"ReversedRange", Group, "7-3[1 ][0]|$12", {{}, {{}}, {{1}}, {{0}}, {2}}},
        ParseCase{"NoGroupAfterBar", Group, "|$1AND", {{}, {}, {}, {}, kAnd}},
        ParseCase{"EmptyMemo", Group, "", {}}),
    IndexedCaseName());

// A leading zero in a locked number is dropped: 03 gives 3.
INSTANTIATE_TEST_SUITE_P(
    MustContainAndLocked, ConditionParsers,
    ::testing::Values(ParseCase{"TwoMustContainTerms",
                                MustContain,
                                "3 5[1 2 3 4 ][]|7[1 2 ][]|$1OR",
                                {{}, {{3, 5}, {7}}, {{1, 2, 3, 4}, {1, 2}}, {}, kOr}},
                      ParseCase{
                          "EmptyNumbers", MustContain, "[1 ][]|$1AND", {{}, {{}}, {{1}}, {}, kAnd}},
                      ParseCase{"LockedTerm",
                                Locked,
                                "5[1 2 3][1 2 3 4 ][0 1]|$0AND",
                                {{5}, {{1, 2, 3}}, {{1, 2, 3, 4}}, {{0, 1}}, kAnd}},
                      ParseCase{"LockedWithLeadingZero",
                                Locked,
                                "03[1 5][1 2 3 ][0-1]|$1AND",
                                {{3}, {{1, 5}}, {{1, 2, 3}}, {{0, 1}}, kAnd}},
                      ParseCase{"LockedEmptyMemo", Locked, "", {}}),
    IndexedCaseName());

// Bars separate the drawings and the last part holds the positions. With no bar the whole memo is
// positions, and blanks around parts are trimmed.
INSTANTIATE_TEST_SUITE_P(
    History, ConditionParsers,
    ::testing::Values(ParseCase{"TwoDrawings", History, "1 2 3 4|5 6 7 8|1 2 3 4",
                                HistoryOf({1, 2, 3, 4}, {{1, 2, 3, 4}, {5, 6, 7, 8}})},
                      ParseCase{"TwoPositions", History, "1 2 3 4|5 6 7 8|1 2",
                                HistoryOf({1, 2}, {{1, 2, 3, 4}, {5, 6, 7, 8}})},
                      ParseCase{"NoBar", History, "1 2 3 4", HistoryOf({1, 2, 3, 4})},
                      ParseCase{"NoPositions", History, "1 2 3 4|", HistoryOf({}, {{1, 2, 3, 4}})},
                      ParseCase{"Blanks", History, " 1 2 | 3 4 | 1 ",
                                HistoryOf({1}, {{1, 2}, {3, 4}})},
                      ParseCase{"Empty", History, "", {}}),
    IndexedCaseName());

struct BadCase {
    const char* name;
    Parser parse;
    const char* memo;
};

class MalformedConditions : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedConditions, AreAConversionError) {
    EXPECT_THROW(GetParam().parse(GetParam().memo), ConversionError) << GetParam().memo;
}

// The format is strict: two blanks in a row, lower-case AND or names, a blank before the logic or
// after a name, a missing bracket or tail, a letter where numbers belong, a name from another tag,
// a tag with no names, and a $1AND, $1OR or $1 tail with no term before it all fail.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedConditions,
    ::testing::Values(BadCase{"DoubleBlank", Adv(22), "Odd[1  2][1]|$1AND"},
                      BadCase{"SmallAnd", Adv(22), "Odd[1 ][1]|$1and"},
                      BadCase{"ShownAnd", Adv(22), "Odd[1 ][1]|$1&&"},
                      BadCase{"FlagLetter", Adv(22), "Odd[1 ][1]|$xAND"},
                      BadCase{"NoTermsAnd", Adv(22), "$1AND"}, BadCase{"NoTermsOr", Group, "$1OR"},
                      BadCase{"NoTermsEmptyLogic", Group, "$1"},
                      BadCase{"MissingClose", Adv(22), "Odd[1 2|$1AND"},
                      BadCase{"MissingOpen", Adv(22), "Odd1 2][1]|$1AND"},
                      BadCase{"NoTail", Adv(22), "Odd[1 ][1]"},
                      BadCase{"BlankBeforeLogic", Adv(22), "Odd[1 ][1]|$1 OR"},
                      BadCase{"LetterInValues", Adv(22), "Odd[1 ][a]|$1AND"},
                      BadCase{"SmallName", Adv(22), "odd[1 ][1]|$1AND"},
                      BadCase{"NameOfAnotherTag", Adv(22), "Number Sum[1 ][1]|$1AND"},
                      BadCase{"NameWithBlank", Adv(23), "Number Sum [1 ][1]|$1AND"},
                      BadCase{"TagWithoutNames", Adv(25), "Odd[1 ][1]|$1AND"},
                      BadCase{"GroupNumbersLeadingBlank", Group, " 0-4[1 ][1]|$1AND"},
                      BadCase{"GroupNumbersTrailingBlank", Group, "0-4 [1 ][1]|$1AND"},
                      BadCase{"GroupLogicSmall", Group, "0-4[1 ][1]|$1and"},
                      BadCase{"MustContainBlank", MustContain, "3 [1 ][]|$1AND"},
                      BadCase{"MustContainNoThirdGroup", MustContain, "3[1 ]|$1AND"},
                      BadCase{"MustContainNoClose", MustContain, "3[1 2 |7[1 ][]|$1AND"},
                      BadCase{"LockedEmpty", Locked, "[1][1 ][1]|$1AND"},
                      BadCase{"LockedList", Locked, "1 2[1][1 ][1]|$1AND"},
                      BadCase{"HistoryDoubleBlank", History, "1  2|1"},
                      BadCase{"HistoryLetters", History, "1 2|a"}),
    IndexedCaseName());

// A memo cut anywhere before its logic tail has lost its end: a format error, never a
// shorter condition that would filter with fewer terms.
TEST(ConditionParsers, AMemoCutBeforeItsTailIsAFormatError) {
    // Each memo is cut at every length from 1 up to just before its $; length 0 is left out, since
    // an empty memo parses to an empty condition.
    const std::pair<Parser, std::string> memos[] = {
        {Adv(22), "Odd[1 2 3 ][0-1]|Even[1 2 ][1]|$1OR"},
        {Group, "0-4[1 2 3 4 ][1 2]|5-9[1 2 ][2]|$11-2"},
        {MustContain, "3 5[1 2 3 4 ][]|7[1 2 ][]|$1OR"},
        {Locked, "5[1 2 3][1 2 3 4 ][0 1]|$0AND"},
    };
    for (const auto& [parse, memo] : memos) {
        // For example, Odd[1 2 3 ][0-1]| cut from the first memo must throw rather than give a
        // one-term condition.
        for (std::size_t n = 1; n < memo.find('$'); ++n)
            EXPECT_THROW(parse(memo.substr(0, n)), ConversionError) << memo.substr(0, n);
    }
}

// One changed character either breaks the format or gives exactly the condition it now says.
INSTANTIATE_TEST_SUITE_P(
    ChangedCharacter, ConditionParsers,
    ::testing::Values(
        ParseCase{"FlagUnticked", Adv(22), "Odd[1 2 3 ][0-1]|Even[1 2 ][1]|$0OR",
                  {{1, 2}, {}, {{1, 2, 3}, {1, 2}}, {{0, 1}, {1}}, kAnd}},
        ParseCase{"OtherValue", Adv(22), "Odd[1 2 3 ][0-3]|Even[1 2 ][1]|$1OR",
                  {{1, 2}, {}, {{1, 2, 3}, {1, 2}}, {{0, 1, 2, 3}, {1}}, kOr}},
        ParseCase{"OtherGroupNumbers", Group, "0-1[1 2 3 4 ][1 2]|5-9[1 2 ][2]|$11-2",
                  {{}, {{0, 1}, Nums("5-9")}, {{1, 2, 3, 4}, {1, 2}}, {{1, 2}, {2}}, {1, 2}}},
        ParseCase{"OtherMustContainNumber", MustContain, "3 1[1 2 3 4 ][]|7[1 2 ][]|$1OR",
                  {{}, {{3, 1}, {7}}, {{1, 2, 3, 4}, {1, 2}}, {}, kOr}},
        ParseCase{"OtherLockedNumber", Locked, "6[1 2 3][1 2 3 4 ][0 1]|$0AND",
                  {{6}, {{1, 2, 3}}, {{1, 2, 3, 4}}, {{0, 1}}, kAnd}}),
    IndexedCaseName());

// Each changed character here breaks the format.
INSTANTIATE_TEST_SUITE_P(
    ChangedCharacter, MalformedConditions,
    ::testing::Values(BadCase{"LetterInValues", Adv(22), "Odd[1 2 3 ][0-a]|Even[1 2 ][1]|$1OR"},
                      BadCase{"NameChanged", Adv(22), "Odd[1 2 3 ][0-1]|Evan[1 2 ][1]|$1OR"},
                      BadCase{"BracketTurned", Adv(22), "Odd[1 2 3 ]]0-1]|Even[1 2 ][1]|$1OR"},
                      BadCase{"LogicChanged", Adv(22), "Odd[1 2 3 ][0-1]|Even[1 2 ][1]|$1OA"},
                      BadCase{"BarLost", Group, "0-4[1 2 3 4 ][1 2] 5-9[1 2 ][2]|$11-2"},
                      BadCase{"LogicLetter", Group, "0-4[1 2 3 4 ][1 2]|5-9[1 2 ][2]|$11a2"},
                      BadCase{"MustContainLetter", MustContain, "3 a[1 2 3 4 ][]|7[1 2 ][]|$1OR"},
                      BadCase{"LockedLetter", Locked, "a[1 2 3][1 2 3 4 ][0 1]|$0AND"},
                      BadCase{"HistoryLetter", History, "1 2 3 4|a 6 7 8|1 2"}),
    IndexedCaseName());

// Twelve terms of 0-99999 would hold 1,200,000 numbers and are refused, while one term of 100,000
// numbers parses, so the limit lies between these two sizes.
TEST(ConditionParsers, RefuseAMemoThatWouldHoldTooManyNumbers) {
    std::string memo;
    for (int i = 0; i < 12; ++i) memo += "0-99999[1 ][1]|";
    EXPECT_THROW(Group(memo + "$1AND"), ConversionError);
    EXPECT_EQ(Group("0-99999[1 ][1]|$1AND").numbers[0].size(), 100000u);
}

}  // namespace
