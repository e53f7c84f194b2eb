#include <gtest/gtest.h>

#include "FilteringTestData.h"
#include "filtering/FilterStructure.h"
#include "platform/Error.h"

namespace {

FilterRow Row(const std::string& type, const std::string& tag, const std::string& caption,
              const std::string& condition, const std::string& memo = "",
              const std::string& includePos = "1 2 3 4", const std::string& holdRemove = "1") {
    return {type, tag, caption, condition, memo, includePos, holdRemove};
}

std::string MessageOf(const FilterRow& row) {
    try {
        FilterFromRow(row);
    } catch (const ProgramError& e) {
        return e.what();
    }
    return "no message";
}

TEST(FilterFromRow, SimpleRowGivesValuesPositionsAndItsFields) {
    const auto filter = FilterFromRow(Row("1", "6", "Number Sum", "1-2 5", "", "1 2 3 4", "1"));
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

TEST(FilterFromRow, PositionsOfBlanksOnlyAreNoPosition) {
    EXPECT_TRUE(FilterFromRow(Row("1", "1", "Odd", "1", "", " "))->Positions.empty());
    EXPECT_TRUE(FilterFromRow(Row("1", "1", "Odd", "1", "", ""))->Positions.empty());
    EXPECT_TRUE(FilterFromRow(Row("1", "1", "Odd", "1", "", "   "))->Positions.empty());
}

struct HoldCase {
    const char* text;
    bool hold;
};

class HoldRemoveText : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldRemoveText, OnlyExactlyOneHolds) {
    const auto filter = FilterFromRow(Row("1", "1", "Odd", "1", "", "1", GetParam().text));
    EXPECT_EQ(filter->HoldRemove, GetParam().hold) << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, HoldRemoveText,
                         ::testing::Values(HoldCase{"1", true}, HoldCase{"0", false},
                                           HoldCase{"", false}, HoldCase{" 1", false},
                                           HoldCase{"2", false}, HoldCase{"1 ", false}));

TEST(FilterFromRow, RowsOfOtherTypesGiveNoRecord) {
    for (const char* type : {"", "0", "4", " 1", "1 ", "01", "x"}) {
        EXPECT_FALSE(FilterFromRow(Row(type, "6", "Sum", "")).has_value()) << type;
    }
}

TEST(FilterFromRow, CompoundRowWithTermsButEmptyConditionIsEmpty) {
    EXPECT_EQ(MessageOf(Row("2", "22", "Adv Number Count", "", "Odd[1 ][1]|$1AND")),
              "Filter Name: [Adv Number Count] condition is empty!");
    EXPECT_EQ(MessageOf(Row("3", "26", "Number Groups Filter", "", "1[1 ][1]|$1AND")),
              "Filter Name: [Number Groups Filter] condition is empty!");
}

TEST(FilterFromRow, CompoundRowWithConditionAndEmptyMemoHasNoTerms) {
    const auto adv = FilterFromRow(Row("2", "23", "Adv Number Sum", "......", ""));
    ASSERT_TRUE(adv.has_value());
    EXPECT_TRUE(adv->TermKinds.empty() && adv->TermLogic.empty());
    const auto group = FilterFromRow(Row("3", "25", "Range Filter", "......", ""));
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(group->TermNumbers.empty() && group->TermLogic.empty());
}

TEST(FilterFromRow, CompoundRowsFillTheirTermLists) {
    const auto adv = FilterFromRow(
        Row("2", "22", "Adv Number Count", "......", "Odd[1 2 ][1]|$1OR", "not read", "0"));
    EXPECT_EQ(adv->TermKinds, Nums("1"));
    EXPECT_EQ(adv->TermPositions, std::vector<std::vector<int>>{Nums("1 2")});
    EXPECT_EQ(adv->TermValues, std::vector<std::vector<int>>{Nums("1")});
    EXPECT_EQ(adv->TermLogic, std::vector<int>{kLogicOr});
    EXPECT_TRUE(adv->Positions.empty() && adv->Values.empty());
    EXPECT_FALSE(adv->HoldRemove);
    EXPECT_EQ(adv->Tag, 22);
    EXPECT_EQ(adv->Type, 2);

    const auto history = FilterFromRow(
        Row("3", "38", "Delete History Drawings", "......", "1 2 3 4|5 6 7 8|1 2", "not read"));
    EXPECT_EQ(history->TermNumbers, (std::vector<std::vector<int>>{Nums("1-4"), Nums("5-8")}));
    EXPECT_EQ(history->Positions, Nums("1 2"));
    EXPECT_TRUE(history->TermLogic.empty());
}

TEST(FilterFromRow, ACaptionBeginningWithDivUsesTheGroupParser) {
    for (const char* caption : {"Divided by 3", "Divided by 10", "Div", "Diverse"}) {
        const auto filter =
            FilterFromRow(Row("3", "29", caption, "......", "0 3 6 9[1 ][1]|$1AND"));
        EXPECT_EQ(filter->TermNumbers, std::vector<std::vector<int>>{Nums("0 3 6 9")}) << caption;
    }
    for (const char* caption :
         {"Range Filter", "Number Groups Filter", "Multiple Filter", "Hot-Cold Filter"}) {
        EXPECT_EQ(FilterFromRow(Row("3", "25", caption, "......", "1-2[1 ][1]|$1AND"))
                      ->TermNumbers.size(),
                  1u)
            << caption;
    }
}

TEST(FilterFromRow, ACaptionThatSelectsNoParserGivesEmptyTermLists) {
    for (const char* caption : {"Di", "range filter", "Locked Numbers ", "Something"}) {
        const auto filter = FilterFromRow(Row("3", "25", caption, "......", "not a memo at all"));
        ASSERT_TRUE(filter.has_value()) << caption;
        EXPECT_TRUE(filter->TermNumbers.empty() && filter->TermKinds.empty() &&
                    filter->TermLogic.empty() && filter->Positions.empty());
    }
}

TEST(FilterFromRow, EachFamilyByItsCaption) {
    const auto must =
        FilterFromRow(Row("3", "27", "Must Contain the Numbers", "......", "3 5[1 2 ][]|$1AND"));
    EXPECT_EQ(must->TermNumbers, std::vector<std::vector<int>>{Nums("3 5")});
    EXPECT_TRUE(must->TermValues.empty());
    const auto locked =
        FilterFromRow(Row("3", "28", "Locked Numbers", "......", "03[1 5][1 2 ][0-1]|$1AND"));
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
