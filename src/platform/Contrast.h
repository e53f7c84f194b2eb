#pragma once

// Whether a text colour reads on a background, by the contrast ratio of their relative
// luminances (WCAG 2: 1 for equal colours, 21 for black on white).

struct Rgb {
    int red = 0, green = 0, blue = 0;  // 0..255
    bool operator==(const Rgb&) const = default;
};

double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

// The least ratio at which a text reads.
inline constexpr double kReadableContrast = 4.5;

// `text` where it reads on `background`. Otherwise `text` blended towards black or white,
// whichever stands out more from the background, just far enough to read: a value keeps as
// much of its colour as it can, and a light text on a dark cell turns white.
Rgb ReadableTextColour(Rgb text, Rgb background);
