/*
 * Builds the Previous Drawings table, comparing each drawing's chosen numbers with those of up to
 * five drawings before it, one row per drawing in the order of `rows`.
 */
#include "statistics/BeforeDrawingsPage.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kSingleBack = 4;  // counts against the drawing 1 to 4 back
constexpr int kPooledBack = 5;  // then against the last 2 to 5 pooled

bool Holds(const std::vector<int>& numbers, int n) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

}  // namespace

PageRows BeforeDrawingsRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                            const std::function<void()>& onRow, PageRows out) {
    const std::vector<std::vector<int>> chosen = PickWindow(rows, positions);
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Capped by r and by 5, so the first rows look back over fewer drawings and leave the
        // remaining counts at zero.
        const int before = static_cast<int>(std::min<std::size_t>(r, kPooledBack));
        std::array<int, kBeforeDrawingsCounts> counts{};
        for (const int n : chosen[r]) {
            bool seen = false;  // in one of the drawings 1 to k back
            for (int k = 1; k <= before; ++k) {
                const bool here = Holds(chosen[r - k], n);
                seen = seen || here;
                if (k <= kSingleBack) counts[k - 1] += here;
                // `seen` carries over from nearer drawings: a number found only 3 back adds 1 to
                // counts[2] and to the pooled counts of the last 3, 4 and 5, but not of the last
                // 2.
                if (k >= 2) counts[kSingleBack + k - 2] += seen;
            }
        }
        std::vector<ResultCell> row = StartRow(rows[r], 2 + kBeforeDrawingsCounts);
        for (const int count : counts) row.push_back(std::to_string(count));
        out.push_back(std::move(row));
        RowMade(onRow);
    }
    return out;
}
