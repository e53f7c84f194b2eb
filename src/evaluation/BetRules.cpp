/*
 * Holds the bet type tables of the 3- and 4-position games and decides whether one list of numbers
 * wins against another under a named bet type. MatchBetType reads the positions from the first
 * `match` numbers. "Straight" and the pair types compare positions. The box types compare the
 * distinct leading values (LeadingValues) and how often each occurs in the whole lists
 * (SamePattern, CrossCountOf), with IsTwoPairs telling "4-Way Box" from the 4-position "6-Way
 * Box". Names are compared as exact text, so an unknown name never wins.
 */
#include "evaluation/BetRules.h"

#include <algorithm>
#include <array>

namespace {

// The order here is the order BetTypes hands out; each entry is name, rule with odds, example, and
// the example's winning combinations.
constexpr BetType kThreePositions[] = {
    {"Straight", "Straight: 3 digits in exact order,1 way to win Odds: 1 in 1,000",
     "Example: If you play: 123",
     "You Win if any of these combinations are drawn: 123 only exact match wins"},
    {"3-Way Box",
     "3-Way Box: all 3 digits with 2 digits the same, in any order, 3 ways to win. Odds: 1 in 333",
     "Example: If you play: 223", "You Win if any of these combinations are drawn: 223, 232, 322"},
    {"6-Way Box", "6-Way Box: all 3 digits, in any order, 6 ways to win. Odds: 1 in 167",
     "Example: If you play: 123",
     "You Win if any of these combinations are drawn: 123, 213, 312, 132, 231, 321"},
    {"Front Pair",
     "Front Pair: Front Pair with any 2 digits in exact order, 10 ways to win. Odds: 1 in 100",
     "Example: If you play: 12X",
     "You Win if any of these combinations are drawn: 12X, X is any digit"},
    {"Back Pair",
     "Back Pair: Back Pair with any 2 digits in exact order, 10 ways to win. Odds: 1 in 100",
     "Example: If you play: X12 ",
     "You Win if any of these combinations are drawn: X12, X is any digit"},
    {"Split Pair",
     "Split Pair: Split Pair with any 2 digits in exact order, 10 ways to win. Odds: 1 in 100",
     "Example: If you play: 1X2 ",
     "You Win if any of these combinations are drawn: 1X2, X is any digit"},
};

constexpr BetType kFourPositions[] = {
    {"Straight", "Straight: all 4 digits in exact order, 1 way to win. Odds: 1 in 10,000",
     "Example: If you play: 1234",
     "You Win if any of these combinations are drawn: 1234 only exact match wins"},
    {"4-Way Box",
     "4-Way Box: all 4 digits with 3 digits the same, in any order, 4 ways to win. Odds: 1 in "
     "2,500",
     "Example: If you play: 1222",
     "You Win if any of these combinations are drawn: 1222, 2212, 2122, 2221"},
    {"6-Way Box",
     "6-Way Box: all 4 digits with 2 pair in any order, 6 ways to win. Odds: 1 in 1,667",
     "Example: If you play: 1122",
     "You Win if any of these combinations are drawn: 1122, 1221, 2121, 1212, 2112, 2211"},
    {"12-Way Box",
     "12-Way Box: all 4 digits with 2 digits the same, in any order, 12 ways to win. Odds: 1 in "
     "833",
     "Example: If you play: 1233",
     "You Win if any of these combinations are drawn: 1233, 1323, 1332, 2133, 2313, 2331, 3123, "
     "3132, 3213, 3231, 3312, 3321"},
    {"24-Way Box", "24-Way Box: all 4 digits, in any order, 24 ways to win. Odds: 1 in 417",
     "Example: If you play: 1234",
     "You Win if any of these combinations are drawn: 1234, 1243, 1324, 1342, 1423, 1432, 2134, "
     "2143, 2314, 2341, 2413, 2431, 3124, 3142, 3214, 3241, 3412, 3421, 4123, 4132, 4213, 4231, "
     "4312, 4321"},
};

// The distinct values among the first `match` numbers, in order of first appearance.
struct Leading {
    std::array<int, 4> values{};
    int size = 0;
};

// Precondition: `numbers` holds at least `match` numbers, and at most four values are distinct.
// Example: 2,2,3 with match 3 gives values {2,3}, size 2.
Leading LeadingValues(std::span<const int> numbers, int match) {
    Leading leading;
    for (int i = 0; i < match; ++i) {
        const int v = numbers[i];
        const auto end = leading.values.begin() + leading.size;
        if (std::find(leading.values.begin(), end, v) == end) leading.values[leading.size++] = v;
    }
    return leading;
}

// Counts over the whole span, so numbers past the first `match` change the box comparisons.
int CountOf(std::span<const int> numbers, int value) {
    return static_cast<int>(std::count(numbers.begin(), numbers.end(), value));
}

// Both have exactly `k` leading values, the same ones, each as often in both whole lists.
bool SamePattern(std::span<const int> w, const Leading& lw, std::span<const int> t,
                 const Leading& lt, int k) {
    // Example with k 2: 223 against 232 has leading {2,3} on both sides, and 2 occurs twice and 3
    // once in each, so true; 223 against 233 fails on the count of 2.
    if (lw.size != k || lt.size != k) return false;
    for (int i = 0; i < k; ++i) {
        const int v = lw.values[i];
        const auto end = lt.values.begin() + lt.size;
        if (std::find(lt.values.begin(), end, v) == end) return false;
        if (CountOf(w, v) != CountOf(t, v)) return false;
    }
    return true;
}

// Counts the pairs of equal numbers, one from each list: 123 against 312 gives 3, and every extra
// number in `t` equal to one in `w` adds one more.
int CrossCountOf(std::span<const int> w, std::span<const int> t) {
    int pairs = 0;
    for (const int a : w) pairs += CountOf(t, a);
    return pairs;
}

bool SamePositions(std::span<const int> w, std::span<const int> t, int a, int b) {
    return w[a] == t[a] && w[b] == t[b];
}

}  // namespace

// Any other size gets an empty span, so FindBetType finds nothing for it.
std::span<const BetType> BetTypes(int match) {
    if (match == 3) return kThreePositions;
    if (match == 4) return kFourPositions;
    return {};
}

const BetType* FindBetType(int match, std::string_view name) {
    for (const BetType& type : BetTypes(match))
        if (name == type.name) return &type;
    return nullptr;
}

// Reads at most the first four numbers: 1122 gives leading {1,2} with counts 2 and 2, true; 1112
// gives counts 3 and 1, false.
bool IsTwoPairs(std::span<const int> numbers) {
    const auto first = numbers.first(std::min<std::size_t>(numbers.size(), 4));
    const Leading leading = LeadingValues(first, static_cast<int>(first.size()));
    if (leading.size != 2) return false;
    return CountOf(first, leading.values[0]) == CountOf(first, leading.values[1]);
}

bool MatchBetType(std::span<const int> first, std::span<const int> second, std::string_view betType,
                  int match, CrossCount crossCount) {
    if (match != 3 && match != 4) return false;
    const auto n = static_cast<std::size_t>(match);
    if (first.size() < n || second.size() < n) return false;
    const std::span<const int> w = first, t = second;

    if (betType == "Straight") {
        // Every position of `first` is compared, so `second` must be at least as long; the equal
        // positions must number exactly `match`, e.g. 123 against 123 gives 3.
        if (t.size() < w.size()) return false;
        int same = 0;
        for (std::size_t i = 0; i < w.size(); ++i) same += w[i] == t[i];
        return same == match;
    }
    const Leading lw = LeadingValues(w, match), lt = LeadingValues(t, match);
    // Both lists need `match` distinct leading values; then the cross count decides, exactly
    // `match` pairs or at least that many as `rule` says.
    auto allDifferent = [&](CrossCount rule) {
        if (lw.size != match || lt.size != match) return false;
        const int pairs = CrossCountOf(w, t);
        return rule == CrossCount::Exact ? pairs == match : pairs >= match;
    };
    if (match == 3) {
        if (betType == "3-Way Box") return SamePattern(w, lw, t, lt, 2);
        if (betType == "6-Way Box") return allDifferent(CrossCount::Exact);
        if (betType == "Front Pair") return SamePositions(w, t, 0, 1);
        if (betType == "Back Pair") return SamePositions(w, t, 1, 2);
        if (betType == "Split Pair") return SamePositions(w, t, 0, 2);
        return false;
    }
    // A two-pair list such as 1122 also has two leading values, so IsTwoPairs keeps it out of
    // "4-Way Box" (three of one value, as 1222) and requires it for "6-Way Box".
    if (betType == "4-Way Box")
        return !IsTwoPairs(w) && !IsTwoPairs(t) && SamePattern(w, lw, t, lt, 2);
    if (betType == "6-Way Box")
        return IsTwoPairs(w) && IsTwoPairs(t) && SamePattern(w, lw, t, lt, 2);
    if (betType == "12-Way Box") return SamePattern(w, lw, t, lt, 3);
    if (betType == "24-Way Box") return allDifferent(crossCount);
    return false;
}
