#include <gtest/gtest.h>

#include "platform/PrintPages.h"

namespace {

TEST(PrintPages, ColumnsGoAcrossPagesWholeEachPageStartingWithTheKeys) {
    struct Case {
        std::vector<double> widths;
        std::size_t keys;
        double page;
        std::vector<PageAcross> pages;
    };
    const std::vector<Case> cases = {
        {{}, 0, 100, {}},
        {{}, 2, 100, {}},
        {{10, 20, 30}, 0, 60, {{{0, 1, 2}, {10, 20, 30}}}},
        {{30, 30, 30}, 0, 60, {{{0, 1}, {30, 30}}, {{2}, {30}}}},
        {{40, 30, 31, 40}, 0, 70, {{{0, 1}, {40, 30}}, {{2}, {31}}, {{3}, {40}}}},
        {{40, 30, 30, 40}, 0, 70, {{{0, 1}, {40, 30}}, {{2, 3}, {30, 40}}}},
        // A column wider than the page takes a page of its own, and no more than the page.
        {{10, 100, 10}, 0, 50, {{{0}, {10}}, {{1}, {50}}, {{2}, {10}}}},
        // The keys start every page; a column wider than what they leave is printed as wide.
        {{20, 10, 30, 30, 30},
         2,
         80,
         {{{0, 1, 2}, {20, 10, 30}}, {{0, 1, 3}, {20, 10, 30}}, {{0, 1, 4}, {20, 10, 30}}}},
        {{20, 10, 20, 30, 70, 5},
         2,
         80,
         {{{0, 1, 2, 3}, {20, 10, 20, 30}}, {{0, 1, 4}, {20, 10, 50}}, {{0, 1, 5}, {20, 10, 5}}}},
        {{20, 10, 30}, 2, 80, {{{0, 1, 2}, {20, 10, 30}}}},
        // Keys wider than half the page go across as the others do.
        {{30, 20, 20, 20}, 2, 80, {{{0, 1, 2}, {30, 20, 20}}, {{3}, {20}}}},
        // Every column a key.
        {{10, 10}, 2, 100, {{{0, 1}, {10, 10}}}},
        {{10, 10}, 5, 100, {{{0, 1}, {10, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.widths) + " keys " + std::to_string(c.keys));
        const std::vector<PageAcross> pages = PagesAcross(c.widths, c.keys, c.page);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].columns, c.pages[p].columns) << "page " << p;
            EXPECT_EQ(pages[p].widths, c.pages[p].widths) << "page " << p;
        }
    }
}

TEST(PrintPages, RowsFillThePageBetweenItsTitlesAndItsFooter) {
    TablePageHeights heights;
    heights.page = 100;
    heights.header = 10;
    heights.title = 15;
    heights.titleRows = 10;
    heights.row = 10;
    heights.footer = 10;
    EXPECT_EQ(RowsOnPage(heights, false), 7u);
    // The report title takes the room of two rows, and the last one would only half fit.
    EXPECT_EQ(RowsOnPage(heights, true), 5u);
    heights.titleRows = 20;  // a row of group titles above the column titles
    EXPECT_EQ(RowsOnPage(heights, false), 6u);
    heights.page = 89.9;
    EXPECT_EQ(RowsOnPage(heights, false), 4u);
    // However small the paper, a page holds a row.
    heights.page = 20;
    EXPECT_EQ(RowsOnPage(heights, true), 1u);
    heights.row = 0;
    EXPECT_EQ(RowsOnPage(heights, false), 1u);
}

TEST(PrintPages, TextFitsThePageByWholeCharactersAndLines) {
    struct Case {
        double width, height, character, line;
        TextPageFit fit;
    };
    const std::vector<Case> cases = {
        {100, 96, 10, 12, {10, 8}}, {99.9, 95.9, 10, 12, {9, 7}}, {100.1, 96.1, 10, 12, {10, 8}},
        {5, 5, 10, 12, {1, 1}},     {100, 100, 0, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        const TextPageFit fit = FitTextPage(c.width, c.height, c.character, c.line);
        EXPECT_EQ(fit.characters, c.fit.characters) << c.width << " / " << c.character;
        EXPECT_EQ(fit.lines, c.fit.lines) << c.height << " / " << c.line;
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
        // A gap of two blanks is taken over a single blank further on.
        {"1 2  3 4 5", 8, {"1 2", "3 4 5"}},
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

PageChoice Listed(std::vector<std::pair<int, int>> pages, int copies = 1, bool collate = false,
                  bool lastPageFirst = false) {
    PageChoice choice;
    choice.range = PageChoice::Range::Listed;
    choice.listed = std::move(pages);
    choice.copies = copies;
    choice.collate = collate;
    choice.lastPageFirst = lastPageFirst;
    return choice;
}

PageChoice Current(int page, int copies = 1) {
    PageChoice choice;
    choice.range = PageChoice::Range::Current;
    choice.current = page;
    choice.copies = copies;
    return choice;
}

PageChoice AllLastPageFirst() {
    PageChoice choice;
    choice.lastPageFirst = true;
    return choice;
}

// The pages a printer gets, in order, for the choices of a print dialog.
TEST(PrintPages, PrintsTheRangeCopiesAndOrderAsked) {
    struct Case {
        const char* name;
        PageChoice choice;
        std::size_t pageCount;
        std::vector<std::size_t> pages;
    };
    const std::vector<Case> cases = {
        {"all", {}, 4, {0, 1, 2, 3}},
        {"no page", {}, 0, {}},
        {"from 2 to 3", Listed({{2, 3}}), 4, {1, 2}},
        {"one page", Listed({{3, 3}}), 4, {2}},
        {"cut to the pages there are", Listed({{3, 9}}), 4, {2, 3}},
        {"past the last page", Listed({{5, 8}}), 4, {}},
        {"from 0", Listed({{0, 2}}), 4, {0, 1}},
        {"a list", Listed({{1, 1}, {3, 4}}), 5, {0, 2, 3}},
        {"a list cut to the pages there are", Listed({{2, 2}, {4, 9}}), 5, {1, 3, 4}},
        {"current", Current(3), 4, {2}},
        {"current past the end", Current(5), 4, {}},
        {"two copies, collated", Listed({{2, 3}}, 2, true), 4, {1, 2, 1, 2}},
        {"two copies, not collated", Listed({{2, 3}}, 2, false), 4, {1, 1, 2, 2}},
        {"two copies of a list, not collated", Listed({{1, 1}, {3, 3}}, 2), 4, {0, 0, 2, 2}},
        {"three copies of the current", Current(2, 3), 4, {1, 1, 1}},
        {"last page first", AllLastPageFirst(), 3, {2, 1, 0}},
        {"last first, collated", Listed({{1, 2}}, 2, true, true), 3, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PagesToPrint(c.choice, c.pageCount), c.pages) << c.name;
    }
}

}  // namespace
