#include "measures/ItemMeasures.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "measures/Numbers.h"

namespace measure {
namespace {

template <class Test>
Value CountIf(Numbers a, Test test) {
    Value count = 0;
    for (const int n : a) count += test(n) ? 1 : 0;
    return count;
}

template <class Test>
Value SumIf(Numbers a, Test test) {
    Value sum = 0;
    for (const int n : a) sum += test(n) ? n : 0;
    return sum;
}

// Up to this span of values AC marks its distances in a bit list (128 kB at most).
constexpr Value kDistanceBitsLimit = Value{1} << 20;

Value Distance(int a, int b) { return a > b ? Value{a} - b : Value{b} - a; }

// Counts different values; the small ones, which are nearly all, in a bit set, the others
// sorted once at the end, so that a long list costs n log n and not n squared.
class DistinctCounter {
public:
    void Add(Value value) {
        if (value >= 0 && value < 128) {
            small_[value / 64] |= std::uint64_t{1} << (value % 64);
        } else {
            others_.push_back(value);
        }
    }
    Value Count() {
        std::sort(others_.begin(), others_.end());
        const auto different = std::unique(others_.begin(), others_.end()) - others_.begin();
        return std::popcount(small_[0]) + std::popcount(small_[1]) + different;
    }

private:
    std::uint64_t small_[2] = {};
    std::vector<Value> others_;
};

// The numbers for lookups: those of a game (0 to 127) in a bit set, any others sorted.
class NumberSet {
public:
    explicit NumberSet(Numbers a) {
        for (const int n : a) {
            if (n >= 0 && n < 128) {
                small_ |= static_cast<unsigned __int128>(1) << n;
            } else {
                others_.push_back(n);
            }
        }
        std::sort(others_.begin(), others_.end());
    }
    bool Contains(int n) const {
        if (n >= 0 && n < 128) return ((small_ >> n) & 1) != 0;
        return std::binary_search(others_.begin(), others_.end(), n);
    }

private:
    unsigned __int128 small_ = 0;
    std::vector<int> others_;
};

// The numbers sorted, each once, and whether any stood twice (which makes a distance 0).
struct DifferentValues {
    std::vector<int> values;
    bool repeated = false;
};

DifferentValues SortedDifferent(Numbers a) {
    DifferentValues different{{a.begin(), a.end()}, false};
    auto& values = different.values;
    std::sort(values.begin(), values.end());
    const auto end = std::unique(values.begin(), values.end());
    different.repeated = end != values.end();
    values.erase(end, values.end());
    return different;
}

// AC of numbers of a game (0 to 127), without allocating: a short list marks the distance of
// each pair in a bit set; a long one, as a set of numbers, takes the distances as the shifts
// at which the set meets itself, 127 tests whatever its length.
std::optional<Value> SmallDistanceCount(Numbers a) {
    constexpr std::size_t kShortList = 16;
    for (const int n : a) {
        if (n < 0 || n >= 128) return std::nullopt;
    }
    unsigned __int128 set = 0;
    if (a.size() <= kShortList) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = i + 1; j < a.size(); ++j) {
                set |= static_cast<unsigned __int128>(1)
                       << (a[i] > a[j] ? a[i] - a[j] : a[j] - a[i]);
            }
        }
        return std::popcount(static_cast<std::uint64_t>(set)) +
               std::popcount(static_cast<std::uint64_t>(set >> 64));
    }
    bool repeated = false;
    for (const int n : a) {
        const auto bit = static_cast<unsigned __int128>(1) << n;
        repeated = repeated || (set & bit) != 0;
        set |= bit;
    }
    Value count = repeated ? 1 : 0;
    for (int shift = 1; shift < 128; ++shift) count += (set & (set >> shift)) != 0 ? 1 : 0;
    return count;
}

struct RunSummary {
    Value longest = 0;
    Value groups = 0;
    Value ofLengthK = 0;
};

// Cuts the numbers, from the first on, into maximal runs of two or more in which every
// neighbour pair passes the link; a run is never shared with the next one.
template <class Link>
RunSummary ScanRuns(Numbers a, Link link, Value k = 0) {
    RunSummary runs;
    const std::size_t n = a.size();
    std::size_t start = 0;
    while (start + 1 < n) {
        std::size_t length = 1;
        while (start + length < n && link(a[start + length - 1], a[start + length])) ++length;
        if (length >= 2) {
            runs.longest = std::max<Value>(runs.longest, length);
            ++runs.groups;
            if (static_cast<Value>(length) == k) ++runs.ofLengthK;
            start += length;
        } else {
            ++start;
        }
    }
    return runs;
}

bool IsSuccessor(int a, int b) { return Value{b} == Value{a} + 1; }
bool BothEven(int a, int b) { return !IsOdd(a) && !IsOdd(b); }
bool BothOdd(int a, int b) { return IsOdd(a) && IsOdd(b); }

template <class Pick>
std::optional<Value> NeighbourDistance(Numbers a, Pick pick) {
    if (a.size() < 2) return std::nullopt;
    Value best = Distance(a[0], a[1]);
    for (std::size_t i = 1; i + 1 < a.size(); ++i) best = pick(best, Distance(a[i], a[i + 1]));
    return best;
}

}  // namespace

Value OddCount(Numbers a) { return CountIf(a, IsOdd); }
Value EvenCount(Numbers a) {
    return CountIf(a, [](int n) { return !IsOdd(n); });
}
Value HighCount(Numbers a) { return CountIf(a, IsHigh); }
Value LowCount(Numbers a) { return CountIf(a, IsLow); }
Value PrimeCount(Numbers a) { return CountIf(a, IsPrime); }
Value DigitCount(Numbers a, int k) {
    return CountIf(a, [k](int n) { return n == k; });
}

Value NumberSum(Numbers a) {
    return SumIf(a, [](int) { return true; });
}
Value OddSum(Numbers a) { return SumIf(a, IsOdd); }
Value EvenSum(Numbers a) {
    return SumIf(a, [](int n) { return !IsOdd(n); });
}
Value PrimeSum(Numbers a) { return SumIf(a, IsPrime); }
Value HighSum(Numbers a, int highest) {
    return SumIf(a, [half = highest / 2](int n) { return n > half; });
}
Value LowSum(Numbers a, int highest) {
    return SumIf(a, [half = highest / 2](int n) { return n <= half; });
}

Value UnitSum(Numbers a) {
    Value sum = 0;
    for (const int n : a) sum += UnitValue(n);
    return sum;
}

Value UnitDifferent(Numbers a) {
    DistinctCounter units;
    for (const int n : a) units.Add(UnitValue(n));
    return units.Count();
}

Value RootSum(Numbers a) {
    Value s = NumberSum(a);
    if (s < 0) s = -s;
    while (s >= 10) {
        Value digits = 0;
        for (; s > 0; s /= 10) digits += s % 10;
        s = digits;
    }
    return s;
}

Value InSet(Numbers a, Numbers set) {
    const NumberSet numbers(a);
    return CountIf(set, [&numbers](int entry) { return numbers.Contains(entry); });
}

Value DifferentNumbers(Numbers a) {
    DistinctCounter numbers;
    for (const int n : a) numbers.Add(n);
    return numbers.Count();
}

std::optional<Value> Average(Numbers a) {
    if (a.empty()) return std::nullopt;
    return NumberSum(a) / static_cast<Value>(a.size());
}

Value Successive(Numbers a) { return ScanRuns(a, IsSuccessor).longest; }
Value SuccessiveGroups(Numbers a) { return ScanRuns(a, IsSuccessor).groups; }
Value SuccessiveN(Numbers a, int k) { return ScanRuns(a, IsSuccessor, k).ofLengthK; }
Value EvenSuccessive(Numbers a) { return ScanRuns(a, BothEven).longest; }
Value OddSuccessive(Numbers a) { return ScanRuns(a, BothOdd).longest; }

std::optional<Value> MinNumber(Numbers a) {
    if (a.empty()) return std::nullopt;
    return *std::min_element(a.begin(), a.end());
}

std::optional<Value> MaxNumber(Numbers a) {
    if (a.empty()) return std::nullopt;
    return *std::max_element(a.begin(), a.end());
}

std::optional<Value> FirstLastDistance(Numbers a) {
    if (a.empty()) return std::nullopt;
    const auto [low, high] = std::minmax_element(a.begin(), a.end());
    return Value{*high} - *low;
}

std::optional<Value> MaxDistance(Numbers a) {
    return NeighbourDistance(a, [](Value x, Value y) { return std::max(x, y); });
}

std::optional<Value> SmallestDistance(Numbers a) {
    return NeighbourDistance(a, [](Value x, Value y) { return std::min(x, y); });
}

Value DifferentDistance(Numbers a) {
    DistinctCounter distances;
    for (std::size_t i = 0; i + 1 < a.size(); ++i) distances.Add(Distance(a[i], a[i + 1]));
    return distances.Count();
}

Value AC(Numbers a) {
    if (const auto small = SmallDistanceCount(a)) return *small;
    // Each pair of different values once: a number that stands twice adds only distance 0.
    const DifferentValues different = SortedDifferent(a);
    const std::vector<int>& values = different.values;
    Value count = different.repeated ? 1 : 0;
    if (values.size() < 2) return count;
    const Value span = Value{values.back()} - values.front();
    if (span <= kDistanceBitsLimit) {
        std::vector<bool> seen(static_cast<std::size_t>(span) + 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            for (std::size_t j = i + 1; j < values.size(); ++j) {
                const auto distance = static_cast<std::size_t>(Value{values[j]} - values[i]);
                count += seen[distance] ? 0 : 1;
                seen[distance] = true;
            }
        }
        return count;
    }
    DistinctCounter distances;
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j)
            distances.Add(values[j] - Value{values[i]});
    }
    return count + distances.Count();
}

Value SameLastDrawn(Numbers previous, Numbers current) {
    const NumberSet earlier(previous);
    return CountIf(current, [&earlier](int n) { return earlier.Contains(n); });
}

std::optional<Value> NumberAt(Numbers a, std::size_t index) {
    if (index >= a.size()) return std::nullopt;
    return a[index];
}

}  // namespace measure
