/*
 * Orders the numbers 0 to g_iFrom, capped at 80, by how often they appear at chosen positions
 * across drawings. FrequencyOrder fills a fixed hits table, counting only numbers in range at
 * positions a drawing holds, and SortHitsDescending orders it stably, so equal counts stay
 * ascending.
 */
#include "measures/Frequency.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"

// e.g. {2,0},{5,1},{5,2} becomes {5,1},{5,2},{2,0}: the strict < stops before an equal entry,
// which keeps ties in order.
void SortHitsDescending(HitPair* pairs, int count) {
    // Insertion sort: stable, in place, and quick on the few dozen entries of a hits table.
    for (int i = 1; i < count; ++i) {
        const HitPair entry = pairs[i];
        int j = i;
        for (; j > 0 && pairs[j - 1].hits < entry.hits; --j) pairs[j] = pairs[j - 1];
        pairs[j] = entry;
    }
}

std::vector<int> FrequencyOrder(const std::vector<std::vector<int>>& drawings,
                                const std::vector<int>& positions) {
    const int highest = std::min(g_iFrom, kFrequencyHighestNumber);
    // A negative g_iFrom gives an empty order; otherwise count is highest + 1, e.g. g_iFrom 9
    // orders the ten numbers 0 to 9.
    if (highest < 0) return {};
    const int count = highest + 1;
    std::array<HitPair, kFrequencyHighestNumber + 1> table{};
    for (int number = 0; number < count; ++number) table[number] = {0, number};
    for (const std::vector<int>& drawing : drawings) {
        for (const int position : positions) {
            // Positions are 1-based, and the cast keeps the comparison with the size signed.
            if (position < 1 || position > static_cast<long long>(drawing.size())) continue;
            const int number = drawing[position - 1];
            if (number >= 0 && number <= highest) ++table[number].hits;
        }
    }
    SortHitsDescending(table.data(), count);
    std::vector<int> order(count);
    std::transform(table.begin(), table.begin() + count, order.begin(),
                   [](const HitPair& entry) { return entry.number; });
    return order;
}
