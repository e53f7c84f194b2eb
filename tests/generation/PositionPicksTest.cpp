/*
 * Checks the position-pick helpers that need no window. PickRandomNumbers draws distinct sorted
 * numbers from a Random, and QuickSelectList gives the fixed quick lists. InputNumbers and
 * ParsePositionTexts read typed or stored texts, and ToPositionLists turns numbers back into text.
 * SelectionInfoLines, OneLineInfoLines and SumInfoLines build the memo lines, and CopySelectedText
 * builds the clipboard text. The One Line pool helpers and the random-line writer are checked too.
 * Fixed seeds make every draw repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/OneLinePool.h"
#include "generation/PositionPicks.h"
#include "generation/SelectionInfo.h"
#include "platform/Error.h"
#include "platform/Random.h"
#include "support/TestProgramFolder.h"

namespace {

TEST(RandomPicks, DifferentAscendingNumbersWithinTheHighest) {
    // Fifty seeds cover many draws. Each result must be sorted, and adjacent_find finding no
    // neighbours that are equal proves the numbers are distinct.
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        Random random(seed);
        const PickResult three = PickRandomNumbers(3, 9, random);
        EXPECT_EQ(three.message, "");
        ASSERT_EQ(three.numbers.size(), 3u);
        EXPECT_TRUE(std::is_sorted(three.numbers.begin(), three.numbers.end()));
        EXPECT_EQ(std::adjacent_find(three.numbers.begin(), three.numbers.end()),
                  three.numbers.end());
        const PickResult low = PickRandomNumbers(4, 5, random);
        ASSERT_EQ(low.numbers.size(), 4u);
        EXPECT_LE(low.numbers.back(), 5);
    }
}

TEST(RandomPicks, AllThatCanBePickedTerminates) {
    Random random(7);
    // Asking for six numbers when the highest is 5 must take all of 0 to 5 and stop, not loop
    // forever.
    EXPECT_EQ(PickRandomNumbers(6, 5, random).numbers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Draws above 9 have no button and are drawn again.
    EXPECT_EQ(PickRandomNumbers(10, 20, random).numbers.size(), 10u);
    EXPECT_TRUE(PickRandomNumbers(0, 9, random).numbers.empty());
    // A count of zero or a negative count gives an empty list.
    EXPECT_TRUE(PickRandomNumbers(-2, 9, random).numbers.empty());
}

TEST(RandomPicks, TooManyAreRefused) {
    Random random(7);
    // The cap is one more than the highest, but never over ten: a highest of 9 allows 10 and a
    // highest of 5 allows 6.
    EXPECT_EQ(PickRandomNumbers(11, 9, random).message, "Random count can't exceed 10.");
    EXPECT_EQ(PickRandomNumbers(7, 5, random).message, "Random count can't exceed 6.");
    // A highest of 20 still refuses eleven, because at most ten buttons exist.
    EXPECT_TRUE(PickRandomNumbers(11, 20, random).numbers.empty());
}

TEST(RandomPicks, ASeedRepeatsTheDraws) {
    Random first(42);
    Random second(42);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PickRandomNumbers(4, 9, first).numbers, PickRandomNumbers(4, 9, second).numbers);
    }
    // Calling Seed again restarts both generators, so their line batches also match.
    first.Seed(3);
    second.Seed(3);
    EXPECT_EQ(MakeRandomLines(5, 4, first), MakeRandomLines(5, 4, second));
}

TEST(QuickSelect, FixedLists) {
    EXPECT_EQ(QuickSelectList("Odd"), "1 3 5 7 9");
    EXPECT_EQ(QuickSelectList("Even"), "0 2 4 6 8");
    EXPECT_EQ(QuickSelectList("High"), "5 6 7 8 9");
    EXPECT_EQ(QuickSelectList("Low"), "0 1 2 3 4");
    // "Random" has no fixed list. Its numbers come from the count dialog in the window.
    EXPECT_EQ(QuickSelectList("Random"), "");
}

TEST(InputNumbers, KeepTypedOrderAndSelectARepeatOnce) {
    EXPECT_EQ(InputNumbers("7 2", 9), (std::vector<int>{7, 2}));
    // The second 7 is dropped and the first-typed order is kept.
    EXPECT_EQ(InputNumbers(" 7 2 7 ", 9), (std::vector<int>{7, 2}));
    EXPECT_EQ(InputNumbers("1-3 12", 12), (std::vector<int>{1, 2, 3, 12}));
    EXPECT_TRUE(InputNumbers("null", 9).empty());
    // A word that is no number throws, in contrast to ParsePositionTexts, which records a problem
    // for it.
    EXPECT_THROW(InputNumbers("1 x", 9), ConversionError);
}

TEST(ParsePositionTexts, AnUnreadableTextEmptiesOnlyItsPosition) {
    const ParsedPositions parsed = ParsePositionTexts({" 1 2 ", "3 a", "4", "5"}, 9);
    EXPECT_EQ(parsed.numbers, (std::array<std::vector<int>, 4>{{{1, 2}, {}, {4}, {5}}}));
    EXPECT_EQ(parsed.problems,
              std::vector<std::string>{"Position 2: 'a' is not a valid integer value"});
    // Repeats survive here ("9 9 12"), and both "" and "null" give an empty position.
    EXPECT_EQ(ParsePositionTexts({"0-2", "null", "", "9 9 12"}, 12).numbers,
              (std::array<std::vector<int>, 4>{{{0, 1, 2}, {}, {}, {9, 9, 12}}}));
    EXPECT_EQ(ToPositionLists({{{7, 2}, {}, {12}, {}}}),
              (PositionLists{{{"7", "2"}, {}, {"12"}, {}}}));
}

TEST(SelectionInfo, PositionLinesAndTotal) {
    const PositionLists lists{{{"7", "2"}, {}, {"0", "1", "2"}, {"5"}}};
    // Each number is written after a blank, which gives two blanks after the colon. The total is
    // the product of the list sizes, and 2*0*3*1 gives 0.
    EXPECT_EQ(SelectionInfoLines(4, lists),
              (std::vector<std::string>{"Position 1:  7 2", "Position 2: ", "Position 3:  0 1 2",
                                        "Position 4:  5", "Total: 0 Combinations."}));
    const PositionLists three{{{"1", "3"}, {"0"}, {"2", "4"}, {"5"}}};
    // Only the first three positions count, so 2*1*2 gives 4 and the fourth list is left out.
    EXPECT_EQ(SelectionInfoLines(3, three),
              (std::vector<std::string>{"Position 1:  1 3", "Position 2:  0", "Position 3:  2 4",
                                        "Total: 4 Combinations."}));
    // Each number is followed by a blank and each position line ends with CRLF. Only the first
    // `positions` lines are written.
    EXPECT_EQ(CopySelectedText(3, three), "1 3 \r\n0 \r\n2 4 \r\n");
    EXPECT_EQ(CopySelectedText(4, lists), "7 2 \r\n\r\n0 1 2 \r\n5 \r\n");
}

TEST(SelectionInfo, LongTypedListsCountPastTheIntRange) {
    // "Input" takes any number list, so positions can hold far more than ten numbers.
    std::vector<std::string> thousands;
    for (int n = 0; n < 2000; ++n) thousands.push_back(std::to_string(n));
    const PositionLists lists{{thousands, thousands, thousands, thousands}};
    // 2000^3 is 8,000,000,000 and 2000^4 is 16,000,000,000,000, both past a 32-bit int.
    EXPECT_EQ(SelectionInfoLines(3, lists).back(), "Total: 8000000000 Combinations.");
    EXPECT_EQ(SelectionInfoLines(4, lists).back(), "Total: 16000000000000 Combinations.");
}

TEST(SelectionInfo, OneLineAndSumMemos) {
    // Three digits taken three at a time give one combination, so the total here is a choice count
    // and not a product.
    EXPECT_EQ(OneLineInfoLines(3, {"7", "2", "9"}),
              (std::vector<std::string>{"Selected Digits:  7 2 9", "Total: 1 Combinations."}));
    EXPECT_EQ(OneLineInfoLines(3, {}),
              (std::vector<std::string>{"Selected Digits: ", "Total: 0 Combinations."}));
    // The sum total is passed in by the caller, and each sum is printed followed by a blank.
    EXPECT_EQ(SumInfoLines({5, 12}, 130),
              (std::vector<std::string>{"Checked SUM Value: 5 12 ", "Total: 130 Combinations."}));
    EXPECT_EQ(SumInfoLines({}, 0),
              (std::vector<std::string>{"Checked SUM Value: ", "Total: 0 Combinations."}));
}

TEST(OneLinePool, TogglesInPickOrder) {
    std::vector<std::string> pool;
    for (const char* n : {"7", "2", "9"}) ToggleOneLineNumber(pool, n);
    EXPECT_EQ(pool, (std::vector<std::string>{"7", "2", "9"}));
    ToggleOneLineNumber(pool, "2");
    // Toggling a number already in the pool removes it and keeps the order of the rest.
    EXPECT_EQ(pool, (std::vector<std::string>{"7", "9"}));
    AddAllOneLineNumbers(pool);
    // Missing numbers are added from 9 down to 0 after those already picked.
    EXPECT_EQ(pool, (std::vector<std::string>{"7", "9", "8", "6", "5", "4", "3", "2", "1", "0"}));
}

TEST(RandomLines, DigitsJoinedByBlanksWrittenWithCrLf) {
    Random random(11);
    const auto lines = MakeRandomLines(5, 4, random);
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) {
        // Four digits with a blank between each make 7 characters, and there is no trailing blank.
        ASSERT_EQ(line.size(), 7u);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i % 2 == 0) {
                EXPECT_TRUE(line[i] >= '0' && line[i] <= '9') << line;
            } else {
                EXPECT_EQ(line[i], ' ') << line;
            }
        }
    }
    TempDir dir;
    ASSERT_TRUE(WriteRandomLines(dir.file("randomlines.txt"), {"3 0 7", "1 1 2"}));
    // Each line gets a CRLF and nothing else is added.
    EXPECT_EQ(ReadBytes(dir.file("randomlines.txt")), "3 0 7\r\n1 1 2\r\n");
}

}  // namespace
