#include <gtest/gtest.h>

#include <map>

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

TEST(TableToXls, RefusesMoreRowsThanASheetHolds) {
    ExportTable table;
    table.titles = {"A"};
    table.rows.assign(65536, {TableCell("1", 1)});
    EXPECT_THROW(TableToXls(table), ProgramError);
}

}  // namespace
