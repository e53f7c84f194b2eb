/*
 * Checks how FilterFromRow turns an editor row into a filter record. The row holds a type, tag,
 * caption, condition, memo, positions and a hold flag. Type "1" rows give Values and Positions.
 * Types "2" and "3" fill the Term lists from the memo, with the caption choosing the parser. Any
 * other type text gives no record. A malformed row throws ProgramError, and MessageOf turns that
 * into text naming the caption. The last tests pin the length limits on position and term lists,
 * the sorting of long lists, and how term logic is trimmed to the terms present.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FilteringTestData.h"
#include "filtering/FilterStructure.h"
#include "platform/Error.h"

namespace {

// Argument order follows the FilterRow aggregate; the defaults give four positions and the hold
// flag "1", so most tests set only type, tag, caption and condition.
FilterRow Row(const std::string& type, const std::string& tag, const std::string& caption,
              const std::string& condition, const std::string& memo = "",
              const std::string& includePos = "1 2 3 4", const std::string& holdRemove = "1") {
    return {type, tag, caption, condition, memo, includePos, holdRemove};
}

std::optional<TFilters_Structure> FromRow(const FilterRow& row) { return FilterFromRow(row); }

// Returns the what() text of a ProgramError, or "no message" when the row converts; the record is
// discarded because only whether and how it throws matters, and any other exception type escapes
// and fails the test.
std::string MessageOf(const FilterRow& row) {
    try {
        FromRow(row);
    } catch (const ProgramError& e) {
        return e.what();
    }
    return "no message";
}

TEST(FilterFromRow, SimpleRowGivesValuesPositionsAndItsFields) {
    // The condition "1-2 5" expands its range, so Values become 1 2 5; a new record starts with
    // PassCount 0 and, being type 1, with every term list empty.
    const auto filter = FromRow(Row("1", "6", "Number Sum", "1-2 5", "", "1 2 3 4", "1"));
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(filter->Values, Nums("1 2 5"));
    EXPECT_EQ(filter->Positions, Nums("1 2 3 4"));
    EXPECT_EQ(filter->Tag, 6);
    EXPECT_EQ(filter->Type, 1);
    EXPECT_EQ(filter->Caption, "Number Sum");
    EXPECT_TRUE(filter->HoldRemove);
    EXPECT_EQ(filter->PassCount, 0);
    EXPECT_TRUE(filter->TermKinds.empty() && filter->TermNumbers.empty() &&
                filter->TermPositions.empty() && filter->TermValues.empty() &&
                filter->TermLogic.empty());
}

// Blanks alone give no positions, while a doubled blank between numbers ("1  2" in BadPositions
// below) is a format error.
TEST(FilterFromRow, PositionsOfBlanksOnlyAreNoPosition) {
    EXPECT_TRUE(FromRow(Row("1", "1", "Odd", "1", "", " "))->Positions.empty());
    EXPECT_TRUE(FromRow(Row("1", "1", "Odd", "1", "", ""))->Positions.empty());
    EXPECT_TRUE(FromRow(Row("1", "1", "Odd", "1", "", "   "))->Positions.empty());
}

struct HoldCase {
    const char* text;
    bool hold;
};

class HoldRemoveText : public ::testing::TestWithParam<HoldCase> {};

// The hold flag is true only for the exact text "1"; padding, "0", "2" or an empty cell all give
// remove.
TEST_P(HoldRemoveText, OnlyExactlyOneHolds) {
    const auto filter = FromRow(Row("1", "1", "Odd", "1", "", "1", GetParam().text));
    EXPECT_EQ(filter->HoldRemove, GetParam().hold) << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, HoldRemoveText,
                         ::testing::Values(HoldCase{"1", true}, HoldCase{"0", false},
                                           HoldCase{"", false}, HoldCase{" 1", false},
                                           HoldCase{"2", false}, HoldCase{"1 ", false}));

TEST(FilterFromRow, RowsOfOtherTypesGiveNoRecord) {
    // The type must be exactly "1", "2" or "3". These rows have an empty condition, which a type-1
    // row would reject, so an unknown type is dropped before the condition is read.
    for (const char* type : {"", "0", "4", " 1", "1 ", "01", "x"}) {
        EXPECT_FALSE(FromRow(Row(type, "6", "Sum", "")).has_value()) << type;
    }
}

TEST(FilterFromRow, CompoundRowWithTermsButEmptyConditionIsEmpty) {
    // The condition is checked even for compound types, so terms in the memo do not rescue an
    // empty condition.
    EXPECT_EQ(MessageOf(Row("2", "22", "Adv Number Count", "", "Odd[1 ][1]|$1AND")),
              "Filter Name: [Adv Number Count] condition is empty!");
    EXPECT_EQ(MessageOf(Row("3", "26", "Number Groups Filter", "", "1[1 ][1]|$1AND")),
              "Filter Name: [Number Groups Filter] condition is empty!");
}

TEST(FilterFromRow, CompoundRowWithConditionAndEmptyMemoHasNoTerms) {
    // A non-empty condition with an empty memo converts to a record with no terms rather than
    // throwing.
    const auto adv = FromRow(Row("2", "23", "Adv Number Sum", "......", ""));
    ASSERT_TRUE(adv.has_value());
    EXPECT_TRUE(adv->TermKinds.empty() && adv->TermLogic.empty());
    const auto group = FromRow(Row("3", "25", "Range Filter", "......", ""));
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(group->TermNumbers.empty() && group->TermLogic.empty());
}

TEST(FilterFromRow, CompoundRowsFillTheirTermLists) {
    // The memo "Odd[1 2 ][1]|$1OR" gives one term of kind 1 on positions 1 2 with value 1, joined
    // by kLogicOr. The positions cell "not read" raises no error and Positions stays empty, so
    // type 2 ignores that column.
    const auto adv =
        FromRow(Row("2", "22", "Adv Number Count", "......", "Odd[1 2 ][1]|$1OR", "not read", "0"));
    EXPECT_EQ(adv->TermKinds, Nums("1"));
    EXPECT_EQ(adv->TermPositions, std::vector<std::vector<int>>{Nums("1 2")});
    EXPECT_EQ(adv->TermValues, std::vector<std::vector<int>>{Nums("1")});
    EXPECT_EQ(adv->TermLogic, std::vector<int>{kLogicOr});
    EXPECT_TRUE(adv->Positions.empty() && adv->Values.empty());
    EXPECT_FALSE(adv->HoldRemove);
    EXPECT_EQ(adv->Tag, 22);
    EXPECT_EQ(adv->Type, 2);

    const auto history = FromRow(
        Row("3", "38", "Delete History Drawings", "......", "1 2 3 4|5 6 7 8|1 2", "not read"));
    EXPECT_EQ(history->TermNumbers, (std::vector<std::vector<int>>{Nums("1-4"), Nums("5-8")}));
    EXPECT_EQ(history->Positions, Nums("1 2"));
    EXPECT_TRUE(history->TermLogic.empty());
}

TEST(FilterFromRow, ACaptionBeginningWithDivUsesTheGroupParser) {
    // Any caption starting with "Div" picks the group parser, so "Diverse" works as well; the four
    // named captions below give one term each.
    for (const char* caption : {"Divided by 3", "Divided by 10", "Div", "Diverse"}) {
        const auto filter = FromRow(Row("3", "29", caption, "......", "0 3 6 9[1 ][1]|$1AND"));
        EXPECT_EQ(filter->TermNumbers, std::vector<std::vector<int>>{Nums("0 3 6 9")}) << caption;
    }
    for (const char* caption :
         {"Range Filter", "Number Groups Filter", "Multiple Filter", "Hot-Cold Filter"}) {
        EXPECT_EQ(
            FromRow(Row("3", "25", caption, "......", "1-2[1 ][1]|$1AND"))->TermNumbers.size(), 1u)
            << caption;
    }
}

TEST(FilterFromRow, ACaptionThatSelectsNoParserGivesEmptyTermLists) {
    // Caption matching is exact and case-sensitive: "Di", a lower-case name or a trailing blank
    // picks no parser, and even a memo that parses as nothing gives an empty record without
    // throwing.
    for (const char* caption : {"Di", "range filter", "Locked Numbers ", "Something"}) {
        const auto filter = FromRow(Row("3", "25", caption, "......", "not a memo at all"));
        ASSERT_TRUE(filter.has_value()) << caption;
        EXPECT_TRUE(filter->TermNumbers.empty() && filter->TermKinds.empty() &&
                    filter->TermLogic.empty() && filter->Positions.empty());
    }
}

TEST(FilterFromRow, EachFamilyByItsCaption) {
    // An empty values bracket leaves TermValues empty instead of holding one empty list; a Locked
    // Numbers memo's leading "03" becomes kind 3, and its "0-1" values expand to 0 1.
    const auto must =
        FromRow(Row("3", "27", "Must Contain the Numbers", "......", "3 5[1 2 ][]|$1AND"));
    EXPECT_EQ(must->TermNumbers, std::vector<std::vector<int>>{Nums("3 5")});
    EXPECT_TRUE(must->TermValues.empty());
    const auto locked =
        FromRow(Row("3", "28", "Locked Numbers", "......", "03[1 5][1 2 ][0-1]|$1AND"));
    EXPECT_EQ(locked->TermKinds, Nums("3"));
    EXPECT_EQ(locked->TermValues, std::vector<std::vector<int>>{Nums("0 1")});
}

struct MessageCase {
    const char* name;
    FilterRow row;
    const char* message;
};

class FilterRowMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FilterRowMessages, NameTheFilter) {
    EXPECT_EQ(MessageOf(GetParam().row), GetParam().message);
}

// All errors share the text "Filter Name: [caption] condition formate error!", except the empty
// condition; the caption with an embedded NUL appears escaped as \x00. Other rejected inputs: a
// comma in the condition, a non-numeric or empty tag, an unknown term name "Sum", a logic with no
// terms, and a doubled blank in a history.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterRowMessages,
    ::testing::Values(
        MessageCase{"EmptyCondition", Row("1", "1", "Odd", ""),
                    "Filter Name: [Odd] condition is empty!"},
        MessageCase{"BadCondition", Row("1", "1", "Odd", "1,2"),
                    "Filter Name: [Odd] condition formate error!"},
        MessageCase{"BadTag", Row("1", "x", "Odd", "1"),
                    "Filter Name: [Odd] condition formate error!"},
        MessageCase{"EmptyTag", Row("1", "", "Odd", "1"),
                    "Filter Name: [Odd] condition formate error!"},
        MessageCase{"BadPositions", Row("1", "1", "Odd", "1", "", "1  2"),
                    "Filter Name: [Odd] condition formate error!"},
        MessageCase{"BadCompoundTag", Row("2", "2x", "Adv", "......", "Odd[1 ][1]|$1AND"),
                    "Filter Name: [Adv] condition formate error!"},
        MessageCase{"BadTypeThreeTag", Row("3", "", "Range Filter", "......", ""),
                    "Filter Name: [Range Filter] condition formate error!"},
        MessageCase{"UnknownName", Row("2", "22", "Adv", "......", "Sum[1 ][1]|$1AND"),
                    "Filter Name: [Adv] condition formate error!"},
        MessageCase{"NoTermsAnd", Row("3", "26", "Number Groups Filter", "......", "$1AND"),
                    "Filter Name: [Number Groups Filter] condition formate error!"},
        MessageCase{"CaptionWithANul", Row("1", "1", std::string("A\0B", 3), "1,2"),
                    "Filter Name: [A\\x00B] condition formate error!"},
        MessageCase{"BadHistory", Row("3", "38", "Delete History Drawings", "......", "1  2|1"),
                    "Filter Name: [Delete History Drawings] condition formate error!"}),
    IndexedCaseName());

}  // namespace

namespace {

// Concatenates the term times in a row; a count of zero or less gives an empty string.
std::string Repeated(const std::string& term, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += term;
    return text;
}

struct BoundCase {
    const char* name;
    FilterRow row;
    bool refused;
};

class ListsNoEditorMakes : public ::testing::TestWithParam<BoundCase> {};

// Positions are never compared with the game: a list made under a pick-4 lottery (the
// shipped rows' "1 2 3 4"), with bonus positions, repeats or positions past any ticket is
// read as it stands. Only lists far longer than any editor makes, of positions or of terms,
// are named as a format error, before any ticket is judged.
TEST_P(ListsNoEditorMakes, AreAFormatErrorAndNothingElseIs) {
    const auto& c = GetParam();
    // A refused row must name its own caption in the message, and an accepted row must not throw
    // at all.
    const std::string message = MessageOf(c.row);
    if (c.refused) {
        EXPECT_EQ(message,
                  "Filter Name: [" + c.row.Condition_Caption + "] condition formate error!");
    } else {
        EXPECT_EQ(message, "no message");
    }
}

// The limit is 1000 entries for every list: 1-1000 positions pass and 1-1001 fail, likewise for
// term positions, history positions and the count of terms. Positions are not checked against any
// game, so 0 and 2000000000 are accepted. Two million empty "[][]" terms are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ListsNoEditorMakes,
    ::testing::Values(
        BoundCase{"FourPositions", Row("1", "2", "Even", "1-3", "", "1 2 3 4"), false},
        BoundCase{"SixPositions", Row("1", "20", "AC", "1-3", "", "1 2 3 4 5 6"), false},
        BoundCase{"APositionSixTimes", Row("1", "20", "AC", "1-3", "", "1 1 1 1 1 1"), false},
        BoundCase{"PositionsPastAnyTicket", Row("1", "6", "Sum", "1-3", "", "0 7 2000000000"),
                  false},
        BoundCase{"AThousandPositions", Row("1", "20", "AC", "1-3", "", "1-1000"), false},
        BoundCase{"AThousandAndOnePositions", Row("1", "20", "AC", "1-3", "", "1-1001"), true},
        BoundCase{"AMillionPositions", Row("1", "20", "AC", "1-3", "", "1-1000000"), true},
        BoundCase{"TermPositions", Row("3", "25", "Range Filter", "...", "0-4[1-6 ][1]|$1AND"),
                  false},
        BoundCase{"TooManyTermPositions",
                  Row("3", "25", "Range Filter", "...", "0-4[1 ][1]|0-4[1-1001 ][1]|$1AND"), true},
        BoundCase{"HistoryPositions",
                  Row("3", "38", "Delete History Drawings", "...", "1 2 3 4|1-6"), false},
        BoundCase{"TooManyHistoryPositions",
                  Row("3", "38", "Delete History Drawings", "...", "1 2 3 4|1-1001"), true},
        BoundCase{"AThousandTerms",
                  Row("3", "25", "Range Filter", "...", Repeated("0-4[1 ][1]|", 1000) + "$1AND"),
                  false},
        BoundCase{"AThousandAndOneTerms",
                  Row("3", "25", "Range Filter", "...", Repeated("0-4[1 ][1]|", 1001) + "$1AND"),
                  true},
        BoundCase{"MoreTermsThanAnEditorMakes",
                  Row("3", "25", "Range Filter", "...", Repeated("0-4[1 ][1]|", 100'000) + "$1AND"),
                  true},
        BoundCase{"MillionsOfEmptyTerms",
                  Row("3", "25", "Range Filter", "...", Repeated("[][]|", 2'000'000) + "$1AND"),
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Lists are looked up by halving once they are long, so FilterFromRow sorts them; what they
// allow stays the same.
TEST(FilterFromRow, LongListsAreSortedAndAllowTheSame) {
    // Twenty-four sums from 30 down to 7, given in descending order, come back sorted with none
    // lost.
    const auto simple = FromRow(Row("1", "6", "Number Sum",
                                    "30 29 28 27 26 25 24 23 22 21 20 19 "
                                    "18 17 16 15 14 13 12 11 10 9 8 7"));
    ASSERT_TRUE(simple.has_value());
    EXPECT_TRUE(std::is_sorted(simple->Values.begin(), simple->Values.end()));
    EXPECT_EQ(simple->Values.size(), 24u);
    // Nineteen numbers, with 1 to 9 repeated, stay nineteen after sorting, so duplicates are kept.
    const auto group = FromRow(Row("3", "25", "Range Filter", "...",
                                   "9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 4 3 2 1[1 ][1]|$1AND"));
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(std::is_sorted(group->TermNumbers[0].begin(), group->TermNumbers[0].end()));
    EXPECT_EQ(group->TermNumbers[0].size(), 19u);
    // A history's drawings keep their order: they are compared place by place.
    const auto history =
        FromRow(Row("3", "38", "Delete History Drawings", "...", "4 3 2 1|1 2 3 4"));
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->TermNumbers[0], Nums("4 3 2 1"));
}

// A term logic can only count the terms there are.
TEST(FilterFromRow, TermLogicKeepsTheCountsOfItsTerms) {
    // Two terms can only reach counts 1 and 2, so the record keeps just those, in ascending order,
    // and drops the larger counts in the logic text.
    const auto filter =
        FromRow(Row("3", "25", "Range Filter", "...", "0-4[1 ][1]|5-9[2 ][1]|$1100-1000000 2 1"));
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(filter->TermLogic, Nums("1 2"));
}

}  // namespace
