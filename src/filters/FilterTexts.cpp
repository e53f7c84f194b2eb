/*
 * Pure helpers that turn numbers and number choices into the texts and lists the filter editors
 * show. They keep no state, and every result is built fresh from the arguments.
 */
#include "filters/FilterTexts.h"

#include <algorithm>

std::string TwoDigitNumber(int number) {
    // Only 0 to 9 are padded: 7 gives "07", while 12 and -3 are unchanged.
    return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

std::string JoinNumbers(const std::vector<int>& numbers, bool twoDigits) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ' ';
        text += twoDigits ? TwoDigitNumber(n) : std::to_string(n);
    }
    return text;
}

std::vector<int> ResidueNumbers(int divisor, const std::vector<int>& residues, int highest) {
    std::vector<int> numbers;
    // A divisor of zero or below gives no numbers, which keeps n % divisor from dividing by zero.
    if (divisor <= 0) return numbers;
    for (int n = 0; n <= highest; ++n) {
        // Divisor 3, residues {1} and highest 7 give 1 4 7.
        if (std::find(residues.begin(), residues.end(), n % divisor) != residues.end())
            numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> MultipleNumbers(const std::vector<int>& classes, int highest) {
    std::vector<int> numbers;
    for (int n = 0; n <= highest; ++n) {
        int classOf = 1;
        // The order decides a number dividing by several: 0 goes to 7, 10 to 5 and 6 to 3, while 1
        // matches none and stays in class 1.
        for (int divisor : {7, 5, 3, 2}) {
            if (n % divisor == 0) {
                classOf = divisor;
                break;
            }
        }
        if (std::find(classes.begin(), classes.end(), classOf) != classes.end())
            numbers.push_back(n);
    }
    return numbers;
}

HotColdNumbers HotColdTexts(const std::vector<int>& order, int highest) {
    // Highest 40 with 30 ranked numbers gives min(13, 15) = 13 each. Halving the order keeps the
    // hot and cold lists from overlapping.
    const int count = std::min<int>(highest / 3, static_cast<int>(order.size()) / 2);
    std::vector<int> hot(order.begin(), order.begin() + count);
    std::vector<int> cold(order.rbegin(), order.rbegin() + count);
    return {JoinNumbers(hot, true), JoinNumbers(cold, true)};
}

std::vector<std::vector<std::string>> ConditionRangeBlocks(int match) {
    std::vector<std::vector<std::string>> blocks;
    for (int k = match; k >= 1; --k) {
        std::vector<std::string> block;
        // Match 3 gives {0-3, 1-3, 2-3}, {0-2, 1-2} and {0-1}.
        for (int i = 0; i < k; ++i) block.push_back(std::to_string(i) + "-" + std::to_string(k));
        blocks.push_back(std::move(block));
    }
    return blocks;
}
