/*
 * Tests the evaluators of the compound filter conditions: count, sum and successive kinds over
 * chosen positions, number groups, must-contain numbers, locked numbers with companions, and
 * history deletion. Each term measures something on the ticket at its positions and holds when
 * that value is in its allowed list. The logic list then combines the terms: {kLogicAnd} needs all
 * of them, {kLogicOr} at least one, any other list gives the allowed numbers of holding terms, and
 * an empty logic list never passes. Positions count from 1.
 */
#include <gtest/gtest.h>

#include "FilteringTestData.h"
#include "filtering/CompoundConditions.h"
#include "filtering/FilterStructure.h"
#include "filtering/FilterTests.h"

namespace {

using Lists = std::vector<std::vector<int>>;

// These are single-entry logic lists; a list with more entries, even one starting with kLogicOr,
// is read as term counts.
const std::vector<int> kAnd{kLogicAnd};
const std::vector<int> kOr{kLogicOr};

// Tag 22: Odd at positions 1 2 allowing 1, Low at positions 3 4 allowing 2.
bool OddThenLow(const std::string& ticket, const std::vector<int>& logic) {
    // On 1 2 3 4, positions 1 and 2 hold one odd number and positions 3 and 4 hold two low ones,
    // so both terms hold; on 1 3 3 4, the Odd term sees two odd numbers and fails.
    return EvalAdvCount(Nums(ticket), {1, 4}, Lists{{1, 2}, {3, 4}}, Lists{{1}, {2}}, logic, 9);
}

TEST(AdvancedCount, TwoTermsUnderEachLogic) {
    EXPECT_TRUE(OddThenLow("1 2 3 4", kAnd));   // both hold
    EXPECT_FALSE(OddThenLow("1 3 3 4", kAnd));  // two odd numbers: only Low holds
    EXPECT_TRUE(OddThenLow("1 3 3 4", kOr));
    EXPECT_TRUE(OddThenLow("1 3 3 4", {1}));
    EXPECT_FALSE(OddThenLow("1 2 3 4", {1}));
    EXPECT_FALSE(OddThenLow("2 4 5 6", kOr));  // neither holds
    EXPECT_TRUE(OddThenLow("2 4 5 6", {0}));
    EXPECT_TRUE(OddThenLow("1 3 3 4", {kLogicOr, 1}));  // exactly one term, not OR
    EXPECT_FALSE(OddThenLow("1 2 3 4", {kLogicOr, 1}));
    EXPECT_FALSE(OddThenLow("1 2 3 4", {}));
}

TEST(AdvancedCount, SameKindInTwoTermsCountsTwice) {
    const auto ticket = Nums("1 2 3 4");
    // Odd at positions 1 2 and again at 3 4 each find one odd number, so two terms hold: {2}
    // passes and {1} does not.
    EXPECT_TRUE(EvalAdvCount(ticket, {1, 1}, Lists{{1, 2}, {3, 4}}, Lists{{1}, {1}}, {2}, 9));
    EXPECT_FALSE(EvalAdvCount(ticket, {1, 1}, Lists{{1, 2}, {3, 4}}, Lists{{1}, {1}}, {1}, 9));
}

TEST(AdvancedCount, NoTermsHoldUnderAndAndUnderAListWithZeroOnly) {
    const auto ticket = Nums("1 2 3 4");
    // With no terms, zero hold: AND passes vacuously, OR fails, and a count list passes only if it
    // allows 0.
    EXPECT_TRUE(EvalAdvSum(ticket, {}, {}, {}, kAnd, 9));
    EXPECT_FALSE(EvalAdvSum(ticket, {}, {}, {}, kOr, 9));
    EXPECT_TRUE(EvalAdvSuccessive(ticket, {}, {}, {}, {0, 3}));
    EXPECT_FALSE(EvalAdvSuccessive(ticket, {}, {}, {}, {1}));
    EXPECT_FALSE(EvalAdvCount(ticket, {}, {}, {}, {}, 9));
}

TEST(AdvancedCount, ACodeOutsideItsTagNeverHolds) {
    const auto ticket = Nums("1 2 3 4");
    const Lists all{{1, 2, 3, 4}};
    const Lists anything{Nums("0-100")};
    // Count codes run 1 to 5; codes 0, 6 and -1 fail even though the allowed list 0-100 would take
    // any count.
    for (const int code : {0, 6, -1}) {
        EXPECT_FALSE(EvalAdvCount(ticket, {code}, all, anything, kAnd, 9)) << code;
    }
    EXPECT_FALSE(EvalAdvSum(ticket, {8}, all, anything, kAnd, 9));
    EXPECT_FALSE(EvalAdvSuccessive(ticket, {9}, all, anything, kAnd));
    // Code 8 is valid for successive terms: a four-number ticket has no run of five, so the term
    // measures 0, which {0} allows.
    EXPECT_TRUE(EvalAdvSuccessive(ticket, {8}, all, Lists{{0}}, kAnd));
}

TEST(AdvancedCount, PositionsOutsideTheTicketLeaveAnEmptyTerm) {
    const auto ticket = Nums("1 3 5 7");
    // Positions 5 and 6 lie past the four numbers, so the term counts nothing and 0 is allowed; in
    // {1, 5} only position 1 is read, giving one odd number.
    EXPECT_TRUE(EvalAdvCount(ticket, {1}, Lists{{5, 6}}, Lists{{0}}, kAnd, 9));
    EXPECT_TRUE(EvalAdvCount(ticket, {1}, Lists{{}}, Lists{{0}}, kAnd, 9));
    EXPECT_TRUE(EvalAdvCount(ticket, {1}, Lists{{1, 5}}, Lists{{1}}, kAnd, 9));
}

TEST(AdvancedCount, TermsMissingFromTheirListsSeeEmptyLists) {
    // A record built by hand with fewer position lists than kinds reads nothing outside.
    EXPECT_TRUE(EvalAdvCount(Nums("1 2 3 4"), {1, 1}, Lists{{1}}, Lists{{1}, {0}}, kAnd, 9));
    // Without a second values list, the second term's allowed list is empty, so that term fails
    // and AND fails.
    EXPECT_FALSE(EvalAdvCount(Nums("1 2 3 4"), {1, 1}, Lists{{1}}, Lists{{1}}, kAnd, 9));
}

// Each kind code runs the test of its name: the term over positions 1 to 4 measures what
// that test measures.
struct KindCase {
    const char* name;
    int tag;
    int code;
    const char* ticket;
    const char* value;
    // The highest number a ticket can hold; cases use 9 unless they set 11.
    int highest = 9;
};

class KindCodes : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindCodes, RunTheTestOfTheirName) {
    const auto& c = GetParam();
    const auto ticket = Nums(c.ticket);
    // MeasuredValue is handed a predicate that runs the single term with a given allowed list over
    // positions 1 to 5, so one table serves all three evaluators.
    const auto value = MeasuredValue([&](const std::vector<int>& allowed) {
        const Lists positions{{1, 2, 3, 4, 5}};
        const Lists values{allowed};
        const std::vector<int> kinds{c.code};
        // Tag 22 selects counts, 23 sums, and any other tag successive terms.
        switch (c.tag) {
            case 22:
                return EvalAdvCount(ticket, kinds, positions, values, kAnd, c.highest);
            case 23:
                return EvalAdvSum(ticket, kinds, positions, values, kAnd, c.highest);
            default:
                return EvalAdvSuccessive(ticket, kinds, positions, values, kAnd);
        }
    });
    EXPECT_EQ(value, c.value);
}

// With highest 9, the High count on 5 6 7 0 is 3; with 11 it is 2. Prime finds 2 and 3 in 2 3 4 9,
// and their sum is 5.
INSTANTIATE_TEST_SUITE_P(
    Table, KindCodes,
    ::testing::Values(
        KindCase{"Odd", 22, 1, "1 3 4 6", "2"}, KindCase{"Even", 22, 2, "1 3 4 6", "2"},
        KindCase{"High", 22, 3, "5 6 7 0", "3"}, KindCase{"HighFrom11", 22, 3, "5 6 7 0", "2", 11},
        KindCase{"Low", 22, 4, "5 6 4 0", "2"}, KindCase{"Prime", 22, 5, "2 3 4 9", "2"},
        KindCase{"NumberSum", 23, 1, "1 2 3 4", "10"},
        KindCase{"HighNumbersSum", 23, 2, "5 6 4 0", "11"},
        KindCase{"HighNumbersSumFrom11", 23, 2, "5 6 4 0", "11", 11},
        KindCase{"LowNumbersSum", 23, 3, "5 6 4 0", "4"},
        KindCase{"LowNumbersSumFrom11", 23, 3, "5 6 4 0", "9", 11},
        KindCase{"OddNumbersSum", 23, 4, "1 3 4 6", "4"},
        KindCase{"EvenNumbersSum", 23, 5, "1 3 4 6", "10"},
        KindCase{"PrimeSum", 23, 6, "2 3 4 9", "5"},
        KindCase{"UnitNumberSum", 23, 7, "1 2 3 4", "10"},
        KindCase{"Successive", 24, 1, "1 2 3 5", "3"},
        KindCase{"SuccessiveGroups", 24, 2, "1 2 2 3", "2"},
        KindCase{"OddSuccessive", 24, 3, "1 3 5 2", "3"},
        KindCase{"EvenSuccessive", 24, 4, "2 2 2 2", "4"},
        KindCase{"Successive2", 24, 5, "1 2 2 3", "2"},
        KindCase{"Successive3", 24, 6, "1 2 3 5", "1"},
        KindCase{"Successive4", 24, 7, "1 2 3 4", "1"},
        KindCase{"Successive5", 24, 8, "1 2 3 4 5", "1"}),
    IndexedCaseName());

TEST(Groups, HitsCountTheGroupsNumbersFoundAmongThePickedOnes) {
    const Lists group{Nums("0-4")};
    const Lists positions{{1, 2, 3, 4}};
    // Hits are group numbers present among the numbers at the positions: on 3 3 7 1, the group 0-4
    // finds 3 and 1, two hits, which {1, 2} allows.
    const Lists counts{{1, 2}};
    EXPECT_TRUE(EvalGroups(Nums("3 3 7 1"), group, positions, counts, kAnd));  // 3 and 1
    EXPECT_FALSE(EvalGroups(Nums("5 6 7 8"), group, positions, counts, kAnd));
    EXPECT_FALSE(EvalGroups(Nums("0 1 2 8"), group, positions, counts, kAnd));  // 3 hits
    // A number written twice in the group counts twice.
    EXPECT_TRUE(GroupHits(Nums("1 5"), Nums("1 1"), Nums("2")));
    EXPECT_FALSE(GroupHits(Nums("1 5"), Nums("1 1"), Nums("1")));
    // A number at several positions counts once.
    EXPECT_TRUE(GroupHits(Nums("1 1 1"), Nums("1"), Nums("1")));
}

TEST(Groups, EmptyPartsOfAGroup) {
    const auto ticket = Nums("1 2 3 4");
    EXPECT_TRUE(GroupHits(ticket, Nums("7-3"), Nums("0")));  // a reversed range holds no number
    // Empty positions pick nothing, so there are 0 hits: {0} allows that and {1} does not. An
    // empty counts list allows nothing.
    EXPECT_TRUE(EvalGroups(ticket, Lists{{1, 2}}, Lists{{}}, Lists{{0}}, kAnd));
    EXPECT_FALSE(EvalGroups(ticket, Lists{{1, 2}}, Lists{{}}, Lists{{1}}, kAnd));
    EXPECT_FALSE(EvalGroups(ticket, Lists{{1, 2}}, Lists{{1, 2}}, Lists{{}}, kAnd));
    // With no groups, AND passes vacuously and an empty logic list fails.
    EXPECT_TRUE(EvalGroups(ticket, {}, {}, {}, kAnd));
    EXPECT_FALSE(EvalGroups(ticket, {}, {}, {}, {}));
}

TEST(Groups, LogicOverTwoGroups) {
    const Lists groups{Nums("0-4"), Nums("5-9")};
    const Lists positions{{1, 2, 3, 4}, {1, 2, 3, 4}};
    const Lists counts{{2}, {2}};
    const auto ticket = Nums("1 2 3 9");  // low group 3 hits, high group 1: neither passes
    EXPECT_FALSE(EvalGroups(ticket, groups, positions, counts, kOr));
    // {0} passes because neither group holds.
    EXPECT_TRUE(EvalGroups(ticket, groups, positions, counts, {0}));
    const auto even = Nums("1 2 8 9");  // both pass
    EXPECT_TRUE(EvalGroups(even, groups, positions, counts, kAnd));
    EXPECT_TRUE(EvalGroups(even, groups, positions, counts, {2}));
    // {1, 2} allows one or two holding groups, so both holding passes, while {1} alone fails.
    EXPECT_TRUE(EvalGroups(even, groups, positions, counts, {1, 2}));
    EXPECT_FALSE(EvalGroups(even, groups, positions, counts, {1}));
}

TEST(MustContain, TermsOfTheWorkedMemo) {
    // 3 5[1 2 3 4 ][]|7[1 2 ][]| on 5 3 9 7: the first holds, the second does not.
    const auto ticket = Nums("5 3 9 7");
    const Lists numbers{{3, 5}, {7}};
    const Lists positions{{1, 2, 3, 4}, {1, 2}};
    // OR needs one holding term and {1} exactly one, so both pass; AND and {2} need both terms.
    EXPECT_TRUE(EvalMustContain(ticket, numbers, positions, kOr));
    EXPECT_FALSE(EvalMustContain(ticket, numbers, positions, kAnd));
    EXPECT_FALSE(EvalMustContain(ticket, numbers, positions, {2}));
    EXPECT_TRUE(EvalMustContain(ticket, numbers, positions, {1}));
}

TEST(MustContain, RepeatsEmptyTermsAndPositionsPastTheTicket) {
    // A number repeated in a term needs only one occurrence: the 3 at position 1 satisfies 3 3.
    EXPECT_TRUE(EvalMustContain(Nums("3 1 2 4"), Lists{{3, 3}}, Lists{{1}}, kAnd));
    EXPECT_FALSE(EvalMustContain(Nums("1 3 2 4"), Lists{{3, 3}}, Lists{{1}}, kAnd));
    EXPECT_TRUE(ContainsAllNumbers(Nums("1 2"), {}));
    // Position 4 holds 9 and position 5 is past the ticket, so only position 4 is read.
    EXPECT_TRUE(EvalMustContain(Nums("1 2 3 9"), Lists{{9}}, Lists{{4, 5}}, kAnd));
    // Here 9 sits at position 1, outside the term's positions.
    EXPECT_FALSE(EvalMustContain(Nums("9 2 3 1"), Lists{{9}}, Lists{{4, 5}}, kAnd));
    EXPECT_FALSE(EvalMustContain(Nums("1 2 3 4"), {}, {}, {}));
}

TEST(LockedNumbers, TermOfTheWorkedMemo) {
    // 5[1 2 3][1 2 3 4 ][0 1]: 5 with at most one of its companions 1, 2, 3.
    const std::vector<int> locked{5};
    const Lists positions{{1, 2, 3, 4}};
    const Lists companions{{1, 2, 3}};
    const Lists counts{{0, 1}};
    // 5 is present with companions 1 and 2, two of them, more than the allowed 0 or 1.
    EXPECT_FALSE(EvalLockedNumbers(Nums("5 1 2 8"), locked, positions, companions, counts, kAnd));
    // Without 5 on the ticket, the term holds whatever companions appear.
    EXPECT_TRUE(EvalLockedNumbers(Nums("4 1 2 8"), locked, positions, companions, counts, kAnd));
    EXPECT_TRUE(EvalLockedNumbers(Nums("5 1 7 8"), locked, positions, companions, counts, kAnd));
}

TEST(LockedNumbers, EmptyCountsAndTheLockedNumberAmongItsCompanions) {
    // Empty counts allow nothing once 5 is present; with 5 absent, the term holds anyway.
    EXPECT_FALSE(LockedNumberHits(Nums("5 1"), 5, Nums("1"), {}));
    EXPECT_TRUE(LockedNumberHits(Nums("4 1"), 5, Nums("1"), {}));
    // Companions 5 1 1 give 3 hits: the locked number counts among its own companions and a
    // repeated companion counts twice.
    EXPECT_TRUE(LockedNumberHits(Nums("5 1"), 5, Nums("5 1 1"), Nums("3")));
    // With no locked terms, an empty logic list fails and AND passes.
    EXPECT_FALSE(EvalLockedNumbers(Nums("5 1"), {}, {}, {}, {}, {}));
    EXPECT_TRUE(EvalLockedNumbers(Nums("5 1"), {}, {}, {}, {}, kAnd));
}

struct HistoryCase {
    const char* name;
    const char* ticket;
    Lists drawings;
    const char* positions;
    bool unlike;  // the ticket equals no drawing at the positions
};

class DeleteHistory : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(DeleteHistory, ComparesPositionByPosition) {
    const auto& c = GetParam();
    // EvalDeleteHistory is true when, for every drawing, some listed position differs or lies
    // outside the ticket or the drawing.
    EXPECT_EQ(EvalDeleteHistory(Nums(c.ticket), c.drawings, Nums(c.positions)), c.unlike);
}

const Lists kTwoDrawings{{1, 2, 3, 4}, {5, 6, 7, 8}};

// Position 0 or one past the ticket or drawing makes the pair unequal; no positions make every
// drawing equal, and with no drawing any ticket is unlike.
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteHistory,
    ::testing::Values(
        HistoryCase{"EqualsTheSecond", "5 6 7 8", kTwoDrawings, "1 2 3 4", false},
        HistoryCase{"OrderCounts", "4 3 2 1", kTwoDrawings, "1 2 3 4", true},
        HistoryCase{"FirstTwoPositions", "5 6 0 0", kTwoDrawings, "1 2", false},
        HistoryCase{"FirstTwoPositionsOther", "5 0 6 0", kTwoDrawings, "1 2", true},
        HistoryCase{"NoDrawing", "1 2 3 4", {}, "1 2 3 4", true},
        HistoryCase{"NoDrawingNoPosition", "1 2 3 4", {}, "", true},
        HistoryCase{"NoPositionMatchesEveryDrawing", "9 9 9 9", kTwoDrawings, "", false},
        HistoryCase{"PositionPastTheTicket", "1 2 3 4", kTwoDrawings, "1 5", true},
        HistoryCase{"PositionZero", "1 2 3 4", kTwoDrawings, "0 1", true},
        HistoryCase{"ShortDrawing", "1 2 3 4", Lists{{1, 2}}, "1 2 3", true},
        HistoryCase{"DrawingTwice", "1 2 3 4", Lists{{1, 2, 3, 4}, {1, 2, 3, 4}}, "1 2 3 4", false},
        HistoryCase{"PositionTwice", "1 2 3 4", Lists{{1, 2, 3, 4}}, "1 1", false}),
    IndexedCaseName());

}  // namespace
