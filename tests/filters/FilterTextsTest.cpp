/*
 * Checks the text helpers behind the filter panels. These cover zero-padded numbers and joined
 * lists, the numbers up to 9 picked by residue or multiple classes, hot and cold lists taken from
 * a frequency order, and the blocks of condition ranges.
 */
#include <gtest/gtest.h>

#include "filters/FilterTexts.h"

namespace {

using Numbers = std::vector<int>;

TEST(FilterTextsTest, TwoDigitNumbers) {
    EXPECT_EQ(TwoDigitNumber(0), "00");
    EXPECT_EQ(TwoDigitNumber(3), "03");
    EXPECT_EQ(TwoDigitNumber(12), "12");
    // Passing true pads each number with TwoDigitNumber; the default joins them unpadded.
    EXPECT_EQ(JoinNumbers({3, 7, 12}, true), "03 07 12");
    EXPECT_EQ(JoinNumbers({3, 7, 12}), "3 7 12");
    EXPECT_EQ(JoinNumbers({}), "");
}

struct SetCase {
    int divisor;  // 0 for the multiple classes
    Numbers ticked;
    Numbers numbers;
};

class ResidueAndMultipleSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(ResidueAndMultipleSets, UpToNine) {
    const SetCase& c = GetParam();
    const Numbers numbers =
        c.divisor ? ResidueNumbers(c.divisor, c.ticked, 9) : MultipleNumbers(c.ticked, 9);
    EXPECT_EQ(numbers, c.numbers);
}

// Residue cases keep every number up to 9 whose remainder by the divisor was ticked. Divisor 3
// with 0 and 2 ticked gives 0, 2, 3, 5, 6, 8, 9, and divisor 4 with 1 gives 1, 5, 9.
INSTANTIATE_TEST_SUITE_P(Cases, ResidueAndMultipleSets,
                         ::testing::Values(SetCase{3, {0, 2}, {0, 2, 3, 5, 6, 8, 9}},
                                           SetCase{3, {}, {}}, SetCase{10, {9}, {9}},
                                           SetCase{4, {1}, {1, 5, 9}},
                                           SetCase{0, {7, 2}, {0, 2, 4, 7, 8}},
                                           SetCase{0, {7}, {0, 7}}, SetCase{0, {5}, {5}},
                                           SetCase{0, {3}, {3, 6, 9}}, SetCase{0, {1}, {1}},
                                           SetCase{0, {}, {}}));

TEST(FilterTextsTest, HotAndColdFromTheFrequencyOrder) {
    // Hottest first; the coldest are listed from the end.
    const HotColdNumbers texts = HotColdTexts({7, 3, 1, 0, 2, 4, 5, 6, 8, 9}, 9);
    EXPECT_EQ(texts.hot, "07 03 01");
    EXPECT_EQ(texts.cold, "09 08 06");
    // Nothing drawn: the order is 0 to 9, so 0 can be hot and is written 00.
    const Numbers plain{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(HotColdTexts(plain, 9).hot, "00 01 02");
    EXPECT_EQ(HotColdTexts(plain, 9).cold, "09 08 07");
    EXPECT_EQ(HotColdTexts({}, 9).hot, "");
}

TEST(FilterTextsTest, ConditionRangesFromTheGameSizeDown) {
    const auto blocks = ConditionRangeBlocks(4);
    ASSERT_EQ(blocks.size(), 4u);
    // The first block ends every range at the game size 4 and starts it from 0 to 3; the last
    // block holds only "0-1".
    EXPECT_EQ(blocks[0], (std::vector<std::string>{"0-4", "1-4", "2-4", "3-4"}));
    EXPECT_EQ(blocks[3], (std::vector<std::string>{"0-1"}));
    EXPECT_EQ(ConditionRangeBlocks(3).size(), 3u);
}

}  // namespace
