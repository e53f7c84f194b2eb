/*
 * Tests how default filter conditions are derived from a window of past drawings. DrawingsWindow
 * picks the range of history lines, and ReadDefaultConditionSource parses that window for a game
 * size. DefaultCondition turns the source into one tag's condition text, or nullopt where the row
 * keeps its own. ApplyDefaultConditions writes the results into the Filters rows and calls back
 * once per row it gives a condition.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/DrawingsFile.h"
#include "filters/DefaultConditions.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

// Six drawings; the last four all sum to 12 and have the tens digits 7, 2, 7, 0.
std::vector<std::string> History() { return SplitTextLines(ReadFixture("filters/history.dat")); }

TEST(DrawingsWindowTest, EndsAtTheSelectedDrawingOrStartsTheHistory) {
    struct Case {
        std::size_t lines;
        int selected, n;
        std::size_t first, last;
    };
    for (const Case& c : {Case{100, 99, 20, 80, 100}, Case{100, 4, 20, 0, 20}, Case{3, 2, 50, 0, 3},
                          Case{6, -1, 1, 0, 1}, Case{6, 5, 1, 5, 6}, Case{0, -1, 5, 0, 0}}) {
        const LineWindow window = DrawingsWindow(c.lines, c.selected, c.n);
        EXPECT_EQ(window.first, c.first) << c.lines << " " << c.selected << " " << c.n;
        EXPECT_EQ(window.last, c.last) << c.lines << " " << c.selected << " " << c.n;
    }
}

struct ConditionCase {
    int selected, n, gameSize, tag;
    std::optional<std::string> condition;
};

std::ostream& operator<<(std::ostream& out, const ConditionCase& c) {
    return out << "tag " << c.tag << " n " << c.n << " selected " << c.selected;
}

class DefaultConditionOf : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(DefaultConditionOf, HistoryWindow) {
    const ConditionCase& c = GetParam();
    // The history is re-read for every case, and the window is cut from it by selected and n.
    const auto source = ReadDefaultConditionSource(History(), c.selected, c.n, c.gameSize);
    EXPECT_EQ(DefaultCondition(c.tag, source), c.condition);
}

// A single value gives just that value, a spread gives "low-high", and the place-number tags give
// a sorted list of distinct digits. For example, tag 46 gives "0-2" even though 1 never occurs.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultConditionOf,
    ::testing::Values(ConditionCase{5, 4, 4, 6, "12"},      // one sum: no 12-12
                      ConditionCase{5, 4, 4, 43, "0 2 7"},  // the Ten place, distinct and in order
                      ConditionCase{5, 4, 4, 1, "2"},       // two odd numbers in each
                      ConditionCase{5, 4, 4, 15, "4-9"},    // largest numbers 7, 4, 7, 9
                      ConditionCase{1, 1, 4, 21, "2"},      // 5 3 4 6 after 5 5 1 2: pairs, 5 twice
                      ConditionCase{1, 1, 4, 1, "2"},       // a single drawing gives a single value
                      ConditionCase{0, 1, 4, 21, std::nullopt},  // no drawing before: kept
                      ConditionCase{1, 2, 4, 21, "1"},  // the measure counts each number once
                      ConditionCase{5, 4, 3, 41, ""},   // no Thousand place with three positions
                      ConditionCase{5, 4, 4, 41, "0 1 3 9"},
                      ConditionCase{5, 4, 4, 22,
                                    std::nullopt},  // compound filters keep their conditions
                      ConditionCase{5, 4, 4, 45, std::nullopt},
                      ConditionCase{5, 4, 4, 40, std::nullopt},
                      ConditionCase{5, 4, 4, 46, "0-2"},      // zeros: 0, 0, 0, 2 (9 0 0 3)
                      ConditionCase{5, 50, 4, 6, "12-18"}));  // a short history: all of it

TEST(DefaultConditionSourceTest, WindowReachesPastAnEarlyCurrentDrawing) {
    const auto source = ReadDefaultConditionSource(History(), 1, 3, 4);
    EXPECT_EQ(source.window, (std::vector<std::string>{"5 5 1 2", "5 3 4 6", "1 2 7 2"}));
}

TEST(DefaultConditionSourceTest, OneDrawingWindowHasNoSameLastDrawn) {
    // The single line has no drawing before it to compare with, so tag 21 stays unset.
    const auto source = ReadDefaultConditionSource({"1/1/2005 1 2 3 4"}, 0, 20, 4);
    EXPECT_EQ(DefaultCondition(21, source), std::nullopt);
}

TEST(DefaultConditionSourceTest, ABadWindowLineIsNamedAndABadLineOutsideIsNot) {
    auto lines = History();
    lines.push_back("01/07/2005 9 x 0 1");
    try {
        ReadDefaultConditionSource(lines, 6, 2, 4);
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_NE(std::string(e.what()).find("Line 7"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(ReadDefaultConditionSource(lines, 5, 2, 4));
}

TEST(DefaultConditionSourceTest, PositionsOfTheGame) {
    // Unlike TermPositionsText, this text has no trailing blank.
    EXPECT_EQ(GamePositionsText(3), "1 2 3");
    EXPECT_EQ(GamePositionsText(4), "1 2 3 4");
}

TEST(ApplyDefaultConditionsTest, EveryRowGetsPositionsAndCountedRowsTheirCondition) {
    TestProgramFolder folder;
    DbConnection main;
    main.Open(folder.file("Data/Morvethian_data.mdb").string());
    // Tags 22 to 40 are seeded with blank positions and the text "kept" so that the test can show
    // they keep their condition but get the positions.
    main.Execute(
        "update Filters set IncludePos = ' ', Condition = 'kept' where Condition_Tag > 21"
        " and Condition_Tag < 41");
    DbQuery filters(main, "select * from Filters");
    filters.Open();
    int counted = 0;
    // Game size 3 is used here, so tag 41, the Thousand place, gets an empty condition and no
    // count.
    ApplyDefaultConditions(filters, ReadDefaultConditionSource(History(), 5, 4, 3),
                           [&] { ++counted; });
    // The query's cursor is left on its first record afterwards.
    EXPECT_EQ(filters.RecNo(), 1);

    DbQuery check(main, "select Condition_Tag, Condition, IncludePos from Filters");
    check.Open();
    std::map<int, std::string> conditions;
    for (check.First(); !check.Eof(); check.Next()) {
        EXPECT_EQ(check.Fields(2).AsString(), "1 2 3");
        conditions[check.Fields(0).AsInteger()] = check.Fields(1).AsString();
    }
    EXPECT_EQ(conditions[6], "8-11");  // the first three numbers sum to 10, 8, 11 and 9
    EXPECT_EQ(conditions[25], "kept");
    EXPECT_EQ(conditions[41], "");
    EXPECT_EQ(conditions[45], "1-4");  // the shipped condition stays
    // Tags 1 to 21, 42 to 44 and 46 to 56: 35 rows; not 41 in a three-position game.
    EXPECT_EQ(counted, 35);
}

}  // namespace
