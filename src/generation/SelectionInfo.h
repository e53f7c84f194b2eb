#pragma once

#include <string>
#include <vector>

#include "generation/GenerationText.h"

// The lines of the Position tab's memo: "Position k: " and the picks of positions 1 to
// match (each after one blank), then "Total: N Combinations.".
std::vector<std::string> SelectionInfoLines(int match, const PositionLists& lists);

// "Copy Selected": the lines of positions 1 to match, each ended by CR LF.
std::string CopySelectedText(int match, const PositionLists& lists);

// The One Line memo: "Selected Digits: " and the pool, then the count of combinations.
std::vector<std::string> OneLineInfoLines(int match, const std::vector<std::string>& pool);

// The SUM memo: the listed sums (each followed by one blank), then the count of tickets.
std::vector<std::string> SumInfoLines(const std::vector<int>& checkedSums, int tickets);
