#pragma once

// How a text is drawn in the part of its place that is in sight.

enum class TextInRoom {
    Whole,    // drawn as it is
    Marked,   // cut to the room, "…" where it is cut ("…" alone for a single character)
    Nothing,  // not drawn
};

// A text `width` wide in a `room` in which "…" needs `markWidth`: whole where it fits, marked
// where it does not. Where not even the mark fits, no text is drawn, even one that would fit:
// every text of a column (its title and values) fares alike, so no short value stands under
// a blank title beside longer values gone blank.
TextInRoom FitInRoom(int width, int room, int markWidth);
