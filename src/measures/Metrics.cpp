/*
 * Turns a list of drawing or ticket texts into one text per item for a chosen measure. Each item
 * is read with ReadDrawingNumbers and then either narrowed to the positions by PickAtPositions in
 * EachPicked or left whole in EachWhole. The numbers go as a span to a function of the measure
 * namespace, and the ToText overload that matches the result's type turns the result into text.
 * Only Metric_SameLastDrawn walks pairs of neighbouring items. Place chooses an index from the
 * game size, and Pattern builds letter strings instead of numbers.
 */
#include "measures/Metrics.h"

#include <optional>

#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "measures/ItemMeasures.h"
#include "measures/Numbers.h"
#include "platform/Text.h"

namespace {

using measure::Numbers;
using measure::Value;

// The compute's return type picks the overload: counts and sums become decimal text, a measure
// without a value becomes the empty text, and a pattern string passes through unchanged.
std::string ToText(Value value) { return std::to_string(value); }
std::string ToText(std::optional<Value> value) { return value ? std::to_string(*value) : ""; }
std::string ToText(std::string text) { return text; }

// The frame of every measure with positions: read, pick, compute, one text per item.
template <class Compute>
MeasureTexts EachPicked(const ItemTexts& items, const Positions& positions, Compute compute) {
    MeasureTexts result;
    result.reserve(items.size());
    // One buffer serves every item, because PickAtPositions clears it first; the span handed to
    // compute points into this buffer, so compute must not keep the span past its call.
    std::vector<int> picked;
    for (const std::string& item : items) {
        PickAtPositions(ReadDrawingNumbers(item), positions, picked);
        result.push_back(ToText(compute(Numbers(picked))));
    }
    return result;
}

// Used by the measures that ignore positions; the span refers to what ReadDrawingNumbers returned
// and is only used within that same expression.
template <class Compute>
MeasureTexts EachWhole(const ItemTexts& items, Compute compute) {
    MeasureTexts result;
    result.reserve(items.size());
    for (const std::string& item : items)
        result.push_back(ToText(compute(Numbers(ReadDrawingNumbers(item)))));
    return result;
}

// Any other game size yields an empty list rather than one empty text per item. Otherwise the
// index follows the game: Metric_HundredDigit passes 0 and 1, so a 3-position item reads its first
// number and a 4-position item its second.
MeasureTexts Place(const ItemTexts& items, int gameSize, std::size_t indexOf3,
                   std::size_t indexOf4) {
    if (gameSize != 3 && gameSize != 4) return {};
    const std::size_t index = gameSize == 3 ? indexOf3 : indexOf4;
    return EachWhole(items, [index](Numbers a) { return measure::NumberAt(a, index); });
}

// One letter per picked number, in position order; for picked numbers 3, 8, 5, Pattern_OddEven
// gives "OEO" and Pattern_HighLow gives "LHH".
template <class Letter>
MeasureTexts Pattern(const ItemTexts& items, const Positions& positions, Letter letter) {
    return EachPicked(items, positions, [letter](Numbers a) {
        std::string pattern;
        for (const int n : a) pattern += letter(n);
        return pattern;
    });
}

}  // namespace

MeasureTexts Metric_OddCount(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::OddCount);
}
MeasureTexts Metric_EvenCount(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::EvenCount);
}
MeasureTexts Metric_HighCount(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::HighCount);
}
MeasureTexts Metric_LowCount(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::LowCount);
}
MeasureTexts Metric_PrimeCount(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::PrimeCount);
}
MeasureTexts Metric_NumberSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::NumberSum);
}
MeasureTexts Metric_Average(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::Average);
}
MeasureTexts Metric_OddSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::OddSum);
}
MeasureTexts Metric_EvenSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::EvenSum);
}
MeasureTexts Metric_HighSum(const ItemTexts& items, const Positions& positions) {
    // The lambda captures a copy of the global taken here, so the measure function itself never
    // reads g_iFrom.
    const int highest = g_iFrom;
    return EachPicked(items, positions,
                      [highest](Numbers a) { return measure::HighSum(a, highest); });
}
MeasureTexts Metric_LowSum(const ItemTexts& items, const Positions& positions) {
    const int highest = g_iFrom;
    return EachPicked(items, positions,
                      [highest](Numbers a) { return measure::LowSum(a, highest); });
}
MeasureTexts Metric_PrimeSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::PrimeSum);
}
MeasureTexts Metric_UnitSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::UnitSum);
}
MeasureTexts Metric_UnitDifferent(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::UnitDifferent);
}
MeasureTexts Metric_DigitCount(const ItemTexts& items, const Positions& positions, int k) {
    // k goes unchanged to DigitCount; the tag catalogue passes 0 to 9 for its digit count tags.
    return EachPicked(items, positions, [k](Numbers a) { return measure::DigitCount(a, k); });
}
MeasureTexts Metric_RootSum(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::RootSum);
}
MeasureTexts Metric_InSet(const ItemTexts& items, const std::vector<int>& set,
                          const Positions& positions) {
    // The set is captured by reference and only used while this call runs; it converts to a span
    // for InSet.
    return EachPicked(items, positions, [&set](Numbers a) { return measure::InSet(a, set); });
}

MeasureTexts Metric_Successive(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::Successive);
}
MeasureTexts Metric_SuccessiveGroups(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::SuccessiveGroups);
}
MeasureTexts Metric_SuccessiveN(const ItemTexts& items, const Positions& positions, int k) {
    return EachPicked(items, positions, [k](Numbers a) { return measure::SuccessiveN(a, k); });
}
MeasureTexts Metric_EvenSuccessive(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::EvenSuccessive);
}
MeasureTexts Metric_OddSuccessive(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::OddSuccessive);
}
MeasureTexts Metric_MinNumber(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::MinNumber);
}
MeasureTexts Metric_MaxNumber(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::MaxNumber);
}
MeasureTexts Metric_FirstLastDistance(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::FirstLastDistance);
}
MeasureTexts Metric_MaxDistance(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::MaxDistance);
}
MeasureTexts Metric_SmallestDistance(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::SmallestDistance);
}
MeasureTexts Metric_DifferentDistance(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::DifferentDistance);
}
MeasureTexts Metric_AC(const ItemTexts& items, const Positions& positions) {
    return EachPicked(items, positions, measure::AC);
}

MeasureTexts Metric_SameLastDrawn(const ItemTexts& items, const Positions& positions) {
    MeasureTexts result;
    // With one item or none there is no pair to compare, so the result is empty rather than one
    // empty text.
    if (items.size() < 2) return result;
    result.reserve(items.size() - 1);
    std::vector<int> previous;
    std::vector<int> current;
    // Only the first item is picked outside the loop; for items A, B, C the texts are A against B,
    // then B against C, two in all.
    PickAtPositions(ReadDrawingNumbers(items.front()), positions, previous);
    for (std::size_t i = 1; i < items.size(); ++i) {
        PickAtPositions(ReadDrawingNumbers(items[i]), positions, current);
        result.push_back(ToText(measure::SameLastDrawn(previous, current)));
        // Swapping hands the current picks over as previous without copying; the old previous
        // buffer becomes current and is cleared by the next PickAtPositions.
        previous.swap(current);
    }
    return result;
}

MeasureTexts Metric_DifferentNumbers(const ItemTexts& items) {
    return EachWhole(items, measure::DifferentNumbers);
}
MeasureTexts Metric_ThousandDigit(const ItemTexts& items) {
    // Index 0 whatever the game size; the tag catalogue gives no Thousand measure to a 3-position
    // game.
    return EachWhole(items, [](Numbers a) { return measure::NumberAt(a, 0); });
}
// Hundred, Ten and Units use indices 0, 1, 2 in a 3-position game and 1, 2, 3 in a 4-position
// game, because a 4-position item has the Thousand place first.
MeasureTexts Metric_HundredDigit(const ItemTexts& items, int gameSize) {
    return Place(items, gameSize, 0, 1);
}
MeasureTexts Metric_TenDigit(const ItemTexts& items, int gameSize) {
    return Place(items, gameSize, 1, 2);
}
MeasureTexts Metric_UnitsDigit(const ItemTexts& items, int gameSize) {
    return Place(items, gameSize, 2, 3);
}

MeasureTexts Pattern_OddEven(const ItemTexts& items, const Positions& positions) {
    return Pattern(items, positions, measure::OddEvenLetter);
}
MeasureTexts Pattern_HighLow(const ItemTexts& items, const Positions& positions) {
    return Pattern(items, positions, measure::HighLowLetter);
}
