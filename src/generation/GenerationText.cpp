/*
 * Converts between numbers and their decimal texts, and joins texts into the one-blank-separated
 * line that stands for a single position.
 */
#include "generation/GenerationText.h"

#include "app/NumberList.h"

std::vector<std::string> NumberTexts(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (const int n : numbers) texts.push_back(std::to_string(n));
    return texts;
}

std::vector<int> TextNumbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    // A text that is not a number stops the whole conversion with StrToInt's exception, so no
    // partial list is returned.
    for (const auto& text : texts) numbers.push_back(StrToInt(text));
    return numbers;
}

std::string NumbersLine(const std::vector<std::string>& texts) {
    std::string line;
    // The last text also gets its blank: {"3", "7"} gives "3 7 ", and an empty list gives "".
    for (const auto& text : texts) line += text + ' ';
    return line;
}

