#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

// A small reader of the .xls workbooks that grid exports write, independent of the writer:
// the cells of the first sheet by (row, column), text or number. A file that is no such
// workbook fails the running test, and so does a cell whose format, or that format's number
// format, the workbook does not define.
using SheetCell = std::variant<std::string, double>;
using SheetCells = std::map<std::pair<unsigned, unsigned>, SheetCell>;

SheetCells ReadSheet(const std::string& file);

// The same cells as Debian's xlrd reads them (/usr/bin/python3 with python3-xlrd, running
// support/sheet_cells.py): a second reader, written by others. A file xlrd refuses fails
// the running test.
SheetCells ReadSheetWithXlrd(const std::string& file);

// A cell as a spreadsheet shows it: whether it holds a number, and its text through the
// cell's number format, as xlrd reads them.
struct ShownCell {
    bool number = false;
    std::string text;
    friend bool operator==(const ShownCell&, const ShownCell&) = default;
};
inline void PrintTo(const ShownCell& cell, std::ostream* out) {
    *out << (cell.number ? "number " : "text ") << '"' << cell.text << '"';
}
using ShownCells = std::map<std::pair<unsigned, unsigned>, ShownCell>;
ShownCells ShownSheetWithXlrd(const std::string& file);
