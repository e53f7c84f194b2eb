/*
 * Turns print layout into counts and orders: columns grouped into page-wide runs behind repeated
 * key columns, rows and characters per page as whole numbers of at least one, lines wrapped by
 * UTF-8 character, empty columns dropped, and a page choice expanded into the 0-based sequence
 * sent to the printer. The functions share no state.
 */
#include "platform/PrintPages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<PageAcross> PagesAcross(const std::vector<double>& widths, std::size_t keys,
                                    double pageWidth) {
    keys = std::min(keys, widths.size());
    const double keysWidth = std::accumulate(widths.begin(), widths.begin() + keys, 0.0);
    // For widths {30, 30, 40}, keys 2 and pageWidth 100, the keys take 60, more than half, so keys
    // becomes 0 and every column goes across with room 100.
    if (keysWidth > pageWidth / 2) keys = 0;
    const double room = keys == 0 ? pageWidth : pageWidth - keysWidth;
    PageAcross keyColumns;
    for (std::size_t c = 0; c < keys; ++c) {
        keyColumns.columns.push_back(c);
        keyColumns.widths.push_back(widths[c]);
    }
    // With no columns at all the loop below never runs and the result is empty.
    if (keys > 0 && keys == widths.size()) return {keyColumns};

    std::vector<PageAcross> pages;
    for (std::size_t next = keys; next < widths.size();) {
        PageAcross page = keyColumns;
        double used = 0;
        // The do-while gives each page at least one column, clamped to the room; with room 50 and
        // widths {60, 20, 25} the pages are {50} and {20, 25}.
        do {
            const double width = std::min(widths[next], room);
            page.columns.push_back(next++);
            page.widths.push_back(width);
            used += width;
        } while (next < widths.size() && used + widths[next] <= room);
        pages.push_back(std::move(page));
    }
    return pages;
}

std::size_t RowsOnPage(const TablePageHeights& heights, bool withTitle) {
    const double room = heights.page - heights.header - (withTitle ? heights.title : 0) -
                        heights.titleRows - heights.footer;
    // A non-positive row height or room for less than one row still yields one row.
    if (heights.row <= 0 || room < heights.row) return 1;
    // With page 100, header 10, title 10, titleRows 5, footer 5 and row 7, room is 70 and the page
    // holds 10 rows.
    return static_cast<std::size_t>(std::floor(room / heights.row));
}

TextPageFit FitTextPage(double width, double height, double characterWidth, double lineHeight) {
    const auto whole = [](double room, double each) -> std::size_t {
        if (each <= 0 || room < each) return 1;
        return static_cast<std::size_t>(std::floor(room / each));
    };
    return {whole(width, characterWidth), whole(height, lineHeight)};
}

std::vector<std::string> WrapLine(std::string_view line, std::size_t width) {
    if (line.empty()) return {std::string()};
    width = std::max<std::size_t>(width, 1);
    // Where each character starts; the bytes that go on a UTF-8 sequence are no character.
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and start no character.
    for (std::size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t count = starts.size();
    const auto blank = [&](std::size_t c) { return line[starts[c]] == ' '; };
    const auto bytes = [&](std::size_t from, std::size_t to) {
        const std::size_t begin = starts[from];
        return line.substr(begin, (to < count ? starts[to] : line.size()) - begin);
    };

    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (count - from > width) {
        // A break at b keeps characters [from, b): b stands in a gap or right after one, and
        // something but blanks comes before it.
        std::size_t wide = 0, any = 0;  // the last break in a gap of 2 or more, in any gap
        bool seenText = false;
        for (std::size_t b = from + 1; b <= from + width; ++b) {
            seenText = seenText || !blank(b - 1);
            // Example "ab  cd ef" at width 8: candidates 2, 3 and 4 lie in the double gap, so wide
            // ends at 4, giving "ab" and then "cd ef".
            if (!seenText || !(blank(b) || blank(b - 1))) continue;
            any = b;
            std::size_t gapStart = b, gapEnd = b;
            while (gapStart > from && blank(gapStart - 1)) --gapStart;
            while (gapEnd < count && blank(gapEnd)) ++gapEnd;
            if (gapEnd - gapStart >= 2) wide = b;
        }
        // Without any gap after text, the piece is cut hard at the width.
        const std::size_t cut = wide != 0 ? wide : any != 0 ? any : from + width;
        std::size_t end = cut;
        while (end > from && blank(end - 1)) --end;
        pieces.emplace_back(bytes(from, end));
        from = cut;
        while (from < count && blank(from)) ++from;
    }
    if (from < count) pieces.emplace_back(bytes(from, count));
    if (pieces.empty()) pieces.emplace_back();  // blanks only
    return pieces;
}

std::vector<std::size_t> FilledColumns(const ExportTable& table) {
    std::vector<std::size_t> filled;
    for (std::size_t c = 0; c < table.titles.size(); ++c) {
        const bool hasText =
            table.rows.empty() ||
            std::any_of(table.rows.begin(), table.rows.end(),
                        [c](const auto& row) { return c < row.size() && !row[c].text.empty(); });
        if (hasText) filled.push_back(c);
    }
    return filled;
}

ExportTable PickColumns(const ExportTable& table, const std::vector<std::size_t>& columns) {
    ExportTable picked;
    // at() throws for a column past the titles; short rows get an empty cell instead.
    for (std::size_t c : columns) picked.titles.push_back(table.titles.at(c));
    picked.rows.reserve(table.rows.size());
    for (const auto& row : table.rows) {
        std::vector<TableCell> cells;
        for (std::size_t c : columns) cells.push_back(c < row.size() ? row[c] : TableCell());
        picked.rows.push_back(std::move(cells));
    }
    return picked;
}

std::vector<std::size_t> PagesToPrint(const PageChoice& choice, std::size_t pageCount) {
    const long long count = static_cast<long long>(pageCount);
    std::vector<std::pair<long long, long long>> spans{{1, count}};
    if (choice.range == PageChoice::Range::Listed) {
        spans.assign(choice.listed.begin(), choice.listed.end());
    } else if (choice.range == PageChoice::Range::Current) {
        // A current page outside 1 .. count prints nothing.
        if (choice.current < 1 || choice.current > count) return {};
        spans = {{choice.current, choice.current}};
    }
    std::vector<std::size_t> set;
    for (const auto& [first, last] : spans)
        for (long long page = std::max(1LL, first); page <= std::min(count, last); ++page)
            set.push_back(page - 1);
    // Reversing before copies are made keeps each collated set in last-page-first order.
    if (choice.lastPageFirst) std::reverse(set.begin(), set.end());
    // Copies below 1 count as one.
    const std::size_t copies = std::max(1, choice.copies);
    std::vector<std::size_t> pages;
    pages.reserve(set.size() * copies);
    // For pages {0, 1} and 2 copies, collated gives 0 1 0 1, otherwise 0 0 1 1.
    if (choice.collate) {
        for (std::size_t copy = 0; copy < copies; ++copy)
            pages.insert(pages.end(), set.begin(), set.end());
    } else {
        for (std::size_t page : set) pages.insert(pages.end(), copies, page);
    }
    return pages;
}
