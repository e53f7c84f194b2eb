#pragma once

// How a print-out meets its paper. It prints at its font's own size: a table wider than the
// page goes on across further pages by whole columns, each page starting with the columns that
// name a row, and a line of text longer than the page wraps as a text viewer wraps it.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/TableExport.h"

// One printed page across a table: the columns it holds, left to right, and the width each is
// printed at.
struct PageAcross {
    std::vector<std::size_t> columns;
    std::vector<double> widths;
    bool operator==(const PageAcross&) const = default;
};

// The pages across, left to right, for columns that need `widths`. The first `keys` columns
// name a row (the drawing, its numbers): they start every page, as long as they leave at least
// half of `pageWidth` to the others; wider, they go across as the others do. Each page takes as
// many of the next columns as fit beside them, and at least one, which is printed no wider than
// what the page has left.
std::vector<PageAcross> PagesAcross(const std::vector<double>& widths, std::size_t keys,
                                    double pageWidth);

// The heights of the parts of a printed table's page, in one unit.
struct TablePageHeights {
    double page = 0;       // what the margins leave
    double header = 0;     // the page header, 0 without one
    double title = 0;      // the report title, on the pages that carry it
    double titleRows = 0;  // the column titles
    double row = 0;
    double footer = 0;
};
// The rows a page holds under its column titles, above its footer; at least one however small
// the paper.
std::size_t RowsOnPage(const TablePageHeights& heights, bool withTitle);

// What a page holds of text in a fixed-pitch font: whole characters to a line and whole lines
// to a page, at least one of each.
struct TextPageFit {
    std::size_t characters = 1;
    std::size_t lines = 1;
    bool operator==(const TextPageFit&) const = default;
};
TextPageFit FitTextPage(double width, double height, double characterWidth, double lineHeight);

// The line in pieces of at most `width` characters (UTF-8 characters, each as wide as the
// next, as in a fixed-pitch font). A piece ends at a gap between words, the last one that
// fits; a gap of two blanks or more, which parts columns laid out with blanks, is taken over
// a single blank, so a cell of such columns stays on one line. The blanks of the gap are
// dropped at the break. Where no gap fits (a word too long for the width, after the blanks
// that start the line), the piece is cut at the width. An empty line stays one empty line.
std::vector<std::string> WrapLine(std::string_view line, std::size_t width);

// What of a print-out the printer was asked for: which pages, how many copies the program
// prints itself (a print system that makes copies of its own gets one), collated or not,
// and in which order. Pages count from 1.
struct PageChoice {
    enum class Range { All, Listed, Current };
    Range range = Range::All;
    std::vector<std::pair<int, int>> listed;  // Range::Listed: first and last pages, in order
    int current = 1;                          // Range::Current
    int copies = 1;
    bool collate = false;  // whole sets one after another, or each page's copies together
    bool lastPageFirst = false;
};
// The pages to paint, from 0, in the order they go to the printer, every copy included. A
// range is cut to the pages there are; it may hold none.
std::vector<std::size_t> PagesToPrint(const PageChoice& choice, std::size_t pageCount);

// The columns with text in at least one row, in order; every column when there is no row.
std::vector<std::size_t> FilledColumns(const ExportTable& table);
// The table with only the given columns, in the order given.
ExportTable PickColumns(const ExportTable& table, const std::vector<std::size_t>& columns);
