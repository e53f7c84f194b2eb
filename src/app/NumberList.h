#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"  // StrToInt, the same conversion for single numbers

// A number-list text to its numbers: items separated by single blanks, "a-b" the range
// a..b (empty when b < a), "" and "null" the empty list. Order and repeats are kept.
// Throws ConversionError("'item' is not a valid integer value") on an unreadable item
// (named whole: "-5", "1-2-3"), and on a list that would hold more than kMaxListNumbers
// numbers, which can only be a typing mistake; nothing larger is ever built.
std::vector<int> ParseNumberList(const std::string& text);

inline constexpr std::size_t kMaxListNumbers = 1'000'000;

// The message for a list longer than kMaxListNumbers, `item` being where it overflowed.
std::string ListTooLongMessage(const std::string& item);
