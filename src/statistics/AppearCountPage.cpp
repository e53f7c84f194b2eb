/*
 * Builds the Locked Number table from the chosen numbers that PickWindow gives per drawing:
 * CoAppearCount tallies the companions of one number, and AppearCountRows files them into groups
 * by count, one row per number.
 */
#include "statistics/AppearCountPage.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/Globals.h"

std::map<int, int> CoAppearCount(int j, const std::vector<std::vector<int>>& chosenNumbers) {
    std::map<int, int> counts;
    // Every companion starts at zero, so numbers never drawn with j still land in the "never"
    // group; the keys come in ascending order, so each hint at the end is exact.
    for (int k = 1; k <= g_iFrom; ++k) {
        if (k != j) counts.emplace_hint(counts.end(), k, 0);
    }
    for (const std::vector<int>& drawing : chosenNumbers) {
        if (std::find(drawing.begin(), drawing.end(), j) == drawing.end()) continue;
        for (const int n : drawing) {
            if (n == j) continue;
            // Only the keys filled above are counted, so 0, j itself and numbers above g_iFrom add
            // nothing.
            if (const auto entry = counts.find(n); entry != counts.end()) ++entry->second;
        }
    }
    return counts;
}

PageRows AppearCountRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                         const std::function<void()>& onRow) {
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    PageRows out;
    for (int j = 1; j <= g_iFrom; ++j) {
        std::array<std::string, kAppearCountGroups> groups;
        for (const auto& [k, count] : CoAppearCount(j, chosen)) {
            // Counts of four or more share the last group: a count of 7 goes to groups[4]. The map
            // is walked in ascending order, so each group comes out sorted.
            std::string& group = groups[std::min(count, kAppearCountGroups - 1)];
            if (!group.empty()) group += ' ';
            group += std::to_string(k);
        }
        std::vector<ResultCell> row{std::to_string(j)};
        for (std::string& group : groups) {
            row.push_back(group.empty() ? ResultCell{} : ResultCell{std::move(group)});
        }
        out.push_back(std::move(row));
        RowMade(onRow);
    }
    return out;
}
