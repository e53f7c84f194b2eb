#pragma once

// A grid's visible columns and rows as plain data, and the three file layouts a grid is
// saved in: tab-separated text, an Excel workbook (.xls) and an HTML table. Text is UTF-8.

#include <optional>
#include <string>
#include <vector>

struct TableCell {
    TableCell() = default;
    TableCell(std::string text) : text(std::move(text)) {}
    TableCell(const char* text) : text(text) {}
    TableCell(std::string text, double number) : text(std::move(text)), number(number) {}

    std::string text;              // as the grid shows it
    std::optional<double> number;  // set when the value is a number: a number cell in a sheet
};

struct ExportTable {
    std::vector<std::string> titles;
    std::vector<std::vector<TableCell>> rows;  // a short row leaves its last cells empty
};

enum class TableFormat { Text = 1, Excel = 2, Html = 3 };

// Titles line, then one line per row; cells separated by a tab, lines ended by CR LF.
// Tabs and line breaks inside a cell become blanks so that the layout holds.
std::string TableToText(const ExportTable& table);

// A BIFF8 workbook in a compound file, one sheet "Sheet1": titles in the first row, text cells
// through the shared string table, number cells as numbers. More rows or columns than a
// sheet holds raise ProgramError.
std::string TableToXls(const ExportTable& table);

// An HTML page holding one table: titles as header cells, the text escaped.
std::string TableToHtml(const ExportTable& table);

std::string TableToBytes(const ExportTable& table, TableFormat format);
