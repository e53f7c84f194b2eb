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
