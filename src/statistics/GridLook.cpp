#include "statistics/GridLook.h"

#include "measures/ValueSummary.h"

std::optional<Rgb> ValueColour(const std::string& text) {
    const int value = WholeNumberOrZero(text);
    if (value < 0 || value >= static_cast<int>(kValueColours.size())) return std::nullopt;
    return kValueColours[value];
}

// A fifth held as a double and the step taken in extended precision: 5 zooms out to 3.
int ZoomInSize(int pointSize) {
    const long double size = pointSize;
    return static_cast<int>(size + size * static_cast<long double>(0.2));
}

int ZoomOutSize(int pointSize) {
    const long double size = pointSize;
    return static_cast<int>(size - size * static_cast<long double>(0.2));
}
