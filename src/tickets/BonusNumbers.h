#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Globals.h"

class IniFile;
class Random;

// The remembered choices of "Add Bonus Number" ([AddBouns] of the lottery's Current_Set.ini).
struct BonusSettings {
    static constexpr int kCountChoices = 10;  // "1" to "10"

    int countIndex = 0;   // Count - 1
    std::string numbers;  // the list text as typed
    bool random = true;

    bool operator==(const BonusSettings&) const = default;
};

// A missing key reads as the member's default, and so does a count outside its list.
BonusSettings ReadBonusSettings(const IniFile& ini);
// Writes Count, Bumbers and RandomChecked in this order; false when a write failed.
bool WriteBonusSettings(IniFile& ini, const BonusSettings& settings);

// Every choice of `count` entries of the list, in lexicographic order of their places
// (the last place changes fastest), each holding its numbers in list order. Values are not
// compared: repeated entries give combinations with repeated values. None when the list
// is shorter than `count`.
NumberCombinations EnumerateBonusCombinations(const std::vector<int>& list, int count);

// The number of different values in the list.
int CountDifferentValues(std::vector<int> list);

// The bound on the tickets the every-combination mode may write.
inline constexpr std::uint64_t kMaxBonusTickets = 10'000'000;
// tickets x C(listSize, count), or kMaxBonusTickets + 1 when it is larger.
std::uint64_t BonusTicketsAfter(std::uint64_t tickets, std::uint64_t listSize, int count);

// Rewrites the tickets file with bonus numbers behind every ticket; every number below 10
// gets a leading "0" and every ticket is written kept. Random mode: `count` different values
// drawn from the list for each ticket, in the order of their texts. Otherwise each ticket is
// written once per combination, in combination order. Returns the tickets written.
// A missing or empty tickets file is an empty list; one that cannot be read raises
// "Read File Error: " + its path and a copy that cannot be written "Write File Error!",
// leaving the old file whole.
int AppendBonusNumbers(const std::string& ticketsFile, const std::vector<int>& list, int count,
                       bool random, const NumberCombinations& combinations, Random& generator);
