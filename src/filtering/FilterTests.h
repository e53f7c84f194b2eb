#pragma once

#include <span>

// The per-ticket tests of the simple filters: each computes one value of the numbers it is
// given and answers whether that value is one of the allowed values. An empty list of
// allowed values never matches. The numbers come in pick order; nothing here sorts them.
//
// The tests keep no state, allocate nothing and never throw on data: a value that the
// numbers do not have (the average or an extreme of no number, the gap of fewer than two
// numbers, a place past the end of the ticket) matches no allowed value.
//
// The few that depend on the game take it as an argument instead of reading the
// program-wide state, so a filtering run works on its own snapshot of the game.

using FilterNumbers = std::span<const int>;

// Whether `value` is in the list. A list longer than kSortedListFrom must be sorted
// (FilterFromRow sorts every list of allowed values and of a term's numbers) and is looked
// up by halving, so that a long list typed into a condition costs a few steps per ticket.
inline constexpr std::size_t kSortedListFrom = 16;
bool InSortedList(FilterNumbers list, long long value);
inline bool InList(FilterNumbers list, long long value) {
    if (list.size() > kSortedListFrom) return InSortedList(list, value);
    for (const int entry : list) {
        if (entry == value) return true;
    }
    return false;
}

bool TestOddCount(FilterNumbers numbers, FilterNumbers allowed);
bool TestEvenCount(FilterNumbers numbers, FilterNumbers allowed);
// High: at least highest / 2 + 1, so the bound follows the game's highest number.
bool TestHighCount(FilterNumbers numbers, FilterNumbers allowed, int highest);
// Low: at most 4, whatever the highest number is.
bool TestLowCount(FilterNumbers numbers, FilterNumbers allowed);
bool TestPrimeCount(FilterNumbers numbers, FilterNumbers allowed);
bool TestNumberSum(FilterNumbers numbers, FilterNumbers allowed);
bool TestAverage(FilterNumbers numbers, FilterNumbers allowed);
bool TestUnitSum(FilterNumbers numbers, FilterNumbers allowed);
bool TestUnitDifferent(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessive(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessiveGroups(FilterNumbers numbers, FilterNumbers allowed);
bool TestOddSuccessive(FilterNumbers numbers, FilterNumbers allowed);
bool TestEvenSuccessive(FilterNumbers numbers, FilterNumbers allowed);
bool TestMinNumber(FilterNumbers numbers, FilterNumbers allowed);
bool TestMaxNumber(FilterNumbers numbers, FilterNumbers allowed);
bool TestFirstLastDistance(FilterNumbers numbers, FilterNumbers allowed);
bool TestMaxDistance(FilterNumbers numbers, FilterNumbers allowed);
bool TestSmallestDistance(FilterNumbers numbers, FilterNumbers allowed);
bool TestDifferentDistance(FilterNumbers numbers, FilterNumbers allowed);
bool TestAC(FilterNumbers numbers, FilterNumbers allowed);
// How many numbers of the current drawing, each occurrence counted, stand among the numbers.
bool TestSameLastDrawn(FilterNumbers numbers, FilterNumbers allowed, FilterNumbers currentDrawing);
bool TestDifferentNumbers(FilterNumbers numbers, FilterNumbers allowed);

// The places of the whole ticket: the thousand place is always the first number; the
// others depend on the game size (3 or 4) and never hold for any other size.
bool TestThousandDigit(FilterNumbers ticket, FilterNumbers allowed);
bool TestHundredDigit(FilterNumbers ticket, FilterNumbers allowed, int match);
bool TestTenDigit(FilterNumbers ticket, FilterNumbers allowed, int match);
bool TestUnitsDigit(FilterNumbers ticket, FilterNumbers allowed, int match);

// Kinds of the compound sum and run terms that have no simple filter of their own.
bool TestHighSum(FilterNumbers numbers, FilterNumbers allowed);              // numbers of 5 and up
bool TestLowSum(FilterNumbers numbers, FilterNumbers allowed, int highest);  // up to highest/2
bool TestOddSum(FilterNumbers numbers, FilterNumbers allowed);
bool TestEvenSum(FilterNumbers numbers, FilterNumbers allowed);
bool TestPrimeSum(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessive2(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessive3(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessive4(FilterNumbers numbers, FilterNumbers allowed);
bool TestSuccessive5(FilterNumbers numbers, FilterNumbers allowed);

// How many numbers equal `digit`, each compared as a whole value (10 is neither 1 nor 0).
bool TestDigitCount(FilterNumbers numbers, FilterNumbers allowed, int digit);
// The digital root of the sum: 0 for no number, else 1 + (sum - 1) mod 9. A negative sum,
// which only a hand-edited file can give, takes the root of its magnitude.
bool TestRootSum(FilterNumbers numbers, FilterNumbers allowed);
