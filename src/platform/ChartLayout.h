#pragma once

// Where a chart's ticks and labels go so that they can be read: pure arithmetic over
// sizes in pixels, the chart widget applies it.

#include <optional>
#include <string>
#include <vector>

// A value axis from 0 to `top`, ticks every `step`.
struct ValueAxisScale {
    double top = 1;
    double step = 1;
    bool operator==(const ValueAxisScale&) const = default;
};

// Steps of 1, 2 or 5 times a power of ten, whole numbers when the values are whole (counts),
// at most `maxSteps` of them, the top a step above the largest value so that its label shows.
ValueAxisScale ScaleValueAxis(double largest, bool whole, int maxSteps);

// Digits after the point that the axis's tick labels need.
int StepDecimals(double step);

// A point's value as its mark shows it: in full digits, never in exponent form, with as many
// digits after the point as the value has ("1100110000", "2.5").
std::string ValueMark(double value);

// How many points apart labels stand (1, 2 or 5 times a power of ten) so that labels `widest`
// wide, with `gap` beside each, fit along an axis `width` wide showing `points` points. The
// axis gives each of its labels an equal share of its width, one share more than it has labels.
int LabelEvery(double width, int points, double widest, double gap);

// A label's rectangle on the chart.
struct LabelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The label moved the least that puts it wholly inside `area`; none when it is larger.
std::optional<LabelBox> MovedInside(const LabelBox& box, const LabelBox& area);

// Which labels show, in order: each one that meets no label shown before it.
std::vector<bool> LabelsApart(const std::vector<LabelBox>& boxes);

// A point of a chart's line, in pixels.
struct LinePoint {
    double x = 0, y = 0;
};

// How a line chart draws, in pixels: each point's mark reaches `mark` from it every way, the
// line `halfWidth` either side of its course.
struct LineLook {
    double mark = 0;
    double halfWidth = 0;
};

// Where a point's value stands. A backed value has the line running through its place and is
// drawn on the chart's background, which hides the line there.
struct ValuePlace {
    LabelBox box;
    bool backed = false;
};

// The place of the value, `width` by `height`, of `line[point]` (`line` runs left to right):
// above the point, below it, at its upper right, upper left, lower right, lower left corner,
// right or left of it, each moved inside `area`; the first of them that meets no point's mark
// and that the line does not cross. Where the line crosses every place clear of the marks, the
// one holding the least of it, backed. None where no place inside the area keeps clear of the
// marks.
std::optional<ValuePlace> PlaceValue(const std::vector<LinePoint>& line, std::size_t point,
                                     double width, double height, const LineLook& look,
                                     const LabelBox& area);
