/*
 * Reads the chosen numbers of each drawing and starts page rows with the drawing's label and
 * numbers text.
 */
#include "statistics/PageRows.h"

#include "app/NumberList.h"
#include "measures/Numbers.h"
#include "platform/Text.h"

std::vector<std::vector<int>> ChosenNumbersOfRows(const std::vector<DrawingRow>& rows,
                                                  const std::vector<int>& positions) {
    std::vector<std::vector<int>> chosen;
    chosen.reserve(rows.size());
    for (const DrawingRow& row : rows) {
        std::vector<int> numbers;
        try {
            numbers = ParseNumberList(Trim(row.numbersText));
        } catch (const ConversionError& error) {
            // The parse error is thrown again naming the drawing, so the message tells which
            // drawing failed to read.
            throw ProgramError("Drawing " + row.label +
                               " has numbers that do not read: " + error.what());
        }
        for (const int position : positions) {
            // Every position is checked first, so PickAtPositions is only given positions from 1
            // to the count of numbers.
            if (position < 1 || position > static_cast<long long>(numbers.size())) {
                throw ProgramError("Drawing " + row.label + " has no number at position " +
                                   std::to_string(position) + ".");
            }
        }
        chosen.push_back(PickAtPositions(numbers, positions));
    }
    return chosen;
}

PageRow DrawingCells(const DrawingRow& row, std::size_t width) {
    PageRow cells;
    cells.reserve(width);
    cells.emplace_back(row.label);
    cells.emplace_back(row.numbersText);
    return cells;
}
