#include <gtest/gtest.h>

#include "measures/Metrics.h"
#include "measures/Numbers.h"
#include "measures/TagCatalogue.h"
#include "platform/Error.h"

namespace {

struct PickCase {
    std::vector<int> numbers;
    std::vector<int> positions;
    std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& out, const PickCase& c) {
    out << "positions";
    for (const int p : c.positions) out << ' ' << p;
    return out;
}

class PickAtPositionsTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickAtPositionsTest, TakesThePositionsInTheirOrderAndPassesOverMissingOnes) {
    EXPECT_EQ(PickAtPositions(GetParam().numbers, GetParam().positions), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    OnThreeNumbers, PickAtPositionsTest,
    ::testing::Values(PickCase{{3, 0, 7}, {3, 1}, {7, 3}}, PickCase{{3, 0, 7}, {2, 2}, {0, 0}},
                      PickCase{{3, 0, 7}, {4}, {}}, PickCase{{3, 0, 7}, {0, 2}, {0}},
                      PickCase{{3, 0, 7}, {}, {}}, PickCase{{3, 0, 7}, {-1, 1, 2, 3, 4}, {3, 0, 7}},
                      // A bonus position on a plain ticket.
                      PickCase{{1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2, 3}}, PickCase{{}, {1}, {}}));

TEST(PickAtPositionsTest, ReusesTheCallersBuffer) {
    std::vector<int> picked{9, 9, 9, 9, 9};
    const std::vector<int> numbers{3, 0, 7};
    PickAtPositions(numbers, std::vector<int>{3, 1}, picked);
    EXPECT_EQ(picked, (std::vector<int>{7, 3}));
}

TEST(IsPrimeTest, KnowsThePrimesAndNothingBelowTwo) {
    for (const int n : {2, 3, 5, 7, 11, 13, 97, 7919}) EXPECT_TRUE(IsPrime(n)) << n;
    for (const int n : {-7, -2, 0, 1, 4, 6, 8, 9, 15, 25, 49, 7917}) EXPECT_FALSE(IsPrime(n)) << n;
}

TEST(MeasureFrameTest, GivesNothingForNoItems) {
    EXPECT_TRUE(Metric_OddCount({}, {1, 2, 3}).empty());
    EXPECT_TRUE(Metric_AC({}, {}).empty());
    EXPECT_TRUE(Metric_DifferentNumbers({}).empty());
}

TEST(MeasureFrameTest, TrimsItemsAndReadsEmptyAndNullAsNoNumbers) {
    const ItemTexts items{"  3 0 7\t", "3 0 7", "", "null", "\r\n5 5 9 2 "};
    EXPECT_EQ(Metric_NumberSum(items, {1, 2, 3, 4}), (MeasureTexts{"10", "10", "0", "0", "21"}));
}

TEST(MeasureFrameTest, PositionsBeyondTheItemAreSkipped) {
    const ItemTexts items{"3 0 7"};
    EXPECT_EQ(Metric_OddCount(items, {1, 2, 3, 4}), Metric_OddCount(items, {1, 2, 3}));
    EXPECT_EQ(Pattern_OddEven(items, {1, 2, 3, 4}), MeasureTexts{"OEO"});
    EXPECT_EQ(Metric_AC(items, {1, 2, 3, 4}), MeasureTexts{"3"});
}

TEST(MeasureFrameTest, AnUnreadableItemFailsTheCallWithTheConversionError) {
    EXPECT_THROW(Metric_OddCount({"1 2 3", "1 x 3"}, {1, 2, 3}), ConversionError);
}

struct TagCase {
    int tag;
    int gameSize;
    const char* name;
    StandardMeasure standard;
};

std::ostream& operator<<(std::ostream& out, const TagCase& c) {
    return out << "tag " << c.tag << " game " << c.gameSize;
}

class StandardTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(StandardTagTest, NamesItsMeasure) {
    const auto measure = MeasureOfTag(GetParam().tag, GetParam().gameSize);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->form, MeasureForm::Standard);
    EXPECT_EQ(measure->standard, GetParam().standard);
    EXPECT_EQ(MeasureNameOfTag(GetParam().tag, GetParam().gameSize), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, StandardTagTest,
    ::testing::Values(
        TagCase{1, 4, "Odd", Metric_OddCount}, TagCase{2, 4, "Even", Metric_EvenCount},
        TagCase{3, 4, "High", Metric_HighCount}, TagCase{4, 4, "Low", Metric_LowCount},
        TagCase{5, 4, "Prime", Metric_PrimeCount}, TagCase{6, 4, "Number Sum", Metric_NumberSum},
        TagCase{7, 4, "Average Value", Metric_Average},
        TagCase{8, 4, "The Unit Number Sum", Metric_UnitSum},
        TagCase{9, 4, "The Unit Number Different", Metric_UnitDifferent},
        TagCase{10, 4, "Successive", Metric_Successive},
        TagCase{11, 4, "Successive Groups", Metric_SuccessiveGroups},
        TagCase{12, 4, "Odd Successive", Metric_OddSuccessive},
        TagCase{13, 4, "Even Successive", Metric_EvenSuccessive},
        TagCase{14, 4, "Minimum Number", Metric_MinNumber},
        TagCase{15, 4, "Maximum Number", Metric_MaxNumber},
        TagCase{16, 4, "First-Last Distance", Metric_FirstLastDistance},
        TagCase{17, 4, "Max Distance", Metric_MaxDistance},
        TagCase{18, 3, "Smallest Distance", Metric_SmallestDistance},
        TagCase{19, 3, "Different Distance", Metric_DifferentDistance},
        TagCase{20, 3, "AC", Metric_AC}, TagCase{21, 3, "Same Last Drawn", Metric_SameLastDrawn},
        TagCase{56, 3, "Root Sum", Metric_RootSum}));

struct FormCase {
    int tag;
    int gameSize;
    const char* name;
    MeasureForm form;
    int k;
};

std::ostream& operator<<(std::ostream& out, const FormCase& c) {
    return out << "tag " << c.tag << " game " << c.gameSize;
}

class OtherTagTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(OtherTagTest, NamesItsMeasure) {
    const auto measure = MeasureOfTag(GetParam().tag, GetParam().gameSize);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->form, GetParam().form);
    EXPECT_EQ(measure->k, GetParam().k);
    EXPECT_EQ(MeasureNameOfTag(GetParam().tag, GetParam().gameSize), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, OtherTagTest,
    ::testing::Values(FormCase{41, 4, "Position 1 Number", MeasureForm::ThousandPlace, 0},
                      FormCase{42, 4, "Position 2 Number", MeasureForm::HundredPlace, 0},
                      FormCase{42, 3, "Position 1 Number", MeasureForm::HundredPlace, 0},
                      FormCase{43, 4, "Position 3 Number", MeasureForm::TenPlace, 0},
                      FormCase{43, 3, "Position 2 Number", MeasureForm::TenPlace, 0},
                      FormCase{44, 4, "Position 4 Number", MeasureForm::UnitsPlace, 0},
                      FormCase{44, 3, "Position 3 Number", MeasureForm::UnitsPlace, 0},
                      FormCase{100, 4, "Position 1 Number", MeasureForm::ThousandPlace, 0},
                      FormCase{101, 3, "Position 1 Number", MeasureForm::HundredPlace, 0},
                      FormCase{102, 4, "Position 3 Number", MeasureForm::TenPlace, 0},
                      FormCase{103, 3, "Position 3 Number", MeasureForm::UnitsPlace, 0},
                      FormCase{45, 4, "Different Number Count", MeasureForm::DifferentNumbers, 0},
                      FormCase{46, 4, "Units (0) number count", MeasureForm::DigitCount, 0},
                      FormCase{55, 4, "Units (9) number count", MeasureForm::DigitCount, 9}));

TEST(TagCatalogueTest, HasNoMeasureForAdvancedUnknownOrMissingTags) {
    for (const int tag : {0, 22, 27, 39, 40, 57, 99, 104}) {
        EXPECT_FALSE(MeasureOfTag(tag, 4)) << tag;
        EXPECT_EQ(MeasureNameOfTag(tag, 4), "") << tag;
    }
    // A 3-position game has no Thousand place, under either name.
    EXPECT_FALSE(MeasureOfTag(41, 3));
    EXPECT_FALSE(MeasureOfTag(kThousandPlaceCode, 3));
}

TEST(TagCatalogueTest, ComputesEachFormOfMeasure) {
    const ItemTexts items{"1 2 3 4"};
    const auto compute = [&items](int tag) {
        return ComputeMeasure(*MeasureOfTag(tag, 4), items, {1, 2, 3}, 4);
    };
    EXPECT_EQ(compute(6), MeasureTexts{"6"});
    EXPECT_EQ(compute(41), MeasureTexts{"1"});
    EXPECT_EQ(compute(kHundredPlaceCode), MeasureTexts{"2"});
    EXPECT_EQ(compute(43), MeasureTexts{"3"});
    EXPECT_EQ(compute(kUnitsPlaceCode), MeasureTexts{"4"});
    EXPECT_EQ(compute(45), MeasureTexts{"4"});
    EXPECT_EQ(compute(47), MeasureTexts{"1"});
    EXPECT_EQ(ComputeMeasure(*AdvancedMeasure(26, 0), items, {1, 2, 3}, 4, {3, 4, 9}),
              MeasureTexts{"1"});
    EXPECT_EQ(ComputeMeasure(*AdvancedMeasure(24, 5), {"1 2 3 5 6"}, {1, 2, 3, 4, 5}, 4),
              MeasureTexts{"1"});
}

struct AdvancedCase {
    int tag;
    int choice;
    const char* name;
    StandardMeasure standard;
};

std::ostream& operator<<(std::ostream& out, const AdvancedCase& c) {
    return out << "tag " << c.tag << " choice " << c.choice;
}

class AdvancedChoiceTest : public ::testing::TestWithParam<AdvancedCase> {};

TEST_P(AdvancedChoiceTest, NamesTheChartedMeasure) {
    const auto measure = AdvancedMeasure(GetParam().tag, GetParam().choice);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->standard, GetParam().standard);
    EXPECT_EQ(AdvancedMeasureName(GetParam().tag, GetParam().choice, ""), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AdvancedChoiceTest,
    ::testing::Values(AdvancedCase{22, 0, "Odd", Metric_OddCount},
                      AdvancedCase{22, 4, "Prime", Metric_PrimeCount},
                      AdvancedCase{23, 0, "Number Sum", Metric_NumberSum},
                      AdvancedCase{23, 1, "High Numbers Sum", Metric_HighSum},
                      AdvancedCase{23, 2, "Low Numbers Sum", Metric_LowSum},
                      AdvancedCase{23, 3, "Odd Numbers Sum", Metric_OddSum},
                      AdvancedCase{23, 4, "Even Numbers Sum", Metric_EvenSum},
                      AdvancedCase{23, 5, "Prime Sum", Metric_PrimeSum},
                      AdvancedCase{23, 6, "The Unit Number Sum", Metric_UnitSum},
                      AdvancedCase{24, 0, "Successive", Metric_Successive},
                      AdvancedCase{24, 1, "Successive Groups", Metric_SuccessiveGroups},
                      AdvancedCase{24, 2, "Odd Successive", Metric_OddSuccessive},
                      AdvancedCase{24, 3, "Even Successive", Metric_EvenSuccessive}));

TEST(AdvancedChoiceTest, RunLengthsAndSetFilters) {
    for (int choice = 4; choice <= 7; ++choice) {
        const auto measure = AdvancedMeasure(24, choice);
        ASSERT_TRUE(measure);
        EXPECT_EQ(measure->form, MeasureForm::SuccessiveN);
        EXPECT_EQ(measure->k, choice - 2);
        EXPECT_EQ(AdvancedMeasureName(24, choice, ""), "Successive " + std::to_string(choice - 2));
    }
    EXPECT_FALSE(AdvancedMeasure(24, 8));
    EXPECT_FALSE(AdvancedMeasure(22, 5));
    EXPECT_FALSE(AdvancedMeasure(23, -1));
    for (const int tag : {25, 26, 29, 36, 37})
        EXPECT_EQ(AdvancedMeasure(tag, 0)->form, MeasureForm::InSet);
    EXPECT_EQ(AdvancedMeasureName(25, 0, "1-5"), "Range Filter (1-5)");
    EXPECT_EQ(AdvancedMeasureName(26, 0, "1 3"), "Number Groups Filter (1 3)");
    EXPECT_EQ(AdvancedMeasureName(29, 0, "0 3 6 9"), "Divided by 3 (0 3 6 9)");
    EXPECT_EQ(AdvancedMeasureName(36, 0, "0"), "Divided by 10 (0)");
    EXPECT_EQ(AdvancedMeasureName(37, 0, "2 4"), "Multiple Filter (2 4)");
    for (const int tag : {27, 28, 38, 39}) {
        EXPECT_FALSE(AdvancedMeasure(tag, 0)) << tag;
        EXPECT_EQ(AdvancedMeasureName(tag, 0, "1"), "") << tag;
    }
}

}  // namespace
