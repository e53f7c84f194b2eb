#pragma once

#include <cstdint>
#include <vector>

// One entry of a hits table: how often a number was counted, then the number.
struct HitPair {
    std::int32_t hits;
    std::int32_t number;
    bool operator==(const HitPair&) const = default;
};

// Sorts count entries by hits, largest first; entries with equal hits keep their order.
void SortHitsDescending(HitPair* pairs, int count);

// The numbers 0 to g_iFrom (at most 80), from the most often drawn at the positions (1-based)
// to the least; equal counts in ascending order. Numbers outside that range are not counted,
// and a position a drawing does not hold is passed over.
std::vector<int> FrequencyOrder(const std::vector<std::vector<int>>& drawings,
                                const std::vector<int>& positions);

inline constexpr int kFrequencyHighestNumber = 80;
