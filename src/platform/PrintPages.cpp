#include "platform/PrintPages.h"

#include <algorithm>

std::vector<ColumnBand> ColumnBands(const std::vector<double>& widths, double pageWidth) {
    std::vector<ColumnBand> bands;
    std::size_t first = 0;
    while (first < widths.size()) {
        std::size_t end = first + 1;
        double used = widths[first];
        while (end < widths.size() && used + widths[end] <= pageWidth) used += widths[end++];
        bands.push_back({first, end});
        first = end;
    }
    return bands;
}

std::vector<std::string> WrapLine(std::string_view line, std::size_t width) {
    if (line.empty()) return {std::string()};
    width = std::max<std::size_t>(width, 1);
    // Where each character starts; the bytes that go on a UTF-8 sequence are no character.
    std::vector<std::size_t> starts;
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
            if (!seenText || !(blank(b) || blank(b - 1))) continue;
            any = b;
            std::size_t gapStart = b, gapEnd = b;
            while (gapStart > from && blank(gapStart - 1)) --gapStart;
            while (gapEnd < count && blank(gapEnd)) ++gapEnd;
            if (gapEnd - gapStart >= 2) wide = b;
        }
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
    for (std::size_t c : columns) picked.titles.push_back(table.titles.at(c));
    picked.rows.reserve(table.rows.size());
    for (const auto& row : table.rows) {
        std::vector<TableCell> cells;
        for (std::size_t c : columns) cells.push_back(c < row.size() ? row[c] : TableCell());
        picked.rows.push_back(std::move(cells));
    }
    return picked;
}
