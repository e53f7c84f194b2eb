#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"  // StrToInt, the same conversion for single numbers

inline constexpr std::size_t kMaxListNumbers = 1'000'000;

// A number-list text to its numbers: items separated by single blanks, "a-b" the range
// a..b (empty when b < a), "" and "null" the empty list. Order and repeats are kept.
// Throws ConversionError("'item' is not a valid integer value") on an unreadable item
// (named whole: "-5", "1-2-3"), and on a list that would hold more than `maxNumbers`
// numbers (by default kMaxListNumbers, which only a typing mistake reaches); nothing larger
// is ever built.
std::vector<int> ParseNumberList(const std::string& text, std::size_t maxNumbers = kMaxListNumbers);

// The message for a list longer than `maxNumbers`, `item` being where it overflowed.
std::string ListTooLongMessage(const std::string& item, std::size_t maxNumbers);
