/*
 * Checks how the statistics grid looks. It covers the font sizes reached by zooming in and out,
 * and the text colour a cell value takes. It also covers the background and text colour
 * StatisticsCellLook picks from page, column, text, focus and number of positions, and the colour
 * of each digit block. Expected looks are CellLook values whose background and foreground are each
 * optional, built from the named colours below.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "statistics/GridLook.h"

// Lets gtest print a CellLook when an expectation fails: each colour in hexadecimal, or "none"
// when unset, with the stream set back to decimal after it.
void PrintTo(const CellLook& look, std::ostream* os) {
    const auto colour = [os](const std::optional<int>& c) {
        if (c)
            *os << std::hex << "0x" << *c << std::dec;
        else
            *os << "none";
    };
    *os << "{background ";
    colour(look.background);
    *os << ", text ";
    colour(look.foreground);
    *os << "}";
}

namespace {

TEST(GridLook, ZoomInFromNineUpToTheBound) {
    std::vector<int> sizes;
    // Each expected size grows by a fifth rounded down, so 9 → 10 and 88 → 105. The loop still
    // pushes the first size past kLargestZoomedFont, so 126 ends the list and the bound lies
    // between 105 and 125.
    for (int size = 9; size <= kLargestZoomedFont;) sizes.push_back(size = ZoomInSize(size));
    EXPECT_EQ(sizes,
              (std::vector<int>{10, 12, 14, 16, 19, 22, 26, 31, 37, 44, 52, 62, 74, 88, 105, 126}));
    // Below 5 a fifth rounds down to nothing, so zooming in leaves the size as it is.
    for (int small = 0; small <= 4; ++small) EXPECT_EQ(ZoomInSize(small), small);
}

TEST(GridLook, ZoomOutDropsTheFractionOfAFifthTaken) {
    std::vector<int> sizes;
    // The loop stops once a size reaches 0. The expected sizes lose a fifth rounded down and one
    // more: 10 → 10 − 2 − 1 = 7, 5 → 3, 1 → 0, and 0 stays 0.
    for (int size = 9; size > 0;) sizes.push_back(size = ZoomOutSize(size));
    EXPECT_EQ(sizes, (std::vector<int>{7, 5, 3, 2, 1, 0}));
    EXPECT_EQ(ZoomOutSize(10), 7);
    EXPECT_EQ(ZoomOutSize(0), 0);
}

// Red is packed in the lowest byte and blue in the highest, hence maroon 0x000080 and navy
// 0x800000.
constexpr int kMaroon = 0x000080;
constexpr int kGreen = 0x008000;
constexpr int kNavy = 0x800000;
constexpr int kTeal = 0x808000;
constexpr int kOlive = 0x008080;
constexpr int kSkyBlue = 0xF0CAA6;

TEST(GridLook, ValueColoursOfWholeNumbersZeroToSix) {
    // Only the whole numbers 0 to 6 get a colour; 7 and −1 get none.
    EXPECT_EQ(ValueColour("0"), kMaroon);
    EXPECT_EQ(ValueColour("3"), kTeal);
    EXPECT_EQ(ValueColour("6"), kOlive);
    EXPECT_EQ(ValueColour("7"), std::nullopt);
    EXPECT_EQ(ValueColour("-1"), std::nullopt);
    // Texts that are not whole numbers count as 0: percentages and skip lists are maroon.
    EXPECT_EQ(ValueColour("42.86%"), kMaroon);
    EXPECT_EQ(ValueColour("2-1"), kMaroon);
}

// One cell: its page, whether it is on the detail grid, its column, its text, whether it has
// focus, the game's number of positions and the look expected.
struct CellCase {
    const char* name;
    int page;
    bool detail;
    int field;
    const char* text;
    bool focused;
    int positions;
    CellLook look;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class StatisticsCellLookTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(StatisticsCellLookTest, ColoursByPage) {
    const CellCase& c = GetParam();
    EXPECT_EQ(StatisticsCellLook(c.page, c.detail, c.field, c.text, c.focused, c.positions),
              c.look);
}

// A look written {{}, colour} sets only the text colour, {colour, {}} sets only the background,
// and {} sets neither. Across the cases, value 1 is green and 2 is navy. Focus gives a sky-blue
// background, except on page 5, where it is green, and on pages 2 and 13, which keep their own
// look. The last argument names each instance after its case, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, StatisticsCellLookTest,
    ::testing::Values(
        CellCase{"base_from_column_two", 0, false, 2, "0", false, 4, {{}, kMaroon}},
        CellCase{"base_numbers_column", 0, false, 1, "1", false, 4, {}},
        CellCase{"base_last_column", 0, false, 32, "6", false, 4, {{}, kOlive}},
        CellCase{"base_focus_sky_blue", 0, false, 3, "7", true, 4, {kSkyBlue, {}}},
        CellCase{"odd_even_members", 4, false, 3, "2 ", false, 4, {}},
        CellCase{"odd_even_count", 4, false, 4, "3", false, 4, {{}, kTeal}},
        CellCase{"odd_even_sum", 4, false, 7, "2", false, 4, {{}, kNavy}},
        CellCase{"odd_even_pattern", 4, false, 8, "EOOO", false, 4, {}},
        CellCase{"high_low_pattern", 5, false, 8, "LHHL", false, 4, {}},
        CellCase{"high_low_focus_green", 5, false, 8, "LHHL", true, 4, {kGreen, {}}},
        CellCase{"hot_cold_groups", 3, false, 4, "1", false, 4, {}},
        CellCase{"hot_cold_counts", 3, false, 5, "1", false, 4, {{}, kGreen}},
        CellCase{"divided_pattern", 11, false, 2, "1", false, 4, {}},
        CellCase{"divided_counts", 11, false, 3, "1", false, 4, {{}, kGreen}},
        CellCase{"multiple_counts", 12, false, 7, "0", false, 4, {{}, kMaroon}},
        CellCase{"previous_drawings", 14, false, 9, "2", false, 4, {{}, kNavy}},
        CellCase{"sum_above_six", 7, false, 2, "19", false, 4, {}},
        CellCase{"detail_share", 4, true, 2, "42.86%", false, 4, {{}, kMaroon}},
        CellCase{"detail_value", 4, true, 0, "2", false, 4, {}},
        CellCase{"detail_focus_sky_blue", 7, true, 1, "2", true, 4, {kSkyBlue, {}}},
        CellCase{"spread_block_one_empty", 1, false, 11, "", false, 3, {{}, kMaroon}},
        CellCase{"spread_block_two", 1, false, 12, "0", false, 3, {{}, kGreen}},
        CellCase{"spread_block_three", 1, false, 31, "9", false, 3, {{}, kNavy}},
        CellCase{"spread_fourth_block_hidden_for_three", 1, false, 32, "", false, 3, {}},
        CellCase{"spread_fourth_block_for_four", 1, false, 41, "", false, 4, {{}, kTeal}},
        CellCase{"spread_focus_sky_blue", 1, false, 1, "", true, 4, {kSkyBlue, {}}},
        CellCase{"drawings_own_look", 2, false, 2, "0", true, 4, {}},
        CellCase{"locked_number_own_look", 13, false, 2, "0", true, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Digit columns start at column 2 and come in blocks of ten, coloured maroon, green, navy and teal
// in turn. The second argument is the number of digit columns: with 40, column 41 ends the fourth
// block and 42 gets nothing, and with 30, column 31 ends the third block.
TEST(GridLook, DigitBlocksTakeTheValueColoursInTurn) {
    EXPECT_EQ(DigitBlockColour(1, 40), std::nullopt);
    EXPECT_EQ(DigitBlockColour(2, 40), kMaroon);
    EXPECT_EQ(DigitBlockColour(41, 40), kTeal);
    EXPECT_EQ(DigitBlockColour(42, 40), std::nullopt);
    EXPECT_EQ(DigitBlockColour(31, 30), kNavy);
    EXPECT_EQ(DigitBlockColour(32, 30), std::nullopt);
}

}  // namespace
