#pragma once

#include <array>
#include <climits>
#include <optional>
#include <string>

// How the statistics and prediction grids look: colours by cell value and font zoom steps.
// Colours are colour integers as the settings files keep them: red in the low byte, green in
// the middle byte, blue in the high byte (0xBBGGRR).

inline constexpr int kGridBackground = 14286847;  // light yellow: red 255, green 255, blue 217
inline constexpr int kSkyBlueFocus = 0xF0CAA6;    // red 166, green 202, blue 240
inline constexpr int kGreenFocus = 0x008000;

// Maroon, green, navy, teal, fuchsia, purple, olive: the colours of the values 0 to 6 and of
// the position blocks of the digit grids.
inline constexpr std::array<int, 7> kValueColours = {0x000080, 0x008000, 0x800000, 0x808000,
                                                     0xFF00FF, 0x800080, 0x008080};

// The colour of a cell's value: its whole number (0 when it is not one) from 0 to 6.
std::optional<int> ValueColour(const std::string& text);

// The colour of a digit column of a grid of position blocks (ten digit columns per block from
// field 2 on), for the `digitColumns` shown; none for the other fields.
std::optional<int> DigitBlockColour(int field, int digitColumns);

// What a grid colours by value: the fields first..last (inclusive), and the focused cell's
// background (none: the grid's own).
struct ValueColouring {
    std::optional<int> focusBackground;
    int firstField = 2;
    int lastField = INT_MAX;
};

struct CellLook {
    std::optional<int> background;
    std::optional<int> foreground;
    bool operator==(const CellLook&) const = default;
};

CellLook ValueCellLook(const ValueColouring& colouring, int field, const std::string& text,
                       bool focused);

// A cell of a statistics window grid: `page` 0 to 15, `detail` for the page's detail grid,
// `positions` the game's (g_iMatch). The Drawings Distributing page draws its digit columns
// in their block's colour whatever they hold; the Drawings and Locked Number grids keep
// their own look.
CellLook StatisticsCellLook(int page, bool detail, int field, const std::string& text, bool focused,
                            int positions);

inline constexpr int kLargestZoomedFont = 105;  // larger fonts no longer zoom
// One step of the zoom: the size plus or minus a fifth, the fraction dropped.
int ZoomInSize(int pointSize);
int ZoomOutSize(int pointSize);
