#include <gtest/gtest.h>

#include "statistics/GridLook.h"

namespace {

TEST(GridLook, ZoomInFromNineUpToTheBound) {
    std::vector<int> sizes;
    for (int size = 9; size <= kLargestZoomedFont;) sizes.push_back(size = ZoomInSize(size));
    EXPECT_EQ(sizes,
              (std::vector<int>{10, 12, 14, 16, 19, 22, 26, 31, 37, 44, 52, 62, 74, 88, 105, 126}));
    for (int small = 0; small <= 4; ++small) EXPECT_EQ(ZoomInSize(small), small);
}

TEST(GridLook, ZoomOutDropsTheFractionOfAFifthTaken) {
    std::vector<int> sizes;
    for (int size = 9; size > 0;) sizes.push_back(size = ZoomOutSize(size));
    EXPECT_EQ(sizes, (std::vector<int>{7, 5, 3, 2, 1, 0}));
    EXPECT_EQ(ZoomOutSize(10), 7);
    EXPECT_EQ(ZoomOutSize(0), 0);
}

TEST(GridLook, ValueColoursOfWholeNumbersZeroToSix) {
    EXPECT_EQ(ValueColour("0"), (Rgb{128, 0, 0}));
    EXPECT_EQ(ValueColour("3"), (Rgb{0, 128, 128}));
    EXPECT_EQ(ValueColour("6"), (Rgb{128, 128, 0}));
    EXPECT_EQ(ValueColour("7"), std::nullopt);
    EXPECT_EQ(ValueColour("-1"), std::nullopt);
    // Texts that are not whole numbers count as 0: percentages and skip lists are maroon.
    EXPECT_EQ(ValueColour("42.86%"), (Rgb{128, 0, 0}));
    EXPECT_EQ(ValueColour("2-1"), (Rgb{128, 0, 0}));
}

}  // namespace
