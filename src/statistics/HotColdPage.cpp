/*
 * Builds the Hot-Cold page. For each drawing, FrequencyOrder ranks the chosen numbers of up to
 * kHotColdLookBack earlier drawings. HotColdGroupsOf then cuts that ranking into hot, cold and
 * warm. The row holds the three groups as texts, followed by how many of the drawing's own chosen
 * numbers fall into each. A drawing's groups come only from the drawings before it, never from
 * itself.
 */
#include "statistics/HotColdPage.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "app/Globals.h"
#include "measures/Frequency.h"

namespace {

// Indexes GroupCounts' result; with three groups a row has 2 + 2 * 3 = 8 cells.
enum Group { kHot, kCold, kWarm, kGroupCount };

std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

void AppendGroups(std::vector<ResultCell>& row, const HotColdGroups& groups) {
    row.push_back(JoinNumbers(groups.hot));
    row.push_back(JoinNumbers(groups.cold));
    row.push_back(JoinNumbers(groups.warm));
}

// Counts of the numbers in the hot, cold and warm groups; a number in none is not counted.
std::array<int, kGroupCount> GroupCounts(const HotColdGroups& groups,
                                         const std::vector<int>& numbers) {
    std::array<int, kGroupCount> counts{};
    const auto count = [&](const std::vector<int>& group) {
        int c = 0;
        // Each occurrence counts, so a number chosen twice in the drawing adds two.
        for (const int n : numbers) c += std::find(group.begin(), group.end(), n) != group.end();
        return c;
    };
    counts[kHot] = count(groups.hot);
    counts[kCold] = count(groups.cold);
    counts[kWarm] = count(groups.warm);
    return counts;
}

}  // namespace

HotColdGroups HotColdGroupsOf(const std::vector<int>& hotToCold) {
    const int size = static_cast<int>(hotToCold.size());
    // Capping g at half the size keeps hot and cold apart. With 10 numbers and g_iFrom 9, g is 3
    // and warm holds the middle 4; with 4 numbers g falls to 2 and warm is empty.
    const int g = std::clamp(g_iFrom / 3, 0, size / 2);
    HotColdGroups groups;
    groups.hot.assign(hotToCold.begin(), hotToCold.begin() + g);
    groups.cold.assign(hotToCold.rbegin(), hotToCold.rbegin() + g);
    groups.warm.assign(hotToCold.begin() + g, hotToCold.end() - g);
    return groups;
}

PageRows HotColdRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     const std::function<void()>& onRow, PageRows out) {
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    // The chosen numbers are already picked: count every place of them.
    std::vector<int> places(positions.size());
    std::iota(places.begin(), places.end(), 1);

    const std::size_t n = rows.size();
    std::vector<std::vector<int>> previous;  // reused, so its lists keep their memory
    const auto groupsBefore = [&](std::size_t r) {
        // Drawing 25 looks at drawings 5 to 24, drawing 3 at drawings 0 to 2.
        const std::size_t first = r > kHotColdLookBack ? r - kHotColdLookBack : 0;
        previous.assign(chosen.begin() + first, chosen.begin() + r);
        return HotColdGroupsOf(FrequencyOrder(previous, places));
    };

    out.reserve(n + 1);
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<ResultCell> row = StartRow(rows[r], 2 + 2 * kGroupCount);
        // Too little history: the three group texts and the three counts are all "0".
        if (r < 2) {
            row.insert(row.end(), 2 * kGroupCount, ResultCell{"0"});
        } else {
            const HotColdGroups groups = groupsBefore(r);
            AppendGroups(row, groups);
            for (const int count : GroupCounts(groups, chosen[r])) {
                row.push_back(std::to_string(count));
            }
        }
        out.push_back(std::move(row));
        RowMade(onRow);
    }
    if (n >= 2) {
        // Its groups are over the last drawings; it has no numbers of its own, so its three counts
        // are "0".
        std::vector<ResultCell> next{kNextDrawingLabel, kNextDrawingNumbers};
        AppendGroups(next, groupsBefore(n));
        next.insert(next.end(), kGroupCount, ResultCell{"0"});
        out.push_back(std::move(next));
        RowMade(onRow);
    }
    return out;
}
