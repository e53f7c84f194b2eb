#pragma once

// A grid's visible columns and rows as plain data, and the three file layouts a grid is
// saved in: tab-separated text, an Excel workbook (.xls) and an HTML table. Text is UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// A number cell of a sheet: its value, the decimals it is shown with (0: as General, or a
// whole percent), and whether it is shown as a percent ("0.00%": the value 0.2 shows 20.00%).
struct SheetValue {
    double value = 0;
    std::size_t decimals = 0;
    bool percent = false;
    friend bool operator==(const SheetValue&, const SheetValue&) = default;
};

// The number cell that shows a text just as it stands, so that the sheet reads as the screen
// and every number counts in a sum: an optional "-", digits without a leading zero, an
// optional fraction shown with as many decimals as it has, at most 11 characters, and then
// possibly "%", for a percent. "0", "-5", "0.5", "1.30", "20.00%" are numbers; "007", "-0",
// "-0.00", "+5", "1e5", " 7", "1,000", "12.5 %", "%" stay text.
std::optional<SheetValue> SheetNumber(std::string_view text);

// The most characters a sheet cell holds; a longer text is cut to end in "…" within it.
constexpr std::size_t kMaxSheetTextLength = 32767;

// A BIFF8 workbook in a compound file, one sheet "Sheet1": titles in the first row, text cells
// through the shared string table; cells with a number, and texts that SheetNumber reads, as
// numbers shown with the text's decimals. `textsCut`, when given, receives how many cells were
// cut to kMaxSheetTextLength. More rows or columns than a sheet holds raise ProgramError.
std::string TableToXls(const ExportTable& table, std::size_t* textsCut = nullptr);

// An HTML page holding one table: titles as header cells, the text escaped.
std::string TableToHtml(const ExportTable& table);

// `textsCut` as for TableToXls; the text and HTML files keep every cell whole.
std::string TableToBytes(const ExportTable& table, TableFormat format,
                         std::size_t* textsCut = nullptr);
