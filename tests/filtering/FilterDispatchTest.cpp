/*
 * Checks how a filter's tag picks the measure its test sees, and how one filter step turns that
 * test into a pass or reject. DispatchedValue turns a type-1 hold filter into a probe:
 * MeasuredValue feeds it allowed-value lists and reports which measure holds, or "none". Each
 * DispatchedNumbers row states that measure for a ticket, the filter's positions and an optional
 * game. FilterStep rows call RunFilterStep twice on the same filter. They check the verdict under
 * hold and remove, and that PassCount counts only passing steps.
 */
#include <gtest/gtest.h>

#include "FilteringTestData.h"
#include "filtering/FilterDispatch.h"
#include "platform/Error.h"

namespace {

// Builds a type-1 filter whose positions come from Nums; Values stay empty until a caller sets
// them, so a step on this filter alone has no allowed value.
TFilters_Structure Simple(int tag, const std::string& positions, bool hold = true) {
    TFilters_Structure filter;
    filter.Tag = tag;
    filter.Type = 1;
    filter.Positions = Nums(positions);
    filter.HoldRemove = hold;
    return filter;
}

// The measure that the dispatch hands a hold filter's test, found through its values.
std::string DispatchedValue(TFilters_Structure filter, const std::string& ticket,
                            const FilterGame& game = {}) {
    const auto numbers = Nums(ticket);
    // The filter is a by-value copy, so each probe may overwrite its Values without touching the
    // caller's filter; the lambda answers whether the dispatched test holds for one allowed list.
    return MeasuredValue([&](const std::vector<int>& allowed) {
        filter.Values = allowed;
        // An absent answer from FilterTestAnswer counts as not holding for that probe.
        return FilterTestAnswer(filter, numbers, game).value_or(false);
    });
}

struct DispatchCase {
    const char* name;
    int tag;
    const char* positions;
    const char* ticket;
    const char* value;
    // Left empty unless a case needs the game; the 5-position cases below show that the first
    // member is the count of positions.
    FilterGame game = {};
};

class DispatchedNumbers : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchedNumbers, TheTagsTestSeesTheNumbersItsShapePrescribes) {
    const auto& c = GetParam();
    EXPECT_EQ(DispatchedValue(Simple(c.tag, c.positions), c.ticket, c.game), c.value);
}

// Worked rows: tag 6 with positions "2 2" on 1 5 9 adds 5 twice for 10. Tag 17 with "3 1" sees 9
// then 1, a distance of 8. Positions 4 and 0 lie outside the ticket and are skipped, so "1 2 3 4"
// gives 15 and "0 1" gives 1. Tag 42 takes the second number of a 4-number ticket (2) but the
// first of a 3-position game (1). Tag 44 takes the last place's number.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchedNumbers,
    ::testing::Values(
        DispatchCase{"PositionTwiceGivesItsNumberTwice", 6, "2 2", "1 5 9", "10"},
        DispatchCase{"PositionsInTheirOwnOrder", 17, "3 1", "1 5 9", "8"},
        DispatchCase{"PositionsInTheirOwnOrderSmallest", 18, "3 1", "1 5 9", "8"},
        DispatchCase{"PositionPastTheTicketPassedOver", 6, "1 2 3 4", "1 5 9", "15"},
        DispatchCase{"OnlyPositionPastTheTicket", 6, "4", "1 5 9", "0"},
        DispatchCase{"PositionZero", 6, "0 1", "1 5 9", "1"},
        DispatchCase{"ThousandIgnoresPositions", 41, "3", "3 7 2", "3", {3, 9, {}}},
        DispatchCase{"HundredWithFour", 42, "", "1 2 3 4", "2"},
        DispatchCase{"HundredWithThree", 42, "", "1 2 3", "1", {3, 9, {}}},
        DispatchCase{"UnitsWithFour", 44, "1", "1 2 3 4", "4"},
        DispatchCase{"UnitsWithThree", 44, "1", "1 2 3", "3", {3, 9, {}}},
        DispatchCase{"PlaceWithFiveNeverHolds", 43, "", "1 2 3 4 5", "none", {5, 9, {}}},
        DispatchCase{"DigitZero", 46, "1 2 3", "0 0 5", "2"},
        DispatchCase{"DigitNine", 55, "1 2 3", "0 0 5", "0"},
        DispatchCase{"DifferentAtPositions", 45, "1 2", "4 4 7 1", "1"},
        DispatchCase{"RootSumAtPositions", 56, "1 2", "9 9 1 1", "9"},
        DispatchCase{"HighCountFollowsTheGame", 3, "1 2 3 4", "4 5 6 0", "3", {4, 7, {}}},
        DispatchCase{
            "SameLastDrawnReadsTheGame", 21, "1 2 3 4", "1 5 6 7", "2", {4, 9, {1, 1, 2, 3}}},
        DispatchCase{"SameLastDrawnWithoutDrawing", 21, "1 2 3 4", "1 5 6 7", "0"},
        // Too few numbers for the measure: no value, so no allowed value holds.
        DispatchCase{"AverageOfNoNumber", 7, "", "1 2 3 4", "none"},
        DispatchCase{"MinimumOfNoNumber", 14, "5", "1 2 3 4", "none"},
        DispatchCase{"MaximumOfNoNumber", 15, "", "1 2 3 4", "none"},
        DispatchCase{"FirstLastOfNoNumber", 16, "", "1 2 3 4", "none"},
        DispatchCase{"MaxDistanceOfOneNumber", 17, "1", "1 2 3 4", "none"},
        DispatchCase{"SmallestDistanceOfOneNumber", 18, "2", "1 2 3 4", "none"},
        DispatchCase{"DifferentDistanceOfNoNumber", 19, "", "1 2 3 4", "0"},
        DispatchCase{"ShortTicketForTheUnitsPlace", 44, "", "1 2 3", "none"},
        DispatchCase{"EmptyTicketForTheThousandPlace", 41, "", "", "none"}),
    IndexedCaseName());

// Hold and remove, the pass counter, and the tags without a test.
struct StepCase {
    const char* name;
    int tag;
    // Parsed by Nums, so a range such as "0-100" allows each value in it, and an empty string
    // allows none.
    const char* values;
    bool hold;
    bool passes;
};

class FilterStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FilterStep, PassRaisesTheCounterAndNothingElseDoes) {
    const auto& c = GetParam();
    // Tag 6 over positions 1 to 4 of the ticket 1 2 3 4 measures 10, so the value "10" holds and
    // "11" fails.
    auto filter = Simple(c.tag, "1 2 3 4", c.hold);
    filter.Values = Nums(c.values);
    const auto ticket = Nums("1 2 3 4");
    const FilterGame game{5, 9, {}};
    // Running the same filter twice shows the verdict stays the same and PassCount keeps adding
    // across calls instead of being reset.
    EXPECT_EQ(RunFilterStep(filter, ticket, game), c.passes);
    EXPECT_EQ(RunFilterStep(filter, ticket, game), c.passes);
    EXPECT_EQ(filter.PassCount, c.passes ? 2 : 0);
}

// A hold passes only when its test holds and a remove only when it fails; with no values the test
// fails, so hold rejects and remove passes. Tags 40, 0, -3 and 57 reject under both hold and
// remove, whatever the values. Places 42 and 43 never hold in a 5-position game, so they follow
// the failing-test rule.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterStep,
    ::testing::Values(StepCase{"HoldWhoseTestHolds", 6, "10", true, true},
                      StepCase{"RemoveWhoseTestHolds", 6, "10", false, false},
                      StepCase{"RemoveWhoseTestFails", 6, "11", false, true},
                      StepCase{"HoldWhoseTestFails", 6, "11", true, false},
                      StepCase{"HoldWithoutValues", 6, "", true, false},
                      StepCase{"RemoveWithoutValues", 6, "", false, true},
                      StepCase{"HoldOfTag40", 40, "0-100", true, false},
                      StepCase{"RemoveOfTag40", 40, "0-100", false, false},
                      StepCase{"RemoveOfTag0", 0, "", false, false},
                      StepCase{"RemoveOfNegativeTag", -3, "", false, false},
                      StepCase{"RemoveOfTag57", 57, "", false, false},
                      // A game of 5 positions: the places after the thousand never hold.
                      StepCase{"HoldOfAPlaceWithFivePositions", 42, "0-9", true, false},
                      StepCase{"RemoveOfAPlaceWithFivePositions", 43, "0-9", false, true}),
    IndexedCaseName());

TEST(FilterStep, ATicketTooShortForItsPlaceIsRejectedByHoldAndPassedByRemove) {
    const auto ticket = Nums("1");  // the hundred place of 4 positions is the second
    // Tag 41 gets an empty ticket because its thousand place is the first number, which the
    // one-number ticket would fill; the other places need a later number.
    for (const int tag : {41, 42, 43, 44}) {
        auto hold = Simple(tag, "", true);
        hold.Values = Nums("0-9");
        auto remove = hold;
        remove.HoldRemove = false;
        const std::vector<int> empty;
        // The place test cannot hold without its number, so hold rejects and remove passes, just
        // as for a failing test.
        EXPECT_FALSE(RunFilterStep(hold, tag == 41 ? empty : ticket, {}));
        EXPECT_TRUE(RunFilterStep(remove, tag == 41 ? empty : ticket, {}));
    }
}

}  // namespace
