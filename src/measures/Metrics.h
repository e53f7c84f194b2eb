#pragma once

#include <string>
#include <vector>

// The measures of a list of drawings or tickets. Each item is the text of its numbers
// separated by blanks ("3 0 7"); it is trimmed, read with ParseNumberList (whose error on an
// unreadable item passes through) and narrowed to the positions (1-based, in the caller's
// order) with PickAtPositions. The result holds one decimal text per item, in item order;
// an item for which the measure has no value (see ItemMeasures.h) gets the empty text.

using ItemTexts = std::vector<std::string>;
using Positions = std::vector<int>;
using MeasureTexts = std::vector<std::string>;

MeasureTexts Metric_OddCount(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_EvenCount(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_HighCount(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_LowCount(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_PrimeCount(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_NumberSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_Average(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_OddSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_EvenSum(const ItemTexts& items, const Positions& positions);
// The two sums split at g_iFrom / 2, read once per call.
MeasureTexts Metric_HighSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_LowSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_PrimeSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_UnitSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_UnitDifferent(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_DigitCount(const ItemTexts& items, const Positions& positions, int k);
MeasureTexts Metric_RootSum(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_InSet(const ItemTexts& items, const std::vector<int>& set,
                          const Positions& positions);

MeasureTexts Metric_Successive(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_SuccessiveGroups(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_SuccessiveN(const ItemTexts& items, const Positions& positions, int k);
MeasureTexts Metric_EvenSuccessive(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_OddSuccessive(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_MinNumber(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_MaxNumber(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_FirstLastDistance(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_MaxDistance(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_SmallestDistance(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_DifferentDistance(const ItemTexts& items, const Positions& positions);
MeasureTexts Metric_AC(const ItemTexts& items, const Positions& positions);
// One text fewer than items: each item from the second on against the item before it.
MeasureTexts Metric_SameLastDrawn(const ItemTexts& items, const Positions& positions);

// Whole items, whatever positions a filter holds.
MeasureTexts Metric_DifferentNumbers(const ItemTexts& items);
MeasureTexts Metric_ThousandDigit(const ItemTexts& items);  // the first number
// The Hundred, Ten and Units places of a game of 3 or 4 positions; for any other game size
// nothing is appended. An item too short for its place has no value.
MeasureTexts Metric_HundredDigit(const ItemTexts& items, int gameSize);
MeasureTexts Metric_TenDigit(const ItemTexts& items, int gameSize);
MeasureTexts Metric_UnitsDigit(const ItemTexts& items, int gameSize);

// One letter per picked number: "O" odd or "E" even; "H" 5 and over or "L" 4 and under.
MeasureTexts Pattern_OddEven(const ItemTexts& items, const Positions& positions);
MeasureTexts Pattern_HighLow(const ItemTexts& items, const Positions& positions);
