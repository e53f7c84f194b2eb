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

// The numbers typed into "Input" (trimmed, a number list), each once, in typed order.
// Throws ConversionError on a text that is no number list.
std::vector<int> InputNumbers(const std::string& text);

// The four remembered or loaded texts as number lists. The first text that is no number
// list ends the reading: it and the ones after it give empty lists.
std::array<std::vector<int>, 4> ParsePositionTexts(const std::array<std::string, 4>& texts);

// Position lists of the parsed numbers, as decimal texts.
PositionLists ToPositionLists(const std::array<std::vector<int>, 4>& numbers);
