#pragma once

#include <optional>
#include <string>
#include <vector>

// One drawing of the statistics window, as the refresh copies it into a page table.
struct StatisticsDrawingRow {
    std::string label;        // the text before the first blank; empty when the line has none
    std::string numbersText;  // everything after that blank
};

// A row of a page table from column 0 on; a null cell is left unwritten, and so are the
// columns past the row's end.
using PageCell = std::optional<std::string>;
using PageRow = std::vector<PageCell>;
using PageRows = std::vector<PageRow>;

// The numbers of every row at the 1-based positions, in the order of the positions.
// Throws ProgramError naming the drawing when its numbers do not read or do not reach
// a position, before anything is written.
std::vector<std::vector<int>> ChosenNumbersOfRows(const std::vector<StatisticsDrawingRow>& rows,
                                                  const std::vector<int>& positions);

// Column 0 and 1 of a page row: the drawing's label and numbers text.
PageRow DrawingCells(const StatisticsDrawingRow& row);
