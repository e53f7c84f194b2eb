#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// A history of thousands of drawings whose numbers drift: about one number in three is the
// number of its era, which climbs from 0 to `highest` over the history, the rest are random.
// So the hot numbers of a long range differ from those of its last hundred drawings.
inline std::vector<std::vector<int>> DriftingHistory(int drawings, int numbers, int highest) {
    std::mt19937 random(20240601);
    std::vector<std::vector<int>> history(drawings, std::vector<int>(numbers));
    for (int i = 0; i < drawings; ++i) {
        const int era = static_cast<int>(std::int64_t{i} * (highest + 1) / drawings);
        for (int& number : history[i])
            number = random() % 3 == 0 ? era : static_cast<int>(random() % (highest + 1));
    }
    return history;
}

// The numbers 0 to `highest`, from the most often standing at `positions` (1-based) of the
// drawings to the least, equal counts in ascending order: counted one number at a time.
inline std::vector<int> CountedOrder(std::vector<std::vector<int>>::const_iterator first,
                                     std::vector<std::vector<int>>::const_iterator last,
                                     const std::vector<int>& positions, int highest) {
    std::vector<int> hits(highest + 1, 0);
    for (auto drawing = first; drawing != last; ++drawing)
        for (const int position : positions)
            if (position >= 1 && position <= static_cast<int>(drawing->size()))
                if (const int number = (*drawing)[position - 1]; number <= highest) ++hits[number];
    std::vector<int> order(highest + 1);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return hits[a] > hits[b]; });
    return order;
}

// The lines of a drawings file holding `history`, one drawing a day from 01/01/2000.
inline std::string DrawingLines(const std::vector<std::vector<int>>& history) {
    std::string text;
    const std::chrono::sys_days start = std::chrono::year{2000} / 1 / 1;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const std::chrono::year_month_day day{start + std::chrono::days{i}};
        char label[16];
        std::snprintf(label, sizeof label, "%02u/%02u/%d", unsigned{day.month()},
                      unsigned{day.day()}, int{day.year()});
        text += label;
        for (const int number : history[i]) text += ' ' + std::to_string(number);
        text += "\r\n";
    }
    return text;
}
