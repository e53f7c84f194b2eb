#pragma once

#include <optional>

// Where a window opens on its screen, from plain rectangles in the screen's coordinates.

struct PlaceRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PlaceRect&) const = default;
};

// What the window system draws around a window's contents: its title bar and borders.
struct FrameEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The contents' size, at least `leastWidth` by `leastHeight`.
struct WindowSize {
    int width = 0;
    int height = 0;
    int leastWidth = 0;
    int leastHeight = 0;
};

// The window, frame included, centred on `anchor` (its owner, or the screen) and inside `area`
// (the screen's room free of panels): a window larger than the area is made smaller, as far as
// its least size allows. One still larger keeps its frame's top-left corner, where its title
// and first controls are, in the area. The frame's place and the contents' new size.
struct WindowPlace {
    PlaceRect frame;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlace&) const = default;
};
WindowPlace PlaceWindow(const PlaceRect& area, const PlaceRect& anchor, const WindowSize& size,
                        const FrameEdges& edges);

// Whether a window of least size `leastWidth` by `leastHeight`, framed by `edges`, fits whole
// inside `area`.
bool LeastSizeFits(const PlaceRect& area, int leastWidth, int leastHeight, const FrameEdges& edges);

// The contents' place of a window whose contents stand at `contents`, framed by `edges`, kept
// inside `area` as PlaceWindow keeps a window centred where its frame is: one inside stays put.
PlaceRect KeptInside(const PlaceRect& area, const PlaceRect& contents, int leastWidth,
                     int leastHeight, const FrameEdges& edges);

// A look at a window coming back from maximised, which last asked the window system for its
// contents at `asked` and stands at `contents`. The window system answers an un-maximise in
// steps (a size, then a place, and the frame of a window no longer maximised) and a request
// made after it once these are done, or drops a request made while the window was maximised
// to it. A window whose frame reaches out of `area` asks for a place inside. One inside is
// done once it stands where it asked to be, give or take the pixel that a scaled screen
// rounds; until then a look sees a step on the way, and waits.
struct RestoreLook {
    bool done = false;
    std::optional<PlaceRect> ask;
};
RestoreLook LookAtRestore(const PlaceRect& area, const PlaceRect& asked, const PlaceRect& contents,
                          int leastWidth, int leastHeight, const FrameEdges& edges);
