/*
 * Puts a window's frame inside a screen area, centred on an anchor rectangle. PlaceWindow first
 * shrinks the contents toward their least size so the frame fits, then centres the framed size on
 * each axis. KeptInside calls it with the window's own frame as the anchor, so a window already
 * inside keeps its place. LookAtRestore compares that place with the current contents, and the
 * asked place with the contents, to choose between asking again, waiting and being done.
 */
#include "platform/WindowPlace.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where a span of `length` centred on [anchorStart, anchorStart + anchorLength) starts inside
// [start, start + room); a span too long for the room starts with it.
int Centred(int anchorStart, int anchorLength, int length, int start, int room) {
    // Example: anchor at 100, 200 wide, span 50: centred is 100 + 75 = 175.
    const int centred = anchorStart + (anchorLength - length) / 2;
    // The min keeps the span's end in the room and the max keeps its start in it; a span longer
    // than the room ends up at `start`, because the max is applied last.
    return std::max(start, std::min(centred, start + room - length));
}

}  // namespace

WindowPlace PlaceWindow(const PlaceRect& area, const PlaceRect& anchor, const WindowSize& size,
                        const FrameEdges& edges) {
    const int across = edges.left + edges.right;
    const int down = edges.top + edges.bottom;
    WindowPlace place;
    // Example: asked 800, least 300, area 700, edges 10 + 10: max(300, 680) is 680, then min(800,
    // 680) gives 680. The least size wins over the area.
    place.width = std::min(size.width, std::max(size.leastWidth, area.width - across));
    place.height = std::min(size.height, std::max(size.leastHeight, area.height - down));
    place.frame.width = place.width + across;
    place.frame.height = place.height + down;
    place.frame.left = Centred(anchor.left, anchor.width, place.frame.width, area.left, area.width);
    place.frame.top = Centred(anchor.top, anchor.height, place.frame.height, area.top, area.height);
    return place;
}

bool LeastSizeFits(const PlaceRect& area, int leastWidth, int leastHeight,
                   const FrameEdges& edges) {
    return leastWidth + edges.left + edges.right <= area.width &&
           leastHeight + edges.top + edges.bottom <= area.height;
}

PlaceRect KeptInside(const PlaceRect& area, const PlaceRect& contents, int leastWidth,
                     int leastHeight, const FrameEdges& edges) {
    const PlaceRect frame{contents.left - edges.left, contents.top - edges.top,
                          contents.width + edges.left + edges.right,
                          contents.height + edges.top + edges.bottom};
    const WindowPlace place =
        PlaceWindow(area, frame, {contents.width, contents.height, leastWidth, leastHeight}, edges);
    return {place.frame.left + edges.left, place.frame.top + edges.top, place.width, place.height};
}

RestoreLook LookAtRestore(const PlaceRect& area, const PlaceRect& asked, const PlaceRect& contents,
                          int leastWidth, int leastHeight, const FrameEdges& edges) {
    constexpr int kRounding = 2;
    // Each of the four values may differ by the pixel or two a scaled screen rounds.
    const auto near = [](int a, int b) { return std::abs(a - b) <= kRounding; };
    const bool answered = near(asked.left, contents.left) && near(asked.top, contents.top) &&
                          near(asked.width, contents.width) && near(asked.height, contents.height);
    const PlaceRect inside = KeptInside(area, contents, leastWidth, leastHeight, edges);
    // A window that reaches outside asks for the kept place and is not done, whatever it asked
    // before.
    if (inside != contents) return {false, inside};
    return {answered, std::nullopt};
}
