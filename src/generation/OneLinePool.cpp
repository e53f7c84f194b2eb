/*
 * Keeps the One Line pool of digit texts and makes and saves random digit lines. The pool's order
 * is the order its entries joined, and combination building follows that order.
 */
#include "generation/OneLinePool.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Random.h"

void ToggleOneLineNumber(std::vector<std::string>& pool, const std::string& number) {
    // remove moves every copy of the number out of the kept range; when none was found the range
    // end is unchanged and the number is appended instead.
    const auto end = std::remove(pool.begin(), pool.end(), number);
    if (end == pool.end()) {
        pool.push_back(number);
    } else {
        pool.erase(end, pool.end());
    }
}

void AddAllOneLineNumbers(std::vector<std::string>& pool) {
    // Counting down means an empty pool becomes "9", "8", ..., "0" in that order; entries already
    // present keep their place.
    for (int n = 9; n >= 0; --n) {
        const std::string number = std::to_string(n);
        if (std::find(pool.begin(), pool.end(), number) == pool.end()) pool.push_back(number);
    }
}

std::vector<std::string> MakeRandomLines(int count, int match, Random& random) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string line;
        for (int p = 0; p < match; ++p) {
            if (p > 0) line += ' ';
            // Each digit is one character, so '0' plus the drawn value is that digit. A match of 3
            // gives a line like "4 0 7", and a match of 0 or less gives empty lines.
            line += static_cast<char>('0' + random.UniformInt(0, 9));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool WriteRandomLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    return WriteFileAtomically(path, content);
}
