#pragma once

#include <QColor>
#include <optional>

#include "platform/Contrast.h"

// Colours as the settings files keep them: one integer, red in the low byte, green in the
// middle byte, blue in the high byte (17919 is red 255, green 69, blue 0).
inline QColor ColorFromInt(int value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

inline std::optional<QColor> ColorFromInt(std::optional<int> value) {
    if (!value) return std::nullopt;
    return ColorFromInt(*value);
}

inline int ColorToInt(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

// `text` where it reads on `background`, else the nearest colour that does (ReadableTextColour).
inline QColor ReadableOn(const QColor& text, const QColor& background) {
    const Rgb readable =
        ReadableTextColour({text.red(), text.green(), text.blue()},
                           {background.red(), background.green(), background.blue()});
    return QColor(readable.red, readable.green, readable.blue);
}
