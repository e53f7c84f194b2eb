/*
 * Predicts the likeliest digits per position by counting how often each digit was drawn in a
 * window of earlier lines, and checks those predictions against each later drawing. It also builds
 * the cell texts of the trend grid and of the "Next Drawing" row. ReadDigitTable reads every
 * line's digit codes once. PredictWindow counts one window of that table, and TopDigits ranks the
 * counts. Both PredictionMemoLines and VerifyPredictions go through that same path: the first uses
 * the last window of lines, the second slides the window up to each verified drawing.
 */
#include "prediction/Prediction.h"

#include <algorithm>
#include <array>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "measures/Frequency.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace {

// Ten digits per position; at most four positions are read, predicted, shown in the grid or split
// into picks, and positions past four are ignored by each of those steps.
constexpr int kDigits = 10;
constexpr int kMaxBlocks = 4;

// Digit place values of one line, read once: -1 short, -2 unreadable.
constexpr int kShort = -1;
constexpr int kUnreadable = -2;

// Digits are read at every other character, so 1-based position k is index 2k - 2: position 1 is
// index 0 and position 3 is index 4. A text too short for the position gives kShort, which is not
// counted, and a non-digit gives kUnreadable.
int DigitCode(const std::string& numbersText, int position) {
    const std::size_t place = static_cast<std::size_t>(2 * position - 2);
    if (place >= numbersText.size()) return kShort;
    const char c = numbersText[place];
    return c >= '0' && c <= '9' ? c - '0' : kUnreadable;
}

// Each number is followed by a blank and the trailing blank is trimmed, so {3, 8, 7} becomes "3 8
// 7".
std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int n : numbers) text += std::to_string(n) + ' ';
    return Trim(text);
}

// Digit codes per position of every line, so that each line is read once however many
// windows it falls in. The lines themselves are read where a drawing is named, not copied.
struct DigitTable {
    // Only a reference is held, so the table must not outlive the lines it was read from.
    const std::vector<std::string>& lines;
    std::vector<std::array<int, kMaxBlocks>> codes;
};

DigitTable ReadDigitTable(const std::vector<std::string>& lines, int positions) {
    DigitTable table{lines, {}};
    table.codes.reserve(lines.size());
    for (const std::string& line : lines) {
        const std::string numbersText = SplitDrawingRow(line).numbersText;
        // Zero-filled, so positions past `positions` stay 0. Only positions below `positions` are
        // ever read back.
        std::array<int, kMaxBlocks> codes{};
        for (int k = 1; k <= positions && k <= kMaxBlocks; ++k)
            codes[k - 1] = DigitCode(numbersText, k);
        table.codes.push_back(codes);
    }
    return table;
}

using DigitCounts = std::array<HitPair, kDigits>;

DigitCounts ZeroCounts() {
    DigitCounts counts{};
    // Each entry carries its own digit, so it can still be identified once the counts are sorted.
    for (int d = 0; d < kDigits; ++d) counts[d] = {0, d};
    return counts;
}

// The ranking's first min(count, highest) digits: counts sorted most first, ties in
// digit order.
std::vector<int> TopDigits(DigitCounts counts, int highest, int count) {
    SortHitsDescending(counts.data(), kDigits);
    // The default shape (highest 9, count 6) takes 6 digits. A negative count takes none, and
    // highest is held to 0..10.
    const int take = std::min(std::clamp(highest, 0, kDigits), std::max(count, 0));
    std::vector<int> digits(take);
    for (int j = 0; j < take; ++j) digits[j] = counts[j].number;
    return digits;
}

// Predicted digits per position from lines end-1 down to end-window.
std::vector<std::vector<int>> PredictWindow(const DigitTable& table, int end,
                                            const PredictionShape& shape) {
    std::vector<std::vector<int>> predicted;
    for (int k = 0; k < shape.positions && k < kMaxBlocks; ++k) {
        DigitCounts counts = ZeroCounts();
        // Uses the `window` lines just before `end`, excluding `end` itself. This needs end -
        // window >= 0 and end no larger than the table's line count.
        for (int i = end - 1; i >= end - shape.window; --i) {
            const int code = table.codes[i][k];
            if (code == kUnreadable)
                throw ProgramError("Drawing " + SplitDrawingRow(table.lines[i]).label +
                                   " has no digit at position " + std::to_string(k + 1) + ".");
            // Short lines (kShort) add nothing to the counts, and an unreadable digit has already
            // thrown above.
            if (code >= 0) ++counts[code].hits;
        }
        predicted.push_back(TopDigits(counts, shape.highest, shape.count));
    }
    return predicted;
}

}  // namespace

int PredictionWindowSize(int formulaIndex) {
    // Indexes 0 to 4 give 10, 20, 30, 40 and 50 (index 2 gives 30); any other index gives 10.
    return formulaIndex >= 0 && formulaIndex <= 4 ? 10 * (formulaIndex + 1) : 10;
}

std::vector<int> DigitAtPlace(const std::string& numbersText, int position) {
    const std::size_t place = static_cast<std::size_t>(2 * position - 2);
    // Place is the same every-other-character index as in DigitCode. Position 0 or below returns
    // empty before it is used.
    if (position < 1 || place >= numbersText.size()) return {};
    return ParseNumberList(numbersText.substr(place, 1));
}

std::vector<int> RankDigitsByFrequency(const std::vector<std::vector<int>>& history,
                                       int highest) {
    DigitCounts counts = ZeroCounts();
    for (const std::vector<int>& digits : history)
        for (const int v : digits)
            if (v >= 0 && v < kDigits) ++counts[v].hits;
    // Passing ten as the count leaves `highest` as the only limit on the length.
    return TopDigits(counts, highest, kDigits);
}

std::vector<int> PredictDigits(const std::vector<std::vector<int>>& history, int count,
                               int highest) {
    std::vector<int> ranking = RankDigitsByFrequency(history, highest);
    // A negative count, or one at least as long as the ranking, keeps the whole ranking.
    if (count >= 0 && static_cast<std::size_t>(count) < ranking.size()) ranking.resize(count);
    return ranking;
}

std::vector<std::string> PredictionMemoLines(const std::vector<std::string>& lines,
                                             const PredictionShape& shape) {
    const DigitTable table = ReadDigitTable(lines, shape.positions);
    // Uses the line count as the end, so the prediction comes from the last `window` lines. Each
    // memo line keeps the trailing blank after its last digit.
    const auto predicted = PredictWindow(table, static_cast<int>(lines.size()), shape);
    std::vector<std::string> memo;
    for (std::size_t k = 0; k < predicted.size(); ++k) {
        std::string line = "Position " + std::to_string(k + 1) + " Prediction Numbers: ";
        for (const int d : predicted[k]) line += std::to_string(d) + ' ';
        memo.push_back(line);
    }
    return memo;
}

std::string TooFewDrawingsMessage(int window) {
    return "Drawings data must >=" + std::to_string(window) + ".";
}

VerificationResult VerifyPredictions(const std::vector<std::string>& lines, int from, int to,
                                     const PredictionShape& shape,
                                     const std::function<void()>& onDrawing) {
    VerificationResult result;
    // The rows are collected by the streaming overload below; its message becomes the result's
    // message.
    result.message = VerifyPredictions(
        lines, from, to, shape,
        [&result](ValidationRow&& row) { result.rows.push_back(std::move(row)); }, onDrawing);
    return result;
}

std::string VerifyPredictions(const std::vector<std::string>& lines, int from, int to,
                              const PredictionShape& shape,
                              const std::function<void(ValidationRow&&)>& onRow,
                              const std::function<void()>& onDrawing) {
    // Read once for the whole range, so each drawing's window reuses the same codes instead of
    // splitting lines again.
    const DigitTable table = ReadDigitTable(lines, shape.positions);
    // The range is clamped to the lines that exist, so a `to` past the end or a negative `from` is
    // accepted.
    const int last = std::min(to, static_cast<int>(lines.size()) - 1);
    for (int i = std::max(from, 0); i <= last; ++i) {
        // Called before the checks, so it also counts the drawing whose check ends the run.
        if (onDrawing) onDrawing();
        // Indexes only rise, so this can fail only at the first index; every later index has
        // enough lines before it.
        if (i < shape.window) {
            return TooFewDrawingsMessage(shape.window);
        }
        const DrawingRow drawing = SplitDrawingRow(lines[i]);
        std::vector<int> numbers;
        try {
            numbers = ReadDrawingNumbers(drawing.numbersText);
        } catch (const ConversionError&) {
            return "Drawing " + drawing.label + " cannot be read.";
        }
        if (static_cast<int>(numbers.size()) < shape.positions) {
            return "Drawing " + drawing.label + " has fewer than " +
                   std::to_string(shape.positions) + " numbers.";
        }
        numbers.resize(shape.positions);
        std::vector<std::vector<int>> predicted;
        try {
            // The window is the `window` lines before drawing i, so a drawing never predicts
            // itself.
            predicted = PredictWindow(table, i, shape);
        } catch (const ProgramError& error) {
            return error.what();
        }
        ValidationRow row{Trim(drawing.label), JoinNumbers(numbers)};
        for (const std::vector<int>& digits : predicted) row.push_back(JoinNumbers(digits));
        std::string correct;
        int correctCount = 0;
        for (int k = 0; k < shape.positions; ++k) {
            // Positions past the four predicted ones have no prediction and always count as
            // misses. Example: drawn 3 8 7 with 3 and 7 in their predicted lists gives "3 X 7" and
            // a count of 2.
            const bool hit = k < static_cast<int>(predicted.size()) &&
                             std::find(predicted[k].begin(), predicted[k].end(), numbers[k]) !=
                                 predicted[k].end();
            correct += hit ? std::to_string(numbers[k]) + ' ' : std::string("X ");
            correctCount += hit;
        }
        row.push_back(Trim(correct));
        row.push_back(std::to_string(correctCount));
        onRow(std::move(row));
    }
    return {};
}

int TrendCellCount(int positions) { return positions == 4 ? 40 : 30; }

std::vector<std::string> TrendCells(const std::vector<int>& numbers,
                                    const std::vector<int>& positions, int cellCount,
                                    const std::string& mark) {
    std::vector<std::string> cells(cellCount);
    // Blocks are limited by the chosen positions, by four, and by ten cells each: 30 cells allow
    // three blocks.
    const int blocks = std::min<int>({static_cast<int>(positions.size()), kMaxBlocks,
                                      cellCount / kDigits});
    for (int block = 0; block < blocks; ++block) {
        const int position = positions[block];
        if (position < 1 || position > static_cast<int>(numbers.size())) continue;
        const int d = numbers[position - 1];
        if (d < 0 || d >= kDigits) continue;
        // Block b, digit d is cell 10b + d, so digit 7 in the second block is cell 17.
        cells[block * kDigits + d] = mark.empty() ? std::to_string(d) : mark;
    }
    return cells;
}

std::vector<std::string> NextDrawingCells(const std::string& firstLine, int cellCount) {
    // Each character of the line fills one cell in order; cells past the line's end stay "=".
    std::vector<std::string> cells(cellCount, kUnpickedCell);
    for (int k = 0; k < cellCount && k < static_cast<int>(firstLine.size()); ++k)
        cells[k] = std::string(1, firstLine[k]);
    return cells;
}

bool IsPickedCell(const std::string& cell) { return !cell.empty() && cell != kUnpickedCell; }

std::string ToggleNextDrawingCell(const std::string& cell, int cellIndex) {
    // The digit picked is the cell's column within its block of ten: cell 27 picks "7".
    return IsPickedCell(cell) ? kUnpickedCell : std::to_string(cellIndex % kDigits);
}

std::string NextDrawingLine(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) line += cell;
    return line;
}

std::vector<std::string> NextDrawingPicks(const std::vector<std::string>& cells) {
    std::vector<std::string> picks(kMaxBlocks);
    // Cell k belongs to block k / 10; cells past the fortieth are ignored. Picks at cells 3 and 15
    // give "3 " and "5 ".
    for (int k = 0; k < static_cast<int>(cells.size()) && k / kDigits < kMaxBlocks; ++k)
        if (IsPickedCell(cells[k])) picks[k / kDigits] += cells[k] + ' ';
    return picks;
}
