#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

// A small reader of the .xls workbooks that grid exports write, independent of the writer:
// the cells of the first sheet by (row, column), text or number. A file that is no such
// workbook fails the running test.
using SheetCell = std::variant<std::string, double>;
using SheetCells = std::map<std::pair<unsigned, unsigned>, SheetCell>;

SheetCells ReadSheet(const std::string& file);

// The same cells as Debian's xlrd reads them (/usr/bin/python3 with python3-xlrd, running
// support/sheet_cells.py): a second reader, written by others. A file xlrd refuses fails
// the running test.
SheetCells ReadSheetWithXlrd(const std::string& file);
