/*
 * Picks cell colours for the statistics grids and the font sizes of the zoom steps.
 * StatisticsCellLook routes each cell by page. Detail grids and most pages colour by value through
 * ValueCellLook over the field range PageColouring sets. The Drawings and Locked Number pages get
 * no look. The Drawings Distributing page colours its digit columns by position block.
 */
#include "statistics/GridLook.h"

#include "measures/ValueSummary.h"
#include "statistics/StatisticsPages.h"

namespace {

constexpr int kDistributingPage = 1;
constexpr int kDrawingsPage = 2;

// What each page grid colours by value; detail grids colour from 2 on with a sky blue focus.
ValueColouring PageColouring(int page) {
    switch (page) {
        case 0:
            return {kSkyBlueFocus, 2};
        case 3:
            return {kGreenFocus, 5};
        case 4:  // the counts and sums; the members and the pattern are texts
        case 5:
            return {kGreenFocus, 4, 7};
        case 11:
        case 12:
            return {kGreenFocus, 3};
        default:
            return {kGreenFocus, 2};
    }
}

}  // namespace

std::optional<int> ValueColour(const std::string& text) {
    const long long value = WholeNumberOrZero(text);
    // Negative values and values above 6 get no colour; a text that is no whole number reads as 0
    // and takes the first colour.
    if (value < 0 || value >= static_cast<long long>(kValueColours.size())) return std::nullopt;
    return kValueColours[value];
}

std::optional<int> DigitBlockColour(int field, int digitColumns) {
    if (field < 2 || field >= 2 + digitColumns) return std::nullopt;
    // Ten columns per block from field 2: field 25 is block 2 and takes navy.
    const int block = (field - 2) / 10;
    if (block >= static_cast<int>(kValueColours.size())) return std::nullopt;
    return kValueColours[block];
}

CellLook ValueCellLook(const ValueColouring& colouring, int field, const std::string& text,
                       bool focused) {
    CellLook look;
    if (focused) look.background = colouring.focusBackground;
    if (field >= colouring.firstField && field <= colouring.lastField)
        look.foreground = ValueColour(text);
    return look;
}

CellLook StatisticsCellLook(int page, bool detail, int field, const std::string& text, bool focused,
                            int positions) {
    if (detail) return ValueCellLook({kSkyBlueFocus, 2}, field, text, focused);
    if (page == kDrawingsPage || page == kLockedNumberPage) return {};
    if (page == kDistributingPage) {
        CellLook look;
        if (focused) look.background = kSkyBlueFocus;
        // With 4 positions, fields 2 to 41 are digit columns; with any other count, fields 2 to
        // 31.
        look.foreground = DigitBlockColour(field, positions == 4 ? 40 : 30);
        return look;
    }
    return ValueCellLook(PageColouring(page), field, text, focused);
}

// A fifth held as a double and the step taken in extended precision: 5 zooms out to 3.
int ZoomInSize(int pointSize) {
    // The fraction is dropped, so 12 grows to 14 (from 14.4).
    const long double size = pointSize;
    return static_cast<int>(size + size * static_cast<long double>(0.2));
}

int ZoomOutSize(int pointSize) {
    const long double size = pointSize;
    return static_cast<int>(size - size * static_cast<long double>(0.2));
}
