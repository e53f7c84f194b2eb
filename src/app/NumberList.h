#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"  // StrToInt, the same conversion for single numbers

// A number-list text to its numbers: items separated by single blanks, "a-b" the range
// a..b (empty when b < a), "" and "null" the empty list. Order and repeats are kept.
// Throws ConversionError("'item' is not a valid integer value") on an unreadable item,
// and on a range longer than kMaxRangeLength, which can only be a typing mistake.
std::vector<int> ParseNumberList(const std::string& text);

inline constexpr long long kMaxRangeLength = 1'000'000;
