/*
 * Makes the rows of each statistics page from a window of drawings. PickWindow reads each
 * drawing's numbers, through ReadPlainNumbers when the text is plain and through
 * ReadDrawingNumbers otherwise, and keeps the ones at the checked positions. Each page turns those
 * into cells after the label and numbers text, through MeasureRows, TwoClassRows or cell by cell.
 * PageRows holds the cells in its ResultRows block. Given a spill, startRow hands on each full
 * block before starting a further row, so a caller gets back only the rows made after the last
 * hand-off.
 */
#include "statistics/StatisticsPages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string_view>

#include "app/DrawingsFile.h"
#include "measures/ItemMeasures.h"
#include "measures/Numbers.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace {

// Indexed by page number, one entry for each of the kStatisticsPages pages; the last one, for
// kHitsSkipPage, is empty because that page writes text, not a table.
const std::array<const char*, kStatisticsPages> kTables = {"ComprehensiveAnalyze",
                                                           "DrawingsDistributing",
                                                           "DrawingsNumber",
                                                           "hotcold",
                                                           "OddEven",
                                                           "BigSmall",
                                                           "BeJoined",
                                                           "SumA",
                                                           "Apart",
                                                           "IntervalA",
                                                           "ACA",
                                                           "Residue",
                                                           "Multiple",
                                                           "AppearCount",
                                                           "BeforeDrawings",
                                                           ""};

std::string Text(measure::Value value) { return std::to_string(value); }
std::string Text(std::optional<measure::Value> value) {
    // No value gives an empty text, not a null cell.
    return value ? std::to_string(*value) : std::string();
}

// A page whose cells are all numbers of the picked numbers of one drawing.
template <class Compute>
PageRows MeasureRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     const std::function<void()>& onRow, PageRows table, Compute compute) {
    // PickWindow throws before any row is added, so a bad drawing leaves `table` as it came.
    const auto picked = PickWindow(rows, positions);
    table.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // 10 only reserves room; the row gets as many cells as compute returns.
        auto cells = StartRow(rows[i], 10);
        for (auto& text : compute(measure::Numbers(picked[i]))) cells.emplace_back(std::move(text));
        table.push_back(std::move(cells));
        RowMade(onRow);
    }
    return table;
}

// Index 0 is the class for which isSecond is false, index 1 the other.
struct ClassTexts {
    std::string members[2];
    long long count[2] = {0, 0};
    long long sum[2] = {0, 0};
    std::string pattern;
};

// Sorts the picked numbers into two classes: members, counts, sums and the pattern.
template <class IsSecond>
PageRows TwoClassRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                      const std::function<void()>& onRow, PageRows table, IsSecond isSecond,
                      char first, char second) {
    const auto picked = PickWindow(rows, positions);
    table.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ClassTexts classes;
        for (const int n : picked[i]) {
            // Example with OddEven: picked 3 4 7 gives members "3 7 " and "4 ", counts 2 and 1,
            // sums 10 and 4, and pattern "OEO"; each member text ends in a blank.
            const int c = isSecond(n) ? 1 : 0;
            classes.members[c] += std::to_string(n) + " ";
            ++classes.count[c];
            classes.sum[c] += n;
            classes.pattern += c ? second : first;
        }
        auto cells = StartRow(rows[i], 9);
        for (auto& members : classes.members)
            cells.emplace_back(members.empty() ? std::string("NULL") : members);
        for (const long long count : classes.count) cells.emplace_back(std::to_string(count));
        for (const long long sum : classes.sum) cells.emplace_back(std::to_string(sum));
        cells.emplace_back(classes.pattern);
        table.push_back(std::move(cells));
        RowMade(onRow);
    }
    return table;
}

}  // namespace

PageRows::PageRows(std::initializer_list<std::vector<ResultCell>> rows) {
    for (const auto& row : rows) push_back(row);
}

void PageRows::push_back(const std::vector<ResultCell>& cells) {
    startRow();
    // A null cell stays null in the block; a set one is copied in as text.
    for (const ResultCell& cell : cells) cell ? Add(*cell) : AddNull();
}

void PageRows::Spill() {
    spill_(*this);
    // Cleared after the spill has taken the block, so the following rows start a new one.
    Clear();
}

void PageRows::startRow() {
    // Checked when a row is started, not when one ends, so each block handed on holds blockRows_
    // whole rows, and the rows after the last full block stay for the caller.
    if (spill_ && RowCount() >= blockRows_) Spill();
    // Growing a block of millions of cells step by step would copy it again and again: once
    // the first row is whole, room for all of them at its size.
    if (RowCount() == 1 && reservedRows_ > 1)
        Reserve(reservedRows_, reservedRows_ * Width(0), reservedRows_ * (TextBytes() + 8));
    // The Reserve above runs while the first row is the only one, so it sizes from that row: after
    // reserve(1000), a first row of 33 cells and 180 text bytes asks for 33000 cells and 1000 *
    // 188 bytes.
    AddRow();
}

void PageRows::AddNumber(long long value) {
    char text[24];
    // 24 characters hold any long long; its longest text, with the sign, is 20.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    Add(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Each cell's text is copied into its own string, so the result does not point into the block
// after a spill or Clear; null cells stay null.
std::vector<ResultCell> PageRows::operator[](std::size_t row) const {
    std::vector<ResultCell> cells;
    cells.reserve(Width(row));
    for (std::size_t c = 0; c < Width(row); ++c) {
        const auto cell = Cell(row, c);
        cells.emplace_back(cell ? ResultCell(std::string(*cell)) : ResultCell());
    }
    return cells;
}

std::vector<ResultCell> StartRow(const DrawingRow& row, std::size_t width) {
    std::vector<ResultCell> cells;
    cells.reserve(width);
    cells.emplace_back(row.label);
    cells.emplace_back(row.numbersText);
    return cells;
}

std::string PageTableName(int page) {
    return page >= 0 && page < kStatisticsPages ? kTables[page] : "";
}

int PreviousDrawingsCount(int item) {
    static const int counts[] = {10, 20, 30, 50, 100};
    // Example: item 3 gives 50; item 5, the custom range, would give 30, but StatisticsWindow
    // handles that item before asking.
    return item >= 0 && item < 5 ? counts[item] : 30;
}

std::vector<DrawingRow> StatisticsWindow(const std::vector<std::string>& lines, int item,
                                         int fromIndex, int toIndex,
                                         const std::function<void()>& onRow) {
    if (item != kCustomRangeItem)
        return LastDrawings(lines, static_cast<std::size_t>(PreviousDrawingsCount(item)));
    // DrawingsBetween's rows, made here so that a long range keeps the window painted.
    const std::vector<std::size_t> chosen = DrawingsBetweenLines(lines, fromIndex, toIndex);
    std::vector<DrawingRow> rows;
    rows.reserve(chosen.size());
    for (const std::size_t i : chosen) {
        rows.push_back(SplitDrawingRow(lines[i]));
        RowMade(onRow);
    }
    return rows;
}

std::string TotalText(std::size_t count) { return "Total: " + std::to_string(count) + " Drawings"; }

namespace {

// A numbers text in the file's usual form, plain digits between single blanks, read into
// `numbers` without building a list; false for any other text, left to ReadDrawingNumbers.
bool ReadPlainNumbers(std::string_view text, std::array<int, kMaxDrawnNumbers>& numbers,
                      std::size_t& count) {
    count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        int value = 0;
        // At most 9 digits are read, so the value stays below 1,000,000,000 and fits an int; a
        // tenth digit then fails the blank test below, and the text goes to ReadDrawingNumbers.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - start < 9)
            value = value * 10 + (text[end++] - '0');
        // No digit here (a leading or doubled blank, a sign, a letter), or more numbers than the
        // array holds: the text is not plain.
        if (end == start || count == numbers.size()) return false;
        numbers[count++] = value;
        if (end == text.size()) return true;
        // A trailing blank is not plain either: "3 14 27" reads 3, 14 and 27, while "3 14 " and "3
        // 14" give false.
        if (text[end] != ' ' || end + 1 == text.size()) return false;
        start = end + 1;
    }
    // Only an empty text gets here.
    return false;
}

}  // namespace

std::vector<std::vector<int>> PickWindow(const std::vector<DrawingRow>& rows,
                                         const std::vector<int>& positions) {
    std::vector<std::vector<int>> picked;
    picked.reserve(rows.size());
    // Both buffers live across rows; `numbers` points into one of them and is used up before the
    // next row overwrites it.
    std::array<int, kMaxDrawnNumbers> plain{};
    std::vector<int> listed;
    for (const auto& row : rows) {
        std::size_t count = 0;
        std::span<const int> numbers;
        if (ReadPlainNumbers(row.numbersText, plain, count)) {
            numbers = std::span<const int>(plain.data(), count);
        } else {
            try {
                listed = ReadDrawingNumbers(row.numbersText);
            } catch (const ConversionError&) {
                // Any ConversionError stops the whole window, with the drawing's label and text in
                // the message.
                throw ProgramError("Drawing " + row.label + " has numbers that cannot be read: \"" +
                                   row.numbersText + "\".");
            }
            numbers = listed;
        }
        // A position past the drawing's count of numbers throws here: with positions 1 and 5, a
        // drawing of four numbers stops the page.
        for (const int position : positions)
            if (position < 1 || position > static_cast<int>(numbers.size()))
                throw ProgramError("Drawing " + row.label + " has no number at position " +
                                   std::to_string(position) + ".");
        // Every position is within the numbers: one allocation of the right size.
        std::vector<int>& chosen = picked.emplace_back();
        chosen.reserve(positions.size());
        PickAtPositions(numbers, positions, chosen);
    }
    return picked;
}

PageRows CopiedRows(const std::vector<DrawingRow>& rows) {
    // Reads no numbers and calls no onRow; each row is only columns 0 and 1.
    PageRows table;
    table.reserve(rows.size());
    for (const auto& row : rows) table.push_back(StartRow(row, 2));
    return table;
}

PageRows BaseRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                  const std::function<void()>& onRow, PageRows table) {
    const auto picked = PickWindow(rows, positions);
    // Rows already in `table` are dropped, where the other pages add theirs after them.
    table.Clear();
    table.reserve(rows.size());
    // The longest page: its cells go into the block as they are worked out.
    const auto add = [&table](std::optional<measure::Value> value) {
        value ? table.AddNumber(*value) : table.Add("");
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const measure::Numbers a(picked[i]);
        // Cells are added in column order: label in 0 and numbers text in 1. Then the digit counts
        // 0 to 9 fill 2 to 11, and odd to sum fill 12 to 17. The average is 18, the six successive
        // measures 19 to 24, the five distances 25 to 29. Different distance, AC and same-as-last
        // follow in 30 to 32.
        table.startRow();
        table.Add(rows[i].label);
        table.Add(rows[i].numbersText);
        for (int k = 0; k <= 9; ++k) add(measure::DigitCount(a, k));
        for (auto value : {measure::OddCount(a), measure::EvenCount(a), measure::HighCount(a),
                           measure::LowCount(a), measure::PrimeCount(a), measure::NumberSum(a)})
            add(value);
        add(measure::Average(a));
        for (auto value :
             {measure::UnitSum(a), measure::UnitDifferent(a), measure::Successive(a),
              measure::SuccessiveGroups(a), measure::OddSuccessive(a), measure::EvenSuccessive(a)})
            add(value);
        for (auto value :
             {measure::MinNumber(a), measure::MaxNumber(a), measure::FirstLastDistance(a),
              measure::MaxDistance(a), measure::SmallestDistance(a)})
            add(value);
        add(measure::DifferentDistance(a));
        add(measure::AC(a));
        // The first drawing of the window has none before it, so its last column is 0.
        add(i == 0 ? 0 : measure::SameLastDrawn(picked[i - 1], a));
        RowMade(onRow);
    }
    return table;
}

PageRows DrawingsNumberRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                            const std::function<void()>& onRow, PageRows table) {
    return MeasureRows(rows, positions, onRow, std::move(table), [](measure::Numbers a) {
        std::vector<std::string> texts;
        // j + 2 < 17 allows at most 15 numbers, in columns 2 to 16; a drawing with more picked
        // numbers loses the rest.
        for (std::size_t j = 0; j < a.size() && j + 2 < kDrawingsNumberColumns; ++j)
            texts.push_back(std::to_string(a[j]));
        return texts;
    });
}

PageRows DrawingsDistributingRows(const std::vector<DrawingRow>& rows,
                                  const std::vector<int>& positions,
                                  const std::function<void()>& onRow, PageRows table) {
    const auto picked = PickWindow(rows, positions);
    table.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The cells after the last block written stay NULL without being held here.
        const std::size_t blocks = std::min<std::size_t>(picked[i].size(), kDistributingBlocks);
        auto cells = StartRow(rows[i], kDistributingFirstDigitColumn + 10 * blocks);
        // Example: picked 3 4 1 gives 3 blocks and 32 cells, with "3" in column 5, "4" in 16 and
        // "1" in 23; every other cell stays null.
        cells.resize(kDistributingFirstDigitColumn + 10 * blocks);
        // Only the digits 0 to 9 have a column; a larger number leaves its block empty.
        for (std::size_t j = 0; j < picked[i].size() && j < kDistributingBlocks; ++j) {
            const int n = picked[i][j];
            if (n >= 0 && n <= 9)
                cells[kDistributingFirstDigitColumn + 10 * j + n] = std::to_string(n);
        }
        table.push_back(std::move(cells));
        RowMade(onRow);
    }
    return table;
}

PageRows OddEvenRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     const std::function<void()>& onRow, PageRows table) {
    return TwoClassRows(
        rows, positions, onRow, std::move(table), [](int n) { return !measure::IsOdd(n); }, 'O',
        'E');
}

PageRows HighLowRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     int highest, const std::function<void()>& onRow, PageRows table) {
    // Example: highest 36 gives limit 19, so 19 to 36 are high ('H') and 0 to 18 low ('L');
    // highest 9 gives limit 5.
    const int limit = highest / 2 + 1;
    return TwoClassRows(
        rows, positions, onRow, std::move(table), [limit](int n) { return n >= limit; }, 'L', 'H');
}

PageRows SumRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                 int highest, const std::function<void()>& onRow, PageRows table) {
    // Seven columns; only the high and low sums depend on `highest`.
    return MeasureRows(rows, positions, onRow, std::move(table), [highest](measure::Numbers a) {
        return std::vector<std::string>{
            Text(measure::NumberSum(a)),       Text(measure::HighSum(a, highest)),
            Text(measure::LowSum(a, highest)), Text(measure::OddSum(a)),
            Text(measure::EvenSum(a)),         Text(measure::PrimeSum(a)),
            Text(measure::RootSum(a))};
    });
}

PageRows SuccessiveRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                        const std::function<void()>& onRow, PageRows table) {
    // Four columns each for this page and the distance page, in the order listed, after the label
    // and numbers text.
    return MeasureRows(rows, positions, onRow, std::move(table), [](measure::Numbers a) {
        return std::vector<std::string>{
            Text(measure::Successive(a)), Text(measure::SuccessiveGroups(a)),
            Text(measure::OddSuccessive(a)), Text(measure::EvenSuccessive(a))};
    });
}

PageRows DistanceRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                      const std::function<void()>& onRow, PageRows table) {
    return MeasureRows(rows, positions, onRow, std::move(table), [](measure::Numbers a) {
        return std::vector<std::string>{
            Text(measure::FirstLastDistance(a)), Text(measure::MaxDistance(a)),
            Text(measure::SmallestDistance(a)), Text(measure::DifferentDistance(a))};
    });
}

PageRows ACRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                const std::function<void()>& onRow, PageRows table) {
    return MeasureRows(rows, positions, onRow, std::move(table), [](measure::Numbers a) {
        return std::vector<std::string>{Text(measure::AC(a))};
    });
}
