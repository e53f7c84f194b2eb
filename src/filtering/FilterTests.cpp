/*
 * Holds the per-ticket tests of the simple filters and the place filters. Each test reduces the
 * numbers it is given to one value, mostly through the measure namespace, and holds when that
 * value is among the filter's allowed values. A measure or place that gives no value never holds.
 * The place tests read the whole ticket at 1-based places, and where the hundred place lies
 * follows the game's size. The other tests read the numbers the dispatcher picked at the filter's
 * positions.
 */
#include "filtering/FilterTests.h"

#include <algorithm>
#include <optional>

#include "measures/ItemMeasures.h"

namespace {

using measure::Value;

// Membership is decided by InList; the allowed list is the filter's Values, which FilterFromRow
// sorts.
bool Allows(FilterNumbers allowed, Value value) { return InList(allowed, value); }

bool Allows(FilterNumbers allowed, std::optional<Value> value) {
    // An absent value, such as a place past the end of a short ticket, fails whatever the list
    // holds.
    return value.has_value() && Allows(allowed, *value);
}

// The number at a 1-based place of the whole ticket; none when the ticket is too short.
std::optional<Value> Place(FilterNumbers ticket, int place) {
    // Place 1 reads index 0, so place k reads the ticket's k-th number.
    return measure::NumberAt(ticket, static_cast<std::size_t>(place - 1));
}

// The place that a game size gives the hundred place; the ten and units places follow it.
std::optional<int> HundredPlace(int match) {
    // With 3 positions the hundred, ten and units places are 1, 2 and 3; with 4 they are 2, 3 and
    // 4, after the thousand place.
    if (match == 3) return 1;
    if (match == 4) return 2;
    // Any other game size has no such places, so tags 42 to 44 never hold for it.
    return std::nullopt;
}

bool TestPlaceAfterHundred(FilterNumbers ticket, FilterNumbers allowed, int match, int offset) {
    const auto hundred = HundredPlace(match);
    // The offset is 0, 1 or 2 for the hundred, ten or units place; with match 4 and offset 2,
    // place 4 is read.
    return hundred.has_value() && Allows(allowed, Place(ticket, *hundred + offset));
}

}  // namespace

bool InSortedList(FilterNumbers list, long long value) {
    // The comparator takes the wanted value as long long, so a value outside int's range is
    // compared without being narrowed. The list must be in ascending order.
    const auto at = std::lower_bound(list.begin(), list.end(), value,
                                     [](int entry, long long wanted) { return entry < wanted; });
    // For the list {2,5,9}, the value 6 stops at 9, which is unequal, so the answer is false; the
    // value 10 runs to the end, which is also false.
    return at != list.end() && Value{*at} == value;
}

bool TestOddCount(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::OddCount(numbers));
}

bool TestEvenCount(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::EvenCount(numbers));
}

bool TestHighCount(FilterNumbers numbers, FilterNumbers allowed, int highest) {
    // With highest 9 the bound is 5, so 5 to 9 count as high; with highest 10 the bound is 6.
    const int bound = highest / 2 + 1;
    const auto count =
        std::count_if(numbers.begin(), numbers.end(), [bound](int n) { return n >= bound; });
    return Allows(allowed, Value{count});
}

bool TestLowCount(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::LowCount(numbers));
}

bool TestPrimeCount(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::PrimeCount(numbers));
}

bool TestNumberSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::NumberSum(numbers));
}

bool TestAverage(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::Average(numbers));
}

bool TestUnitSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::UnitSum(numbers));
}

bool TestUnitDifferent(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::UnitDifferent(numbers));
}

bool TestSuccessive(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::Successive(numbers));
}

bool TestSuccessiveGroups(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::SuccessiveGroups(numbers));
}

bool TestOddSuccessive(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::OddSuccessive(numbers));
}

bool TestEvenSuccessive(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::EvenSuccessive(numbers));
}

bool TestMinNumber(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::MinNumber(numbers));
}

bool TestMaxNumber(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::MaxNumber(numbers));
}

bool TestFirstLastDistance(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::FirstLastDistance(numbers));
}

bool TestMaxDistance(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::MaxDistance(numbers));
}

bool TestSmallestDistance(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::SmallestDistance(numbers));
}

bool TestDifferentDistance(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::DifferentDistance(numbers));
}

bool TestAC(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::AC(numbers));
}

// The drawing is game.currentDrawing, which is taken once when the run starts.
bool TestSameLastDrawn(FilterNumbers numbers, FilterNumbers allowed, FilterNumbers currentDrawing) {
    return Allows(allowed, measure::SameLastDrawn(numbers, currentDrawing));
}

bool TestDifferentNumbers(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::DifferentNumbers(numbers));
}

bool TestThousandDigit(FilterNumbers ticket, FilterNumbers allowed) {
    // Reads place 1 whatever the game's size.
    return Allows(allowed, Place(ticket, 1));
}

bool TestHundredDigit(FilterNumbers ticket, FilterNumbers allowed, int match) {
    return TestPlaceAfterHundred(ticket, allowed, match, 0);
}

bool TestTenDigit(FilterNumbers ticket, FilterNumbers allowed, int match) {
    return TestPlaceAfterHundred(ticket, allowed, match, 1);
}

bool TestUnitsDigit(FilterNumbers ticket, FilterNumbers allowed, int match) {
    return TestPlaceAfterHundred(ticket, allowed, match, 2);
}

bool TestHighSum(FilterNumbers numbers, FilterNumbers allowed) {
    Value sum = 0;
    // Only numbers of 5 and above are added; the numbers 3, 5 and 8 give 13.
    for (const int n : numbers) sum += n >= 5 ? n : 0;
    return Allows(allowed, sum);
}

bool TestLowSum(FilterNumbers numbers, FilterNumbers allowed, int highest) {
    return Allows(allowed, measure::LowSum(numbers, highest));
}

bool TestOddSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::OddSum(numbers));
}

bool TestEvenSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::EvenSum(numbers));
}

bool TestPrimeSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::PrimeSum(numbers));
}

bool TestSuccessive2(FilterNumbers numbers, FilterNumbers allowed) {
    // The four tests differ only in the run length they pass on, from 2 to 5.
    return Allows(allowed, measure::SuccessiveN(numbers, 2));
}

bool TestSuccessive3(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::SuccessiveN(numbers, 3));
}

bool TestSuccessive4(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::SuccessiveN(numbers, 4));
}

bool TestSuccessive5(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::SuccessiveN(numbers, 5));
}

bool TestDigitCount(FilterNumbers numbers, FilterNumbers allowed, int digit) {
    // The dispatcher supplies digits 0 to 9 for tags 46 to 55.
    return Allows(allowed, measure::DigitCount(numbers, digit));
}

bool TestRootSum(FilterNumbers numbers, FilterNumbers allowed) {
    return Allows(allowed, measure::RootSum(numbers));
}
