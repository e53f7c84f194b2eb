#pragma once

#include <string>
#include <vector>

#include "platform/ChartPoint.h"

// The per-value summary of a column of measure values (one text per drawing, oldest first):
// how often each value occurs, its share, the gaps between its occurrences (skips), a few
// summary rows, the chart points and a suggested condition. The statistics column detail,
// the filter assistant and the prediction's verification all show it in table tmp.

struct ValueSummaryRow {
    std::string value;        // as found in the column
    int hits = 0;             // how many values equal it
    std::string share;        // hits / n in single precision, "%.2f%%"
    std::string skips;        // gaps between occurrences, newest first, joined by "-"; or "-"
    std::string averageSkip;  // their mean in single precision, "%.2f"; or "-"
    int currentSkip = 0;      // values after the newest occurrence
};

struct SummaryOptions {
    // "Max Frequency" and "Min Frequency" after "Total".
    bool frequencyRows = true;
    // "Max" and "Min" as the largest and smallest whole numbers, a text that is none
    // counting as 0. Without it they are the values with the largest and smallest number,
    // as written ("007"), where every value is a whole number, and otherwise the last and
    // the first distinct value in text order ("OOO" and "EEE").
    bool numericExtremes = false;
};

struct ValueSummary {
    std::vector<ValueSummaryRow> values;  // distinct values, texts in byte order
    int total = 0;                        // n
    // The rows of table tmp: a row per value (columns 0 to 5), "Total", then the summary
    // rows when there is a value. A summary row holds only the cells it writes.
    std::vector<std::vector<std::string>> tableRows;
    // "Min" and "Max" joined by "-", or the one when they are equal; empty without values.
    std::string suggestion;
};

// `values` leaves out the drawings without a value (their empty texts).
ValueSummary SummarizeValues(const std::vector<std::string>& values, SummaryOptions options = {});

// A text's whole number, 0 when it is not one: how charts and colours read a cell.
long long WholeNumberOrZero(const std::string& text);

// The point of a column's non-empty `text` at row `row`: y its whole number (0 when it is
// not one), labelled `label`.
ChartPoint ColumnPoint(std::size_t row, const std::string& text, std::string label);
// A point per non-empty text of a column, x its row index among all rows, y its whole
// number (0 when it is not one), labelled with the row's label. The column's texts stand
// at the rows from `firstRow` on.
std::vector<ChartPoint> ColumnPoints(const std::vector<std::string>& column,
                                     const std::vector<std::string>& labels,
                                     std::size_t firstRow = 0);
// A bar per distinct value, x its place in the order, y its hits, labelled with the value.
std::vector<ChartPoint> HitsPoints(const ValueSummary& summary);

// The non-empty texts of a column, in row order.
std::vector<std::string> NonEmptyValues(std::vector<std::string> column);
