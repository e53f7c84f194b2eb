#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <QString>

#include "platform/Error.h"
#include "platform/TableExport.h"
#include "support/XlsReader.h"

namespace {

ExportTable Sample() {
    ExportTable table;
    table.titles = {"ID", "Say \"hi\"", "Größe & <Maß>"};
    table.rows = {{TableCell("1", 1), "R&D \"x\" 'y'", "Ärger"},
                  {TableCell("2.5", 2.5), "tab\there\r\nline", "数字"},
                  {TableCell("3", 3)}};
    return table;
}

TEST(TableToText, TitlesThenRowsTabSeparatedWithCrLf) {
    EXPECT_EQ(TableToText(Sample()),
              "ID\tSay \"hi\"\tGröße & <Maß>\r\n"
              "1\tR&D \"x\" 'y'\tÄrger\r\n"
              "2.5\ttab here  line\t数字\r\n"
              "3\t\t\r\n");
}

TEST(TableToHtml, EscapesTextAndKeepsUtf8) {
    const std::string html = TableToHtml(Sample());
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>ID</th><th>Say &quot;hi&quot;</th>"
                        "<th>Größe &amp; &lt;Maß&gt;</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td align=\"right\">1</td><td>R&amp;D &quot;x&quot; &#39;y&#39;</td>"
                        "<td>Ärger</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>数字</td>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td align=\"right\">3</td><td></td><td></td></tr>"),
              std::string::npos);
    EXPECT_EQ(html.find("<Maß>"), std::string::npos);
}

TEST(TableToXls, SheetHoldsTitlesTextAndNumbers) {
    const auto cells = ReadSheet(TableToXls(Sample()));
    const std::map<std::pair<unsigned, unsigned>, SheetCell> expected{
        {{0, 0}, "ID"}, {{0, 1}, "Say \"hi\""},        {{0, 2}, "Größe & <Maß>"},
        {{1, 0}, 1.0},  {{1, 1}, "R&D \"x\" 'y'"},     {{1, 2}, "Ärger"},
        {{2, 0}, 2.5},  {{2, 1}, "tab\there\r\nline"}, {{2, 2}, "数字"},
        {{3, 0}, 3.0}};
    EXPECT_EQ(cells, expected);
}

TEST(TableToXls, LongTextsSurviveTheSplitIntoContinueRecords) {
    ExportTable table;
    table.titles = {"A", "B"};
    const std::string wide = std::string(5000, 'y') + "数";
    for (int i = 0; i < 40; ++i)
        table.rows.push_back({std::string(300, 'a' + i % 26) + std::to_string(i), wide});
    table.rows.push_back({std::string(20000, 'z'), "end"});
    const auto cells = ReadSheet(TableToXls(table));
    for (unsigned r = 0; r < 40; ++r) {
        EXPECT_EQ(cells.at({r + 1, 0}),
                  SheetCell(std::string(300, 'a' + r % 26) + std::to_string(r)));
        EXPECT_EQ(cells.at({r + 1, 1}), SheetCell(wide));
    }
    EXPECT_EQ(cells.at({41, 0}), SheetCell(std::string(20000, 'z')));
    EXPECT_EQ(cells.at({41, 1}), SheetCell(std::string("end")));
}

struct NumberCase {
    const char* text;
    std::optional<double> number;  // unset: stays text
    size_t decimals = 0;
    bool percent = false;
};

// Numbers as the screen writes them become number cells shown with the text's decimals; a
// text that a spreadsheet would show otherwise, or that is no plain number, stays the text
// the screen shows.
const NumberCase kNumberCases[] = {
    {"0", 0},           {"7", 7},            {"930", 930},         {"-5", -5},
    {"0.5", 0.5, 1},    {"-0.5", -0.5, 1},   {"12.5", 12.5, 1},    {"12345678901", 12345678901.0},
    {"-1234567890", -1234567890.0},          {"12.50", 12.5, 2},   {"1.30", 1.3, 2},
    {"1.0", 1, 1},      {"0.0", 0, 1},       {"0.61", 0.61, 2},    {"-2.000", -2, 3},
    {"0.123456789", 0.123456789, 9},         {"0.123456780", 0.12345678, 9},
    // Percents, as the statistics pages show shares: the value is a hundredth of the text's.
    {"20.00%", 0.2, 2, true},                {"12.5%", 0.125, 1, true},
    {"0%", 0, 0, true},                      {"100%", 1, 0, true},
    {"-3.5%", -0.035, 1, true},              {"1.234567890%", 1.23456789 / 100, 9, true},
    {"12.5 %", {}},     {"%", {}},           {"5%%", {}},          {"007%", {}},
    {"-0%", {}},        {"+5%", {}},         {"%5", {}},           {"0.1234567890%", {}},
    {"-0", {}},         {"-0.00", {}},       {"+5", {}},           {"1e5", {}},
    {" 7", {}},         {"7 ", {}},          {"1,000", {}},        {"007", {}},
    {"04", {}},         {"0005", {}},        {"00.50", {}},        {".5", {}},
    {"5.", {}},         {"1 2 3", {}},       {"0-4", {}},
    {"-", {}},          {"01/05/2000", {}},  {"123456789012", {}}, {"0.1234567890", {}},
    {"inf", {}},        {"nan", {}},         {"0x10", {}},         {"１", {}},
    {"5-", {}},         {"--5", {}},         {"1.2.3", {}}};

TEST(SheetNumber, OnlyTextsShownAsTheyStandAreNumbers) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.text);
        const std::optional<SheetValue> read = SheetNumber(c.text);
        ASSERT_EQ(read.has_value(), c.number.has_value());
        if (read) {
            EXPECT_EQ(*read, (SheetValue{*c.number, c.decimals, c.percent}));
        }
    }
    EXPECT_EQ(SheetNumber(""), std::nullopt);
}

// Every text cell of a table goes through the one rule; cells holding a number stay numbers.
// A spreadsheet shows each number cell as the screen did, trailing zeros included, so that a
// column of such values counts whole in a sum.
TEST(TableToXls, TextsThatAreNumbersBecomeNumberCellsShownAsOnScreen) {
    ExportTable table;
    table.titles = {"7"};
    for (const NumberCase& c : kNumberCases) table.rows.push_back({c.text});
    table.rows.push_back({TableCell("2,5", 2.5)});
    table.rows.push_back({TableCell("3.10", 3.1)});
    table.rows.push_back({TableCell("20.00%", 20)});
    SheetCells expected{{{0, 0}, "7"}};
    ShownCells shown{{{0, 0}, {false, "7"}}};
    unsigned row = 1;
    for (const NumberCase& c : kNumberCases) {
        shown[{row, 0}] = {c.number.has_value(), c.text};
        expected[{row++, 0}] = c.number ? SheetCell(*c.number) : SheetCell(std::string(c.text));
    }
    shown[{row, 0}] = {true, "2.5"};
    expected[{row++, 0}] = 2.5;
    shown[{row, 0}] = {true, "3.10"};
    expected[{row++, 0}] = 3.1;
    shown[{row, 0}] = {true, "20.00%"};
    expected[{row, 0}] = 0.2;
    const std::string xls = TableToXls(table);
    EXPECT_EQ(ReadSheet(xls), expected);
    EXPECT_EQ(ReadSheetWithXlrd(xls), expected);
    EXPECT_EQ(ShownSheetWithXlrd(xls), shown);
    // The web page aligns as the screen does: by the cell's value, not by its text.
    EXPECT_NE(TableToHtml(table).find("<tr><td>930</td></tr>"), std::string::npos);
}

// Text of `length` characters cycling through `alphabet` (UTF-8, characters below U+10000).
std::string Cycle(const std::u16string& alphabet, size_t length) {
    QString text;
    for (size_t i = 0; i < length; ++i) text += QChar(alphabet[i % alphabet.size()]);
    return text.toStdString();
}

std::string FirstCharacters(const std::string& utf8, qsizetype count) {
    return QString::fromStdString(utf8).left(count).toStdString();
}

// A skips list of tens of thousands of characters among other cells: the other cells and
// the rows after it keep their places, the list is cut to what a cell holds with a visible
// mark, and the cut is counted once for the message. Text and HTML keep it whole.
TEST(TableToXls, ATextLongerThanACellHoldsIsCutWithAMark) {
    std::string skips;
    while (skips.size() < 92'032) skips += std::to_string(skips.size() % 997) + ' ';
    skips.resize(92'032);
    ExportTable table;
    table.titles = {"Number", "Count", "Skips", "Max"};
    table.rows = {{"0", "5", skips, "12"}, {"1", "7", "3 4", "9"}, {"2", "04", skips, "x"}};
    size_t cut = 99;
    const std::string xls = TableToXls(table, &cut);
    EXPECT_EQ(cut, 2u);
    const std::string shown = skips.substr(0, kMaxSheetTextLength - 1) + "…";
    const SheetCells expected{
        {{0, 0}, "Number"}, {{0, 1}, "Count"}, {{0, 2}, "Skips"}, {{0, 3}, "Max"},
        {{1, 0}, 0.0},      {{1, 1}, 5.0},     {{1, 2}, shown},   {{1, 3}, 12.0},
        {{2, 0}, 1.0},      {{2, 1}, 7.0},     {{2, 2}, "3 4"},   {{2, 3}, 9.0},
        {{3, 0}, 2.0},      {{3, 1}, "04"},    {{3, 2}, shown},   {{3, 3}, "x"}};
    EXPECT_EQ(ReadSheet(xls), expected);
    EXPECT_EQ(ReadSheetWithXlrd(xls), expected);
    for (const TableFormat format : {TableFormat::Text, TableFormat::Html}) {
        EXPECT_NE(TableToBytes(table, format, &cut).find(skips), std::string::npos);
        EXPECT_EQ(cut, 0u);
    }
}

// Texts a cell holds, of every width and across the CONTINUE records of the string table,
// read back whole; the cut never splits a character made of two UTF-16 units.
TEST(TableToXls, LongTextsACellHoldsReadBackWhole) {
    const std::string full = Cycle(u"0123456789 ", kMaxSheetTextLength);
    const std::string wide = Cycle(u"Größe 数字 Ärger ", 30'000);
    const std::string latin = Cycle(u"àéîõü ", 20'001);
    ExportTable table;
    table.titles = {"A", "B"};
    for (int i = 0; i < 5; ++i) table.rows.push_back({std::string(4'093 + i, 'k'), "数"});
    table.rows.push_back({full, wide});
    table.rows.push_back({latin, "end"});
    size_t cut = 99;
    const std::string xls = TableToXls(table, &cut);
    EXPECT_EQ(cut, 0u);
    for (const SheetCells& cells : {ReadSheet(xls), ReadSheetWithXlrd(xls)}) {
        EXPECT_EQ(cells.size(), 2u + 2 * table.rows.size());
        for (unsigned r = 0; r < 5; ++r)
            EXPECT_EQ(cells.at({r + 1, 0}), SheetCell(std::string(4'093 + r, 'k')));
        EXPECT_EQ(cells.at({6, 0}), SheetCell(full));
        EXPECT_EQ(cells.at({6, 1}), SheetCell(wide));
        EXPECT_EQ(cells.at({7, 0}), SheetCell(latin));
        EXPECT_EQ(cells.at({7, 1}), SheetCell(std::string("end")));
    }

    // One character more is cut; a pair of units at the cut goes whole.
    const std::string faces = "a" + Cycle(u"\U0001F600", 40'000);
    table.rows = {{full + "7"}, {faces}};
    const SheetCells cells = ReadSheetWithXlrd(TableToXls(table, &cut));
    EXPECT_EQ(cut, 2u);
    EXPECT_EQ(cells.at({1, 0}), SheetCell(full.substr(0, kMaxSheetTextLength - 1) + "…"));
    EXPECT_EQ(cells.at({2, 0}), SheetCell(FirstCharacters(faces, kMaxSheetTextLength - 2) + "…"));
}

TEST(TableToXls, RefusesMoreRowsThanASheetHolds) {
    ExportTable table;
    table.titles = {"A"};
    table.rows.assign(65536, {TableCell("1", 1)});
    EXPECT_THROW(TableToXls(table), ProgramError);
}

}  // namespace
