#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/Grid.h"
#include "statistics/GridLook.h"

// A cell's look as the grid paints it.
inline GridCellColors ToGridColors(const CellLook& look) {
    return {ColorFromInt(look.background), ColorFromInt(look.foreground)};
}

// Focused cell in light blue; values 0 to 6 in their colours from the third column on.
inline GridCellColors ValueCellColours(const GridCellInfo& cell) {
    return ToGridColors(
        ValueCellLook({kSkyBlueFocus, 2}, cell.field, cell.text.toStdString(), cell.focused));
}
