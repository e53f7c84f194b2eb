#include "generation/GenerationText.h"

#include <filesystem>

#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Files.h"

std::vector<std::string> NumberTexts(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (const int n : numbers) texts.push_back(std::to_string(n));
    return texts;
}

std::vector<int> TextNumbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    for (const auto& text : texts) numbers.push_back(StrToInt(text));
    return numbers;
}

std::string NumbersLine(const std::vector<std::string>& texts) {
    std::string line;
    for (const auto& text : texts) line += text + ' ';
    return line;
}

std::string ReadExistingFile(const std::string& path) {
    std::string content;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !ReadWholeFile(path, content)) {
        throw ProgramError("Cannot open file \"" + path + "\".");
    }
    return content;
}
