/*
 * Checks ContrastRatio against fixed colour pairs, and ReadableTextColour against a table of
 * text-on-background cases. Each result must reach kReadableContrast on its background. It must
 * keep the text colour exactly when the case marks it as kept. A changed colour must rank its
 * channels as the original did, or else be pure white or pure black.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Contrast.h"

namespace {

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
const Rgb kSelection{48, 140, 198};  // the style's selection blue
const Rgb kGrey{128, 128, 128};
const Rgb kLightYellow{255, 255, 217};
const Rgb kOlive{128, 128, 0}, kFuchsia{255, 0, 255}, kTeal{0, 128, 128}, kGreen{0, 128, 0};
const Rgb kNavy{0, 0, 128}, kMaroon{128, 0, 0};

TEST(Contrast, RatiosOfKnownPairs) {
    // Argument order does not matter: black on white and white on black both give 21.
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kGrey, kGrey), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kGrey, kWhite), 3.95, 0.01);
    EXPECT_NEAR(ContrastRatio(kOlive, kSelection), 1.14, 0.01);
    EXPECT_NEAR(ContrastRatio(kGreen, kGrey), 1.30, 0.01);
}

// Whether the channels stand in the same order, largest to smallest: the colour's hue.
bool SameOrder(Rgb a, Rgb b) {
    // Five flags written as digits. Olive {128,128,0} gives "01110": red not above green, green
    // above blue, red above blue, red equal to green, green not equal to blue.
    const auto order = [](Rgb c) {
        return std::to_string(c.red > c.green) + std::to_string(c.green > c.blue) +
               std::to_string(c.red > c.blue) + std::to_string(c.red == c.green) +
               std::to_string(c.green == c.blue);
    };
    return order(a) == order(b);
}

// kept is true only for the pairs that already read; grey on grey has ratio 1, so it must change.
TEST(Contrast, ATextColourThatFailsItsBackgroundIsMovedJustFarEnoughToRead) {
    const struct {
        std::string what;
        Rgb text, background;
        bool kept;
    } cases[] = {
        {"navy on light yellow reads", kNavy, kLightYellow, true},
        {"green on white reads", kGreen, kWhite, true},
        {"maroon on the selection", kMaroon, kSelection, false},
        {"olive on the selection", kOlive, kSelection, false},
        {"fuchsia on the selection", kFuchsia, kSelection, false},
        {"teal on the selection", kTeal, kSelection, false},
        {"green on the selection", kGreen, kSelection, false},
        {"white on the selection", kWhite, kSelection, false},
        {"the trend's green digits on grey", kGreen, kGrey, false},
        {"fuchsia on white", kFuchsia, kWhite, false},
        {"black on the focused cell's green", kBlack, kGreen, false},
        {"navy on the focused cell's green", kNavy, kGreen, false},
        {"white on the focused cell's green reads", kWhite, kGreen, true},
        {"a colour on itself", kGrey, kGrey, false},
    };
    // Each case checks three things: the pair reads, the colour was kept or changed as marked, and
    // a changed colour keeps its hue unless it falls to white or black.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb shown = ReadableTextColour(c.text, c.background);
        EXPECT_GE(ContrastRatio(shown, c.background), kReadableContrast);
        EXPECT_EQ(shown == c.text, c.kept);
        EXPECT_TRUE(SameOrder(shown, c.text) || shown == kWhite || shown == kBlack);
    }
    // On a dark cell a dark text turns white, or nearly.
    EXPECT_GE(ReadableTextColour(kNavy, kGreen).blue, 230);
    EXPECT_GE(ReadableTextColour(kBlack, kGreen).green, 230);
    // Just far enough: fuchsia on white stays a clear fuchsia.
    EXPECT_GE(ReadableTextColour(kFuchsia, kWhite).red, 190);
}

}  // namespace
