#pragma once

// Where a grid's horizontal scroll may stop, from its columns' widths alone. Positions are the
// scroll bar's values: how many pixels of the columns lie out at the left.

#include <utility>
#include <vector>

struct ColumnRow {
    std::vector<int> widths;  // every column in order; 0 for a hidden one
    int frozen = 0;           // leading columns that stay in place; 0 while every column scrolls
    int view = 0;             // the viewport's width
};

// The positions that set a scrolling column's start at the frozen columns' edge and, for one
// wider than the room beside them, its end at the view's right edge; equal for one that fits.
std::pair<int, int> ColumnReach(const ColumnRow& row, int column);

// Beside frozen columns: every scrolling column's ColumnReach positions, in order.
std::vector<int> StopsBesideFrozen(const ColumnRow& row);

// Where every column scrolls: each position at which a column starts at the view's left edge
// or ends at its right edge, in order.
std::vector<int> StopsAtEdges(const ColumnRow& row);

// Where a scroll from `from` towards `to` settles among `stops` (not empty, in order): on the
// stop nearest `to`, or, not `nearest`, on the next one in its direction, so that a step never
// leaves the view where it was.
int SettledAcross(const std::vector<int>& stops, int from, int to, bool nearest);

// The first of `stops` past `from` towards `to`; `to` itself when there is none.
int StopAfter(const std::vector<int>& stops, int from, int to);
