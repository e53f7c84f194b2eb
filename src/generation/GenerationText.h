#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Text.h"

// The picks of the four positions, each a list of decimal number texts.
using PositionLists = std::array<std::vector<std::string>, 4>;


// The decimal texts of the numbers, in order.
std::vector<std::string> NumberTexts(const std::vector<int>& numbers);

// The numbers of decimal texts; throws ConversionError on a text that is not one.
std::vector<int> TextNumbers(const std::vector<std::string>& texts);

// Every text followed by one blank: the line that the selected-numbers files, the
// remembered picks and "Copy Selected" hold for one position.
std::string NumbersLine(const std::vector<std::string>& texts);
