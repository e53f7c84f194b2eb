#pragma once

#include <string>

// A point of a chart series: where it stands and the text shown under it.
struct ChartPoint {
    double x = 0;
    double y = 0;
    std::string label;
    bool operator==(const ChartPoint&) const = default;
};
