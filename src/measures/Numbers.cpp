/*
 * Picks numbers by 1-based position and tests numbers for primality.
 */
#include "measures/Numbers.h"

std::vector<int> PickAtPositions(const std::vector<int>& numbers,
                                 const std::vector<int>& positions) {
    std::vector<int> picked;
    PickAtPositions(numbers, positions, picked);
    return picked;
}

void PickAtPositions(std::span<const int> numbers, std::span<const int> positions,
                     std::vector<int>& picked) {
    picked.clear();
    // A signed count lets an int position be compared without sign mixing; position 0 or past the
    // end is skipped.
    const auto count = static_cast<long long>(numbers.size());
    for (const int position : positions) {
        if (position >= 1 && position <= count) picked.push_back(numbers[position - 1]);
    }
}

bool IsPrime(int n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    // Dividing instead of squaring cannot overflow; for 25 the loop tries 3, then 5, since 5 <= 25
    // / 5.
    for (int divisor = 3; divisor <= n / divisor; divisor += 2) {
        if (n % divisor == 0) return false;
    }
    return true;
}
