#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

class IniFile;

// The three ways "Optimization" thins the tickets file. Each rewrites the file in place,
// the tickets that remain in their order and with their own tags, and returns the number
// of tickets written. A missing or empty file is an empty list; a file that cannot be
// mapped raises "Read File Error!" and a copy that cannot be written "Write File Error!",
// leaving the old file whole.

// Type 0. The same-number count of two tickets is the number of places, over the places
// both have, that hold the same number. Walking the file in order, each ticket that no
// earlier group took leads a group of the later, untaken tickets whose count against it
// lies from `lowest` to `highest`. A leader without members remains; of a group (members in
// file order, then the leader) `reserved` keeps 0 the first, 1 the middle (index size / 2),
// 2 the last entry, any other value none. Remaining tickets are written whole, in the
// order their groups were led.
int OptimizeSameNumberAmount(const std::string& ticketsFile, int lowest, int highest, int reserved);

// Type 1: of every run of ten consecutive tickets the first `each` (a whole number as text;
// a conversion error otherwise) remain.
int OptimizeReservedPerTen(const std::string& ticketsFile, const std::string& each);

// Type 2: a ticket remains when the odd-even pattern and the low-high pattern of its first
// g_iMatch numbers are among the given patterns; a shorter ticket never does.
int OptimizeByPatterns(const std::string& ticketsFile, std::vector<std::string> oePatterns,
                       std::vector<std::string> lhPatterns);

enum class PatternKind { OddEven, LowHigh };

// Every pattern of `positions` letters, E and O (or L and H), in binary counting order with
// the first position most significant: EEE, EEO, EOE, ... OOO.
std::vector<std::string> AllPatterns(int positions, PatternKind kind);

// The pattern of the first `positions` numbers (fewer when the numbers are fewer).
std::string PatternOf(std::span<const int> numbers, int positions, PatternKind kind);

// The patterns of the drawn numbers of the last `count` lines of the drawings file, oldest
// first, one per line that reads as numbers. Nothing (keep the checks as they are) when the
// file is missing or holds no line.
std::optional<std::vector<std::string>> PatternsOfLastDrawings(const std::string& drawingsFile,
                                                               int count, int positions,
                                                               PatternKind kind);

// The remembered choices of the optimisation window ([LotteryParam] of the lottery's
// Current_Set.ini), each an item index of its control.
struct OptimizationSettings {
    int type = 0;
    int reserved = 0;
    int from = 0;  // of the items 1 .. positions - 1
    int to = 0;    // of the items 1 .. positions
    int each = 1;  // of the items "1" .. "9"

    bool operator==(const OptimizationSettings&) const = default;
};

// The keys' defaults for a game of `positions` numbers: the from box at index
// positions - 3 and the to box at positions - 2 (showing positions - 2 and positions - 1).
OptimizationSettings DefaultOptimizationSettings(int positions);
// A missing key, or an index that would leave its control without a choice, reads as
// that key's default.
OptimizationSettings ReadOptimizationSettings(const IniFile& ini, int positions);
// Writes the five keys in their fixed order; false when a write failed.
bool WriteOptimizationSettings(IniFile& ini, const OptimizationSettings& settings);
