#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/DrawingsFile.h"
#include "platform/Db.h"

// The statistics pages over a window of drawings: each page turns the rows of the window
// (label, numbers text) into the rows of its table, columns 0 and 1 the label and the
// numbers text, the page's values from column 2 on; a cell the page does not write is NULL.
// `onRow` is called once for each row made, for the progress window.

// The checked positions (1-based, ascending) and the table of the page refreshed last.
inline std::vector<int> ContainPositions;
inline std::string StatTableName;

inline constexpr int kStatisticsPages = 16;
inline constexpr int kLockedNumberPage = 13;
inline constexpr int kHitsSkipPage = 15;
// The table of a page, "" for the Hits & Skip page, which writes a text.
std::string PageTableName(int page);

// The window list's items: the last 10, 20, 30, 50 or 100 drawings, then the custom range.
inline constexpr int kCustomRangeItem = 5;
int PreviousDrawingsCount(int item);  // 30 for any item but 0 to 4
// The window of drawings: the last N lines (all of them when fewer), or for the custom
// range the From/To walk over the lines' positions in the From and To lists. `onRow` is
// called for each row of the custom range.
std::vector<DrawingRow> StatisticsWindow(const std::vector<std::string>& lines, int item,
                                         int fromIndex, int toIndex,
                                         const std::function<void()>& onRow = {});
// "Total: 12 Drawings".
std::string TotalText(std::size_t count);

// A page's rows in one compact block: a row is added as cells and read back as cells, but
// held as texts in one buffer, so a page over a long history costs a few bytes a cell and
// no allocation per row. It is the block the result table is written from.
class PageRows : public ResultRows {
public:
    PageRows() = default;
    PageRows(std::initializer_list<std::vector<ResultCell>> rows);
    // Rows handed to `spill` a block of `blockRows` at a time as they are made, the block
    // then emptied: a page over a long history is written as it is worked out, never held
    // whole. The rows made after the last block stay.
    PageRows(std::function<void(const ResultRows&)> spill, std::size_t blockRows)
        : spill_(std::move(spill)), blockRows_(blockRows) {}
    // Room for `rows` rows (a block's with a spill); the first row added tells how many
    // cells and bytes they need.
    void reserve(std::size_t rows) {
        if (spill_) rows = std::min(rows, blockRows_);
        Reserve(rows, 0);
        reservedRows_ = rows;
    }
    void push_back(const std::vector<ResultCell>& cells);
    // Starts a row whose cells are added one by one (Add, AddNull, AddNumber).
    void startRow();
    void AddNumber(long long value);
    std::size_t size() const { return RowCount(); }
    bool empty() const { return RowCount() == 0; }
    // A copy of the row's cells.
    std::vector<ResultCell> operator[](std::size_t row) const;
    std::vector<ResultCell> back() const { return (*this)[size() - 1]; }

private:
    std::size_t reservedRows_ = 0;
    // Hands the block to the spill and empties it.
    void Spill();
    std::function<void(const ResultRows&)> spill_;
    std::size_t blockRows_ = 0;
};

inline void RowMade(const std::function<void()>& onRow) {
    if (onRow) onRow();
}

// The numbers of every drawing at the positions, in position order. A drawing whose
// numbers do not read or that lacks a position stops everything: ProgramError naming it
// ("Drawing 7/4/2005 has no number at position 5.").
std::vector<std::vector<int>> PickWindow(const std::vector<DrawingRow>& rows,
                                         const std::vector<int>& positions);

// A page row that starts with the drawing's label and numbers text, with room for `width`
// cells in all.
std::vector<ResultCell> StartRow(const DrawingRow& row, std::size_t width);

// Only the label and the numbers text: what the table keeps when a page cannot compute.
PageRows CopiedRows(const std::vector<DrawingRow>& rows);

// Each page's rows are made in `table` (PageRows with a spill: written as they are made),
// which comes back with the rows not yet handed on.
PageRows BaseRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                  const std::function<void()>& onRow = {}, PageRows table = {});
PageRows DrawingsNumberRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                            const std::function<void()>& onRow = {}, PageRows table = {});
PageRows DrawingsDistributingRows(const std::vector<DrawingRow>& rows,
                                  const std::vector<int>& positions,
                                  const std::function<void()>& onRow = {}, PageRows table = {});
PageRows OddEvenRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     const std::function<void()>& onRow = {}, PageRows table = {});
PageRows HighLowRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                     int highest, const std::function<void()>& onRow = {}, PageRows table = {});
PageRows SumRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                 int highest, const std::function<void()>& onRow = {}, PageRows table = {});
PageRows SuccessiveRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                        const std::function<void()>& onRow = {}, PageRows table = {});
PageRows DistanceRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                      const std::function<void()>& onRow = {}, PageRows table = {});
PageRows ACRows(const std::vector<DrawingRow>& rows, const std::vector<int>& positions,
                const std::function<void()>& onRow = {}, PageRows table = {});

// Columns of the Drawings Distributing table: ten digit columns for each of the first four
// chosen positions.
inline constexpr int kDistributingBlocks = 4;
inline constexpr int kDistributingFirstDigitColumn = 2;
inline constexpr int kDistributingColumns = 82;
inline constexpr int kDrawingsNumberColumns = 17;
