/*
 * Sorts each drawing's chosen numbers into classes for three pages: Range groups over 0 to 9,
 * remainders by a divisor of 3 to 10, and the Multiple classes. Each row builder takes the chosen
 * numbers from PickWindow, appends to the given table after the label cells from StartRow, and
 * calls RowMade once per drawing. The Divided and Multiple rows put the pattern of their counts
 * before the counts.
 */
#include "statistics/ClassCountPages.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "platform/Text.h"

namespace {

constexpr int kRangeNumbers = 10;  // the groups cover 0 to 9 whatever the game's numbers are

// The pattern of counts joined without separator, then each count.
template <std::size_t N>
void AppendPatternAndCounts(std::vector<ResultCell>& row, const std::array<int, N>& counts,
                            int used) {
    // Counts of 2, 0 and 3 give the pattern "203".
    std::string pattern;
    for (int i = 0; i < used; ++i) pattern += std::to_string(counts[i]);
    row.push_back(std::move(pattern));
    for (int i = 0; i < used; ++i) row.push_back(std::to_string(counts[i]));
}

// The bounds keep every remainder inside the counts array of kLargestDivisor entries and keep 0
// out as a divisor.
int CheckedDivisor(int divisor) {
    if (divisor < kSmallestDivisor || divisor > kLargestDivisor) {
        throw ProgramError("The divisor must be 3 to 10.");
    }
    return divisor;
}

}  // namespace

std::string RangeGroup::Title() const { return std::to_string(first) + "-" + std::to_string(last); }

int RangeGroupCount(const std::string& choice) {
    int count = 0;
    // A text that is not a number, or a number outside 2 to 4, falls back to 3.
    if (TryStrToInt(choice, count) && count >= 2 && count <= 4) return count;
    return 3;
}

std::vector<RangeGroup> RangeGroups(int groupCount) {
    std::vector<RangeGroup> groups;
    // With 4 groups the size is 2, giving 0-1, 2-3, 4-5 and 6-9; the last group takes the
    // leftover.
    const int size = kRangeNumbers / groupCount;
    for (int g = 0; g < groupCount; ++g) {
        const int first = g * size;
        const int last = g + 1 == groupCount ? kRangeNumbers - 1 : first + size - 1;
        groups.push_back({first, last});
    }
    return groups;
}

RangePage IntervalRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                       const std::string& groupChoice, const std::function<void()>& onRow,
                       PageRows table) {
    RangePage page;
    page.rows = std::move(table);
    page.groups = RangeGroups(RangeGroupCount(groupChoice));
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    page.rows.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<ResultCell> row = StartRow(rows[r], 2 + page.groups.size());
        for (const RangeGroup& group : page.groups) {
            int count = 0;
            // Each comparison adds 1 when the number lies in the group.
            for (const int n : chosen[r]) count += n >= group.first && n <= group.last;
            row.push_back(std::to_string(count));
        }
        page.rows.push_back(std::move(row));
        RowMade(onRow);
    }
    return page;
}

int ResidueDivisor(const std::string& choice) { return CheckedDivisor(StrToInt(choice)); }

PageRows ResidueRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     int divisor, const std::function<void()>& onRow, PageRows out) {
    // Checked before any counting, because `n % divisor` indexes the counts array.
    CheckedDivisor(divisor);
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::array<int, kLargestDivisor> counts{};
        for (const int n : chosen[r]) ++counts[n % divisor];  // drawn numbers are never negative
        std::vector<ResultCell> row = StartRow(rows[r], 3 + divisor);
        AppendPatternAndCounts(row, counts, divisor);
        out.push_back(std::move(row));
        RowMade(onRow);
    }
    return out;
}

std::vector<int> MultipleClasses(int highest) {
    // One entry per number from 0 to highest, with 0 left at -1; a negative highest still yields
    // that single entry.
    std::vector<int> classes(std::max(highest, 0) + 1, -1);
    constexpr std::array<int, kMultipleClassCount - 1> divisors{7, 5, 3, 2};
    for (int n = 1; n <= highest; ++n) {
        int c = 0;
        while (c < static_cast<int>(divisors.size()) && n % divisors[c] != 0) ++c;
        classes[n] = c;  // past the divisors: the rest
    }
    return classes;
}

PageRows MultipleRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                      const std::function<void()>& onRow, PageRows out) {
    const std::vector<int> classes = MultipleClasses(g_iFrom);
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::array<int, kMultipleClassCount> counts{};
        for (const int n : chosen[r]) {
            // The guard keeps 0 and numbers above g_iFrom from reaching the -1 class or indexing
            // past the table.
            if (n >= 1 && n < static_cast<int>(classes.size())) ++counts[classes[n]];
        }
        std::vector<ResultCell> row = StartRow(rows[r], 3 + kMultipleClassCount);
        AppendPatternAndCounts(row, counts, kMultipleClassCount);
        out.push_back(std::move(row));
        RowMade(onRow);
    }
    return out;
}
