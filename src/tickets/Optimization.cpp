#include "tickets/Optimization.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "measures/ItemMeasures.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "tickets/DistinctTickets.h"
#include "tickets/TicketEdits.h"

namespace {

constexpr const char* kReadFileError = "Read File Error!";
constexpr const char* kSection = "LotteryParam";
// The optimisation methods read every ticket without a tag byte as kept.
constexpr TicketScanStart kStartKept{true, 1};

char PatternLetter(int n, PatternKind kind) {
    return kind == PatternKind::OddEven ? measure::OddEvenLetter(n) : measure::HighLowLetter(n);
}

// Every ticket of the file as its distinct ticket and its tag: identical tickets count
// alike against every other ticket, so their numbers are held once.
struct TicketList {
    DistinctTickets distinct;
    std::vector<std::uint32_t> bucketOf;  // each ticket's entry in `distinct`
    std::vector<bool> kept;

    std::span<const int> NumbersOf(std::size_t ticket) const {
        return distinct.NumbersOf(bucketOf[ticket]);
    }
};

void ReadTicketList(const std::string& ticketsFile, TicketList& list) {
    const MappedFile file = MapTicketsFile(ticketsFile, kReadFileError);
    const std::size_t tickets = CountByte(file.view(), 'w');
    if (tickets > std::numeric_limits<std::uint32_t>::max())
        throw ProgramError("The tickets file holds too many tickets to optimise.");
    list.bucketOf.reserve(tickets);
    list.kept.reserve(tickets);
    ScanTickets(
        file.view(),
        [&](const ScannedTicket& ticket) {
            list.bucketOf.push_back(list.distinct.Add(ticket.numbers).first);
            list.kept.push_back(ticket.kept);
        },
        kStartKept);
}

int SameNumberCount(std::span<const int> a, std::span<const int> b) {
    const std::size_t places = std::min(a.size(), b.size());
    int same = 0;
    for (std::size_t i = 0; i < places; ++i) same += a[i] == b[i];
    return same;
}

// A ticket of up to eight numbers from 0 to 255, one byte each, so that two tickets are
// compared at once.
struct PackedTicket {
    std::uint64_t bytes = 0;
    std::size_t count = 0;
};

bool Pack(std::span<const int> numbers, PackedTicket& packed) {
    if (numbers.size() > 8) return false;
    packed = {0, numbers.size()};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 0 || numbers[i] > 255) return false;
        packed.bytes |= static_cast<std::uint64_t>(numbers[i]) << (8 * i);
    }
    return true;
}

int SameNumberCount(const PackedTicket& a, const PackedTicket& b) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = a.bytes ^ b.bytes;  // a zero byte where the numbers are equal
    const std::uint64_t zeroBytes = ~(((x & kLow7) + kLow7) | x | kLow7);
    const std::size_t places = std::min(a.count, b.count);
    const std::uint64_t within = places >= 8 ? ~0ull : (1ull << (8 * places)) - 1;
    return std::popcount(zeroBytes & within);
}

// Which tickets of the list remain, in the order their groups were led. Identical tickets
// count alike against every other ticket, so they are handled as one bucket: once a group
// takes a bucket it takes every untaken ticket of it after its leader, and the bucket has
// nothing left for later groups. A leader whose bucket led a group before finds every
// matching bucket taken already.
std::vector<std::uint32_t> SameNumberSurvivors(const TicketList& list, int lowest, int highest,
                                               int reserved) {
    const std::size_t n = list.bucketOf.size();
    const std::vector<std::uint32_t>& bucketOf = list.bucketOf;
    // The tickets of each bucket in file order, held one bucket after another.
    const std::size_t bucketCount = list.distinct.size();
    std::vector<std::size_t> start(bucketCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++start[bucketOf[i] + 1];
    for (std::size_t b = 0; b < bucketCount; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t> tickets(n);
    {
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            tickets[next[bucketOf[i]]++] = static_cast<std::uint32_t>(i);
    }

    std::vector<std::size_t> lastTicket(bucketCount);
    std::vector<PackedTicket> packedOf(bucketCount);
    bool packed = true;
    for (std::size_t b = 0; b < bucketCount; ++b) {
        lastTicket[b] = tickets[start[b + 1] - 1];
        packed = packed && Pack(list.distinct.NumbersOf(b), packedOf[b]);
    }
    // A bucket with at least `lowest` places equal to a leader's is found among the buckets
    // that share one of the leader's first (count - lowest + 1) places, so with a positive
    // lowest bound only those are compared. Lists shed the buckets that can give nothing more.
    const bool indexed = packed && lowest >= 1;
    constexpr std::size_t kValues = 256;
    std::vector<std::vector<std::size_t>> atPlace(indexed ? 8 * kValues : 0);
    std::vector<std::size_t> live;  // without the index: every bucket that may give members
    for (std::size_t b = 0; b < bucketCount; ++b) {
        if (!indexed) live.push_back(b);
        const auto numbers = list.distinct.NumbersOf(b);
        for (std::size_t place = 0; indexed && place < numbers.size(); ++place)
            atPlace[place * kValues + numbers[place]].push_back(b);
    }

    std::vector<bool> taken(n, false);
    std::vector<char> consumed(bucketCount, 0);
    std::vector<char> led(bucketCount, 0);
    std::vector<std::size_t> seenBy(bucketCount, n);  // the leader that compared it last
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> survivors;
    // Compares one bucket with the leader; takes its tickets after the leader when it
    // matches. False when the bucket can give nothing to any later leader.
    const auto compare = [&](std::size_t b, std::size_t leader, std::span<const int> leaderNumbers,
                             const PackedTicket& leaderPacked) {
        if (consumed[b] || lastTicket[b] <= leader) return false;
        if (seenBy[b] == leader) return true;
        seenBy[b] = leader;
        const int same = packed ? SameNumberCount(leaderPacked, packedOf[b])
                                : SameNumberCount(leaderNumbers, list.distinct.NumbersOf(b));
        if (same < lowest || same > highest) return true;
        consumed[b] = 1;
        const std::uint32_t* first = tickets.data() + start[b];
        const std::uint32_t* last = tickets.data() + start[b + 1];
        for (const std::uint32_t* t = std::upper_bound(first, last, leader); t != last; ++t) {
            taken[*t] = true;
            members.push_back(*t);
        }
        return false;
    };
    const auto scan = [&](std::vector<std::size_t>& buckets, std::size_t leader,
                          std::span<const int> leaderNumbers, const PackedTicket& leaderPacked) {
        std::size_t kept = 0;
        for (const std::size_t b : buckets)
            if (compare(b, leader, leaderNumbers, leaderPacked)) buckets[kept++] = b;
        buckets.resize(kept);
    };
    for (std::size_t leader = 0; leader < n; ++leader) {
        if (taken[leader]) continue;
        members.clear();
        const std::size_t own = bucketOf[leader];
        if (!led[own]) {
            led[own] = 1;
            const auto numbers = list.NumbersOf(leader);
            const PackedTicket leaderPacked = packedOf[own];
            if (!indexed) scan(live, leader, numbers, leaderPacked);
            const std::size_t places = numbers.size() >= static_cast<std::size_t>(lowest)
                                           ? numbers.size() - lowest + 1
                                           : 0;
            for (std::size_t place = 0; indexed && place < places; ++place)
                scan(atPlace[place * kValues + numbers[place]], leader, numbers, leaderPacked);
        }
        if (members.empty()) {
            survivors.push_back(static_cast<std::uint32_t>(leader));
            continue;
        }
        std::sort(members.begin(), members.end());
        members.push_back(static_cast<std::uint32_t>(leader));
        if (reserved == 0) survivors.push_back(members.front());
        if (reserved == 1) survivors.push_back(members[members.size() / 2]);
        if (reserved == 2) survivors.push_back(members.back());
    }
    return survivors;
}

}  // namespace

int OptimizeSameNumberAmount(const std::string& ticketsFile, int lowest, int highest,
                             int reserved) {
    TicketList list;
    ReadTicketList(ticketsFile, list);
    TicketsWriter writer(ticketsFile);
    for (const std::uint32_t i : SameNumberSurvivors(list, lowest, highest, reserved)) {
        const auto numbers = list.NumbersOf(i);
        writer.Add(numbers.data(), numbers.size(), list.kept[i]);
    }
    if (!writer.Commit()) throw ProgramError(WithSystemReason(kWriteFileError, writer.Error()));
    return writer.Count();
}

int OptimizeReservedPerTen(const std::string& ticketsFile, const std::string& each) {
    const int reservedPerTen = StrToInt(each);
    int place = 0;
    return RewriteTickets(
        ticketsFile, kReadFileError,
        [&](const ScannedTicket& ticket, TicketsWriter& writer) {
            place = place % 10 + 1;
            if (place <= reservedPerTen)
                writer.Add(ticket.numbers.data(), ticket.numbers.size(), ticket.kept);
        },
        kStartKept);
}

int OptimizeByPatterns(const std::string& ticketsFile, std::vector<std::string> oePatterns,
                       std::vector<std::string> lhPatterns) {
    const std::size_t positions = static_cast<std::size_t>(std::max(g_iMatch, 0));
    const auto among = [](const std::string& pattern, const std::vector<std::string>& allowed) {
        return std::find(allowed.begin(), allowed.end(), pattern) != allowed.end();
    };
    return RewriteTickets(
        ticketsFile, kReadFileError,
        [&](const ScannedTicket& ticket, TicketsWriter& writer) {
            if (ticket.numbers.size() < positions) return;
            if (among(PatternOf(ticket.numbers, g_iMatch, PatternKind::OddEven), oePatterns) &&
                among(PatternOf(ticket.numbers, g_iMatch, PatternKind::LowHigh), lhPatterns))
                writer.Add(ticket.numbers.data(), ticket.numbers.size(), ticket.kept);
        },
        kStartKept);
}

std::vector<std::string> AllPatterns(int positions, PatternKind kind) {
    const char zero = kind == PatternKind::OddEven ? 'E' : 'L';
    const char one = kind == PatternKind::OddEven ? 'O' : 'H';
    std::vector<std::string> patterns;
    for (int value = 0; value < (1 << positions); ++value) {
        std::string pattern(positions, zero);
        for (int place = 0; place < positions; ++place)
            if (value & (1 << (positions - 1 - place))) pattern[place] = one;
        patterns.push_back(pattern);
    }
    return patterns;
}

std::string PatternOf(std::span<const int> numbers, int positions, PatternKind kind) {
    std::string pattern;
    const std::size_t count =
        std::min(numbers.size(), static_cast<std::size_t>(std::max(positions, 0)));
    for (std::size_t i = 0; i < count; ++i) pattern += PatternLetter(numbers[i], kind);
    return pattern;
}

std::optional<std::vector<std::string>> PatternsOfLastDrawings(const std::string& drawingsFile,
                                                               int count, int positions,
                                                               PatternKind kind) {
    std::string text;
    if (!ReadWholeFile(drawingsFile, text)) return std::nullopt;
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    if (lines.empty()) return std::nullopt;
    const std::size_t from = lines.size() > static_cast<std::size_t>(std::max(count, 0))
                                 ? lines.size() - std::max(count, 0)
                                 : 0;
    std::vector<std::string> patterns;
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::string_view drawn = lines[i];
        if (const auto blank = drawn.find(' '); blank != std::string_view::npos)
            drawn.remove_prefix(blank + 1);
        std::vector<int> numbers;
        try {
            numbers = ReadDrawingNumbers(std::string(drawn));
        } catch (const ConversionError&) {
            continue;  // a line that does not read as numbers checks nothing
        }
        patterns.push_back(PatternOf(numbers, positions, kind));
    }
    return patterns;
}

OptimizationSettings DefaultOptimizationSettings(int positions) {
    OptimizationSettings settings;
    settings.from = positions - 3;
    settings.to = positions - 2;
    return settings;
}

OptimizationSettings ReadOptimizationSettings(const IniFile& ini, int positions) {
    const OptimizationSettings defaults = DefaultOptimizationSettings(positions);
    const auto read = [&](const char* key, int choices, int fallback) {
        return ReadItemIndex(ini, kSection, key, choices, fallback);
    };
    OptimizationSettings settings;
    settings.type = read("searchOPCheckGroup", 3, defaults.type);
    settings.reserved = read("reservedOPCheckGroup", 3, defaults.reserved);
    settings.from = read("fromOPCheckGroup", positions - 1, defaults.from);
    settings.to = read("toOPCheckGroup", positions, defaults.to);
    settings.each = read("eachOPCheckGroup", 9, defaults.each);
    return settings;
}

bool WriteOptimizationSettings(IniFile& ini, const OptimizationSettings& settings) {
    return ini.WriteInteger(kSection, "searchOPCheckGroup", settings.type) &&
           ini.WriteInteger(kSection, "reservedOPCheckGroup", settings.reserved) &&
           ini.WriteInteger(kSection, "fromOPCheckGroup", settings.from) &&
           ini.WriteInteger(kSection, "toOPCheckGroup", settings.to) &&
           ini.WriteInteger(kSection, "eachOPCheckGroup", settings.each);
}
