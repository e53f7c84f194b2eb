#pragma once

#include <string>
#include <vector>

#include "statistics/StatisticsPages.h"

// Hot-Cold: per drawing, the hot, cold and warm numbers over the up to 20 drawings before
// it, and how many of its chosen numbers fall into each group; then a "Next Drawing" row with
// the groups over the last 20 drawings. The first two drawings get "0" everywhere.
//
// The groups come from FrequencyOrder, which orders every number 0 to g_iFrom from hot to
// cold: with g = g_iFrom / 3, hot is its first g numbers, cold its last g (coldest first),
// warm the rest in order. A drawn 0 is counted in its group like any other number.
struct HotColdGroups {
    std::vector<int> hot;
    std::vector<int> cold;
    std::vector<int> warm;
};
HotColdGroups HotColdGroupsOf(const std::vector<int>& hotToCold);

inline constexpr int kHotColdLookBack = 20;
inline constexpr const char* kNextDrawingNumbers = " ============== ";

// One row made for each drawing, then one for the "Next Drawing" row.
PageRows HotColdRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     const std::function<void()>& onRow = {}, PageRows table = {});
