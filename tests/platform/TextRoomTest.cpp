/*
 * Checks FitInRoom, which takes a text's pixel width, the room its column has and the width of the
 * "…" mark, and answers whether the text is drawn whole, cut with the mark, or not drawn at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/TextRoom.h"

namespace {

TEST(TextRoom, ATextIsWholeMarkedOrNotDrawnAtAll) {
    // "…" needs 12 pixels of the room.
    const struct {
        std::string what;
        int width, room;
        TextInRoom shown;
    } cases[] = {
        {"a text that fits is whole", 30, 50, TextInRoom::Whole},
        {"one that fills the room exactly too", 50, 50, TextInRoom::Whole},
        {"a wider one is marked", 51, 50, TextInRoom::Marked},
        {"a single digit wider than the room is marked, not clipped", 14, 13, TextInRoom::Marked},
        {"a room just holding the mark marks", 40, 12, TextInRoom::Marked},
        {"a room too small for the mark shows nothing", 40, 11, TextInRoom::Nothing},
        {"not even a digit that would fit beside values gone blank", 8, 11, TextInRoom::Nothing},
        {"a column out of sight shows nothing", 8, 0, TextInRoom::Nothing},
    };
    // A room narrower than the 12-pixel mark shows nothing, even for a text that would fit in it.
    // Otherwise a text no wider than the room is whole and a wider one is marked.
    for (const auto& c : cases) EXPECT_EQ(FitInRoom(c.width, c.room, 12), c.shown) << c.what;
}

}  // namespace
