/*
 * Computes where a grid's horizontal scroll may rest from the column widths alone. ColumnReach and
 * StopsBesideFrozen serve a grid with frozen leading columns, and StopsAtEdges serves one without.
 * SettledAcross and StopAfter then choose a stop from the sorted list for a given scroll.
 */
#include "platform/ColumnStops.h"

#include <algorithm>
#include <numeric>

namespace {

int FrozenWidth(const ColumnRow& row) {
    // A frozen count larger than the number of columns is clamped to all columns.
    const auto end = row.widths.begin() + std::min<std::size_t>(row.frozen, row.widths.size());
    return std::accumulate(row.widths.begin(), end, 0);
}

}  // namespace

std::pair<int, int> ColumnReach(const ColumnRow& row, int column) {
    const int frozen = FrozenWidth(row);
    // `column` must be a valid index. For widths {50, 100, 300}, frozen 1 and view 250, column 2
    // starts at 150 - 50 = 100; the room is 200, so its end stop is 100 + 100 = 200.
    const int start = std::accumulate(row.widths.begin(), row.widths.begin() + column, 0) - frozen;
    const int room = row.view - frozen;
    return {start, start + std::max(0, row.widths[column] - room)};
}

std::vector<int> StopsBesideFrozen(const ColumnRow& row) {
    std::vector<int> stops;
    for (int c = row.frozen; c < static_cast<int>(row.widths.size()); ++c) {
        // Hidden columns give no stops. Each next start is at least the previous end, because an
        // end adds only the width beyond the room, so the list stays ascending without sorting.
        if (row.widths[c] == 0) continue;
        const auto [start, end] = ColumnReach(row, c);
        stops.push_back(start);
        if (end > start) stops.push_back(end);
    }
    // A lone 0 keeps the list non-empty, which SettledAcross requires.
    if (stops.empty()) stops.push_back(0);
    return stops;
}

std::vector<int> StopsAtEdges(const ColumnRow& row) {
    std::vector<int> stops;
    int start = 0;
    for (const int width : row.widths) {
        if (width > 0) {
            stops.push_back(start);
            // For a column narrower than the view, this end position lies before its start and may
            // be negative, which interleaves the stops; that is why the sort is needed.
            stops.push_back(start + width - row.view);
        }
        start += width;
    }
    std::sort(stops.begin(), stops.end());
    return stops;
}

int SettledAcross(const std::vector<int>& stops, int from, int to, bool nearest) {
    const auto after = std::lower_bound(stops.begin(), stops.end(), to);  // first >= to
    if (after != stops.end() && *after == to) return to;
    // Past either end, both neighbours fall back to the first or last stop. In nearest mode a tie
    // picks the lower stop.
    const int below = after == stops.begin() ? stops.front() : *(after - 1);
    const int above = after == stops.end() ? stops.back() : *after;
    if (nearest || to == from) return to - below <= above - to ? below : above;
    if (to > from) {
        if (below > from) return below;
        const auto next = std::upper_bound(stops.begin(), stops.end(), from);
        // For stops {0, 100, 200}, from 0 and to 50: the stop below, 0, is not past from, so the
        // result is the first stop after 0, which is 100.
        return next == stops.end() ? stops.back() : *next;
    }
    if (above < from) return above;
    const auto previous = std::lower_bound(stops.begin(), stops.end(), from);
    return previous == stops.begin() ? stops.front() : *(previous - 1);
}

int StopAfter(const std::vector<int>& stops, int from, int to) {
    if (to > from) {
        const auto next = std::upper_bound(stops.begin(), stops.end(), from);
        // When no stop lies beyond `from`, the scroll goes to `to` unchanged.
        return next == stops.end() ? to : *next;
    }
    const auto previous = std::lower_bound(stops.begin(), stops.end(), from);
    return previous == stops.begin() ? to : *(previous - 1);
}
