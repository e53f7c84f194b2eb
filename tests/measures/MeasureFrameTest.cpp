/*
 * Checks how the measures read their input and how tag numbers map to named measures. Items are
 * texts of numbers, and positions, counted from 1, pick numbers out of each item. Each measure
 * gives one text per item, or per item after the first for the comparison with the drawing before.
 * MeasureOfTag and AdvancedMeasure find a measure for a tag, or for a tag and a list choice, and
 * give nothing when there is none. The name functions give the shown title, and ComputeMeasure
 * works the measure out over items, positions and game size.
 */
#include <gtest/gtest.h>

#include "measures/Metrics.h"
#include "measures/Numbers.h"
#include "measures/TagCatalogue.h"
#include "platform/Error.h"

namespace {

// Holds the numbers to pick from, the 1-based positions asked for in order, and the numbers
// expected back.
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

// Worked on {3, 0, 7}: positions 3 and 1 give 7 then 3, and a repeated position repeats its
// number. Positions 0, -1 and past the end are passed over, so {0, 2} gives only 0.
INSTANTIATE_TEST_SUITE_P(
    OnThreeNumbers, PickAtPositionsTest,
    ::testing::Values(PickCase{{3, 0, 7}, {3, 1}, {7, 3}}, PickCase{{3, 0, 7}, {2, 2}, {0, 0}},
                      PickCase{{3, 0, 7}, {4}, {}}, PickCase{{3, 0, 7}, {0, 2}, {0}},
                      PickCase{{3, 0, 7}, {}, {}}, PickCase{{3, 0, 7}, {-1, 1, 2, 3, 4}, {3, 0, 7}},
                      // A bonus position on a plain ticket.
                      PickCase{{1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2, 3}}, PickCase{{}, {1}, {}}));

// The buffer starts with five stale numbers, and the call must leave only the two picked ones, in
// order.
TEST(PickAtPositionsTest, ReusesTheCallersBuffer) {
    std::vector<int> picked{9, 9, 9, 9, 9};
    const std::vector<int> numbers{3, 0, 7};
    PickAtPositions(numbers, std::vector<int>{3, 1}, picked);
    EXPECT_EQ(picked, (std::vector<int>{7, 3}));
}

// 7917 is 3 times 2639, a near miss beside the prime 7919. The listed negatives, 0 and 1 must all
// be rejected.
TEST(IsPrimeTest, KnowsThePrimesAndNothingBelowTwo) {
    for (const int n : {2, 3, 5, 7, 11, 13, 97, 7919}) EXPECT_TRUE(IsPrime(n)) << n;
    for (const int n : {-7, -2, 0, 1, 4, 6, 8, 9, 15, 25, 49, 7917}) EXPECT_FALSE(IsPrime(n)) << n;
}

TEST(MeasureFrameTest, GivesNothingForNoItems) {
    EXPECT_TRUE(Metric_OddCount({}, {1, 2, 3}).empty());
    EXPECT_TRUE(Metric_AC({}, {}).empty());
    EXPECT_TRUE(Metric_DifferentNumbers({}).empty());
}

// Surrounding spaces, tabs and line ends are trimmed. An empty item and the text null count as no
// numbers and sum to 0. The last item sums 5 + 5 + 9 + 2 to 21.
TEST(MeasureFrameTest, TrimsItemsAndReadsEmptyAndNullAsNoNumbers) {
    const ItemTexts items{"  3 0 7\t", "3 0 7", "", "null", "\r\n5 5 9 2 "};
    EXPECT_EQ(Metric_NumberSum(items, {1, 2, 3, 4}), (MeasureTexts{"10", "10", "0", "0", "21"}));
}

// Item 3 0 7 has no fourth number, so position 4 adds nothing. The pattern stays OEO, and AC
// counts the three gaps 3, 4 and 7.
TEST(MeasureFrameTest, PositionsBeyondTheItemAreSkipped) {
    const ItemTexts items{"3 0 7"};
    EXPECT_EQ(Metric_OddCount(items, {1, 2, 3, 4}), Metric_OddCount(items, {1, 2, 3}));
    EXPECT_EQ(Pattern_OddEven(items, {1, 2, 3, 4}), MeasureTexts{"OEO"});
    EXPECT_EQ(Metric_AC(items, {1, 2, 3, 4}), MeasureTexts{"3"});
}

// A single item that cannot be read fails the whole call; no partial list of texts comes back.
TEST(MeasureFrameTest, AnUnreadableItemFailsTheCallWithTheConversionError) {
    EXPECT_THROW(Metric_OddCount({"1 2 3", "1 x 3"}, {1, 2, 3}), ConversionError);
}

// Each tag's name and its measure worked out on one item, over every position of the game.
// Each item is chosen so that (nearly) every other measure gives it another value: a wrong
// measure behind the right tag fails its row.
struct TagCase {
    int tag;
    // The game size sets the positions worked over and which position a game-dependent tag names.
    int gameSize;
    const char* name;
    ItemTexts items;  // two items for the measure against the drawing before
    const char* value;
};

std::ostream& operator<<(std::ostream& out, const TagCase& c) {
    return out << "tag " << c.tag << " game " << c.gameSize;
}

// Gives positions 1 to gameSize in order; a size of 0 or less gives none.
Positions AllPositions(int gameSize) {
    Positions positions;
    for (int p = 1; p <= gameSize; ++p) positions.push_back(p);
    return positions;
}

class TagMeasureTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagMeasureTest, NamesAndComputesItsMeasure) {
    const TagCase& c = GetParam();
    const auto measure = MeasureOfTag(c.tag, c.gameSize);
    // ASSERT stops the test here, so a missing measure is never dereferenced below.
    ASSERT_TRUE(measure);
    EXPECT_EQ(MeasureNameOfTag(c.tag, c.gameSize), c.name);
    EXPECT_EQ(ComputeMeasure(*measure, c.items, AllPositions(c.gameSize), c.gameSize),
              MeasureTexts{c.value});
}

// Unit Number Sum of 0 0 3 12 adds the last digits 0 + 0 + 3 + 2 = 5. Root Sum of 0 2 12 folds 14
// to 1 + 4 = 5. Same Last Drawn finds both 3s of 3 3 9 in 1 2 3, giving 2. Tags 42 to 44 name a
// position one lower on a game of 3 than on a game of 4.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, TagMeasureTest,
    ::testing::Values(
        TagCase{1, 4, "Odd", {"5 9 8 7"}, "3"}, TagCase{2, 4, "Even", {"2 1 0 4"}, "3"},
        TagCase{3, 4, "High", {"0 7 6 5"}, "3"}, TagCase{4, 4, "Low", {"0 0 0 1"}, "4"},
        TagCase{5, 4, "Prime", {"1 5 7 6"}, "2"}, TagCase{6, 4, "Number Sum", {"0 0 1 10"}, "11"},
        TagCase{7, 4, "Average Value", {"0 0 2 2"}, "1"},
        TagCase{8, 4, "The Unit Number Sum", {"0 0 3 12"}, "5"},
        TagCase{9, 4, "The Unit Number Different", {"0 0 10 10"}, "1"},
        TagCase{10, 4, "Successive", {"0 1 3 9"}, "2"},
        TagCase{11, 4, "Successive Groups", {"9 9 10 12"}, "1"},
        TagCase{12, 4, "Odd Successive", {"1 0 3 9"}, "2"},
        TagCase{13, 4, "Even Successive", {"0 3 8 4"}, "2"},
        TagCase{14, 4, "Minimum Number", {"3 4 6 7"}, "3"},
        TagCase{15, 4, "Maximum Number", {"1 1 5 7"}, "7"},
        TagCase{16, 4, "First-Last Distance", {"1 1 2 6"}, "5"},
        TagCase{17, 4, "Max Distance", {"0 0 1 6"}, "5"},
        TagCase{18, 3, "Smallest Distance", {"0 5 1"}, "4"},
        TagCase{19, 3, "Different Distance", {"5 11 5"}, "1"}, TagCase{20, 3, "AC", {"0 4 8"}, "2"},
        TagCase{21, 3, "Same Last Drawn", {"1 2 3", "3 3 9"}, "2"},
        TagCase{56, 3, "Root Sum", {"0 2 12"}, "5"},
        TagCase{41, 4, "Position 1 Number", {"3 1 5 9"}, "3"},
        TagCase{42, 4, "Position 2 Number", {"0 5 1 7"}, "5"},
        TagCase{42, 3, "Position 1 Number", {"4 1 6"}, "4"},
        TagCase{43, 4, "Position 3 Number", {"0 0 5 11"}, "5"},
        TagCase{43, 3, "Position 2 Number", {"1 4 6"}, "4"},
        TagCase{44, 4, "Position 4 Number", {"0 0 7 5"}, "5"},
        TagCase{44, 3, "Position 3 Number", {"0 7 5"}, "5"},
        TagCase{100, 4, "Position 1 Number", {"3 1 5 9"}, "3"},
        TagCase{101, 3, "Position 1 Number", {"4 1 6"}, "4"},
        TagCase{102, 4, "Position 3 Number", {"0 1 5 7"}, "5"},
        TagCase{103, 3, "Position 3 Number", {"0 7 5"}, "5"},
        TagCase{45, 4, "Different Number Count", {"0 1 2 12"}, "4"},
        TagCase{46, 4, "Units (0) number count", {"0 0 0 2"}, "3"},
        TagCase{55, 4, "Units (9) number count", {"0 5 9 9"}, "2"}));

// Each listed tag must give neither a measure nor a name; an empty name marks a tag with no
// measure.
TEST(TagCatalogueTest, HasNoMeasureForAdvancedUnknownOrMissingTags) {
    for (const int tag : {0, 22, 27, 39, 40, 57, 99, 104}) {
        EXPECT_FALSE(MeasureOfTag(tag, 4)) << tag;
        EXPECT_EQ(MeasureNameOfTag(tag, 4), "") << tag;
    }
    // A 3-position game has no Thousand place, under either name.
    EXPECT_FALSE(MeasureOfTag(41, 3));
    EXPECT_FALSE(MeasureOfTag(kThousandPlaceCode, 3));
}

// Item 1 2 3 4 is worked over positions 1 to 3, and the sum is 6. Tags 41, 43 and the two place
// codes give the number at positions 1 to 4, position 4 included although it is not passed. The
// set measure counts 3 as the one picked number in {3, 4, 9}. Successive 3 finds one run of
// exactly three, 1 2 3, in 1 2 3 5 6.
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

// Holds one list choice under a tag, the title it must show, one item and its expected value.
struct AdvancedCase {
    int tag;
    int choice;
    const char* name;
    const char* item;  // worked over positions 1 to 4
    const char* value;
};

std::ostream& operator<<(std::ostream& out, const AdvancedCase& c) {
    return out << "tag " << c.tag << " choice " << c.choice;
}

class AdvancedChoiceTest : public ::testing::TestWithParam<AdvancedCase> {};

TEST_P(AdvancedChoiceTest, NamesAndComputesTheChartedMeasure) {
    const AdvancedCase& c = GetParam();
    const auto measure = AdvancedMeasure(c.tag, c.choice);
    ASSERT_TRUE(measure);
    EXPECT_EQ(AdvancedMeasureName(c.tag, c.choice, ""), c.name);
    EXPECT_EQ(ComputeMeasure(*measure, {c.item}, {1, 2, 3, 4}, 4), MeasureTexts{c.value});
}

// Tag 23 shows the split between low and high: 0 1 5 6 gives a high sum of 11, so 5 and 6 count as
// high. 0 1 4 6 gives a low sum of 5, so 4 counts as low and 6 does not.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdvancedChoiceTest,
    ::testing::Values(AdvancedCase{22, 0, "Odd", "5 9 8 7", "3"},
                      AdvancedCase{22, 4, "Prime", "1 5 7 6", "2"},
                      AdvancedCase{23, 0, "Number Sum", "0 0 1 10", "11"},
                      AdvancedCase{23, 1, "High Numbers Sum", "0 1 5 6", "11"},
                      AdvancedCase{23, 2, "Low Numbers Sum", "0 1 4 6", "5"},
                      AdvancedCase{23, 3, "Odd Numbers Sum", "0 1 2 5", "6"},
                      AdvancedCase{23, 4, "Even Numbers Sum", "0 1 2 4", "6"},
                      AdvancedCase{23, 5, "Prime Sum", "0 1 2 3", "5"},
                      AdvancedCase{23, 6, "The Unit Number Sum", "0 0 3 12", "5"},
                      AdvancedCase{24, 0, "Successive", "0 1 3 9", "2"},
                      AdvancedCase{24, 1, "Successive Groups", "9 9 10 12", "1"},
                      AdvancedCase{24, 2, "Odd Successive", "1 0 3 9", "2"},
                      AdvancedCase{24, 3, "Even Successive", "0 3 8 4", "2"}));

TEST(AdvancedChoiceTest, RunLengthsAndSetFilters) {
    // Choices 4 to 7 of tag 24 are runs of exact length choice minus 2, so choice 5 is Successive
    // 3. Choice 8, and choices past another tag's list, give nothing.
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
    // These tags filter by a set, and the set's text is shown in parentheses after the title.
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
