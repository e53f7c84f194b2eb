#pragma once

#include <array>
#include <optional>
#include <string>

// How the statistics and prediction grids look: colours by cell value and font zoom steps.

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Maroon, green, navy, teal, fuchsia, purple, olive: the colours of the values 0 to 6 and of
// the position blocks of the digit grids.
inline constexpr std::array<Rgb, 7> kValueColours = {
    Rgb{128, 0, 0},   Rgb{0, 128, 0},   Rgb{0, 0, 128},  Rgb{0, 128, 128},
    Rgb{255, 0, 255}, Rgb{128, 0, 128}, Rgb{128, 128, 0}};

// The colour of a cell's value: its whole number (0 when it is not one) from 0 to 6.
std::optional<Rgb> ValueColour(const std::string& text);

inline constexpr int kLargestZoomedFont = 105;  // larger fonts no longer zoom
// One step of the zoom: the size plus or minus a fifth, the fraction dropped.
int ZoomInSize(int pointSize);
int ZoomOutSize(int pointSize);
