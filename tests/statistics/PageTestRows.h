#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "platform/Error.h"
#include "statistics/StatisticsPages.h"

// Rows as the refresh hands them over, from "label numbers" lines.
inline std::vector<DrawingRow> Rows(std::initializer_list<std::string> lines) {
    std::vector<DrawingRow> rows;
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        rows.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return rows;
}

// Rows labelled 1, 2, 3, ... from numbers texts.
inline std::vector<DrawingRow> NumberedRows(const std::vector<std::string>& numbers) {
    std::vector<DrawingRow> rows;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        rows.push_back({std::to_string(i + 1), numbers[i]});
    }
    return rows;
}

// The cells from column `first` on, nulls written as "<null>".
inline std::vector<std::string> CellsFrom(const std::vector<ResultCell>& row,
                                          std::size_t first = 2) {
    std::vector<std::string> cells;
    for (std::size_t c = first; c < row.size(); ++c) cells.push_back(row[c].value_or("<null>"));
    return cells;
}

using Cells = std::vector<std::string>;

// Restores the game's highest number after a case that changes it.
class GameShapeTest : public ::testing::Test {
protected:
    void TearDown() override { g_iFrom = savedFrom_; }

private:
    int savedFrom_ = g_iFrom;
};
