#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `share` (0..kSteps) of the way from `from` to `to`.
constexpr int kSteps = 255;
Rgb Blend(Rgb from, Rgb to, int share) {
    const auto mix = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(share) / kSteps));
    };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableTextColour(Rgb text, Rgb background) {
    if (ContrastRatio(text, background) >= kReadableContrast) return text;
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    const Rgb extreme =
        ContrastRatio(white, background) > ContrastRatio(black, background) ? white : black;
    // The contrast grows along the way once past the background's luminance: the least share
    // that reads, found by halving. The extreme itself always reads (at least 4.58).
    int low = 0, high = kSteps;
    while (low < high) {
        const int mid = (low + high) / 2;
        const Rgb blended = Blend(text, extreme, mid);
        const bool reads = ContrastRatio(blended, background) >= kReadableContrast &&
                           (RelativeLuminance(blended) - RelativeLuminance(background)) *
                                   (RelativeLuminance(extreme) - RelativeLuminance(background)) >
                               0;
        if (reads)
            high = mid;
        else
            low = mid + 1;
    }
    return Blend(text, extreme, low);
}
