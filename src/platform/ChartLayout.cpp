#include "platform/ChartLayout.h"

#include <algorithm>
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
        const bool meets = std::any_of(placed.begin(), placed.end(), [&](const LabelBox& other) {
            return box.left < other.right && other.left < box.right && box.top < other.bottom &&
                   other.top < box.bottom;
        });
        if (meets) continue;
        shown[i] = true;
        placed.push_back(box);
    }
    return shown;
}
