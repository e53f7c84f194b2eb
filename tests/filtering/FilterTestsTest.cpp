/*
 * Checks each simple measure test on its own, outside any filter. Bind maps a short name to one
 * test and binds the game values that test needs: the highest number, the count of matched
 * positions, or the last drawing. Each SimpleTestValues row gives the measure MeasuredValue
 * recovers by probing with allowed lists, or "none" when no list holds. The tables group the tests
 * by family: runs, distances, counts and sums, the highest number, places, digit counts and root
 * sums. Two closing tests cover a negative root sum and an empty or repeated allowed list.
 */
#include <gtest/gtest.h>

#include <map>

#include "FilteringTestData.h"
#include "filtering/FilterTests.h"

namespace {

// A test with the game arguments of one case bound.
using BoundTest = std::function<bool(FilterNumbers, FilterNumbers)>;

// Defaults match a game whose numbers run to 9 and whose tickets have 4 places, with no last
// drawing.
struct Game {
    int highest = 9;
    int match = 4;
    std::vector<int> drawing;
};

BoundTest Bind(const std::string& name, const Game& game) {
    // The map is rebuilt on every call; the lambdas copy the game values they bind, so the
    // returned test does not depend on the Game outliving it.
    const std::map<std::string, BoundTest> tests = {
        {"Odd", TestOddCount},
        {"Even", TestEvenCount},
        {"High", [h = game.highest](auto n, auto a) { return TestHighCount(n, a, h); }},
        {"Low", TestLowCount},
        {"Prime", TestPrimeCount},
        {"Sum", TestNumberSum},
        {"Average", TestAverage},
        {"UnitSum", TestUnitSum},
        {"UnitDifferent", TestUnitDifferent},
        {"Successive", TestSuccessive},
        {"Groups", TestSuccessiveGroups},
        {"OddSuccessive", TestOddSuccessive},
        {"EvenSuccessive", TestEvenSuccessive},
        {"Min", TestMinNumber},
        {"Max", TestMaxNumber},
        {"FirstLast", TestFirstLastDistance},
        {"MaxDistance", TestMaxDistance},
        {"SmallestDistance", TestSmallestDistance},
        {"DifferentDistance", TestDifferentDistance},
        {"AC", TestAC},
        {"SameLastDrawn",
         [d = game.drawing](auto n, auto a) { return TestSameLastDrawn(n, a, d); }},
        {"Different", TestDifferentNumbers},
        {"Thousand", TestThousandDigit},
        {"Hundred", [m = game.match](auto n, auto a) { return TestHundredDigit(n, a, m); }},
        {"Ten", [m = game.match](auto n, auto a) { return TestTenDigit(n, a, m); }},
        {"Units", [m = game.match](auto n, auto a) { return TestUnitsDigit(n, a, m); }},
        {"HighSum", TestHighSum},
        {"LowSum", [h = game.highest](auto n, auto a) { return TestLowSum(n, a, h); }},
        {"OddSum", TestOddSum},
        {"EvenSum", TestEvenSum},
        {"PrimeSum", TestPrimeSum},
        {"Successive2", TestSuccessive2},
        {"Successive3", TestSuccessive3},
        {"Successive4", TestSuccessive4},
        {"Successive5", TestSuccessive5},
        {"Digit0", [](auto n, auto a) { return TestDigitCount(n, a, 0); }},
        {"Digit1", [](auto n, auto a) { return TestDigitCount(n, a, 1); }},
        {"Digit9", [](auto n, auto a) { return TestDigitCount(n, a, 9); }},
        {"RootSum", TestRootSum},
    };
    // at() throws std::out_of_range for a name not in the map, which fails the calling test.
    return tests.at(name);
}

// Has to name the same tests as Bind's map, since the closing test binds each of them.
const char* const kAllTests[] = {"Odd",
                                 "Even",
                                 "High",
                                 "Low",
                                 "Prime",
                                 "Sum",
                                 "Average",
                                 "UnitSum",
                                 "UnitDifferent",
                                 "Successive",
                                 "Groups",
                                 "OddSuccessive",
                                 "EvenSuccessive",
                                 "Min",
                                 "Max",
                                 "FirstLast",
                                 "MaxDistance",
                                 "SmallestDistance",
                                 "DifferentDistance",
                                 "AC",
                                 "SameLastDrawn",
                                 "Different",
                                 "Thousand",
                                 "Hundred",
                                 "Ten",
                                 "Units",
                                 "HighSum",
                                 "LowSum",
                                 "OddSum",
                                 "EvenSum",
                                 "PrimeSum",
                                 "Successive2",
                                 "Successive3",
                                 "Successive4",
                                 "Successive5",
                                 "Digit0",
                                 "Digit1",
                                 "Digit9",
                                 "RootSum"};

struct MeasureCase {
    const char* name;  // the test
    const char* numbers;
    const char* value;  // the measure, or "none" when the test allows no value
    Game game = {};
};

class SimpleTestValues : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(SimpleTestValues, MeasureIsTheOnlyAllowedValueThatHolds) {
    const auto& c = GetParam();
    const auto test = Bind(c.name, c.game);
    const auto numbers = Nums(c.numbers);
    EXPECT_EQ(
        MeasuredValue([&](const std::vector<int>& allowed) { return test(numbers, allowed); }),
        c.value)
        << c.name << " of \"" << c.numbers << "\"";
}

// Presets for the highest number and the place count. High counts numbers whose double exceeds the
// highest: under 11 that is 6 and 11 of 5 6 11 0. Low always counts numbers below 5, so under 11
// only 0. LowSum adds numbers whose double is below the highest: under 7, 4 5 3 gives 3, under 9
// it gives 4+3=7. HighSum always adds numbers from 5 up, so 4 5 7 gives 12.
const Game kFrom7{7, 4, {}};
const Game kFrom11{11, 4, {}};
const Game kThree{9, 3, {}};
const Game kFive{9, 5, {}};

// Runs are rising steps of one in ticket order. 1 2 3 5 has one run of three: Successive counts 3
// numbers, Groups 1, and Successive3 counts runs of exactly three. In 1 2 2 3 the repeat splits
// two runs of two. A falling ticket has no run, and a run of six is not a run of five.
// OddSuccessive counts neighbouring odd numbers (1 3 5), and EvenSuccessive counts neighbouring
// evens, even equal ones.
INSTANTIATE_TEST_SUITE_P(
    Runs, SimpleTestValues,
    ::testing::Values(
        MeasureCase{"Successive", "1 2 3 5", "3"}, MeasureCase{"Groups", "1 2 3 5", "1"},
        MeasureCase{"Successive3", "1 2 3 5", "1"}, MeasureCase{"Successive2", "1 2 3 5", "0"},
        MeasureCase{"Successive", "3 2 1 0", "0"}, MeasureCase{"Groups", "3 2 1 0", "0"},
        MeasureCase{"Successive", "1 2 2 3", "2"}, MeasureCase{"Groups", "1 2 2 3", "2"},
        MeasureCase{"Successive2", "1 2 2 3", "2"}, MeasureCase{"Successive4", "0 1 2 3", "1"},
        MeasureCase{"Successive5", "0 1 2 3 4", "1"},
        MeasureCase{"Successive5", "0 1 2 3 4 5", "0"},
        MeasureCase{"OddSuccessive", "1 3 5 2", "3"}, MeasureCase{"EvenSuccessive", "1 3 5 2", "0"},
        MeasureCase{"EvenSuccessive", "2 2 2 2", "4"}, MeasureCase{"Successive", "2 2 2 2", "0"}),
    IndexedCaseName());

// Distances are taken between neighbours in ticket order: 9 0 8 1 has 9, 8 and 7, so the largest
// is 9, the smallest is 7 and three are different. AC counts the different differences over all
// pairs: 0 1 2 3 has 1, 2 and 3, while 2 2 2 2 has only 0.
INSTANTIATE_TEST_SUITE_P(
    Distances, SimpleTestValues,
    ::testing::Values(MeasureCase{"Different", "2 2 2 2", "1"}, MeasureCase{"AC", "2 2 2 2", "1"},
                      MeasureCase{"DifferentDistance", "2 2 2 2", "1"},
                      MeasureCase{"MaxDistance", "2 2 2 2", "0"},
                      MeasureCase{"SmallestDistance", "2 2 2 2", "0"},
                      MeasureCase{"AC", "0 1 2 3", "3"}, MeasureCase{"MaxDistance", "9 0 8 1", "9"},
                      MeasureCase{"SmallestDistance", "9 0 8 1", "7"},
                      MeasureCase{"FirstLast", "9 0 8 1", "9"}, MeasureCase{"Min", "9 0 8 1", "0"},
                      MeasureCase{"Max", "9 0 8 1", "9"},
                      MeasureCase{"DifferentDistance", "9 0 8 1", "3"}),
    IndexedCaseName());

// Prime counts 2 3 5 7 but not 0, 1 or 9. Average truncates, so 5/3 gives 1. UnitSum adds last
// digits, so 12 7 gives 2+7=9. UnitDifferent counts distinct last digits, so 12 2 7 still gives 2.
INSTANTIATE_TEST_SUITE_P(
    CountsAndSums, SimpleTestValues,
    ::testing::Values(
        MeasureCase{"Odd", "0 1 2 3", "2"}, MeasureCase{"Even", "0 1 2 3", "2"},
        MeasureCase{"Prime", "0 1 2 3 5 7 9", "4"}, MeasureCase{"Sum", "9 9 9 9", "36"},
        MeasureCase{"Average", "1 2 2", "1"}, MeasureCase{"UnitSum", "12 7", "9"},
        MeasureCase{"UnitDifferent", "12 7", "2"}, MeasureCase{"UnitDifferent", "12 2 7", "2"},
        MeasureCase{"OddSum", "1 2 3 4", "4"}, MeasureCase{"EvenSum", "0 1 2 4", "6"},
        MeasureCase{"PrimeSum", "1 2 3 9", "5"}, MeasureCase{"Different", "4 4 7 1", "3"}),
    IndexedCaseName());

// The high count and the low sum follow the highest number; the low count and the high
// sum do not.
INSTANTIATE_TEST_SUITE_P(HighestNumber, SimpleTestValues,
                         ::testing::Values(MeasureCase{"High", "4 5 9 0", "2"},
                                           MeasureCase{"Low", "4 5 9 0", "2"},
                                           MeasureCase{"High", "5 6 11 0", "2", kFrom11},
                                           MeasureCase{"Low", "5 6 11 0", "1", kFrom11},
                                           MeasureCase{"High", "4 3 7 0", "2", kFrom7},
                                           MeasureCase{"Low", "4 3 7 0", "3", kFrom7},
                                           MeasureCase{"HighSum", "5 6 11 4", "22", kFrom11},
                                           MeasureCase{"LowSum", "5 6 0 3", "8", kFrom11},
                                           MeasureCase{"HighSum", "4 5 7", "12", kFrom7},
                                           MeasureCase{"LowSum", "4 5 3", "3", kFrom7},
                                           MeasureCase{"LowSum", "4 5 3", "7"}),
                         IndexedCaseName());

// SameLastDrawn counts the drawing's entries found in the ticket. The drawing 1 1 2 3 matches 1
// twice against 1 5 6 7, giving 2. The ticket 1 1 5 6 against a single 1 gives 1. With no drawing
// the count is 0.
INSTANTIATE_TEST_SUITE_P(
    SameLastDrawn, SimpleTestValues,
    ::testing::Values(MeasureCase{"SameLastDrawn", "1 5 6 7", "2", {9, 4, {1, 1, 2, 3}}},
                      MeasureCase{"SameLastDrawn", "1 1 5 6", "1", {9, 4, {1, 2, 3, 4}}},
                      MeasureCase{"SameLastDrawn", "1 5 6 7", "0"}),
    IndexedCaseName());

// With three places, thousand and hundred both read the first number, ten the second and units the
// third. With four, each place reads its own number. With five, only the thousand holds. A ticket
// shorter than the place needs gives "none".
INSTANTIATE_TEST_SUITE_P(
    Places, SimpleTestValues,
    ::testing::Values(
        MeasureCase{"Thousand", "7 3 9", "7", kThree}, MeasureCase{"Hundred", "7 3 9", "7", kThree},
        MeasureCase{"Ten", "7 3 9", "3", kThree}, MeasureCase{"Units", "7 3 9", "9", kThree},
        MeasureCase{"Thousand", "7 3 9 1", "7"}, MeasureCase{"Hundred", "7 3 9 1", "3"},
        MeasureCase{"Ten", "7 3 9 1", "9"}, MeasureCase{"Units", "7 3 9 1", "1"},
        MeasureCase{"Thousand", "7 3 9 1 2", "7", kFive},
        MeasureCase{"Hundred", "7 3 9 1 2", "none", kFive},
        MeasureCase{"Ten", "7 3 9 1 2", "none", kFive},
        MeasureCase{"Units", "7 3 9 1 2", "none", kFive},
        // Too short for the place: no value, and no fault.
        MeasureCase{"Units", "7 3 9", "none"}, MeasureCase{"Ten", "7 3", "none"},
        MeasureCase{"Hundred", "", "none", kThree}, MeasureCase{"Thousand", "", "none"}),
    IndexedCaseName());

// DigitCount counts numbers equal to the digit, not digits inside numbers, so 10 1 has one 1 and
// no 0. RootSum repeats the digit sum of the total until one digit remains: 99 99 gives 198, then
// 18, then 9. An empty ticket gives 0.
INSTANTIATE_TEST_SUITE_P(
    DigitCountAndRootSum, SimpleTestValues,
    ::testing::Values(MeasureCase{"Digit0", "0 0 5", "2"}, MeasureCase{"Digit9", "0 0 5", "0"},
                      MeasureCase{"Digit0", "", "0"}, MeasureCase{"Digit1", "10 1", "1"},
                      MeasureCase{"Digit0", "10 1", "0"}, MeasureCase{"RootSum", "9 9 9 9", "9"},
                      MeasureCase{"RootSum", "5 5", "1"}, MeasureCase{"RootSum", "0 0 0", "0"},
                      MeasureCase{"RootSum", "", "0"}, MeasureCase{"RootSum", "9", "9"},
                      MeasureCase{"RootSum", "1 9", "1"}, MeasureCase{"RootSum", "99 99", "9"},
                      MeasureCase{"RootSum", "1 2 3", "6"}),
    IndexedCaseName());

// Measures of too few numbers: the counts are 0, the values that need numbers have none
// and so hold for no allowed value, without a fault.
INSTANTIATE_TEST_SUITE_P(
    TooFewNumbers, SimpleTestValues,
    ::testing::Values(MeasureCase{"Odd", "", "0"}, MeasureCase{"Sum", "", "0"},
                      MeasureCase{"UnitDifferent", "", "0"}, MeasureCase{"Successive", "", "0"},
                      MeasureCase{"Different", "", "0"}, MeasureCase{"DifferentDistance", "", "0"},
                      MeasureCase{"AC", "", "0"},
                      MeasureCase{"SameLastDrawn", "", "0", {9, 4, {1, 2}}},
                      MeasureCase{"Average", "", "none"}, MeasureCase{"Min", "", "none"},
                      MeasureCase{"Max", "", "none"}, MeasureCase{"FirstLast", "", "none"},
                      MeasureCase{"MaxDistance", "5", "none"},
                      MeasureCase{"SmallestDistance", "5", "none"},
                      MeasureCase{"MaxDistance", "", "none"},
                      MeasureCase{"DifferentDistance", "5", "0"}, MeasureCase{"AC", "5", "0"},
                      MeasureCase{"Average", "5", "5"}, MeasureCase{"FirstLast", "5", "0"}),
    IndexedCaseName());

// -5 and -4 add up to -9, and the root is taken of its magnitude, so 9 holds while -9 and 0 do
// not.
TEST(SimpleTests, RootOfANegativeSumIsTheRootOfItsMagnitude) {
    const std::vector<int> numbers{-5, -4};
    EXPECT_TRUE(TestRootSum(numbers, std::vector<int>{9}));
    EXPECT_FALSE(TestRootSum(numbers, std::vector<int>{-9, 0}));
}

TEST(SimpleTests, NoAllowedValueNeverHoldsAndARepeatedOneChangesNothing) {
    // A non-empty drawing gives SameLastDrawn something to compare, so each of the three tickets
    // exercises it.
    const Game game{9, 4, {1, 2, 3, 4}};
    for (const char* name : kAllTests) {
        const auto test = Bind(name, game);
        for (const char* numbers : {"1 2 3 4", "", "9 9"}) {
            EXPECT_FALSE(test(Nums(numbers), std::vector<int>{}))
                << name << " of \"" << numbers << "\"";
            const std::string once = MeasuredValue(
                [&](const std::vector<int>& allowed) { return test(Nums(numbers), allowed); });
            const std::string twice = MeasuredValue([&](const std::vector<int>& allowed) {
                // Reads allowed[0], so it needs every probe list to be non-empty; each probe is
                // sent with its value doubled, and the recovered measure must match the
                // single-value one.
                return test(Nums(numbers), std::vector<int>{allowed[0], allowed[0]});
            });
            EXPECT_EQ(once, twice) << name;
        }
    }
}

}  // namespace
