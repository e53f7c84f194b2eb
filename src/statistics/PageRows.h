#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/DrawingsFile.h"  // DrawingRow, one drawing as the refresh copies it
#include "platform/Db.h"

// A row of a page table from column 0 on, as FillResultTableCells writes it: a null cell is
// left unwritten, and so are the columns past the row's end.
using PageCell = ResultCell;
using PageRow = std::vector<ResultCell>;
using PageRows = std::vector<PageRow>;

// The numbers of every row at the 1-based positions, in the order of the positions.
// Throws ProgramError naming the drawing when its numbers do not read or do not reach
// a position, before anything is written.
std::vector<std::vector<int>> ChosenNumbersOfRows(const std::vector<DrawingRow>& rows,
                                                  const std::vector<int>& positions);

// Column 0 and 1 of a page row, the drawing's label and numbers text, with room for `width`
// cells in all.
PageRow DrawingCells(const DrawingRow& row, std::size_t width);
