/*
 * Tests the prediction functions: window sizes per formula, reading a digit by its place in a
 * drawing line, and ranking digits by how often they were drawn. It also covers the memo lines and
 * verification rows built from a history of text lines, and the cells of the trend grid and its
 * next-drawing row. Histories are label-and-digits lines, oldest first, so error messages can be
 * checked by the label they quote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Error.h"
#include "prediction/Prediction.h"

namespace {

using Lines = std::vector<std::string>;

// One drawing line per digits text, labelled by its place in the history.
Lines History(const std::vector<std::string>& digits) {
    Lines lines;
    // Labels run 1/1/2020, 1/2/2020 and on, so the fifth line is 1/5/2020; a test that replaces a
    // line gives it its own label.
    for (std::size_t i = 0; i < digits.size(); ++i)
        lines.push_back("1/" + std::to_string(i + 1) + "/2020 " + digits[i]);
    return lines;
}

// `count` drawings of one repeated digits text.
Lines Repeated(const std::string& digits, int count) {
    return History(std::vector<std::string>(count, digits));
}

TEST(PredictionWindowSize, FormulaItems) {
    // Items 0 to 4 give 10 to 50, ten times one more than the item; items outside that range fall
    // back to 10.
    const std::vector<std::pair<int, int>> cases{{-1, 10}, {0, 10}, {1, 20}, {2, 30},
                                                 {3, 40},  {4, 50}, {5, 10}};
    for (const auto& [index, window] : cases)
        EXPECT_EQ(PredictionWindowSize(index), window) << "item " << index;
}

// Place p reads index 2p-2, so place 3 of "3 5 7" is index 4, the 7; place 4 lands past the end
// and gives an empty vector, not an error.
TEST(DigitAtPlace, ReadsTheCharacterAtTwiceThePositionLessOne) {
    EXPECT_EQ(DigitAtPlace("3 5 7", 1), std::vector<int>{3});
    EXPECT_EQ(DigitAtPlace("3 5 7", 3), std::vector<int>{7});
    EXPECT_EQ(DigitAtPlace("3 5 7", 4), std::vector<int>{});
    // Read by place, as the history of a 0-9 game is written: a two-character number
    // puts a blank at the next place.
    EXPECT_EQ(DigitAtPlace("12 3", 1), std::vector<int>{1});
    // Place 2 of "12 3" reads index 2, the blank, and a blank or a letter throws.
    EXPECT_THROW(DigitAtPlace("12 3", 2), ConversionError);
    EXPECT_THROW(DigitAtPlace("x 5", 1), ConversionError);
}

struct RankCase {
    const char* name;
    std::vector<std::vector<int>> history;
    int highest;
    // All ten digits are counted, sorted most frequent first with ties by digit, and the first
    // min(highest, 10) are kept. With highest 7, the twice-drawn 9 still leads and 6 to 8 fall
    // off.
    std::vector<int> ranking;
};

class RankDigitsTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankDigitsTest, MostFrequentFirstTiesInDigitOrder) {
    EXPECT_EQ(RankDigitsByFrequency(GetParam().history, GetParam().highest), GetParam().ranking);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RankDigitsTest,
    ::testing::Values(
        RankCase{"worked", {{3}, {3}, {7}, {7}, {1}, {0}, {9}, {9}, {5}, {2}}, 9,
                 {3, 7, 9, 0, 1, 2, 5, 4, 6}},
        RankCase{"equal counts", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        RankCase{"all lines too short", {{}, {}, {}}, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        RankCase{"values past nine skipped", {{12}, {4}, {-1}}, 9, {4, 0, 1, 2, 3, 5, 6, 7, 8}},
        RankCase{"highest above nine gives ten", {{5}}, 24, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9}},
        RankCase{"highest seven", {{9}, {9}}, 7, {9, 0, 1, 2, 3, 4, 5}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // gtest takes only letters, digits and underscores in parameter names; the cast keeps a
        // negative char out of isalnum.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(PredictDigits, FirstNOfTheRankingOrAllOfAShorterOne) {
    const std::vector<std::vector<int>> history{{3}, {3}, {7}};
    EXPECT_EQ(PredictDigits(history, 3, 9), (std::vector<int>{3, 7, 0}));
    // With highest 4 the ranking holds four digits, so asking for six returns those four.
    EXPECT_EQ(PredictDigits(history, 6, 4), (std::vector<int>{3, 7, 0, 1}));
}

TEST(PredictionMemoLines, WorkedPositionOneLine) {
    // Oldest first in the file: the window reads the newest first, counts do not care.
    const Lines lines = History({"2 0 0", "5 0 0", "9 0 0", "9 0 0", "0 0 0", "1 0 0", "7 0 0",
                                 "7 0 0", "3 0 0", "3 0 0"});
    // Position 1 counts 3, 7 and 9 twice and 0, 1, 2 and 5 once, giving 3 7 9 0 1 2. Positions 2
    // and 3 are all 0, then 1 to 5 by digit.
    const auto memo = PredictionMemoLines(lines, {10, 6, 3, 9});
    ASSERT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo[0], "Position 1 Prediction Numbers: 3 7 9 0 1 2 ");
    EXPECT_EQ(memo[1], "Position 2 Prediction Numbers: 0 1 2 3 4 5 ");
    EXPECT_EQ(memo[2], "Position 3 Prediction Numbers: 0 1 2 3 4 5 ");
}

TEST(PredictionMemoLines, FourPositionsReadOnlyTheLastWindow) {
    Lines lines = Repeated("1 1 1 1", 5);
    const Lines newest = Repeated("8 8 8 8", 10);
    lines.insert(lines.end(), newest.begin(), newest.end());
    // The window takes the ten newest lines, all 8s, so the older 1s count nothing: 8, then 0 and
    // 1 by digit.
    const auto memo = PredictionMemoLines(lines, {10, 3, 4, 9});
    ASSERT_EQ(memo.size(), 4u);
    EXPECT_EQ(memo[3], "Position 4 Prediction Numbers: 8 0 1 ");
}

TEST(PredictionMemoLines, FormulaFiveOnExactlyFiftyLinesReadsEveryOne) {
    Lines lines = Repeated("0 0 0", 49);
    lines.insert(lines.begin(), "1/1/2019 7 7 7");
    // The 7s drawing is the oldest line, and a window of 50 over exactly 50 lines still counts it:
    // 0 forty-nine times, 7 once.
    const auto memo = PredictionMemoLines(lines, {PredictionWindowSize(4), 2, 3, 9});
    ASSERT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo[0], "Position 1 Prediction Numbers: 0 7 ");
    EXPECT_EQ(TooFewDrawingsMessage(PredictionWindowSize(4)), "Drawings data must >=50.");
}

TEST(PredictionMemoLines, AnUnreadableDigitNamesItsDrawing) {
    Lines lines = Repeated("1 2 3", 10);
    lines[4] = "5/5/2020 1 x 3";
    try {
        PredictionMemoLines(lines, {10, 6, 3, 9});
        FAIL() << "no error";
    } catch (const ProgramError& error) {
        EXPECT_EQ(std::string(error.what()), "Drawing 5/5/2020 has no digit at position 2.");
    }
}

TEST(VerifyPredictions, FromTheFirstIndexWithAFullWindow) {
    const Lines lines = Repeated("3 5 7", 12);
    // Index 10 is the eleventh line, 1/11/2020, predicted from the ten before it. With three
    // positions a row has seven columns: label, drawing, a prediction per position, the numbers
    // hit and their count.
    const auto result = VerifyPredictions(lines, 10, 11, {10, 6, 3, 9});
    EXPECT_EQ(result.message, "");
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0], (ValidationRow{"1/11/2020", "3 5 7", "3 0 1 2 4 5", "5 0 1 2 3 4",
                                             "7 0 1 2 3 4", "3 5 7", "3"}));
}

TEST(VerifyPredictions, OneIndexTooEarlyWritesNothing) {
    int steps = 0;
    const auto result =
        VerifyPredictions(Repeated("3 5 7", 12), 9, 11, {10, 6, 3, 9}, [&] { ++steps; });
    EXPECT_EQ(result.message, "Drawings data must >=10.");
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(steps, 1);
}

TEST(VerifyPredictions, NothingPredictedAndEightColumnsWithFourPositions) {
    Lines lines = Repeated("0 0 0 0", 50);
    lines.push_back("7/4/2021 9 9 9 9 4");
    // The drawn column drops the fifth number. Each position predicts 0 1 2, none holds the drawn
    // 9, so each miss is an X and the count is 0.
    const auto result = VerifyPredictions(lines, 50, 50, {50, 3, 4, 9});
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0], (ValidationRow{"7/4/2021", "9 9 9 9", "0 1 2", "0 1 2", "0 1 2",
                                             "0 1 2", "X X X X", "0"}));
}

TEST(VerifyPredictions, FromAfterToWritesNoRow) {
    const auto result = VerifyPredictions(Repeated("3 5 7", 30), 25, 20, {10, 6, 3, 9});
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(result.message, "");
}

TEST(VerifyPredictions, ABadDrawingEndsTheRunKeepingEarlierRows) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases{
        {"9/9/2020 3 5", "Drawing 9/9/2020 has fewer than 3 numbers."},
        {"9/9/2020 3 x 7", "Drawing 9/9/2020 cannot be read."},
    };
    for (const Case& c : cases) {
        Lines lines = Repeated("3 5 7", 12);
        lines.push_back(c.line);
        // The bad line is index 12, after the rows for 10 and 11, so those rows stay and the
        // message tells why the run ended.
        const auto result = VerifyPredictions(lines, 10, 12, {10, 6, 3, 9});
        EXPECT_EQ(result.rows.size(), 2u) << c.line;
        EXPECT_EQ(result.message, c.message);
    }
    // A digit place in the window that cannot be read names that drawing.
    Lines lines = Repeated("3 5 7", 12);
    // Index 3 lies in the window of index 10, so the error comes from reading the window rather
    // than the drawing checked.
    lines[3] = "4/4/2020 3 5 x";
    EXPECT_EQ(VerifyPredictions(lines, 10, 11, {10, 6, 3, 9}).message,
              "Drawing 4/4/2020 has no digit at position 3.");
}

TEST(VerifyPredictions, ShortWindowLinesCountNothing) {
    Lines lines = History(std::vector<std::string>(10, "3"));
    lines.push_back("1/1/2021 3 0 0");
    // Ten one-number lines give position 1 ten 3s and positions 2 and 3 nothing, so those fall to
    // 0 1; the drawing 3 0 0 hits on all three.
    const auto result = VerifyPredictions(lines, 10, 10, {10, 2, 3, 9});
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][3], "0 1");
    EXPECT_EQ(result.rows[0][5], "3 0 0");
}

// Cell 10 * block + digit is marked, block b holding the b-th listed position; an empty mark shows
// the digit. For 6 0 6 at positions 1 to 3 that is cells 6, 10 and 26.
struct TrendCase {
    const char* name;
    std::vector<int> numbers;
    std::vector<int> positions;
    int cellCount;
    std::string mark;
    std::vector<std::pair<int, std::string>> marked;  // cell, text; the others empty
};

class TrendCellsTest : public ::testing::TestWithParam<TrendCase> {};

TEST_P(TrendCellsTest, MarksTheDrawnDigitOfEachBlock) {
    const TrendCase& c = GetParam();
    std::vector<std::string> expected(c.cellCount);
    for (const auto& [cell, text] : c.marked) expected[cell] = text;
    EXPECT_EQ(TrendCells(c.numbers, c.positions, c.cellCount, c.mark), expected);
}

// Forty cells fit four blocks, so a fifth position is dropped; a position missing from the numbers
// leaves its block empty, and a number above nine marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Tables, TrendCellsTest,
    ::testing::Values(
        TrendCase{"six_zero_six", {6, 0, 6}, {1, 2, 3}, 30, "", {{6, "6"}, {10, "0"}, {26, "6"}}},
        TrendCase{"sign", {6, 0, 6}, {1, 2, 3}, 30, "B", {{6, "B"}, {10, "B"}, {26, "B"}}},
        TrendCase{"positions_two_and_three", {1, 2, 3}, {2, 3}, 30, "", {{2, "2"}, {13, "3"}}},
        TrendCase{"five_positions_show_four", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 40, "",
                  {{1, "1"}, {12, "2"}, {23, "3"}, {34, "4"}}},
        TrendCase{"missing_bonus_position", {1, 2, 3, 4}, {1, 5}, 40, "", {{1, "1"}}},
        TrendCase{"number_above_nine", {12, 2, 3}, {1, 2, 3}, 30, "", {{12, "2"}, {23, "3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NextDrawing, CellsFromTheStoredLine) {
    // An empty stored line gives every cell "=", the unpicked value; a short line is padded with
    // "=" and a long one cut to the cell count.
    EXPECT_EQ(NextDrawingCells("", 30), std::vector<std::string>(30, "="));
    const auto cells = NextDrawingCells("==3", 30);
    EXPECT_EQ(cells[2], "3");
    EXPECT_EQ(cells[3], "=");
    EXPECT_EQ(NextDrawingCells(std::string(45, '1'), 40).size(), 40u);
}

TEST(NextDrawing, ClickPicksAndUnpicksAndTheLineFollows) {
    std::vector<std::string> cells(40, "=");
    // The digit picked is the cell's index modulo 10, so cell 17 gives 7; an empty cell counts as
    // unpicked, and a picked one toggles back to "=".
    cells[17] = ToggleNextDrawingCell(cells[17], 17);
    EXPECT_EQ(cells[17], "7");
    const std::string line = NextDrawingLine(cells);
    ASSERT_EQ(line.size(), 40u);
    EXPECT_EQ(line[17], '7');
    cells[17] = ToggleNextDrawingCell(cells[17], 17);
    EXPECT_EQ(NextDrawingLine(cells), std::string(40, '='));
    EXPECT_EQ(ToggleNextDrawingCell("", 3), "3");
}

TEST(NextDrawing, PicksPerBlock) {
    std::vector<std::string> cells(30, "=");
    cells[3] = "3";
    cells[5] = "5";
    cells[20] = "0";
    cells[25] = "";
    const auto picks = NextDrawingPicks(cells);
    // There is one text per block of ten, four even for 30 cells. Each holds the picked digits
    // followed by a blank, skipping "=" and empty cells.
    EXPECT_EQ(picks, (std::vector<std::string>{"3 5 ", "", "0 ", ""}));
}

}  // namespace
