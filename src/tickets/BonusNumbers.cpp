/*
 * Stores the bonus-number choices in the ini file and rewrites the tickets file with bonus numbers
 * behind each ticket. EnumerateBonusCombinations builds the list for the every-combination mode,
 * and BonusTicketsAfter gives the ticket count that mode would reach, capped at kMaxBonusTickets +
 * 1. AppendBonusNumbers works through RewriteTickets: it either draws different values for each
 * ticket or repeats each ticket once per combination.
 */
#include "tickets/BonusNumbers.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Ini.h"
#include "platform/Random.h"
#include "tickets/TicketEdits.h"

namespace {

// ReadBonusSettings and WriteBonusSettings both use this section, so written values read back.
constexpr const char* kSection = "AddBouns";

// A number as the bonus command writes it: 0 to 9 with a leading "0".
std::string BonusText(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

BonusSettings ReadBonusSettings(const IniFile& ini) {
    BonusSettings settings;
    settings.countIndex =
        ReadItemIndex(ini, kSection, "Count", BonusSettings::kCountChoices, settings.countIndex);
    settings.numbers = ini.ReadString(kSection, "Bumbers", settings.numbers);
    // Random mode is on unless the key holds 0.
    settings.random = ini.ReadInteger(kSection, "RandomChecked", 1) != 0;
    return settings;
}

// The && chain stops at the first failed write, so the keys after it keep their old values.
bool WriteBonusSettings(IniFile& ini, const BonusSettings& settings) {
    return ini.WriteInteger(kSection, "Count", settings.countIndex) &&
           ini.WriteString(kSection, "Bumbers", settings.numbers) &&
           ini.WriteInteger(kSection, "RandomChecked", settings.random ? 1 : 0);
}

NumberCombinations EnumerateBonusCombinations(const std::vector<int>& list, int count) {
    NumberCombinations result;
    result.width = count;
    const int n = static_cast<int>(list.size());
    // A count of 0 or less, or a list shorter than count, gives no combinations but still sets
    // width to count.
    if (count < 1 || n < count) return result;
    std::vector<int> places(count);
    for (int i = 0; i < count; ++i) places[i] = i;
    while (true) {
        for (const int place : places) result.numbers.push_back(list[place]);
        // The last place that can still move on, then every place after it right behind.
        int i = count - 1;
        while (i >= 0 && places[i] == n - count + i) --i;
        // Example with 4 entries and count 2: from places {0,3}, place 1 is at its top of 3, so
        // place 0 moves to 1 and place 1 follows at 2, giving {1,2}. From {2,3} no place can move,
        // and the walk ends.
        if (i < 0) break;
        ++places[i];
        for (int j = i + 1; j < count; ++j) places[j] = places[j - 1] + 1;
    }
    return result;
}

// The list is taken by value, so sorting it leaves the caller's list unchanged.
int CountDifferentValues(std::vector<int> list) {
    std::sort(list.begin(), list.end());
    return static_cast<int>(std::unique(list.begin(), list.end()) - list.begin());
}

std::uint64_t BonusTicketsAfter(std::uint64_t tickets, std::uint64_t listSize, int count) {
    constexpr std::uint64_t kOver = kMaxBonusTickets + 1;
    if (count < 0 || listSize < static_cast<std::uint64_t>(count)) return 0;
    // C(n, i) grows with i up to k, so a value over the bound stays over it.
    unsigned __int128 combinations = 1;
    for (int i = 1; i <= count; ++i) {
        // Each step leaves C(listSize - count + i, i), which is always a whole number. For
        // listSize 5 and count 2 the steps give 1*4/1 = 4, then 4*5/2 = 10.
        combinations = combinations * (listSize - count + i) / i;
        if (combinations > kOver) return kOver;
    }
    // Combinations is at most kOver here, so the 128-bit product cannot overflow.
    const unsigned __int128 total = combinations * tickets;
    return total > kOver ? kOver : static_cast<std::uint64_t>(total);
}

int AppendBonusNumbers(const std::string& ticketsFile, const std::vector<int>& list, int count,
                       bool random, const NumberCombinations& combinations, Random& generator) {
    // The random draw only ends once count different values exist, so a list with fewer raises
    // here first.
    if (random && CountDifferentValues(list) < count)
        throw ProgramError("Not enough different bonus numbers!");
    const std::string readMessage = "Read File Error: " + ticketsFile;
    const int last = static_cast<int>(list.size()) - 1;
    std::vector<int> ticket;
    std::vector<int> picks;
    const auto pickAtRandom = [&] {
        picks.clear();
        while (static_cast<int>(picks.size()) < count) {
            const int value = list[generator.UniformInt(0, last)];
            if (std::find(picks.begin(), picks.end(), value) == picks.end()) picks.push_back(value);
        }
        // The picks are sorted by their texts, so 7 and 12 compare as "07" and "12".
        std::sort(picks.begin(), picks.end(),
                  [](int a, int b) { return BonusText(a) < BonusText(b); });
    };
    // This appends to ticket, so ticket must be refilled with the scanned numbers before each
    // write.
    const auto write = [&](TicketsWriter& writer, const int* bonus, std::size_t bonusCount) {
        ticket.insert(ticket.end(), bonus, bonus + bonusCount);
        writer.Add(ticket.data(), ticket.size(), true, true);
    };
    return RewriteTickets(ticketsFile, readMessage.c_str(),
                          [&](const ScannedTicket& scanned, TicketsWriter& writer) {
                              if (random) {
                                  ticket.assign(scanned.numbers.begin(), scanned.numbers.end());
                                  pickAtRandom();
                                  write(writer, picks.data(), picks.size());
                                  return;
                              }
                              for (std::size_t c = 0; c < combinations.size(); ++c) {
                                  ticket.assign(scanned.numbers.begin(), scanned.numbers.end());
                                  write(writer, combinations.at(c), combinations.width);
                              }
                          });
}
