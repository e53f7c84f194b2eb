#pragma once

#include <string>
#include <vector>

#include "statistics/StatisticsPages.h"

// Pages that sort the chosen numbers of every drawing into classes and count each class.
// Each takes the refresh's rows and the chosen positions and returns the page table's rows
// (label and numbers text first); a number that stands twice is counted twice.

// Range: the numbers 0 to 9 cut into consecutive groups, the last group taking what is left
// over (3 groups: 0-2, 3-5, 6-9). Numbers outside 0 to 9 fall into no group.
struct RangeGroup {
    int first = 0;
    int last = 0;
    std::string Title() const;  // "0-4"
};

// The group count the "Range:" choice stands for: 2, 3 or 4; 3 for any other text.
int RangeGroupCount(const std::string& choice);
std::vector<RangeGroup> RangeGroups(int groupCount);

struct RangePage {
    std::vector<RangeGroup> groups;  // column 2 + g counts group g
    PageRows rows;
};
RangePage IntervalRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                       const std::string& groupChoice, const std::function<void()>& onRow = {},
                       PageRows table = {});

// Divided: the pattern of the counts of each remainder, then the counts for remainders
// 0 to divisor - 1.
inline constexpr int kSmallestDivisor = 3;
inline constexpr int kLargestDivisor = 10;
// The "Divided by:" choice as a number; throws ConversionError on a text that is not one,
// ProgramError on a number outside 3 to 10.
int ResidueDivisor(const std::string& choice);
PageRows ResidueRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     int divisor, const std::function<void()>& onRow = {}, PageRows table = {});

// Multiple: the numbers 1 to g_iFrom in five classes, each taking what no earlier one took:
// multiples of 7, of 5, of 3, even numbers, the rest. The pattern, then the five counts.
// 0 and numbers above g_iFrom are counted in no class.
inline constexpr int kMultipleClassCount = 5;
// The class (0 to 4) of each number 0 to highest; -1 for 0.
std::vector<int> MultipleClasses(int highest);
PageRows MultipleRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                      const std::function<void()>& onRow = {}, PageRows table = {});
