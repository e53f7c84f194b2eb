#include <gtest/gtest.h>

#include "platform/PrintPages.h"

namespace {

TEST(PrintPages, ColumnsGoAcrossPagesWhole) {
    struct Case {
        std::vector<double> widths;
        double page;
        std::vector<ColumnBand> bands;
    };
    const std::vector<Case> cases = {
        {{}, 100, {}},
        {{10, 20, 30}, 60, {{0, 3}}},
        {{30, 30, 30}, 60, {{0, 2}, {2, 3}}},
        {{40, 30, 30, 40}, 70, {{0, 2}, {2, 4}}},
        {{40, 30, 31, 40}, 70, {{0, 2}, {2, 3}, {3, 4}}},
        // A column wider than the page takes a page of its own.
        {{10, 100, 10}, 50, {{0, 1}, {1, 2}, {2, 3}}},
        {{100}, 50, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.widths));
        EXPECT_TRUE(ColumnBands(c.widths, c.page) == c.bands);
    }
}

TEST(PrintPages, LinesWrapAtGapsByCharacterCount) {
    struct Case {
        std::string line;
        std::size_t width;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"", 10, {""}},
        {"abc", 5, {"abc"}},
        {"abcde", 5, {"abcde"}},
        {"   ", 2, {""}},
        // No gap: cut at the width.
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"one two three", 8, {"one two", "three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 4, {"one", "two"}},
        // Cells parted by wide gaps stay whole, their single blanks are no break.
        {"    1. 1 2 3 4       2. 5 6 7 8   ", 24, {"    1. 1 2 3 4", "2. 5 6 7 8   "}},
        {"1, 2, 3, 4   5, 6, 7, 8   9, 0, 1, 2", 26, {"1, 2, 3, 4   5, 6, 7, 8", "9, 0, 1, 2"}},
        // A single blank where no wide gap fits.
        {"1 2 3 4 5 6", 4, {"1 2", "3 4", "5 6"}},
        // Blanks that start the line stay with its first word, which cannot follow them.
        {"        Title", 10, {"        Ti", "tle"}},
        // Characters, not bytes: a full-width colon is one.
        {"Print datetime：12/14/26", 23, {"Print datetime：12/14/26"}},
        {"：：：", 2, {"：：", "："}},
        {"width zero", 0, {"w", "i", "d", "t", "h", "z", "e", "r", "o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " / " + std::to_string(c.width));
        EXPECT_EQ(WrapLine(c.line, c.width), c.pieces);
    }
}

TEST(PrintPages, EmptyColumnsAreLeftOut) {
    ExportTable table;
    table.titles = {"Drawing", "Numbers", "P1_0", "P1_1", "Pos5"};
    table.rows = {{"1/2/2005", "1 2 3 4", "", "1", ""},
                  {"1/3/2005", "0 2 3 4", TableCell("0", 0), "", ""},
                  {"1/4/2005", "0 2"}};  // a short row
    const std::vector<std::size_t> filled = FilledColumns(table);
    EXPECT_EQ(filled, (std::vector<std::size_t>{0, 1, 2, 3}));
    const ExportTable picked = PickColumns(table, {3, 0});
    EXPECT_EQ(picked.titles, (std::vector<std::string>{"P1_1", "Drawing"}));
    ASSERT_EQ(picked.rows.size(), 3u);
    EXPECT_EQ(picked.rows[0][0].text, "1");
    EXPECT_EQ(picked.rows[1][1].text, "1/3/2005");
    EXPECT_EQ(picked.rows[2][0].text, "");
    EXPECT_TRUE(PickColumns(table, {{2}}).rows[1][0].number.has_value());

    // Without rows every title is printed.
    table.rows.clear();
    EXPECT_EQ(FilledColumns(table), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

}  // namespace
