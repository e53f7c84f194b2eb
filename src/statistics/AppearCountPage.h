#pragma once

#include <map>
#include <vector>

#include "statistics/StatisticsPages.h"

// Locked Number: for every number 1 to g_iFrom, the other numbers of 1 to g_iFrom grouped by
// how often they were drawn together with it: never, once, twice, three times, four times or
// more. 0 has no row and is never a companion.

// How often each number k of 1 to g_iFrom but j stands in the drawings that hold j, each
// occurrence counted (a drawing 3 3 5 adds 2 to the count of 3 when j is 5).
std::map<int, int> CoAppearCount(int j, const std::vector<std::vector<int>>& chosenNumbers);

// The table's rows, one per number j: j, then the five groups as ascending numbers
// separated by blanks; an empty group is left unwritten.
inline constexpr int kAppearCountGroups = 5;
PageRows AppearCountRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                         const std::function<void()>& onRow = {});
