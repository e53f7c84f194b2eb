#include <gtest/gtest.h>

#include <string>

#include "platform/WindowPlace.h"

namespace {

// A screen of 1600 by 1000 whose free area ends above a panel of 40 at the bottom.
const PlaceRect kArea{0, 0, 1600, 960};
// A title bar of 30 and borders of 4.
const FrameEdges kFrame{4, 30, 4, 4};

TEST(WindowPlace, CentresOnItsAnchorInsideTheFreeAreaAndNoLargerThanItsLeastSizeAllows) {
    const struct {
        std::string what;
        PlaceRect area, anchor;
        WindowSize size;
        FrameEdges edges;
        WindowPlace placed;
    } cases[] = {
        {"centred on the screen, frame included",
         kArea,
         kArea,
         {800, 540, 0, 0},
         kFrame,
         {{396, 193, 808, 574}, 800, 540}},
        {"centred on its owner",
         kArea,
         {100, 100, 600, 400},
         {200, 100, 0, 0},
         kFrame,
         {{296, 233, 208, 134}, 200, 100}},
        {"pushed in at the right of an owner near the edge",
         kArea,
         {1200, 100, 400, 400},
         {600, 300, 0, 0},
         kFrame,
         {{992, 133, 608, 334}, 600, 300}},
        {"pushed down from an owner above the top",
         kArea,
         {200, -300, 800, 400},
         {400, 300, 0, 0},
         kFrame,
         {{396, 0, 408, 334}, 400, 300}},
        {"pushed in from the left edge and up from the bottom",
         kArea,
         {-500, 900, 400, 400},
         {400, 300, 0, 0},
         kFrame,
         {{0, 626, 408, 334}, 400, 300}},
        {"a free area that does not start at the origin",
         {1600, 30, 800, 500},
         {1600, 0, 800, 530},
         {900, 300, 0, 0},
         {},
         {{1600, 115, 800, 300}, 800, 300}},
        {"larger than the area: shrunk to it",
         kArea,
         kArea,
         {1760, 1120, 600, 400},
         kFrame,
         {{0, 0, 1600, 960}, 1592, 926}},
        {"shrunk no further than its least size, its top-left in sight",
         {0, 0, 800, 500},
         {0, 0, 800, 500},
         {946, 669, 900, 560},
         kFrame,
         {{0, 0, 908, 594}, 900, 560}},
        {"a least size that fits the width only",
         {0, 0, 800, 500},
         {0, 0, 800, 500},
         {946, 669, 500, 560},
         kFrame,
         {{0, 0, 800, 594}, 792, 560}},
        {"an owner of odd size keeps it centred to the pixel",
         {0, 0, 1000, 1000},
         {0, 0, 301, 301},
         {100, 100, 0, 0},
         {},
         {{100, 100, 100, 100}, 100, 100}},
        {"without a frame the area is filled exactly",
         {0, 0, 1066, 666},
         {0, 0, 1066, 666},
         {1066, 666, 0, 0},
         {},
         {{0, 0, 1066, 666}, 1066, 666}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlace placed = PlaceWindow(c.area, c.anchor, c.size, c.edges);
        EXPECT_EQ(placed.frame, c.placed.frame);
        EXPECT_EQ(placed.width, c.placed.width);
        EXPECT_EQ(placed.height, c.placed.height);
    }
}

// A window fits where its least size and its frame do: on a screen of 853 by 533 (1920 by 1200
// at 225 %), one 854 wide does not.
TEST(WindowPlace, TheLeastSizeFitsWithItsFrameOrNot) {
    const PlaceRect area{2390, 0, 853, 533};
    const struct {
        std::string what;
        int leastWidth, leastHeight;
        FrameEdges edges;
        bool fits;
    } cases[] = {
        {"smaller", 400, 300, kFrame, true},
        {"exactly, frame included", 845, 499, kFrame, true},
        {"a pixel too wide with its frame", 846, 499, kFrame, false},
        {"a pixel too high with its frame", 845, 500, kFrame, false},
        {"wider than the area without a frame", 854, 316, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeastSizeFits(area, c.leastWidth, c.leastHeight, c.edges), c.fits);
    }
}

// A window coming back from maximised asked for its contents at kAsked. Each look sees one of
// the window system's answers: its steps before the answer to that request (its maximised
// place, a size, a place) leave the window waiting, or asking again where they leave its frame
// out; the answer itself ends the restore, or asks again for a frame that reaches out.
TEST(WindowPlace, ALookAtARestoreWaitsForTheAnswerToItsRequest) {
    const PlaceRect kAsked{400, 200, 800, 540};
    const struct {
        std::string what;
        PlaceRect asked, contents;
        RestoreLook look;
    } cases[] = {
        {"before the window system answers: still at its maximised place",
         kAsked,
         {4, 30, 1592, 926},
         {false, std::nullopt}},
        {"the window system's size, its place still to come",
         kAsked,
         {4, 30, 800, 540},
         {false, std::nullopt}},
        {"the window system's place of before, partly off the screen",
         kAsked,
         {1200, 300, 800, 540},
         {false, PlaceRect{796, 300, 800, 540}}},
        {"the window system's maximised size, kept: its frame past the edges",
         kAsked,
         {-1, 25, 1602, 930},
         {false, PlaceRect{4, 30, 1592, 926}}},
        {"where it asked to be", kAsked, kAsked, {true, std::nullopt}},
        {"where it asked to be, give or take a scaled screen's rounding",
         kAsked,
         {401, 199, 799, 542},
         {true, std::nullopt}},
        {"where it asked to be, the frame of no longer maximised reaching past the bottom",
         {4, 30, 800, 930},
         {4, 30, 800, 930},
         {false, PlaceRect{4, 30, 800, 926}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RestoreLook look = LookAtRestore(kArea, c.asked, c.contents, 200, 100, kFrame);
        EXPECT_EQ(look.done, c.look.done);
        EXPECT_EQ(look.ask, c.look.ask);
    }
}

}  // namespace
