/*
 * Derives quick picks from the drawings file: the numbers seen at each position over the latest
 * drawings, the most or least frequent digits per position over a window ending at the selected
 * drawing, and the number sums of the latest drawings. Each function reads the file's lines and
 * takes the numbers text after the first blank of each line. It then works position by position, 0
 * to match - 1.
 */
#include "generation/QuickPicks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <set>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "generation/GenerationText.h"
#include "measures/Frequency.h"
#include "measures/ItemMeasures.h"
#include "platform/Error.h"

namespace {

// Digits are counted 0 to 9.
constexpr int kDigits = 10;

// The numbers text of a drawings line: what follows its first blank, or the whole line.
std::string NumbersTextOf(const std::string& line) {
    // "123 4 5 6" gives "4 5 6"; a line with no blank is read whole.
    const auto blank = line.find(' ');
    return Trim(blank == std::string::npos ? line : line.substr(blank + 1));
}

// The drawings of lines [first, last), stopping at the first line that does not read as
// `match` numbers.
std::vector<std::vector<int>> ReadDrawings(const std::vector<std::string>& lines, std::size_t first,
                                           std::size_t last, int match) {
    std::vector<std::vector<int>> drawings;
    for (std::size_t i = first; i < last && i < lines.size(); ++i) {
        std::vector<int> numbers;
        try {
            numbers = ParseNumberList(NumbersTextOf(lines[i]));
        } catch (const ConversionError&) {
            // Ending at the first bad line, rather than skipping it, means no later line is read
            // once an unreadable or short line is met.
            break;
        }
        if (static_cast<int>(numbers.size()) < match) break;
        drawings.push_back(std::move(numbers));
    }
    return drawings;
}

}  // namespace

PositionNumbers PreviousDrawingsDigits(const std::string& drawingsFile, int count, int match) {
    const auto lines = SplitTextLines(ReadExistingFile(drawingsFile));
    // Only the line count is checked up front; a ConversionError from one of the last `count`
    // lines passes out uncaught.
    if (count > static_cast<int>(lines.size())) {
        throw ProgramError("The drawings file holds fewer than " + std::to_string(count) +
                           " drawings.");
    }
    std::vector<std::set<int>> sets(match);
    for (int i = 1; i <= count; ++i) {
        // lines.size() - i walks back from the end: i = 1 is the last line and i = count the
        // oldest one read. The message gives that line's 1-based number.
        const auto numbers = ParseNumberList(NumbersTextOf(lines[lines.size() - i]));
        if (static_cast<int>(numbers.size()) < match) {
            throw ProgramError("Drawing line " + std::to_string(lines.size() - i + 1) +
                               " holds fewer than " + std::to_string(match) + " numbers.");
        }
        // A std::set keeps each value once and in order, which gives the ascending distinct list
        // of each position.
        for (int p = 0; p < match; ++p) sets[p].insert(numbers[p]);
    }
    PositionNumbers result;
    for (const auto& set : sets) result.emplace_back(set.begin(), set.end());
    return result;
}

PositionNumbers HotColdDigits(HotCold kind, int count, const std::string& drawingsFile,
                              int selectedIndex, int match, int highest) {
    const auto lines = ReadTextLines(drawingsFile);
    if (lines.empty()) return {};
    const LineWindow window = DrawingsWindow(lines.size(), selectedIndex, count);
    // ReadDrawings kept only lines with at least `match` numbers, so drawing[p] below is always in
    // range.
    const auto drawings = ReadDrawings(lines, window.first, window.last, match);

    const int ordered = std::clamp(highest + 1, 0, kDigits);
    // ordered is how many digits can occur (at most 10), and picks is how many are returned.
    // Highest 9 gives ordered 10 and picks 9 / 3 + 1 = 4; highest 4 gives ordered 5 and picks 2.
    const int picks = std::min((highest + 1) / 3 + 1, ordered);
    PositionNumbers result;
    for (int p = 0; p < match; ++p) {
        std::array<HitPair, kDigits> table{};
        // Each entry carries its own number, so it keeps its identity through the sort; values
        // outside 0 to 9 are not counted.
        for (int n = 0; n < kDigits; ++n) table[n] = {0, n};
        for (const auto& drawing : drawings) {
            if (drawing[p] >= 0 && drawing[p] < kDigits) ++table[drawing[p]].hits;
        }
        SortHitsDescending(table.data(), kDigits);
        std::vector<int> numbers;
        for (int i = 0; i < picks; ++i) {
            // Hot reads the sorted table from the top. Cold counts back from entry ordered - 1:
            // with ordered 10 and picks 4 it takes entries 9, 8, 7, 6.
            const int at = kind == HotCold::Hot ? i : ordered - 1 - i;
            numbers.push_back(table[at].number);
        }
        result.push_back(std::move(numbers));
    }
    return result;
}

std::vector<int> PreviousDrawingSums(const std::string& drawingsFile, int count, int match) {
    const auto lines = ReadTextLines(drawingsFile);
    // The window starts `count` lines from the end, or at the first line when `count` reaches the
    // line count.
    const std::size_t first = static_cast<std::size_t>(count) < lines.size()
                                  ? lines.size() - static_cast<std::size_t>(count)
                                  : 0;
    const auto positions = static_cast<std::size_t>(std::max(match, 0));
    std::vector<int> sums;
    // A minimum of 0 numbers keeps short lines too; their sum then covers only the numbers they
    // hold, at most `positions`.
    for (const auto& numbers : ReadDrawings(lines, first, lines.size(), 0)) {
        const measure::Numbers picked(numbers.data(), std::min(numbers.size(), positions));
        const measure::Value sum = measure::NumberSum(picked);
        // A sum outside int's range is dropped rather than narrowed.
        if (sum >= INT_MIN && sum <= INT_MAX) sums.push_back(static_cast<int>(sum));
    }
    return sums;
}
