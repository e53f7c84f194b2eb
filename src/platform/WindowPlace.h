#pragma once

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
