/*
 * Picks the drawings the Hits & Skip report covers and writes that report as text lines.
 * HitsSkipDrawings turns the file's lines into rows, either the last N or a From/To walk.
 * HitsSkipReport passes those rows to PickWindow and counts, for each digit 0 to 9, how often it
 * was drawn and how many drawings back it last appeared. It then sorts both counts with
 * SortedDescending and formats every list through ListLine.
 */
#include "statistics/HitsSkipPage.h"

#include <algorithm>
#include <array>

#include "app/DrawingsFile.h"
#include "measures/Frequency.h"

namespace {

constexpr int kDigits = 10;  // the report covers 0 to 9 whatever the game's numbers are
// The separator line that closes each half of the report.
const std::string kRule(130, '-');

using DigitTable = std::array<HitPair, kDigits>;

// (value, digit) for the digits 0 to 9 in ascending order, sorted largest value first.
DigitTable SortedDescending(const std::array<int, kDigits>& values) {
    DigitTable table;
    // The value goes in the pair's first field and the digit in its second; equal values keep
    // whatever order SortHitsDescending leaves them in.
    for (int d = 0; d < kDigits; ++d) table[d] = {values[d], d};
    SortHitsDescending(table.data(), kDigits);
    return table;
}

// Entries written one after the other; the ", " that ends the last one becomes ".".
template <class Entry>
std::string ListLine(Entry&& entry) {
    std::string line;
    for (int i = 0; i < kDigits; ++i) line += entry(i) + ", ";
    // There are always ten entries, so two characters are there to drop; a finished line reads
    // like "4, 1, 9, ..., 0.".
    line.resize(line.size() - 2);
    return line + ".";
}

}  // namespace

std::vector<DrawingRow> HitsSkipDrawings(const std::vector<std::string>& lines, int windowChoice,
                                         const std::string& from, const std::string& to,
                                         const std::function<void()>& onLine) {
    std::vector<DrawingRow> drawings;
    if (windowChoice == kCustomRangeItem) {
        bool started = false;
        for (const std::string& line : lines) {
            RowMade(onLine);
            DrawingRow row = SplitDrawingRow(line);
            // Lines before the first one labelled `from` are read and passed over; if no line has
            // that label the result is empty. The `from` line cannot end the range itself, since
            // `started` is still false there, so with `from` equal to `to` the range runs on to
            // the next line with that label.
            if (!started && row.label != from) continue;
            const bool ends = started && row.label == to;
            drawings.push_back(std::move(row));
            if (ends) break;
            started = true;
        }
        return drawings;
    }
    return LastDrawings(lines, PreviousDrawingsCount(windowChoice));
}

std::vector<std::string> HitsSkipReport(const std::vector<DrawingRow>& drawings,
                                        const std::vector<int>& positions,
                                        const std::function<void()>& onEntry,
                                        const std::function<void()>& onDrawing) {
    const std::vector<std::vector<int>> chosen = PickWindow(drawings, positions);
    const int count = static_cast<int>(chosen.size());

    std::array<int, kDigits> hits{};
    std::array<int, kDigits> skips;
    // A digit never drawn keeps the full count: over 30 drawings its skip reads 30.
    skips.fill(count);
    for (int r = 0; r < count; ++r) {
        RowMade(onDrawing);
        for (const int n : chosen[r]) {
            // A number past 9 or below 0 is passed over entirely; a digit drawn twice in one
            // drawing counts twice.
            if (n < 0 || n >= kDigits) continue;
            ++hits[n];
            // Example: over 30 drawings, a digit last drawn in row 27 gets 30 - 1 - 27 = 2; drawn
            // in the newest row, it gets 0, shown as "Current".
            skips[n] =
                count - 1 - r;  // the newest drawing holding n wins: drawings go oldest first
        }
    }
    const DigitTable hotToCold = SortedDescending(hits);
    const DigitTable bySkip = SortedDescending(skips);

    const auto text = [](int n) { return std::to_string(n); };
    const std::string hitsLine = ListLine([&](int i) {
        RowMade(onEntry);
        return text(hotToCold[i].number) + "(" + text(hotToCold[i].hits) + " times)";
    });
    const std::string orderLine = ListLine([&](int i) { return text(hotToCold[i].number); });
    // Listed in digit order 0 to 9, not sorted; the sorted skips follow on the next line.
    const std::string skipsLine = ListLine([&](int d) {
        return text(d) + "(" + (skips[d] == 0 ? std::string("Current") : text(skips[d])) + ")";
    });
    const std::string sortedSkipsLine =
        ListLine([&](int i) { return text(bySkip[i].number) + "(" + text(bySkip[i].hits) + ")"; });
    return {"",
            "",
            "Numbers Appear Times(Hits): ",
            "",
            hitsLine,
            "",
            "Numbers From Hot to Cold Sort:",
            orderLine,
            "",
            kRule,
            "",
            "",
            "Numbers Skips:",
            "",
            skipsLine,
            "",
            "Numbers Skips Sort:",
            sortedSkipsLine,
            "",
            kRule};
}
