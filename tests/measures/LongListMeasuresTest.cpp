// The measures that compare numbers with one another, on lists far longer than a ticket and
// on numbers past the game's, against a plain count of every pair.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "measures/ItemMeasures.h"

namespace {

using measure::Value;

// Counts the distinct gaps over every pair of numbers. Each gap is taken as larger minus smaller
// in Value, so 3 and 7 give 4 in either order. A list of zero or one number has no pair and gives
// 0.
Value PairDistances(const std::vector<int>& a) {
    std::set<Value> distances;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = i + 1; j < a.size(); ++j) {
            distances.insert(a[i] > a[j] ? Value{a[i]} - a[j] : Value{a[j]} - a[i]);
        }
    }
    return static_cast<Value>(distances.size());
}

// Counts the entries of wanted that occur anywhere in among, and a repeated entry counts again:
// wanted {2, 2, 5} against among {2} gives 2.
Value FoundIn(const std::vector<int>& wanted, const std::vector<int>& among) {
    Value found = 0;
    for (const int n : wanted) found += std::count(among.begin(), among.end(), n) > 0 ? 1 : 0;
    return found;
}

// One row of the table: how many numbers to draw, and the closed range low to high they are drawn
// from.
struct ListShape {
    const char* name;
    int count;
    int low;
    int high;
};

class LongLists : public ::testing::TestWithParam<ListShape> {};

TEST_P(LongLists, GiveWhatEveryPairGives) {
    const auto& shape = GetParam();
    // A fixed seed draws the same lists on every run, so a failure repeats.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> number(shape.low, shape.high);
    for (int round = 0; round < 5; ++round) {
        std::vector<int> a(static_cast<std::size_t>(shape.count));
        std::vector<int> b(a.size());
        for (auto& n : a) n = number(random);
        for (auto& n : b) n = number(random);
        EXPECT_EQ(measure::AC(a), PairDistances(a));
        // Both measures are held to the same count: how many of b's numbers turn up anywhere in a.
        EXPECT_EQ(measure::SameLastDrawn(a, b), FoundIn(b, a));
        EXPECT_EQ(measure::InSet(a, b), FoundIn(b, a));
        EXPECT_EQ(measure::DifferentNumbers(a),
                  static_cast<Value>(std::set<int>(a.begin(), a.end()).size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongLists,
    ::testing::Values(ListShape{"Empty", 0, 0, 9}, ListShape{"One", 1, 0, 9},
                      ListShape{"GameNumbers", 300, 0, 9}, ListShape{"UpTo127", 300, 0, 127},
                      ListShape{"PastTheBitSet", 300, 100, 400},
                      ListShape{"Negative", 200, -50, 50},
                      ListShape{"WideSpan", 200, -2'000'000'000, 2'000'000'000},
                      ListShape{"Repeats", 400, 1000, 1010}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
