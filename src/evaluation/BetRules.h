#pragma once

#include <span>
#include <string_view>

// The bet types of the game and the rule that settles one combination against another.

struct BetType {
    const char* name;
    const char* rule;     // the rule with its odds
    const char* example;  // "Example: If you play: ..."
    const char* wins;     // the winning combinations of the example
};

// The bet types of a game of `match` positions, in list order; none for another size.
std::span<const BetType> BetTypes(int match);
// The bet type of that name (exact text, letter case counting), or nullptr.
const BetType* FindBetType(int match, std::string_view name);

// How "24-Way Box" counts the pairs of equal numbers across both lists: the winning check
// wants exactly `match` of them, the search of past results `match` or more. Both agree on
// lists of `match` numbers. "6-Way Box" of 3 positions always wants exactly 3.
enum class CrossCount { Exact, AtLeast };

// True when `first` wins against `second` under the bet type in a game of `match`
// positions. The positions are read from the first `match` numbers; the repeat counts of
// the box types take every number of both lists, extra ones included. A list shorter than
// `match`, or under "Straight" a second list shorter than the first, never wins.
bool MatchBetType(std::span<const int> first, std::span<const int> second, std::string_view betType,
                  int match, CrossCount crossCount);

// True when the first four numbers are two values twice each (1212, 2211).
bool IsTwoPairs(std::span<const int> numbers);
