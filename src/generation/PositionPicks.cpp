#include "generation/PositionPicks.h"

#include <algorithm>

#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Random.h"

PickResult PickRandomNumbers(int count, int highest, Random& random) {
    PickResult result;
    const int pickable = std::clamp(highest + 1, 0, kPositionButtons);
    if (count > pickable) {
        result.message = "Random count can't exceed " + std::to_string(pickable) + ".";
        return result;
    }
    std::array<bool, kPositionButtons> picked{};
    for (int i = 0; i < count;) {
        const int number = random.UniformInt(0, highest);
        if (number >= kPositionButtons || picked[number]) continue;
        picked[number] = true;
        ++i;
    }
    for (int n = 0; n < kPositionButtons; ++n) {
        if (picked[n]) result.numbers.push_back(n);
    }
    return result;
}

std::string QuickSelectList(const std::string& item) {
    if (item == "Odd") return "1 3 5 7 9";
    if (item == "Even") return "0 2 4 6 8";
    if (item == "High") return "5 6 7 8 9";
    if (item == "Low") return "0 1 2 3 4";
    return {};
}

std::vector<int> InputNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (const int n : ParseNumberList(Trim(text))) {
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    }
    return numbers;
}

std::array<std::vector<int>, 4> ParsePositionTexts(const std::array<std::string, 4>& texts) {
    std::array<std::vector<int>, 4> numbers;
    for (std::size_t p = 0; p < texts.size(); ++p) {
        try {
            numbers[p] = ParseNumberList(Trim(texts[p]));
        } catch (const ConversionError&) {
            break;
        }
    }
    return numbers;
}

PositionLists ToPositionLists(const std::array<std::vector<int>, 4>& numbers) {
    PositionLists lists;
    for (std::size_t p = 0; p < numbers.size(); ++p) lists[p] = NumberTexts(numbers[p]);
    return lists;
}
