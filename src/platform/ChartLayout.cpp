#include "platform/ChartLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// 1, 2, 5, 10, 20, 50, ... times 10^firstPower, the first one `fits` accepts.
template <typename Fits>
double FirstNiceStep(int firstPower, Fits fits) {
    for (int power = firstPower; power < 308; ++power) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * std::pow(10.0, power);
            if (fits(step)) return step;
        }
    }
    return std::pow(10.0, 308);
}

// Whether the two boxes share more than an edge.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The length of the segment from `a` to `b` inside `box`, edges included; none when it misses
// the box.
std::optional<double> LengthInside(LinePoint a, LinePoint b, const LabelBox& box) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double from = 0, to = 1;  // the part of the segment inside, as fractions of it
    // Keeps the part where `along` * t <= `room`.
    const auto clip = [&](double along, double room) {
        if (along == 0) return room >= 0;
        const double t = room / along;
        if (along < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!clip(-dx, a.x - box.left) || !clip(dx, box.right - a.x) || !clip(-dy, a.y - box.top) ||
        !clip(dy, box.bottom - a.y))
        return std::nullopt;
    return (to - from) * std::hypot(dx, dy);
}

// How much of the line `box` holds, its width counted; none when the box meets a point's mark.
// The points lie left to right, so only those around `point` within reach of the box count.
std::optional<double> LineInside(const std::vector<LinePoint>& line, std::size_t point,
                                 const LabelBox& box, const LineLook& look) {
    const double reach = std::max(look.mark, look.halfWidth);
    std::size_t first = point;
    while (first > 0 && line[first].x + reach > box.left) --first;
    std::size_t last = point;
    while (last + 1 < line.size() && line[last].x - reach < box.right) ++last;
    const LabelBox wide{box.left - look.halfWidth, box.top - look.halfWidth,
                        box.right + look.halfWidth, box.bottom + look.halfWidth};
    double inside = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const LinePoint& at = line[i];
        if (Overlap(box, {at.x - look.mark, at.y - look.mark, at.x + look.mark, at.y + look.mark}))
            return std::nullopt;
        if (i < last) inside += LengthInside(at, line[i + 1], wide).value_or(0);
    }
    return inside;
}

}  // namespace

ValueAxisScale ScaleValueAxis(double largest, bool whole, int maxSteps) {
    if (!std::isfinite(largest) || largest < 0) largest = 0;
    maxSteps = std::max(1, maxSteps);
    const int firstPower = whole || largest == 0
                               ? 0
                               : static_cast<int>(std::floor(std::log10(largest / maxSteps))) - 1;
    // The fraction guards against 0.3 / 0.1 coming out as 2.999...
    const auto steps = [&](double step) { return std::floor(largest / step + 1e-9) + 1; };
    const double step = FirstNiceStep(firstPower, [&](double s) { return steps(s) <= maxSteps; });
    return {steps(step) * step, step};
}

int StepDecimals(double step) {
    if (!(step > 0) || step >= 1) return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 15);
}

std::string ValueMark(double value) {
    // The shortest text that reads back as the value; the longest double so written in full,
    // the least one above zero, takes some 330 characters.
    std::array<char, 400> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), written.ptr);
}

int LabelEvery(double width, int points, double widest, double gap) {
    if (!(width > 0) || points < 1) return 1;
    const auto fits = [&](double every) {
        const double labels = std::ceil(points / every);
        return every >= points || width / (labels + 1) >= widest + gap;
    };
    return static_cast<int>(FirstNiceStep(0, fits));
}

std::optional<LabelBox> MovedInside(const LabelBox& box, const LabelBox& area) {
    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    if (width > area.right - area.left || height > area.bottom - area.top) return std::nullopt;
    const double left = std::clamp(box.left, area.left, area.right - width);
    const double top = std::clamp(box.top, area.top, area.bottom - height);
    return LabelBox{left, top, left + width, top + height};
}

std::vector<bool> LabelsApart(const std::vector<LabelBox>& boxes) {
    std::vector<bool> shown(boxes.size(), false);
    std::vector<LabelBox> placed;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LabelBox& box = boxes[i];
        const bool meets = std::any_of(placed.begin(), placed.end(),
                                       [&](const LabelBox& other) { return Overlap(box, other); });
        if (meets) continue;
        shown[i] = true;
        placed.push_back(box);
    }
    return shown;
}

std::optional<ValuePlace> PlaceValue(const std::vector<LinePoint>& line, std::size_t point,
                                     double width, double height, const LineLook& look,
                                     const LabelBox& area) {
    if (point >= line.size()) return std::nullopt;
    const double x = line[point].x;
    const double y = line[point].y;
    const double off = look.mark;  // a place touches the point's mark at the most
    const double left = x - off - width, centre = x - width / 2, right = x + off;
    const double above = y - off - height, middle = y - height / 2, below = y + off;
    const LabelBox places[] = {
        {centre, above, centre + width, above + height},
        {centre, below, centre + width, below + height},
        {right, above, right + width, above + height},
        {left, above, left + width, above + height},
        {right, below, right + width, below + height},
        {left, below, left + width, below + height},
        {right, middle, right + width, middle + height},
        {left, middle, left + width, middle + height},
    };
    std::optional<ValuePlace> backed;
    double least = 0;
    for (const LabelBox& place : places) {
        const std::optional<LabelBox> inside = MovedInside(place, area);
        if (!inside) return std::nullopt;  // every place is as large
        const std::optional<double> crossed = LineInside(line, point, *inside, look);
        if (!crossed) continue;
        if (*crossed == 0) return ValuePlace{*inside, false};
        if (!backed || *crossed < least) {
            backed = ValuePlace{*inside, true};
            least = *crossed;
        }
    }
    return backed;
}
