/*
 * Tests the row builders behind the statistics pages, with no window. It checks how a drawing
 * history is cut down to a window of rows, how picked positions are read from each drawing's text,
 * and what each page's builder writes into its row of cells. Rows are DrawingRow pairs of a label
 * and the numbers' text. Builders return rows of optional cells whose first two columns hold the
 * label and the text, so most checks compare only columns 2 onward. The expected values are worked
 * by hand from short drawings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Globals.h"
#include "measures/Numbers.h"
#include "platform/Error.h"
#include "statistics/StatisticsPages.h"

namespace {

using Cells = std::vector<ResultCell>;

// Makes one drawing per text, labelled "1/1/2005", "1/2/2005" and so on in order, so a failing row
// can be told apart by its label.
std::vector<DrawingRow> Window(std::initializer_list<const char*> numbers) {
    std::vector<DrawingRow> rows;
    int day = 1;
    for (const char* text : numbers) rows.push_back({"1/" + std::to_string(day++) + "/2005", text});
    return rows;
}

// Columns from 2 on of a row, NULL as "null".
std::vector<std::string> Values(const Cells& row) {
    std::vector<std::string> texts;
    for (std::size_t c = 2; c < row.size(); ++c) texts.push_back(row[c] ? *row[c] : "null");
    return texts;
}

// Makes history lines in the file's form, a label and then four numbers; line i is labelled
// "1/i/2005", so Lines(40) ends with "1/40/2005".
std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("1/" + std::to_string(i) + "/2005 1 2 3 4");
    return lines;
}

TEST(StatisticsWindow, PresetsTakeTheLastDrawingsAndAShortHistoryWhole) {
    const auto lines = Lines(40);
    // Items 0 to 2 take the last 10, 20 and 30 lines. Items 3 and 4 ask for more than the 40 lines
    // there are and get all 40. Items outside the list, -1 and 9, fall back to 30.
    const std::pair<int, std::size_t> cases[] = {{0, 10}, {1, 20},  {2, 30}, {3, 40},
                                                 {4, 40}, {-1, 30}, {9, 30}};
    for (const auto& [item, count] : cases) {
        const auto rows = StatisticsWindow(lines, item, -1, -1);
        ASSERT_EQ(rows.size(), count) << item;
        EXPECT_EQ(rows.back().label, "1/40/2005");
    }
    // A history no longer than the preset is taken whole, starting from its first line.
    EXPECT_EQ(StatisticsWindow(Lines(30), 2, -1, -1).front().label, "1/1/2005");
}

TEST(StatisticsWindow, CustomRangeWalksFromTheFromLine) {
    auto lines = Lines(10);
    lines.insert(lines.begin() + 5, "1/5/2005 9 9 9 9");  // repeats the label before it
    EXPECT_EQ(StatisticsWindow(lines, kCustomRangeItem, 3, 7).size(), 4u);  // 4, 5, 6, 7
    // A to-line equal to or before the from-line runs the range on to the last line.
    EXPECT_EQ(StatisticsWindow(lines, kCustomRangeItem, 2, 2).size(), 8u);  // to the last
    EXPECT_EQ(StatisticsWindow(lines, kCustomRangeItem, 8, 1).size(), 3u);  // to the last
    // A from-line of -1 means no range is chosen, so no rows are made.
    EXPECT_TRUE(StatisticsWindow(lines, kCustomRangeItem, -1, 4).empty());
    EXPECT_EQ(TotalText(0), "Total: 0 Drawings");
}

TEST(PickWindow, NamesTheDrawingThatLacksAPositionOrDoesNotRead) {
    // The second drawing has only three numbers, so it lacks position 4, and the message names
    // that drawing by its label.
    const auto rows = Window({"1 2 3 4", "7 8 9"});
    try {
        PickWindow(rows, {1, 4});
        FAIL();
    } catch (const ProgramError& error) {
        EXPECT_STREQ(error.what(), "Drawing 1/2/2005 has no number at position 4.");
    }
    // One token that is not a number makes the whole drawing unreadable, even though position 2
    // holds a number.
    EXPECT_THROW(PickWindow(Window({"1 2 x 4"}), {1, 2}), ProgramError);
    // Leading and trailing spaces are ignored. Positions 2 and 4 of "3 0 7 1" give 0 and 1, with
    // one inner vector per drawing.
    EXPECT_EQ(PickWindow(Window({" 3 0 7 1 "}), {2, 4}), (std::vector<std::vector<int>>{{0, 1}}));
}

// Numbers that run past 64 make no drawing: the line is named as one that does not read,
// however its numbers are written; 64 numbers still read.
TEST(PickWindow, ALineOfMoreThan64NumbersIsNamedAsOneThatDoesNotRead) {
    // "1" followed by 64 more copies gives 65 numbers, one past the limit.
    std::string ones = "1";
    for (int i = 1; i < 65; ++i) ones += " 1";
    // "0-64" reads as the run from 0 to 64, which is 65 numbers, and "0-999999" runs far further;
    // both fail with the same message as a bad token.
    for (const std::string& text :
         {std::string("1 2 x 4"), std::string("0-999999"), std::string("0-64"), ones}) {
        try {
            PickWindow({{"1/1/2000", text}}, {1, 2});
            ADD_FAILURE() << text << " was read";
        } catch (const ProgramError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Drawing 1/1/2000 has numbers that cannot be read: \"" + text + "\".");
        }
    }
    // "0-63" is a run of exactly 64 numbers, so position 64 exists and holds 63.
    EXPECT_EQ(PickWindow({{"1/1/2000", "0-63"}}, {1, 64}),
              (std::vector<std::vector<int>>{{0, 63}}));
}

// Texts at the edge of the usual "3 0 7 1" form read as the number-list reader reads them:
// the same numbers, or the same drawing named as one that does not read.
TEST(PickWindow, ReadsEveryTextAsTheNumberListReaderDoes) {
    // Builds 64 single digits, the largest count that reads; with " 1" appended it becomes 65.
    std::string sixtyFour = "9";
    for (int i = 1; i < 64; ++i) sixtyFour += " " + std::to_string(i % 10);
    for (const std::string& text :
         {std::string("3 0 7 1"), std::string("007 10 0 123456789"), std::string("1 2 3 4 "),
          std::string("1  2 3 4"), std::string("1 2 3 4\t"), std::string("12345678901 2 3 4"),
          std::string("1 2 3 -4"), std::string("1 2 3 4-5"), std::string("+1 2 3 4"),
          std::string("1 2 3 4 null"), sixtyFour, sixtyFour + " 1"}) {
        // The reader and PickAtPositions give the expected numbers. Where the reader throws
        // ConversionError, PickWindow must throw ProgramError instead, so both paths are held in
        // step for signs, tabs, doubled spaces, trailing words and over-long numbers. The
        // positions are asked out of order, {4, 1, 2}, and the expected result uses the same
        // order.
        const std::vector<DrawingRow> rows{{"1/1/2000", text}};
        std::vector<int> expected;
        try {
            expected = PickAtPositions(ReadDrawingNumbers(text), {4, 1, 2});
        } catch (const ConversionError&) {
            EXPECT_THROW(PickWindow(rows, {4, 1, 2}), ProgramError) << text;
            continue;
        }
        try {
            EXPECT_EQ(PickWindow(rows, {4, 1, 2}), std::vector<std::vector<int>>{expected}) << text;
        } catch (const ProgramError& error) {
            ADD_FAILURE() << text << ": " << error.what();
        }
    }
}

TEST(StatisticsWindow, TellsEachRowOfACustomRangeAsItIsMade) {
    const std::vector<std::string> lines{"1/1/2005 1 2 3", "1/2/2005 4 5 6", "1/3/2005 7 8 9"};
    int made = 0;
    // The callback runs once for each row made, so three lines from 0 to 2 call it three times,
    // and the rows equal what DrawingsBetween returns for the same span.
    const auto rows = StatisticsWindow(lines, kCustomRangeItem, 0, 2, [&made] { ++made; });
    EXPECT_EQ(rows, DrawingsBetween(lines, 0, 2));
    EXPECT_EQ(made, 3);
}

TEST(BasePage, WorkedDrawingAndTheRowAbove) {
    // Each row has 33 cells: the label, the text and 31 values. Tracing row 1: the digits 1, 2, 3
    // and 8 appear once each; there are 2 odd and 2 even; the sum is 14 and the average 3, since
    // 14 / 4 is cut down; the minimum is 1, the maximum 8 and first-last 7; AC is 5, from the
    // distinct differences 1, 2, 5, 6 and 7; and 2 numbers, the 2 and the 8, repeat from the row
    // above.
    const auto table = BaseRows(Window({"8 8 0 2", "1 2 3 8"}), {1, 2, 3, 4});
    ASSERT_EQ(table.size(), 2u);
    ASSERT_EQ(table[1].size(), 33u);
    EXPECT_EQ(Values(table[1]),
              (std::vector<std::string>{"0", "1", "1", "1", "0",  "0", "0",  "0", "1", "0", "2",
                                        "2", "1", "3", "2", "14", "3", "14", "4", "3", "1", "0",
                                        "0", "1", "8", "7", "5",  "1", "2",  "5", "2"}));
    // The first row has no row above it, so its repeated count is 0.
    EXPECT_EQ(*table[0][32], "0");
    EXPECT_EQ(*table[0][0], "1/1/2005");
    EXPECT_EQ(*table[0][1], "8 8 0 2");
}

// Positions 1, 3 and 4 of six drawings, every column worked by hand: the digit counts 0 to 9,
// then odd, even, high, low, prime, sum, average, unit sum, unit different, successive,
// successive groups, odd and even successive, minimum, maximum, first-last, max, smallest and
// different distance, AC, and the numbers repeated from the row above.
TEST(BasePage, WorkedTableAtThreePositions) {
    const std::pair<const char*, const char*> worked[] = {
        {"3 4 5 1", "0 1 0 1 0 1 0 0 0 0 3 0 1 2 2 9 3 9 3 0 0 3 0 1 5 4 4 2 2 2 0"},
        {"2 7 9 1", "0 1 1 0 0 0 0 0 0 1 2 1 1 2 1 12 4 12 3 0 0 2 0 1 9 8 8 7 2 3 1"},
        {"0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0 3 0 3 0 0 0 0 1 0 0 0 3 0 0 0 0 0 1 1 0"},
        {"9 8 7 6", "0 0 0 0 0 0 1 1 0 1 2 1 3 0 1 22 7 22 3 0 0 2 0 6 9 3 2 1 2 3 0"},
        {"1 3 5 7", "0 1 0 0 0 1 0 1 0 0 3 0 2 1 2 13 4 13 3 0 0 3 0 1 7 6 4 2 2 3 1"},
        {"4 4 2 2", "0 0 2 0 1 0 0 0 0 0 0 3 0 3 2 8 2 8 2 0 0 0 3 2 4 2 2 0 2 2 0"},
    };
    // All the rows share one label, so the table is compared row by row in input order.
    std::vector<const char*> numbers;
    for (const auto& [drawing, values] : worked) numbers.push_back(drawing);
    std::vector<DrawingRow> rows;
    for (const char* text : numbers) rows.push_back({"1/1/2005", text});
    // Only positions 1, 3 and 4 are used, so each drawing's second number never counts. For
    // example, "3 4 5 1" is worked on 3, 5 and 1 and sums to 9.
    const auto table = BaseRows(rows, {1, 3, 4});
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> expected;
        std::istringstream values(worked[i].second);
        // The worked values are split on spaces into one expected cell each.
        for (std::string value; values >> value;) expected.push_back(value);
        EXPECT_EQ(Values(table[i]), expected) << worked[i].first;
    }
}

TEST(BasePage, EmptyWindowGivesNoRows) { EXPECT_TRUE(BaseRows({}, {1, 2}).empty()); }

TEST(DrawingsPages, NumbersAtTheChosenPositionsAndDigitColumns) {
    const auto rows = Window({"3 0 7 1"});
    // The number page copies only the numbers at the chosen positions, in the order the positions
    // are given.
    EXPECT_EQ(Values(DrawingsNumberRows(rows, {1, 2, 3, 4})[0]),
              (std::vector<std::string>{"3", "0", "7", "1"}));
    EXPECT_EQ(Values(DrawingsNumberRows(rows, {2, 4})[0]), (std::vector<std::string>{"0", "1"}));

    // Digit columns run in blocks of ten per position from column 2, so digit d at position p
    // lands in column 2 + 10(p-1) + d. Here 3 at position 1 lands in column 5, 0 at position 2 in
    // 12, 7 at position 3 in 29 and 1 at position 4 in 33. Each written cell holds its digit.
    const Cells spread = DrawingsDistributingRows(rows, {1, 2, 3, 4})[0];
    ASSERT_LE(spread.size(), 82u);
    std::vector<int> written;
    for (int c = 2; c < static_cast<int>(spread.size()); ++c)
        if (spread[c]) written.push_back(c);
    EXPECT_EQ(written, (std::vector<int>{5, 12, 29, 33}));
    EXPECT_EQ(*spread[29], "7");
}

TEST(DrawingsPages, DistributingTakesTheFirstFourPositionsAndDigitsOnly) {
    // Five positions are asked for, but only four cells are written; the 1s at positions 1 and 2
    // land in columns 3 and 13.
    const Cells five = DrawingsDistributingRows(Window({"1 1 2 3 4"}), {1, 2, 3, 4, 5})[0];
    int written = 0;
    for (int c = 2; c < static_cast<int>(five.size()); ++c) written += five[c] ? 1 : 0;
    EXPECT_EQ(written, 4);
    EXPECT_EQ(*five[3], "1");
    EXPECT_EQ(*five[13], "1");  // the same digit at two positions: one cell in each block

    // 12 is not a single digit, so position 1's block, columns 2 to 11, stays empty, while the 3
    // at position 2 lands in column 15.
    const Cells large = DrawingsDistributingRows(Window({"12 3"}), {1, 2})[0];
    for (int c = 2; c < 12; ++c) EXPECT_FALSE(large[c]) << c;
    EXPECT_EQ(*large[15], "3");
}

TEST(TwoClassPages, WorkedDrawings) {
    const auto rows = Window({"2 7 9 1"});
    // The high-low row holds the low numbers, the high numbers, their counts, their sums and an
    // L/H pattern by position. With 9 as the highest, 5 and up are high: "2 7 9 1" gives low 2 and
    // 1 with sum 3, and high 7 and 9 with sum 16.
    EXPECT_EQ(Values(HighLowRows(rows, {1, 2, 3, 4}, 9)[0]),
              (std::vector<std::string>{"2 1 ", "7 9 ", "2", "2", "3", "16", "LHHL"}));
    // The odd-even row has the same layout with O and E; a side with no numbers writes "NULL" as
    // its list and 0 as its count and sum.
    EXPECT_EQ(Values(OddEvenRows(rows, {1, 2, 3, 4})[0]),
              (std::vector<std::string>{"7 9 1 ", "2 ", "3", "1", "17", "2", "EOOO"}));
    EXPECT_EQ(Values(OddEvenRows(Window({"1 3 5 7"}), {1, 2, 3})[0]),
              (std::vector<std::string>{"1 3 5 ", "NULL", "3", "0", "9", "0", "OOO"}));
    EXPECT_EQ(Values(HighLowRows(Window({"3 3 5 0"}), {1, 2, 3, 4}, 9)[0]),
              (std::vector<std::string>{"3 3 0 ", "5 ", "3", "1", "6", "5", "LLHL"}));
}

TEST(TwoClassPages, HighLimitFollowsTheHighestNumber) {
    // The high limit is highest / 2 + 1. With 8 it is 5, so 5 and 6 are high; with 10 it is 6, so
    // only 6 is.
    const auto rows = Window({"4 5 6"});
    EXPECT_EQ(Values(HighLowRows(rows, {1, 2, 3}, 8)[0])[6], "LHH");
    EXPECT_EQ(Values(HighLowRows(rows, {1, 2, 3}, 10)[0])[6], "LLH");
}

TEST(MeasurePages, WorkedDrawings) {
    const auto rows = Window({"2 7 9 1"});
    const std::vector<int> all = {1, 2, 3, 4};
    // The sum row holds the sum of all numbers 19, the high sum 16, the low sum 3, the odd sum 17
    // and the even sum 2, then two more values; the last reduces 19 to 10 and then to 1.
    EXPECT_EQ(Values(SumRows(rows, all, 9)[0]),
              (std::vector<std::string>{"19", "16", "3", "17", "2", "9", "1"}));
    EXPECT_EQ(Values(DistanceRows(rows, all)[0]), (std::vector<std::string>{"8", "8", "2", "3"}));
    // AC counts the distinct differences between pairs. For "2 7 9 1" these are 5, 7, 1, 2, 8 and
    // 6, which makes 6; "4 4" has only the difference 0, which makes 1.
    EXPECT_EQ(Values(ACRows(rows, all)[0]), (std::vector<std::string>{"6"}));
    EXPECT_EQ(Values(SuccessiveRows(rows, all)[0]), (std::vector<std::string>{"0", "0", "3", "0"}));
    EXPECT_EQ(Values(SuccessiveRows(Window({"3 4 5 1"}), all)[0]),
              (std::vector<std::string>{"3", "1", "2", "0"}));
    // All zeros give zero in every sum column, the reductions included.
    EXPECT_EQ(Values(SumRows(Window({"0 0 0 0"}), all, 9)[0]),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Values(DistanceRows(Window({"3 8"}), {1, 2})[0]),
              (std::vector<std::string>{"5", "5", "5", "1"}));
    EXPECT_EQ(Values(ACRows(Window({"4 4"}), {1, 2})[0]), (std::vector<std::string>{"1"}));
}

TEST(MeasurePages, LargeNumbersFollowTheHighestNumber) {
    // 11 and 13 are prime; the high limit is 13 for 24; 39 reduces to 12 and then 3.
    const auto rows = Window({"11 13 15"});
    EXPECT_EQ(Values(SumRows(rows, {1, 2, 3}, 24)[0]),
              (std::vector<std::string>{"39", "28", "11", "39", "0", "24", "3"}));
    // With 10 as the highest, only 6 is high, so the high sum of "5 6" is 6.
    EXPECT_EQ(Values(SumRows(Window({"5 6"}), {1, 2}, 10)[0])[1], "6");
}

TEST(StatisticsPages, TablesByPage) {
    EXPECT_EQ(PageTableName(0), "ComprehensiveAnalyze");
    EXPECT_EQ(PageTableName(10), "ACA");
    // Page 15 has no table name of its own and gives an empty string.
    EXPECT_EQ(PageTableName(15), "");
}

}  // namespace
