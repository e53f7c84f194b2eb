#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/DrawingsFile.h"

// Frequency prediction of the likely digits per position, its verification over the
// history, and the rows of the drawings trend grid. Lines are drawings-file lines
// ("label numbers"); a line without a blank is all numbers text with an empty label.

// The window size of a formula item: "Formula-1" to "Formula-5" give 10 to 50, and no
// item (or any other index) 10.
int PredictionWindowSize(int formulaIndex);

// The digit the prediction reads at 1-based position k: the one character at place
// 2k - 1 of the numbers text, as a list of one digit, or empty when the text is shorter.
// Throws ConversionError when that character is no digit.
std::vector<int> DigitAtPlace(const std::string& numbersText, int position);

// The digits 0 to 9, most often counted first, equal counts lowest digit first; values
// outside 0..9 are not counted. Only the first `highest` (g_iFrom) entries are returned,
// never more than ten: with 9 the least frequent digit is left out.
std::vector<int> RankDigitsByFrequency(const std::vector<std::vector<int>>& history,
                                       int highest);

// The first `count` digits of the ranking; all of it when it holds fewer.
std::vector<int> PredictDigits(const std::vector<std::vector<int>>& history, int count,
                               int highest);

struct PredictionShape {
    int window = 10;   // W: drawings a prediction is made from
    int count = 6;     // N: digits predicted per position
    int positions = 4; // g_iMatch
    int highest = 9;   // g_iFrom
};

// The memo lines of "Predict Now" from the last `window` lines, newest first:
// "Position k Prediction Numbers: " and each predicted digit followed by a blank.
// The caller checks that the lines hold at least `window` drawings. Throws ProgramError
// naming the drawing whose digit cannot be read.
std::vector<std::string> PredictionMemoLines(const std::vector<std::string>& lines,
                                             const PredictionShape& shape);

// One row of table Validation: label, drawing, the predicted digits per position,
// the correct numbers ("3 X 7") and their count.
using ValidationRow = std::vector<std::string>;

struct VerificationResult {
    std::vector<ValidationRow> rows;
    // Empty when the range was verified to its end; otherwise the message that ended it
    // (rows made before it stay).
    std::string message;
};

// Verifies the prediction for every line index from..to (ascending, both included), each
// from the `window` lines before it. A first index with fewer than `window` lines before
// it ends the run with "Drawings data must >=W."; a drawing with too few numbers or an
// unreadable digit ends it with a message naming the drawing. `onDrawing` is called
// once per drawing verified.
VerificationResult VerifyPredictions(const std::vector<std::string>& lines, int from, int to,
                                     const PredictionShape& shape,
                                     const std::function<void()>& onDrawing = {});
// The same, each row handed to `onRow` as it is made instead of kept: returns the message
// that ended the run, empty when the range was verified to its end.
std::string VerifyPredictions(const std::vector<std::string>& lines, int from, int to,
                              const PredictionShape& shape,
                              const std::function<void(ValidationRow&&)>& onRow,
                              const std::function<void()>& onDrawing = {});

// "Drawings data must >=50."
std::string TooFewDrawingsMessage(int window);

// Index of the CorrectCount column: 6 with 3 positions, 7 with 4.
inline int CorrectCountColumn(int positions) { return positions + 3; }

// --- Trend grid ---

// Cells of the trend grid: 40 with 4 positions, 30 otherwise; ten per shown position.
int TrendCellCount(int positions);

// The cells of one drawing: for the first four chosen positions (blocks), the cell of the
// drawn digit holds `mark` (or the digit itself when `mark` is empty). A number above 9,
// or a position the drawing lacks, marks nothing.
std::vector<std::string> TrendCells(const std::vector<int>& numbers,
                                    const std::vector<int>& positions, int cellCount,
                                    const std::string& mark);

inline constexpr const char* kUnpickedCell = "=";

// The "Next Drawing" cells from the first line of the picks file: its characters in cell
// order, "=" past its end; characters past the last cell are ignored.
std::vector<std::string> NextDrawingCells(const std::string& firstLine, int cellCount);

// Whether a "Next Drawing" cell holds a pick: it is neither empty nor "=".
bool IsPickedCell(const std::string& cell);

// A cell clicked in the "Next Drawing" row: empty or "=" picks its digit, else unpicks it.
std::string ToggleNextDrawingCell(const std::string& cell, int cellIndex);

// The picks file's line: the cells' texts in order, empty cells contributing nothing.
std::string NextDrawingLine(const std::vector<std::string>& cells);

// The picked digits per block, each followed by a blank (four texts, empty when none).
std::vector<std::string> NextDrawingPicks(const std::vector<std::string>& cells);
