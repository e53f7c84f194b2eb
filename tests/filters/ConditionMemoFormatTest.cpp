/*
 * Tests how condition memo strings are read and written. A memo is a run of terms, each a name
 * followed by bracketed groups, joined by "|" and closed by a "$" tail that holds a flag and a
 * logic text. ReadConditionTerms is the filtering side's strict reader and throws ConversionError
 * on a malformed memo. SplitConditionMemo and WriteConditionMemo are the editors' round trip,
 * which reports a bad tail through formatError instead of throwing. History and hot-cold memos
 * have their own writers and readers, and the hot-cold memo is also checked to be readable by
 * ReadConditionTerms.
 */
#include <gtest/gtest.h>

#include "app/NumberList.h"
#include "filters/ConditionMemoFormat.h"
#include "platform/Error.h"

namespace {

using Groups = std::vector<std::string>;

// ---- Reading terms for filtering ----

struct ReadCase {
    const char* memo;
    // The shape sets how many bracketed groups each term carries and which of them are kept.
    TermShape shape;
    std::vector<std::pair<std::string, Groups>> terms;
    // This is the expected logic list, either kLogicAnd, kLogicOr or the numbers read from the
    // tail.
    std::vector<int> logic;
};

// Lets gtest print a case as its quoted memo in failure messages.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << '"' << c.memo << '"';
}

class ReadConditionTermsReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadConditionTermsReads, NamesGroupsAndLogic) {
    const ConditionTerms read = ReadConditionTerms(GetParam().memo, GetParam().shape);
    ASSERT_EQ(read.terms.size(), GetParam().terms.size());
    for (std::size_t i = 0; i < read.terms.size(); ++i) {
        EXPECT_EQ(read.terms[i].name, GetParam().terms[i].first) << "term " << i;
        EXPECT_EQ(read.terms[i].groups, GetParam().terms[i].second) << "term " << i;
    }
    EXPECT_EQ(read.logic, GetParam().logic);
}

// For example, flag "1" with "OR" gives kLogicOr, and with "AND" or nothing gives kLogicAnd. Other
// text after flag "1" is read as a number list, so "1-2" gives {1, 2}. Without a "|", "$113" reads
// '1' as the character before the flag, '1' as the flag and "3" as the tail, giving {3}.
INSTANTIATE_TEST_SUITE_P(
    Memos, ReadConditionTermsReads,
    ::testing::Values(
        ReadCase{"Odd[1 2 3 4 ][1-2]|Even[1 2 ][0]|Prime[3 4 ][1]|$1OR",
                 kTwoGroupTerm,
                 {{"Odd", {"1 2 3 4 ", "1-2"}}, {"Even", {"1 2 ", "0"}}, {"Prime", {"3 4 ", "1"}}},
                 {kLogicOr}},
        ReadCase{"", kTwoGroupTerm, {}, {}},
        // Only a ticked flag reads the logic.
        ReadCase{"Odd[1 ][1]|$0OR", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {kLogicAnd}},
        ReadCase{"Odd[1 ][1]|$0anything", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {kLogicAnd}},
        ReadCase{"Odd[1 ][1]|$1", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {kLogicAnd}},
        ReadCase{"Odd[1 ][1]|$1AND", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {kLogicAnd}},
        ReadCase{"Odd[1 ][1]|$12", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {2}},
        ReadCase{"Odd[1 ][1]|$11-2", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {1, 2}},
        // An empty positions group.
        ReadCase{"odd[][0]|$1AND", kTwoGroupTerm, {{"odd", {"", "0"}}}, {kLogicAnd}},
        // The name is kept as written, blanks and all.
        ReadCase{"3-7[1 2 3 ][1-2]|0 3 6 9 [1 ][0]|$1OR",
                 kTwoGroupTerm,
                 {{"3-7", {"1 2 3 ", "1-2"}}, {"0 3 6 9 ", {"1 ", "0"}}},
                 {kLogicOr}},
        // The empty third group is passed over and the next term read whole.
        ReadCase{"1 2[1 2 ][]|3[4 ][]|$1AND",
                 kMustContainTerm,
                 {{"1 2", {"1 2 "}}, {"3", {"4 "}}},
                 {kLogicAnd}},
        ReadCase{"03[1 5][1 2 3 ][0-1]|$1AND",
                 kLockedTerm,
                 {{"03", {"1 5", "1 2 3 ", "0-1"}}},
                 {kLogicAnd}},
        // Without terms: "|$" and the tail, or "$" and a character before the flag.
        ReadCase{"|$1AND", kTwoGroupTerm, {}, {kLogicAnd}},
        ReadCase{"|$12", kTwoGroupTerm, {}, {2}},
        ReadCase{"$12", kTwoGroupTerm, {}, {kLogicAnd}},
        ReadCase{"$113", kTwoGroupTerm, {}, {3}},
        // A leading "|" is passed over.
        ReadCase{"|Odd[1 ][1]|$1OR", kTwoGroupTerm, {{"Odd", {"1 ", "1"}}}, {kLogicOr}}));

class ReadConditionTermsRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadConditionTermsRefuses, WithTheConversionError) {
    // Every broken memo must throw the conversion error rather than give a partial result.
    EXPECT_THROW(ReadConditionTerms(GetParam(), kTwoGroupTerm), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(BrokenMemos, ReadConditionTermsRefuses,
                         ::testing::Values("$1AND",             // no terms, flag "A"
                                           "$0OR",              // no terms, flag "O"
                                           "$1",                // no terms, no flag
                                           "x|$1AND",           // no group at all
                                           "Odd[1 ][1]|$xAND",  // flag no digit
                                           "Odd[1 ][1]|$",      // no flag
                                           "Odd[1 ][1]|",       // no tail
                                           "Odd[1 ][1]|1AND",   // no "$"
                                           "Odd[1 ][1]|$1and",  // logic in small letters
                                           "Odd[1 ][1]|$1&&",   // the shown form is not stored
                                           "Odd[1 ][1]|$1 AND",  // no blanks around the word
                                           "Odd[1 2|$1AND",      // group not closed
                                           "Odd|$1AND",          // no group at all
                                           "Odd[1 ]|$1AND",      // one group short
                                           "Odd[1 ][1]x|$1AND",  // text after the last group
                                           "Odd[1 ][1]||$1AND",  // empty term
                                           "Odd[1 ][1]|Even[2 ][1]$1AND",  // term not closed by "|"
                                           "x|x|x|x|x|x|"));

// Bounds the reader on long input. 200000 bars alone must throw, 20000 well-formed terms must all
// be counted, and an unclosed "[" after them must throw.
TEST(ReadConditionTerms, MalformedLongMemoEndsInAnErrorNotALoop) {
    EXPECT_THROW(ReadConditionTerms(std::string(200'000, '|'), kTwoGroupTerm), ConversionError);
    std::string manyTerms;
    for (int i = 0; i < 20'000; ++i) manyTerms += "Odd[1 ][1]|";
    EXPECT_EQ(ReadConditionTerms(manyTerms + "$1AND", kTwoGroupTerm).terms.size(), 20'000u);
    EXPECT_THROW(ReadConditionTerms(manyTerms + "[", kTwoGroupTerm), ConversionError);
}

TEST(ReadConditionTerm, MustContainNeedsItsThirdGroup) {
    // Reading a single term still requires the empty "[]" that reading a whole memo passes over.
    EXPECT_THROW(ReadConditionTerm("1 2[1 2 ]", kMustContainTerm), ConversionError);
    EXPECT_EQ(ReadConditionTerm("1 2[1 2 ][]", kMustContainTerm).groups, Groups{"1 2 "});
}

// ---- The editors' side ----

TEST(SplitConditionMemo, LoadsTheWorkedExample) {
    // Unlike the filtering reader, the split keeps each term's whole text, brackets included.
    const ConditionMemo memo =
        SplitConditionMemo("Odd[1 2 3 4 ][1-2]|Even[1 2 ][0]|Prime[3 4 ][1]|$1OR");
    EXPECT_EQ(memo.terms, (Groups{"Odd[1 2 3 4 ][1-2]", "Even[1 2 ][0]", "Prime[3 4 ][1]"}));
    EXPECT_TRUE(memo.logicTicked);
    EXPECT_EQ(memo.logic, "OR");
    EXPECT_FALSE(memo.formatError);
}

struct SplitCase {
    const char* memo;
    Groups terms;
    bool ticked;
    const char* logic;
    // formatError is set when the tail has no "$" or no digit flag; the terms are still split.
    bool formatError;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << '"' << c.memo << '"';
}

class SplitConditionMemoGives : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitConditionMemoGives, TermsFlagAndLogic) {
    const ConditionMemo memo = SplitConditionMemo(GetParam().memo);
    EXPECT_EQ(memo.terms, GetParam().terms);
    EXPECT_EQ(memo.logicTicked, GetParam().ticked);
    EXPECT_EQ(memo.logic, GetParam().logic);
    EXPECT_EQ(memo.formatError, GetParam().formatError);
}

// With a bad tail, terms are still returned but the flag reads false and the logic "AND". For
// example, "$1&&" maps to "AND" and "$1##" to "OR". Any digit other than '0', such as '7', counts
// as ticked and leaves the rest, "1-2", as the logic text.
INSTANTIATE_TEST_SUITE_P(
    Memos, SplitConditionMemoGives,
    ::testing::Values(SplitCase{"", {}, false, "AND", false},
                      SplitCase{"a[1 ][1]|$0OR", {"a[1 ][1]"}, false, "OR", false},
                      SplitCase{"a[1 ][1]|$1&&", {"a[1 ][1]"}, true, "AND", false},
                      SplitCase{"a[1 ][1]|$1##", {"a[1 ][1]"}, true, "OR", false},
                      SplitCase{"a[1 ][1]|$71-2", {"a[1 ][1]"}, true, "1-2", false},
                      SplitCase{"a|b|$xOR", {"a", "b"}, false, "AND", true},
                      SplitCase{"a|b|", {"a", "b"}, false, "AND", true},
                      SplitCase{"a|b|1OR", {"a", "b"}, false, "AND", true}));

TEST(WriteConditionMemo, WritesWhatSplitReads) {
    const Groups terms{"Odd[1 2 3 4 ][1-2]", "Even[1 2 ][0]", "Prime[3 4 ][1]"};
    const std::string memo = WriteConditionMemo(terms, true, "OR");
    EXPECT_EQ(memo, "Odd[1 2 3 4 ][1-2]|Even[1 2 ][0]|Prime[3 4 ][1]|$1OR");
    EXPECT_EQ(SplitConditionMemo(memo).terms, terms);
    // Terms are joined by "|", then comes "$" with '1' or '0' and the logic text, so no terms, no
    // tick and no logic give "$0". Each position is followed by a blank, so {1, 3} gives "1 3 ".
    EXPECT_EQ(WriteConditionMemo({}, false, ""), "$0");
    EXPECT_EQ(TermPositionsText({1, 3}), "1 3 ");
    EXPECT_EQ(TermPositionsText({}), "");
}

// ---- The drawings filters' variants ----

struct HistoryCase {
    Groups drawings;
    const char* positions;
    const char* memo;
};

class HistoryMemoWrites : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryMemoWrites, AndSplitsBack) {
    const HistoryCase& c = GetParam();
    // Drawings are joined by "|" and the positions follow. Drawings with empty positions keep a
    // trailing "|", and with no drawings the memo is the positions alone.
    EXPECT_EQ(WriteHistoryMemo(c.drawings, c.positions), c.memo);
    const HistoryMemo split = SplitHistoryMemo(c.memo);
    EXPECT_EQ(split.drawings, c.drawings);
    EXPECT_EQ(split.positions, c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HistoryMemoWrites,
    ::testing::Values(HistoryCase{{"3 0 7 1", "5 5 2 0"}, "1 2 3 4", "3 0 7 1|5 5 2 0|1 2 3 4"},
                      HistoryCase{{"3 0 7 1", "5 5 2 0"}, "", "3 0 7 1|5 5 2 0|"},
                      HistoryCase{{}, "1 2 3", "1 2 3"}, HistoryCase{{}, "", ""}));

TEST(HistoryMemo, PiecesAreTrimmed) {
    // Blanks around each piece are trimmed away on the split.
    const HistoryMemo split = SplitHistoryMemo(" 3 0 7 1 | 5 5 2 0|1 2 ");
    EXPECT_EQ(split.drawings, (Groups{"3 0 7 1", "5 5 2 0"}));
    EXPECT_EQ(split.positions, "1 2");
}

TEST(HotColdMemo, WritesTwoTermsTheFilteringRunReads) {
    // The hot numbers are trimmed and become the first term's name, with the positions as its
    // first group and the condition as its second. The cold numbers form the second term, and the
    // logic is ticked AND.
    const std::string memo =
        WriteHotColdMemo({" 03 05 07 ", "1-2", "09 08 01 ", "0"}, std::vector<int>{1, 2, 3, 4});
    EXPECT_EQ(memo, "03 05 07[1 2 3 4 ][1-2]|09 08 01[1 2 3 4 ][0]|$1AND");

    const ConditionTerms read = ReadConditionTerms(memo, kTwoGroupTerm);
    ASSERT_EQ(read.terms.size(), 2u);
    // Names keep leading zeros as written, but parsed as a number list "03 05 07" gives 3, 5 and
    // 7.
    EXPECT_EQ(ParseNumberList(read.terms[0].name), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(ParseNumberList(read.terms[1].name), (std::vector<int>{9, 8, 1}));
    EXPECT_EQ(read.logic, std::vector<int>{kLogicAnd});

    const HotColdMemo boxes = ReadHotColdMemo(memo);
    EXPECT_EQ(boxes.hotNumbers, "03 05 07");
    EXPECT_EQ(boxes.hotCondition, "1-2");
    EXPECT_EQ(boxes.coldNumbers, "09 08 01");
    EXPECT_EQ(boxes.coldCondition, "0");
}

TEST(HotColdMemo, LoadsNothingWithoutABar) {
    // A memo without "|" loads all four boxes empty.
    const HotColdMemo boxes = ReadHotColdMemo("03 05[1 ][1]");
    EXPECT_EQ(boxes.hotNumbers, "");
    EXPECT_EQ(boxes.coldCondition, "");
    EXPECT_EQ(ReadHotColdMemo("").hotNumbers, "");
}

}  // namespace
