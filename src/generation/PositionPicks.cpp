/*
 * Picks, checks and converts position numbers. Random picks over the ten buttons, the fixed
 * quick-select lists, typed input and remembered texts are checked against the lottery's highest
 * number with PicksProblem. They come out as number lists, or as decimal texts through
 * NumberTexts.
 */
#include "generation/PositionPicks.h"

#include <algorithm>
#include <unordered_set>

#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Random.h"

PickResult PickRandomNumbers(int count, int highest, Random& random) {
    PickResult result;
    // Only 0 to min(highest, 9) has buttons: highest 5 gives 6 pickable numbers, highest 30 gives
    // 10, and a negative highest gives 0.
    const int pickable = std::clamp(highest + 1, 0, kPositionButtons);
    if (count > pickable) {
        result.message = "Random count can't exceed " + std::to_string(pickable) + ".";
        return result;
    }
    std::array<bool, kPositionButtons> picked{};
    // Draws above 9 and repeats are thrown away without counting, so the loop keeps drawing until
    // `count` distinct button numbers are flagged; a count of 0 or less never enters it.
    for (int i = 0; i < count;) {
        const int number = random.UniformInt(0, highest);
        if (number >= kPositionButtons || picked[number]) continue;
        picked[number] = true;
        ++i;
    }
    // Reading the flags from 0 up gives the ascending order without a sort.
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

std::string PicksProblem(const std::vector<int>& numbers, int highest) {
    // Only the first number out of range is named: with highest 9, {3, 12, -1} names 12.
    for (const int n : numbers)
        if (n < 0 || n > highest)
            return "The number " + std::to_string(n) + " is not a number of this lottery (0 to " +
                   std::to_string(highest) + ").";
    return {};
}

std::vector<int> InputNumbers(const std::string& text, int highest) {
    const std::vector<int> typed = ParseNumberList(Trim(text));
    if (auto problem = PicksProblem(typed, highest); !problem.empty()) throw ProgramError(problem);
    std::vector<int> numbers;
    std::unordered_set<int> seen;
    // insert reports whether the number is new, so "3 5 3" gives {3, 5}, first occurrences in
    // typed order.
    for (const int n : typed)
        if (seen.insert(n).second) numbers.push_back(n);
    return numbers;
}

ParsedPositions ParsePositionTexts(const std::array<std::string, 4>& texts, int highest) {
    ParsedPositions parsed;
    for (std::size_t p = 0; p < texts.size(); ++p) {
        std::string problem;
        try {
            parsed.numbers[p] = ParseNumberList(Trim(texts[p]));
            problem = PicksProblem(parsed.numbers[p], highest);
        } catch (const ConversionError& error) {
            problem = error.what();
        }
        // A conversion failure and a range problem end up alike: the list is cleared and the
        // message is prefixed with the 1-based position, for example "Position 2: ...".
        if (problem.empty()) continue;
        parsed.numbers[p].clear();
        parsed.problems.push_back("Position " + std::to_string(p + 1) + ": " + problem);
    }
    return parsed;
}

PositionLists ToPositionLists(const std::array<std::vector<int>, 4>& numbers) {
    PositionLists lists;
    for (std::size_t p = 0; p < numbers.size(); ++p) lists[p] = NumberTexts(numbers[p]);
    return lists;
}
