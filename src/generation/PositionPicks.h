#pragma once

#include <array>
#include <string>
#include <vector>

#include "generation/GenerationText.h"

class Random;

// Every position has the buttons 0 to 9, whatever the lottery's highest number is.
inline constexpr int kPositionButtons = 10;

// Numbers picked for one position, or why they were refused (`message` not empty).
struct PickResult {
    std::vector<int> numbers;
    std::string message;
};

// "Random" of a position: `count` different numbers drawn from 0 to `highest`, of which
// only those with a button (0 to 9) can be picked; ascending. A count above what can be
// picked is refused; a count of 0 or less picks nothing.
PickResult PickRandomNumbers(int count, int highest, Random& random);

// The fixed list of a quick-select item ("Odd", "Even", "High", "Low"); "" for others.
std::string QuickSelectList(const std::string& item);

// Why `numbers` cannot be picks of a lottery of 0 to `highest`: names the first number
// outside that range; "" when every number can be picked.
std::string PicksProblem(const std::vector<int>& numbers, int highest);

// The numbers typed into "Input" (trimmed, a number list), each once, in typed order.
// Throws ConversionError on a text that is no number list and ProgramError(PicksProblem)
// on a number outside 0 to `highest`.
std::vector<int> InputNumbers(const std::string& text, int highest);

// The four remembered or loaded texts as number lists. A text that is no number list, or
// holds a number outside 0 to `highest`, gives an empty list and a problem naming its
// position and what is wrong; the other positions are read all the same.
struct ParsedPositions {
    std::array<std::vector<int>, 4> numbers;
    std::vector<std::string> problems;
};
ParsedPositions ParsePositionTexts(const std::array<std::string, 4>& texts, int highest);

// Position lists of the parsed numbers, as decimal texts.
PositionLists ToPositionLists(const std::array<std::vector<int>, 4>& numbers);
