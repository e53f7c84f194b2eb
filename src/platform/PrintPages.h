#pragma once

// How a print-out meets its paper. It prints at its font's own size: a table wider than the
// page goes on across further pages by whole columns, and a line of text longer than the page
// wraps as a text viewer wraps it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TableExport.h"

// The columns [first, end) that one printed page holds across.
struct ColumnBand {
    std::size_t first = 0;
    std::size_t end = 0;
    bool operator==(const ColumnBand&) const = default;
};

// The pages across, left to right: each takes as many of the next columns as fit `pageWidth`
// side by side, and at least one, so a column wider than the page has a page of its own.
std::vector<ColumnBand> ColumnBands(const std::vector<double>& widths, double pageWidth);

// The line in pieces of at most `width` characters (UTF-8 characters, each as wide as the
// next, as in a fixed-pitch font). A piece ends at a gap between words, the last one that
// fits; a gap of two blanks or more, which parts columns laid out with blanks, is taken over
// a single blank, so a cell of such columns stays on one line. The blanks of the gap are
// dropped at the break. Where no gap fits (a word too long for the width, after the blanks
// that start the line), the piece is cut at the width. An empty line stays one empty line.
std::vector<std::string> WrapLine(std::string_view line, std::size_t width);

// The columns with text in at least one row, in order; every column when there is no row.
std::vector<std::size_t> FilledColumns(const ExportTable& table);
// The table with only the given columns, in the order given.
ExportTable PickColumns(const ExportTable& table, const std::vector<std::size_t>& columns);
