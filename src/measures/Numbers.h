#pragma once

#include <span>
#include <vector>

// The numbers at 1-based positions, in the order of the positions; a position listed twice
// gives its number twice. A position below 1 or past the last number is passed over, so the
// result may be shorter than the positions.
std::vector<int> PickAtPositions(const std::vector<int>& numbers,
                                 const std::vector<int>& positions);

// The same into a caller's buffer, so that a loop over many tickets reuses one allocation.
void PickAtPositions(std::span<const int> numbers, std::span<const int> positions,
                     std::vector<int>& picked);

// 2, 3, 5, 7, 11, ...; false for everything below 2.
bool IsPrime(int n);

// The units digit that the unit measures use: a number below 10 is itself.
inline int UnitValue(int n) { return n < 10 ? n : n % 10; }
