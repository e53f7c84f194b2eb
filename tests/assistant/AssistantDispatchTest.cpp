/*
 * Checks how MeasureForAssistant turns an assistant code, game size, chosen positions and editor
 * term into a measure with a caption, subtitle and first drawing. ComputeMeasure then yields one
 * text value per drawing. Codes without an editor are checked against values worked out by hand,
 * and editor codes case by case through parameterised suites. The remaining tests cover refused
 * codes, the tag-to-code mapping, the positions subtitle, conversion errors and the high/low split
 * taken from the global g_iFrom.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "assistant/AssistantDispatch.h"
#include "platform/Error.h"

namespace {

const std::vector<int> kAll4 = {1, 2, 3, 4};
const std::vector<int> kAll3 = {1, 2, 3};

// The values of a code over some drawings: what the chart would be given.
MeasureTexts Values(const AssistantMeasure& measure, const ItemTexts& drawings,
                    const std::vector<int>& positions, int gameSize = 4) {
    // Passes the measure's own kind and set, so the values match what the chart is given; gameSize
    // defaults to 4, so 3-position cases must pass it.
    return ComputeMeasure(measure.measure, drawings, positions, gameSize, measure.set);
}

struct SimpleCode {
    int code;
    const char* caption;
    MeasureTexts values;  // over kWorkedDrawings at positions 1 to 4
};

// Drawings on which each measure and its mirror (odd/even, high/low, runs of successive or of
// even numbers, largest number or largest distance) give different values.
const ItemTexts kWorkedDrawings = {"3 4 6 7", "1 2 3 5", "7 8 9 0", "5 6 6 7"};

// Every code that needs no editor and reads the positions, with its values worked by hand.
const SimpleCode kSimpleCodes[] = {
    {1, "Odd", {"2", "3", "2", "2"}},
    {2, "Even", {"2", "1", "2", "2"}},
    {3, "High", {"2", "1", "3", "4"}},
    {4, "Low", {"2", "3", "1", "0"}},
    {5, "Prime", {"2", "3", "1", "2"}},
    {6, "Number Sum", {"20", "11", "24", "24"}},
    {7, "Average Value", {"5", "2", "6", "6"}},
    {8, "The Unit Number Sum", {"20", "11", "24", "24"}},
    {9, "The Unit Number Different", {"4", "4", "4", "3"}},
    {10, "Successive", {"2", "3", "3", "2"}},
    {11, "Successive Groups", {"2", "1", "1", "2"}},
    {12, "Odd Successive", {"0", "2", "0", "0"}},
    {13, "Even Successive", {"2", "0", "0", "2"}},
    {14, "Minimum Number", {"3", "1", "0", "5"}},
    {15, "Maximum Number", {"7", "5", "9", "7"}},
    {16, "First-Last Distance", {"4", "4", "9", "2"}},
    {17, "Max Distance", {"2", "2", "9", "1"}},
    {18, "Smallest Distance", {"1", "1", "1", "0"}},
    {19, "Different Distance", {"2", "2", "2", "2"}},
    {20, "AC", {"4", "4", "5", "3"}},
    {46, "Units (0) number count", {"0", "0", "1", "0"}},
    {47, "Units (1) number count", {"0", "1", "0", "0"}},
    {48, "Units (2) number count", {"0", "1", "0", "0"}},
    {49, "Units (3) number count", {"1", "1", "0", "0"}},
    {50, "Units (4) number count", {"1", "0", "0", "0"}},
    {51, "Units (5) number count", {"0", "1", "0", "1"}},
    {52, "Units (6) number count", {"1", "0", "0", "2"}},
    {53, "Units (7) number count", {"1", "0", "1", "1"}},
    {54, "Units (8) number count", {"0", "0", "1", "0"}},
    {55, "Units (9) number count", {"0", "0", "1", "0"}},
    {56, "Root Sum", {"2", "2", "6", "6"}},
};

// Each code must give the same caption in 3- and 4-position games, and a subtitle that keeps the
// positions in the given order, 2 before 1. Values are checked only for the 4-position game over
// all four positions.
TEST(AssistantDispatch, EveryPositionsCodeHasItsCaptionAndThePositionsSubtitle) {
    for (const SimpleCode& expected : kSimpleCodes) {
        SCOPED_TRACE(expected.code);
        for (const int game : {3, 4}) {
            const auto measure = MeasureForAssistant(expected.code, game, {2, 1}, {});
            ASSERT_TRUE(measure);
            EXPECT_EQ(measure->caption, expected.caption);
            EXPECT_EQ(measure->subtitle, "Position: 2,1");
            EXPECT_EQ(measure->firstDrawing, 0);
        }
        const auto measure = MeasureForAssistant(expected.code, 4, kAll4, {});
        // Worked by hand: for 3 4 6 7 the Number Sum is 20 and the Average Value 5. For 1 2 3 5
        // the sum 11 gives an Average Value of 2, so the average is not rounded up. Root Sum folds
        // 24 to 2 + 4 = 6.
        EXPECT_EQ(Values(*measure, kWorkedDrawings, kAll4), expected.values);
    }
}

TEST(AssistantDispatch, SameLastDrawnStartsAtTheSecondDrawing) {
    const auto measure = MeasureForAssistant(21, 4, kAll4, {});
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->caption, "Same Last Drawn");
    EXPECT_EQ(measure->subtitle, "Position: 1,2,3,4");
    EXPECT_EQ(measure->firstDrawing, 1);
    // Each drawing is compared with the one before: 4 3 9 9 shares 4 and 3 with 1 2 3 4, giving 2,
    // and 0 0 0 0 shares none. A single drawing therefore gives no value.
    EXPECT_EQ(Values(*measure, {"1 2 3 4", "4 3 9 9", "0 0 0 0"}, kAll4),
              (MeasureTexts{"2", "0"}));
    EXPECT_TRUE(Values(*measure, {"1 2 3 4"}, kAll4).empty());
}

struct WholeDrawingCode {
    int code;
    int game;
    const char* caption;
    const char* subtitle;
    const char* value;  // over 5 0 9 4 (4 positions) or 5 0 9 (3 positions)
};

// The places and the different numbers ignore the positions.
const WholeDrawingCode kWholeDrawingCodes[] = {
    {100, 4, "Position 1 Number", "Position 1", "5"},
    {101, 4, "Position 2 Number", "Position 2", "0"},
    {102, 4, "Position 3 Number", "Position 3", "9"},
    {103, 4, "Position 4 Number", "Position 4", "4"},
    {101, 3, "Position 1 Number", "Position 1", "5"},
    {102, 3, "Position 2 Number", "Position 2", "0"},
    {103, 3, "Position 3 Number", "Position 3", "9"},
    {45, 4, "Different Number Count", "Different Number Count", "4"},
    {45, 3, "Different Number Count", "Different Number Count", "3"},
};

// In a 3-position game the places start at code 101, so code 101 reads position 1 there but
// position 2 in a 4-position game; code 100 is refused in 3-position games.
TEST(AssistantDispatch, PlacesAndDifferentNumbersReadTheWholeDrawing) {
    for (const WholeDrawingCode& expected : kWholeDrawingCodes) {
        SCOPED_TRACE(std::to_string(expected.code) + " in " + std::to_string(expected.game));
        const auto measure = MeasureForAssistant(expected.code, expected.game, {}, {});
        ASSERT_TRUE(measure);
        EXPECT_EQ(measure->caption, expected.caption);
        EXPECT_EQ(measure->subtitle, expected.subtitle);
        // The positions are left empty to show that these codes read every number of the drawing
        // anyway.
        const ItemTexts drawing = {expected.game == 4 ? "5 0 9 4" : "5 0 9"};
        EXPECT_EQ(Values(*measure, drawing, {}, expected.game), MeasureTexts{expected.value});
    }
}

TEST(AssistantDispatch, CodesWithoutABlockChartNothing) {
    EditorTerm both;  // even with an editor's term at hand
    both.editor = EditorTerm::Editor::Adv1;
    both.choice = 0;
    // Refused codes return an empty result for both game sizes, whether or not an editor term is
    // supplied.
    for (const int code : {0, 27, 28, 38, 39, 40, 41, 42, 43, 44, 57, 99, 104, -1}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(MeasureForAssistant(code, 4, kAll4, both));
        EXPECT_FALSE(MeasureForAssistant(code, 3, kAll3, {}));
    }
    // A 3-position game has no Thousand place.
    EXPECT_FALSE(MeasureForAssistant(100, 3, kAll3, {}));
}

TEST(AssistantDispatch, PositionsTextKeepsTheListOrder) {
    EXPECT_EQ(PositionsText({1, 2, 3, 4}), "Position: 1,2,3,4");
    EXPECT_EQ(PositionsText({1, 3}), "Position: 1,3");
    EXPECT_EQ(PositionsText({4, 2}), "Position: 4,2");
    // An empty list still keeps the prefix and its trailing space.
    EXPECT_EQ(PositionsText({}), "Position: ");
}

TEST(AssistantDispatch, EditorsOpenThePlacesUnderTheirCodes) {
    // Tags 41 to 44 map to the place codes 100 to 103; other tags, here 6 and 25, pass through
    // unchanged.
    EXPECT_EQ(AssistantCodeOfTag(41), 100);
    EXPECT_EQ(AssistantCodeOfTag(42), 101);
    EXPECT_EQ(AssistantCodeOfTag(43), 102);
    EXPECT_EQ(AssistantCodeOfTag(44), 103);
    EXPECT_EQ(AssistantCodeOfTag(6), 6);
    EXPECT_EQ(AssistantCodeOfTag(25), 25);
}

// Builds a first-editor term with only the list choice set; the range and numbers keep their
// defaults.
EditorTerm Adv1(int choice) {
    EditorTerm term;
    term.editor = EditorTerm::Editor::Adv1;
    term.choice = choice;
    return term;
}

EditorTerm Adv1Range(const std::string& from, const std::string& to) {
    EditorTerm term = Adv1(0);
    term.rangeFrom = from;
    term.rangeTo = to;
    return term;
}

EditorTerm Adv1Numbers(const std::string& numbers) {
    EditorTerm term = Adv1(0);
    term.numbers = numbers;
    return term;
}

EditorTerm Adv2(std::vector<std::string> checked, const std::string& numbers) {
    EditorTerm term;
    term.editor = EditorTerm::Editor::Adv2;
    term.checkedItems = std::move(checked);
    term.numbers = numbers;
    return term;
}

struct EditorCase {
    const char* name;
    int code;
    EditorTerm term;
    ItemTexts drawings;
    std::vector<int> positions;
    const char* caption;
    MeasureTexts values;
};

class AssistantEditorMeasures : public ::testing::TestWithParam<EditorCase> {};

TEST_P(AssistantEditorMeasures, CaptionAndValues) {
    const EditorCase& c = GetParam();
    const auto measure = MeasureForAssistant(c.code, 4, c.positions, c.term);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->caption, c.caption);
    // The subtitle must follow the positions exactly, including the empty list of the cases
    // without positions.
    EXPECT_EQ(measure->subtitle, PositionsText(c.positions));
    EXPECT_EQ(Values(*measure, c.drawings, c.positions), c.values);
}

// Over 5 0 9 4 the high numbers are 5 and 9, so the count is 2, their sum 14 and the low sum 0 + 4
// = 4. A range whose start lies above its end, 7-3, matches nothing, even in 7 5 3 4. The group
// list is trimmed in the caption, and a number listed twice counts twice: 3 3 over 3 0 1 2 gives
// 2. With no positions the value is 0.
INSTANTIATE_TEST_SUITE_P(
    Editor1, AssistantEditorMeasures,
    ::testing::Values(
        EditorCase{"HighCount", 22, Adv1(2), {"5 0 9 4"}, kAll4, "High", {"2"}},
        EditorCase{"HighSum", 23, Adv1(1), {"5 0 9 4"}, kAll4, "High Numbers Sum", {"14"}},
        EditorCase{"LowSum", 23, Adv1(2), {"5 0 9 4"}, kAll4, "Low Numbers Sum", {"4"}},
        EditorCase{"UnitSumNeverOffered", 23, Adv1(6), {"5 0 9 4"}, kAll4,
                   "The Unit Number Sum", {"18"}},
        EditorCase{"Successive", 24, Adv1(0), {"1 2 3 5", "2 3 7 8", "3 2 1 0"}, kAll4,
                   "Successive", {"3", "2", "0"}},
        EditorCase{"SuccessiveGroups", 24, Adv1(1), {"1 2 3 5", "2 3 7 8", "3 2 1 0"}, kAll4,
                   "Successive Groups", {"1", "2", "0"}},
        EditorCase{"OddSuccessive", 24, Adv1(2), {"1 3 5 2", "1 2 3 4"}, kAll4,
                   "Odd Successive", {"3", "0"}},
        EditorCase{"Successive2", 24, Adv1(4), {"1 2 3 5", "2 3 7 8", "3 2 1 0"}, kAll4,
                   "Successive 2", {"0", "2", "0"}},
        EditorCase{"Successive3", 24, Adv1(5), {"1 2 3 5", "3 2 1 0"}, kAll4, "Successive 3",
                   {"1", "0"}},
        EditorCase{"Successive4", 24, Adv1(6), {"0 1 2 3", "3 2 1 0"}, kAll4, "Successive 4",
                   {"1", "0"}},
        EditorCase{"Successive5NeverOffered", 24, Adv1(7), {"0 1 2 3"}, kAll4, "Successive 5",
                   {"0"}},
        EditorCase{"Range", 25, Adv1Range("0", "4"), {"0 4 4 7"}, kAll4, "Range Filter (0-4)",
                   {"2"}},
        EditorCase{"FallingRange", 25, Adv1Range("7", "3"), {"7 5 3 4", "0 0 0 0"}, kAll4,
                   "Range Filter (7-3)", {"0", "0"}},
        EditorCase{"GroupTrimmed", 26, Adv1Numbers(" 1 3 5 "), {"1 3 8 5"}, kAll4,
                   "Number Groups Filter (1 3 5)", {"3"}},
        EditorCase{"GroupListedTwice", 26, Adv1Numbers("3 3"), {"3 0 1 2"}, kAll4,
                   "Number Groups Filter (3 3)", {"2"}},
        EditorCase{"EmptyGroup", 26, Adv1Numbers(""), {"1 2 3 4"}, kAll4,
                   "Number Groups Filter ()", {"0"}},
        EditorCase{"GroupWithoutPositions", 26, Adv1Numbers("1 2"), {"1 2 3 4"}, {},
                   "Number Groups Filter (1 2)", {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a number drawn twice counts once: 5 in 5 5 1 2 gives 1. Over 1 2 3 4 only 2 and 3 are in
// the list 0 2 3 5 6 8 9, giving 2. With positions 1 and 2, only 7 and 5 of 7 5 0 1 are read.
INSTANTIATE_TEST_SUITE_P(
    Editor2, AssistantEditorMeasures,
    ::testing::Values(
        EditorCase{"DividedBy3", 29, Adv2({"0", "2"}, "0 2 3 5 6 8 9"), {"1 2 3 4", "7 7 7 1"},
                   kAll4, "Divided by 3 (0,2)", {"2", "0"}},
        EditorCase{"NothingChecked", 29, Adv2({}, ""), {"1 2 3 4"}, kAll4, "Divided by 3 ()",
                   {"0"}},
        EditorCase{"RepeatedDrawnNumberOnce", 30, Adv2({"1"}, "5"), {"5 5 1 2"}, kAll4,
                   "Divided by 4 (1)", {"1"}},
        EditorCase{"TypedListAsTyped", 36, Adv2({"3"}, " 1-3 1 "), {"1 2 9 9"}, kAll4,
                   "Divided by 10 (3)", {"3"}},
        EditorCase{"Multiple", 37, Adv2({"7", "5"}, "0 5 7"), {"7 5 0 1"}, {1, 2}, "Multiple Filter (7,5)",
                   {"2"}},
        EditorCase{"NoPosition", 31, Adv2({"0"}, "0 5"), {"0 5 0 5"}, {}, "Divided by 5 (0)",
                   {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes 22 to 26 need a first-editor term, and 29, 33 and 37 a second-editor term; the wrong
// editor, or none, gives an empty result.
TEST(AssistantDispatch, EditorCodesNeedTheirOwnEditorAndAListEntry) {
    for (const int code : {22, 23, 24, 25, 26}) {
        EXPECT_FALSE(MeasureForAssistant(code, 4, kAll4, {})) << code;
        EXPECT_FALSE(MeasureForAssistant(code, 4, kAll4, Adv2({"0"}, "0"))) << code;
    }
    for (const int code : {29, 33, 37}) {
        EXPECT_FALSE(MeasureForAssistant(code, 4, kAll4, {})) << code;
        EXPECT_FALSE(MeasureForAssistant(code, 4, kAll4, Adv1Numbers("1"))) << code;
    }
    // Nothing selected, or past the lists' ends.
    EXPECT_FALSE(MeasureForAssistant(22, 4, kAll4, Adv1(-1)));
    // The refused choices lie past each code's list: codes 23 and 24 accept choices 6 and 7 in the
    // suites above, but not 7 and 8.
    EXPECT_FALSE(MeasureForAssistant(22, 4, kAll4, Adv1(5)));
    EXPECT_FALSE(MeasureForAssistant(23, 4, kAll4, Adv1(7)));
    EXPECT_FALSE(MeasureForAssistant(24, 4, kAll4, Adv1(8)));
}

TEST(AssistantDispatch, UnreadableEditorNumbersRaiseTheConversionError) {
    // An empty range start, or one with a trailing space, throws, even though the first editor's
    // group list is trimmed. A letter or a doubled space in a numbers list throws as well.
    EXPECT_THROW(MeasureForAssistant(25, 4, kAll4, Adv1Range("", "4")), ConversionError);
    EXPECT_THROW(MeasureForAssistant(25, 4, kAll4, Adv1Range("0 ", "4")), ConversionError);
    EXPECT_THROW(MeasureForAssistant(26, 4, kAll4, Adv1Numbers("1 x")), ConversionError);
    EXPECT_THROW(MeasureForAssistant(29, 4, kAll4, Adv2({"0"}, "0  3")), ConversionError);
}

TEST(AssistantDispatch, HighAndLowSumsSplitAtTheGamesHighestNumber) {
    // g_iFrom is a global the measure reads, so it is saved and restored for later tests; a
    // failing EXPECT_EQ does not stop the test, so the restore still runs.
    const int saved = g_iFrom;
    g_iFrom = 20;  // high from 11 up
    const auto high = MeasureForAssistant(23, 4, kAll4, Adv1(1));
    // With g_iFrom at 20, only 11 and 20 count as high, 11 + 20 = 31, while 5 and 10 fall on the
    // low side.
    EXPECT_EQ(Values(*high, {"5 10 11 20"}, kAll4), MeasureTexts{"31"});
    g_iFrom = saved;
}

}  // namespace
