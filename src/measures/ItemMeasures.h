#pragma once

#include <optional>
#include <span>
#include <vector>

// The value of each measure for one drawing or ticket, over its picked numbers in the order
// of the positions (nothing here sorts them). These keep no state and allocate nothing for
// numbers from 0 to 127, so the tickets view and the filtering worker call them freely.
//
// A measure that needs numbers it does not get (an average or an extreme of nothing, a
// distance between neighbours of fewer than two numbers, a place past the end) has no value:
// std::nullopt here, the empty text in the lists of texts.
namespace measure {

using Numbers = std::span<const int>;
using Value = long long;  // sums of large numbers must not overflow

inline bool IsOdd(int n) { return n % 2 != 0; }
inline bool IsHigh(int n) { return n >= 5; }  // fixed bounds of the counts and the pattern
inline bool IsLow(int n) { return n <= 4; }

// 'O'/'E' by parity, 'H'/'L' by the fixed high and low bounds.
inline char OddEvenLetter(int n) { return IsOdd(n) ? 'O' : 'E'; }
inline char HighLowLetter(int n) { return IsHigh(n) ? 'H' : 'L'; }

Value OddCount(Numbers a);
Value EvenCount(Numbers a);
Value HighCount(Numbers a);
Value LowCount(Numbers a);
Value PrimeCount(Numbers a);
Value DigitCount(Numbers a, int k);
Value NumberSum(Numbers a);
Value OddSum(Numbers a);
Value EvenSum(Numbers a);
Value PrimeSum(Numbers a);
// The sums split the numbers 0..highest at highest / 2: low up to it, high above it.
Value HighSum(Numbers a, int highest);
Value LowSum(Numbers a, int highest);
Value UnitSum(Numbers a);
Value UnitDifferent(Numbers a);
Value RootSum(Numbers a);
Value InSet(Numbers a, Numbers set);
Value DifferentNumbers(Numbers a);
std::optional<Value> Average(Numbers a);

// Runs of at least two neighbours: successive (each one more than the one before), even, odd.
Value Successive(Numbers a);
Value SuccessiveGroups(Numbers a);
Value SuccessiveN(Numbers a, int k);
Value EvenSuccessive(Numbers a);
Value OddSuccessive(Numbers a);

std::optional<Value> MinNumber(Numbers a);
std::optional<Value> MaxNumber(Numbers a);
std::optional<Value> FirstLastDistance(Numbers a);  // largest minus smallest
std::optional<Value> MaxDistance(Numbers a);        // of neighbours
std::optional<Value> SmallestDistance(Numbers a);   // of neighbours
Value DifferentDistance(Numbers a);
Value AC(Numbers a);

// How many numbers of `current` stand anywhere in `previous`, each occurrence counted.
Value SameLastDrawn(Numbers previous, Numbers current);

// The number at a 0-based index of the whole item.
std::optional<Value> NumberAt(Numbers a, std::size_t index);

}  // namespace measure
