/*
 * Feeds number texts that name far too many numbers, or numbers outside a 0-to-9 game, to
 * InputNumbers and ParsePositionTexts. It checks the exact refusal messages. InputNumbers throws
 * ProgramError for typed text. ParsePositionTexts instead empties only the bad position and
 * collects a "Position N:" problem for it. Together the cases show that ranges are checked against
 * a one-million-number length limit as well as against the highest number.
 */
#include <gtest/gtest.h>

#include "generation/PositionPicks.h"
#include "platform/Error.h"

namespace {

// One typed text and the exact message its refusal must carry.
struct HostilePicks {
    const char* text;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const HostilePicks& c) { return out << c.text; }

class HostileTypedPicks : public ::testing::TestWithParam<HostilePicks> {};

// A pick-4 of 0 to 9: every typed number outside it is refused, however it was written.
TEST_P(HostileTypedPicks, AreRefusedNamingTheNumber) {
    try {
        // A result here means the text was accepted, so the test fails and reports how many picks
        // came through.
        const auto numbers = InputNumbers(GetParam().text, 9);
        FAIL() << "took " << numbers.size() << " picks";
    } catch (const ProgramError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, HostileTypedPicks,
    ::testing::Values(
        HostilePicks{"0-20000", "The number 10 is not a number of this lottery (0 to 9)."},
        HostilePicks{"0-999999", "The number 10 is not a number of this lottery (0 to 9)."},
        HostilePicks{"3 12", "The number 12 is not a number of this lottery (0 to 9)."},
        HostilePicks{"1-3 -1", "'-1' is not a valid integer value"},
        HostilePicks{"0-999999 0-999999",
                     "'0-999999' makes the number list longer than 1000000 numbers"}));

TEST(HostileTypedPicks, AMillionRepeatsAreOnePickEach) {
    std::string text = "0-9";
    // 1 + 99999 ranges of ten numbers make exactly 1000000, which sits at the limit. The repeats
    // collapse to ten picks.
    for (int i = 0; i < 99999; ++i) text += " 0-9";
    EXPECT_EQ(InputNumbers(text, 9), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(HostileRememberedPicks, EachPositionStandsOnItsOwn) {
    // The valid "1 2" is lost together with "-3", because a problem empties its whole position.
    const ParsedPositions parsed = ParsePositionTexts({"1 2 -3", "4 5 ", "0-20000", "7"}, 9);
    EXPECT_EQ(parsed.numbers, (std::array<std::vector<int>, 4>{{{}, {4, 5}, {}, {7}}}));
    EXPECT_EQ(parsed.problems,
              (std::vector<std::string>{
                  "Position 1: '-3' is not a valid integer value",
                  "Position 3: The number 10 is not a number of this lottery (0 to 9)."}));
}

TEST(HostileRememberedPicks, TwoHundredLongRangesAreRefusedNotBuilt) {
    std::string text = "0-999999";
    for (int i = 1; i < 200; ++i) text += " 0-999999";
    // The test expects one problem for position 1 while positions 2 to 4 still parse.
    const ParsedPositions parsed = ParsePositionTexts({text, "1", "2", "3"}, 9);
    EXPECT_TRUE(parsed.numbers[0].empty());
    EXPECT_EQ(parsed.numbers[3], std::vector<int>{3});
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0],
              "Position 1: '0-999999' makes the number list longer than 1000000 numbers");
}

}  // namespace
