#pragma once

#include <vector>

#include "statistics/StatisticsPages.h"

// Previous Drawings: per drawing, how many of its chosen numbers stand anywhere among the
// chosen numbers of the drawing 1, 2, 3 and 4 back, then of the last 2, 3, 4 and 5 drawings
// pooled; "0" where fewer drawings stand before it. Positions are not matched, and a number
// that stands twice counts twice.
inline constexpr int kBeforeDrawingsCounts = 8;
PageRows BeforeDrawingsRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                            const std::function<void()>& onRow = {}, PageRows table = {});
