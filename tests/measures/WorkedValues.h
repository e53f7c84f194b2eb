#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "measures/Metrics.h"
#include "measures/TagCatalogue.h"

// A table of worked values: one row per item, one column per measure, every measure taken
// over positions 1 to 4 of the item.

struct MeasureColumn {
    const char* name;
    StandardMeasure measure;
};

template <std::size_t N>
struct WorkedRow {
    const char* item;
    std::array<const char*, N> values;
};

template <std::size_t N>
std::ostream& operator<<(std::ostream& out, const WorkedRow<N>& row) {
    return out << (*row.item ? row.item : "no numbers");
}

template <std::size_t N>
void ExpectWorkedRow(const std::array<MeasureColumn, N>& columns, const WorkedRow<N>& row) {
    const ItemTexts items{row.item};
    for (std::size_t c = 0; c < N; ++c) {
        EXPECT_EQ(columns[c].measure(items, {1, 2, 3, 4}), MeasureTexts{row.values[c]})
            << columns[c].name;
    }
}
