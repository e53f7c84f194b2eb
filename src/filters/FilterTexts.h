#pragma once

// Small texts of the filter editors: numbers as they show them, the residue and multiple
// sets, the hot and cold numbers, and the ready-made ranges of the condition pop-ups.

#include <string>
#include <vector>

// A number as the filter editors write it: two digits below 10 (3 is 03, 0 is 00).
std::string TwoDigitNumber(int number);

// The numbers joined by single blanks, two digits each below 10 when `twoDigits`.
std::string JoinNumbers(const std::vector<int>& numbers, bool twoDigits = false);

// The numbers 0 to `highest` whose remainder by `divisor` is one of `residues`, ascending.
std::vector<int> ResidueNumbers(int divisor, const std::vector<int>& residues, int highest);

// The multiple classes of 0 to `highest`: each number joins the first of 7, 5, 3 and 2
// that divides it (0 goes to 7), or class 1 when none does. The numbers of the classes
// listed in `classes`, ascending.
std::vector<int> MultipleNumbers(const std::vector<int>& classes, int highest);

struct HotColdNumbers {
    std::string hot;   // the highest / 3 most drawn, hottest first
    std::string cold;  // as many least drawn, coldest first
};
// From a frequency order of 0 to `highest` (hottest first), two digits each below 10.
HotColdNumbers HotColdTexts(const std::vector<int>& order, int highest);

// The ready-made ranges of a condition pop-up, one block per k from `match` down to 1:
// 0-k, 1-k, ..., (k-1)-k.
std::vector<std::vector<std::string>> ConditionRangeBlocks(int match);
