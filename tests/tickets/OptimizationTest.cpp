/*
 * Tests three ways of thinning a tickets file (OptimizeSameNumberAmount, OptimizeReservedPerTen
 * and OptimizeByPatterns), the pattern helpers, and the optimization settings kept in an ini file.
 * Each method is wrapped as a Method closure, so one parameterized test can write the file, run
 * the method, and then check three things. These are the rewritten bytes, a returned count equal
 * to the number of 'w' bytes, and no scratch file left behind. A randomized test compares
 * OptimizeSameNumberAmount with ReferenceSameNumber, a direct ticket-by-ticket grouping. Patterns
 * sets the global g_iMatch for its call and sets it to 4 afterwards, so later tests run with 4.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "app/Globals.h"
#include "app/NumberList.h"
#include "platform/Error.h"
#include "platform/Ini.h"
#include "platform/Random.h"
#include "tickets/Optimization.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace {

using Method = std::function<int(const std::string& ticketsFile)>;

struct MethodCase {
    const char* name;
    std::string before;
    Method method;
    std::string after;
};
std::ostream& operator<<(std::ostream& out, const MethodCase& c) { return out << c.name; }

Method SameNumber(int lowest, int highest, int reserved) {
    // The bounds and reserved choice are captured by value, so the closure stays valid after
    // SameNumber returns.
    return [=](const std::string& f) {
        return OptimizeSameNumberAmount(f, lowest, highest, reserved);
    };
}
Method PerTen(const std::string& each) {
    return [=](const std::string& f) { return OptimizeReservedPerTen(f, each); };
}
// `match` is stored in g_iMatch, which sets how many leading numbers each ticket is judged on.
Method Patterns(std::vector<std::string> oe, std::vector<std::string> lh, int match = 3) {
    return [=](const std::string& f) {
        g_iMatch = match;
        const int written = OptimizeByPatterns(f, oe, lh);
        g_iMatch = 4;
        return written;
    };
}

// This holds four tickets, 1234, 1235, 1299 and 5678, and the second ends in "yw" instead of "tw".
const std::string kWorked = "1k2k3k4ktw1k2k3k5kyw1k2k9k9ktw5k6k7k8ktwp";

class OptimizationMethods : public ::testing::TestWithParam<MethodCase> {};
TEST_P(OptimizationMethods, RewriteTheFile) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, GetParam().before);
    const int written = GetParam().method(path);
    const std::string after = ReadBytes(path);
    EXPECT_EQ(after, GetParam().after);
    // One 'w' ends each ticket, so counting them in the result gives the number of tickets
    // written.
    EXPECT_EQ(written, static_cast<int>(std::count(after.begin(), after.end(), 'w')));
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;");
}
// With bounds 2..3, 1234 shares 3 places with 1235, 2 with 1299 and none with 5678. So the group
// is 1235, 1299, then the leader 1234. Reserved 0 keeps 1235, reserved 1 keeps group[3 / 2], which
// is 1299, and reserved 2 keeps 1234. With 3..3 only 1235 joins, so 1299 is left to lead alone and
// is kept. A "kw" ticket is rewritten as "ktw", and an empty file stays empty with no page mark.
INSTANTIATE_TEST_SUITE_P(
    SameNumberAmount, OptimizationMethods,
    ::testing::Values(
        // 1234 leads the group 1235, 1299, 1234; 5678 has no member.
        MethodCase{"TwoToThreeFront", kWorked, SameNumber(2, 3, 0), "1k2k3k5kyw5k6k7k8ktwp"},
        MethodCase{"TwoToThreeMiddle", kWorked, SameNumber(2, 3, 1), "1k2k9k9ktw5k6k7k8ktwp"},
        MethodCase{"TwoToThreeBack", kWorked, SameNumber(2, 3, 2), "1k2k3k4ktw5k6k7k8ktwp"},
        // 1234 leads 1235, 1234; 1299 and 5678 lead groups of their own.
        MethodCase{"ThreeToThreeFront", kWorked, SameNumber(3, 3, 0),
                   "1k2k3k5kyw1k2k9k9ktw5k6k7k8ktwp"},
        MethodCase{"ThreeToThreeMiddle", kWorked, SameNumber(3, 3, 1),
                   "1k2k3k4ktw1k2k9k9ktw5k6k7k8ktwp"},
        MethodCase{"ThreeToThreeBack", kWorked, SameNumber(3, 3, 2),
                   "1k2k3k4ktw1k2k9k9ktw5k6k7k8ktwp"},
        // A later leader's group never takes an earlier leader.
        MethodCase{"LeaderNeverTaken", "1k1ktw2k2ktw1k2ktwp", SameNumber(1, 1, 2), "1k1ktw2k2ktwp"},
        MethodCase{"DuplicatesOnly", "1k2ktw3k4ktw1k2kyw3k4ktw1k2ktwp", SameNumber(2, 2, 0),
                   "1k2kyw3k4ktwp"},
        // Bonus numbers stay; a shorter ticket is compared at the places both have.
        MethodCase{"WholeTicketsWritten", "1k2k3k4k15ktw1k2kywp", SameNumber(2, 2, 2),
                   "1k2k3k4k15ktwp"},
        MethodCase{"ShortTicketCountsItsPlaces", "1k2ktw1k2k3k4kywp", SameNumber(2, 2, 0),
                   "1k2k3k4kywp"},
        MethodCase{"NoTagReadsAsKept", "1k2kw5k6kwp", SameNumber(2, 2, 0), "1k2ktw5k6ktwp"},
        MethodCase{"EmptyFile", "", SameNumber(2, 3, 0), ""},
        MethodCase{"OtherReservedKeepsNoneOfAGroup", kWorked, SameNumber(2, 3, 3), "5k6k7k8ktwp"}),
    CaseName());
// Each run of ten tickets keeps its first `each` tickets. For 25 tickets with 3 each, that is 1-3,
// 11-13 and 21-23. A last run shorter than `each` is kept whole, such as 11 and 12 when each is 9.
INSTANTIATE_TEST_SUITE_P(
    ReservedPerTen, OptimizationMethods,
    ::testing::Values(
        MethodCase{"TwentyFiveTicketsThreeEach", NumberedTickets(25, 2), PerTen("3"),
                   [] {
                       std::string b;
                       for (const int i : {1, 2, 3, 11, 12, 13, 21, 22, 23})
                           b += TicketBytes(i, i % 2 != 0);
                       return b + 'p';
                   }()},
        MethodCase{"ShortLastRunKeepsAll", NumberedTickets(12), PerTen("9"),
                   [] {
                       std::string b;
                       for (const int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
                           b += TicketBytes(i, true);
                       return b + 'p';
                   }()},
        MethodCase{"BonusNumbersStay", "1k2k3k4k15kywp", PerTen("1"), "1k2k3k4k15kywp"},
        MethodCase{"TwoHundredResultHasTwoMarks", NumberedTickets(2000), PerTen("1"),
                   [] {
                       std::string b;
                       for (int i = 1; i <= 2000; i += 10)
                           if (b += TicketBytes(i, true); (i / 10 + 1) % 100 == 0) b += 'p';
                       return b;
                   }()},
        MethodCase{"TwoHundredFiftyResultHasThreeMarks", NumberedTickets(2500), PerTen("1"),
                   [] {
                       std::string b;
                       for (int i = 1; i <= 2500; i += 10)
                           if (b += TicketBytes(i, true); (i / 10 + 1) % 100 == 0) b += 'p';
                       return b + 'p';
                   }()}),
    CaseName());
// A ticket is kept only when its odd/even pattern is in the first list and its low/high pattern is
// in the second. An empty list keeps nothing, and the file is then left with no bytes at all.
// Patterns are compared case for case, so "oeo" matches nothing. A ticket shorter than g_iMatch
// never matches, while a longer one is judged on its first g_iMatch numbers and written whole.
INSTANTIATE_TEST_SUITE_P(
    ByPatterns, OptimizationMethods,
    ::testing::Values(
        // 1 2 3 is OEO and LLL; 5 6 9 is OEO and HHH.
        MethodCase{"BothPatternsMustBeChecked", "1k2k3ktw5k6k9kywp", Patterns({"OEO"}, {"LLL"}),
                   "1k2k3ktwp"},
        MethodCase{"OtherLowHigh", "1k2k3ktw5k6k9kywp", Patterns({"OEO"}, {"HHH", "LHL"}),
                   "5k6k9kywp"},
        MethodCase{"NoOddEvenChecked", "1k2k3ktw5k6k9kywp", Patterns({}, {"LLL", "HHH"}), ""},
        // Judged on the first g_iMatch numbers and written whole; shorter tickets never match.
        MethodCase{"BonusTicketJudgedOnItsPositions", "1k2k3k8ktw1k2kywp",
                   Patterns({"OEO"}, {"LLL"}), "1k2k3k8ktwp"},
        MethodCase{"FourPositions", "1k2k3k4ktw1k2k3k5ktwp", Patterns({"OEOE"}, {"LLLL"}, 4),
                   "1k2k3k4ktwp"},
        MethodCase{"CaseCounts", "1k2k3ktwp", Patterns({"oeo"}, {"LLL"}), ""}),
    CaseName());

// An empty `each` throws ConversionError before the file is rewritten, so the tickets stay as they
// were.
TEST(ReservedPerTen, EachThatIsNoNumberIsAConversionError) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), NumberedTickets(12));
    EXPECT_THROW(OptimizeReservedPerTen(dir.file("Tickets.Txt"), ""), ConversionError);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), NumberedTickets(12));
}

// The grouping as the walk describes it, ticket against ticket, for comparison.
std::vector<std::vector<int>> ReferenceSameNumber(const std::vector<std::vector<int>>& tickets,
                                                  int lowest, int highest, int reserved) {
    // Each ticket not yet taken leads a group of the later untaken tickets that share between
    // lowest and highest equal places. Taking only looks forward, so a leader is never taken by a
    // later ticket.
    std::vector<bool> taken(tickets.size(), false);
    std::vector<std::vector<int>> remaining;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        if (taken[t]) continue;
        std::vector<std::size_t> group;
        for (std::size_t u = t + 1; u < tickets.size(); ++u) {
            if (taken[u]) continue;
            int same = 0;
            // Places past the shorter ticket are not compared, so an empty ticket shares 0 places
            // with every ticket and groups only when lowest is 0.
            for (std::size_t i = 0; i < std::min(tickets[t].size(), tickets[u].size()); ++i)
                same += tickets[t][i] == tickets[u][i];
            if (same >= lowest && same <= highest) {
                taken[u] = true;
                group.push_back(u);
            }
        }
        if (group.empty()) {
            remaining.push_back(tickets[t]);
            continue;
        }
        // The leader goes last, so reserved 0 keeps the first member taken, 2 keeps the leader, 1
        // keeps the element at size / 2, and any other value keeps none of the group.
        group.push_back(t);
        if (reserved == 0) remaining.push_back(tickets[group.front()]);
        if (reserved == 1) remaining.push_back(tickets[group[group.size() / 2]]);
        if (reserved == 2) remaining.push_back(tickets[group.back()]);
    }
    return remaining;
}

// Only the numbers of each scanned ticket are kept, so the comparison ignores tags and page marks.
std::vector<std::vector<int>> ReadNumbers(const std::string& path) {
    std::vector<std::vector<int>> tickets;
    const MappedFile file = MapTicketsFile(path, "Read File Error!");
    ScanTickets(file.view(), [&](const ScannedTicket& t) {
        tickets.emplace_back(t.numbers.begin(), t.numbers.end());
    });
    return tickets;
}

TEST(SameNumberAmount, AgreesWithTheTicketByTicketWalk) {
    // A fixed seed makes every round, and any failure, reproducible.
    Random generator(2026);
    for (int round = 0; round < 100; ++round) {
        // Few values and mixed lengths, so that groups overlap, repeat and reach short tickets.
        std::vector<std::vector<int>> tickets(generator.UniformInt(1, 300));
        std::string bytes;
        for (auto& ticket : tickets) {
            // One round in three mixes lengths from 0 to 5; the others use exactly three numbers.
            ticket.resize(generator.UniformInt(round % 3 == 0 ? 0 : 3, round % 3 == 0 ? 5 : 3));
            for (int& n : ticket) n = generator.UniformInt(0, round % 2 == 0 ? 2 : 4);
            // Now and then a number that does not fit a byte.
            if (round % 5 == 4 && !ticket.empty()) ticket[0] += 300 * generator.UniformInt(0, 1);
            for (const int n : ticket) bytes += std::to_string(n) + 'k';
            // No 'p' marks are written, so the input has no pages.
            bytes += "tw";
        }
        const int lowest = generator.UniformInt(0, 3);
        // highest is drawn from lowest upward, so the bounds are never inverted, and reserved
        // covers only the choices 0 to 2.
        const int highest = generator.UniformInt(lowest, 4);
        const int reserved = generator.UniformInt(0, 2);
        TempDir dir;
        WriteBytes(dir.file("Tickets.Txt"), bytes);
        OptimizeSameNumberAmount(dir.file("Tickets.Txt"), lowest, highest, reserved);
        ASSERT_EQ(ReadNumbers(dir.file("Tickets.Txt")),
                  ReferenceSameNumber(tickets, lowest, highest, reserved))
            << "round " << round << " bounds " << lowest << ".." << highest << " reserved "
            << reserved;
    }
}

// A missing file counts as no tickets, so each method returns 0. The last check shows only that
// file "a" holds no bytes afterwards.
TEST(OptimizationMethods, MissingFileIsAnEmptyList) {
    TempDir dir;
    EXPECT_EQ(OptimizeSameNumberAmount(dir.file("a"), 2, 3, 0), 0);
    EXPECT_EQ(OptimizeReservedPerTen(dir.file("b"), "3"), 0);
    EXPECT_EQ(OptimizeByPatterns(dir.file("c"), {"EEEE"}, {"LLLL"}), 0);
    EXPECT_EQ(ReadBytes(dir.file("a")), "");
}

// The 2^n patterns run in binary counting order, with E or L as 0, O or H as 1, and the first
// place most significant. Index 5 is 0101, giving EOEO, and index 12 is 1100, giving HHLL.
TEST(Patterns, AllInBinaryCountingOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(AllPatterns(3, PatternKind::OddEven),
              (V{"EEE", "EEO", "EOE", "EOO", "OEE", "OEO", "OOE", "OOO"}));
    EXPECT_EQ(AllPatterns(3, PatternKind::LowHigh),
              (V{"LLL", "LLH", "LHL", "LHH", "HLL", "HLH", "HHL", "HHH"}));
    const V four = AllPatterns(4, PatternKind::OddEven);
    ASSERT_EQ(four.size(), 16u);
    EXPECT_EQ(four.front(), "EEEE");
    EXPECT_EQ(four[5], "EOEO");
    EXPECT_EQ(four.back(), "OOOO");
    EXPECT_EQ(AllPatterns(4, PatternKind::LowHigh)[12], "HHLL");
}

// At most `positions` numbers are judged, and a shorter ticket gives a shorter pattern. As these
// cases show, 0 and 4 read as L while 5 and 9 read as H.
TEST(Patterns, OfNumbersUseTheFixedBounds) {
    EXPECT_EQ(PatternOf(std::vector<int>{1, 2, 3}, 3, PatternKind::OddEven), "OEO");
    EXPECT_EQ(PatternOf(std::vector<int>{4, 5, 9, 0}, 4, PatternKind::LowHigh), "LHHL");
    EXPECT_EQ(PatternOf(std::vector<int>{4, 5, 9, 0}, 3, PatternKind::LowHigh), "LHH");
    EXPECT_EQ(PatternOf(std::vector<int>{4}, 3, PatternKind::LowHigh), "L");
}

// The fields are the number of file lines counted back from the end, how many places each pattern
// covers, the pattern kind, and the expected patterns, oldest first.
struct DrawingsCase {
    const char* name;
    int count;
    int positions;
    PatternKind kind;
    std::vector<std::string> patterns;
};
std::ostream& operator<<(std::ostream& out, const DrawingsCase& c) { return out << c.name; }

// The last lines of tests/fixtures/tickets/patterns_history.dat, oldest first:
// 1 2 3 4 | 5 6 7 8 9 | (a bad line) | 0 9 | (empty) | 2 4 6 8
class PatternsOfDrawings : public ::testing::TestWithParam<DrawingsCase> {};
// Lines are counted including the bad one, which yields no pattern, while an empty line yields "".
// So LastSix gives five patterns, and LastTwo gives "" and "EEEE".
TEST_P(PatternsOfDrawings, OnePerReadableLine) {
    const auto& c = GetParam();
    EXPECT_EQ(PatternsOfLastDrawings(FixturePath("tickets/patterns_history.dat").string(), c.count,
                                     c.positions, c.kind),
              c.patterns);
}
INSTANTIATE_TEST_SUITE_P(
    History, PatternsOfDrawings,
    ::testing::Values(
        DrawingsCase{"LastTwo", 2, 4, PatternKind::OddEven, {"", "EEEE"}},
        // A line with more numbers gives the pattern of its first positions; a line that
        // does not read as numbers gives none; a short line a shorter pattern.
        DrawingsCase{"LastSix", 6, 4, PatternKind::OddEven, {"OEOE", "OEOE", "EO", "", "EEEE"}},
        DrawingsCase{
            "LowHighThreePositions", 6, 3, PatternKind::LowHigh, {"LLL", "HHH", "LH", "", "LLH"}},
        DrawingsCase{"MoreThanTheFileHoldsTakesEveryLine",
                     50,
                     4,
                     PatternKind::LowHigh,
                     {"HHHH", "LLLL", "HHHH", "LH", "", "LLHH"}}),
    CaseName());

TEST(PatternsOfDrawings, MissingOrEmptyFileKeepsTheChecks) {
    TempDir dir;
    // A missing file and an empty one both give a result that tests false, rather than a list.
    EXPECT_FALSE(PatternsOfLastDrawings(dir.file("none.dat"), 10, 3, PatternKind::OddEven));
    WriteBytes(dir.file("empty.dat"), "");
    EXPECT_FALSE(PatternsOfLastDrawings(dir.file("empty.dat"), 10, 3, PatternKind::OddEven));
}

TEST(OptimizationSettings, DefaultsFollowTheGame) {
    TempDir dir;
    IniFile ini(dir.file("Current_Set.ini"));
    // The fields are read in the order search, reserved, from, to, each. Their defaults depend on
    // the game size: {0,0,0,1,1} for three numbers and {0,0,1,2,1} for four.
    EXPECT_EQ(ReadOptimizationSettings(ini, 3), (OptimizationSettings{0, 0, 0, 1, 1}));
    EXPECT_EQ(ReadOptimizationSettings(ini, 4), (OptimizationSettings{0, 0, 1, 2, 1}));
}

TEST(OptimizationSettings, IndexWithoutAChoiceReadsAsTheDefault) {
    TempDir dir;
    IniFile ini(dir.file("Current_Set.ini"));
    WriteBytes(ini.Path(),
               "[LotteryParam]\r\nsearchOPCheckGroup=3\r\nreservedOPCheckGroup=-1\r\n"
               "fromOPCheckGroup=-1\r\ntoOPCheckGroup=4\r\neachOPCheckGroup=9\r\n");
    // Every stored index here falls back, including search 3, to 4 and each 9. Yet each 8 is read
    // back in the last test, so 9 lies just past that list.
    EXPECT_EQ(ReadOptimizationSettings(ini, 4), (OptimizationSettings{0, 0, 1, 2, 1}));
    // The same index is in range for a pick-4 game and not for a pick-3 one.
    WriteBytes(ini.Path(), "[LotteryParam]\r\nfromOPCheckGroup=2\r\ntoOPCheckGroup=3\r\n");
    EXPECT_EQ(ReadOptimizationSettings(ini, 4).from, 2);
    EXPECT_EQ(ReadOptimizationSettings(ini, 4).to, 3);
    EXPECT_EQ(ReadOptimizationSettings(ini, 3).from, 0);
    EXPECT_EQ(ReadOptimizationSettings(ini, 3).to, 1);
}

TEST(OptimizationSettings, WrittenInTheirOrderAndReadBack) {
    TempDir dir;
    IniFile ini(dir.file("Current_Set.ini"));
    // The file is created with LF line endings, a [LotteryParam] section, and the keys in this
    // fixed order.
    ASSERT_TRUE(WriteOptimizationSettings(ini, {2, 1, 0, 3, 8}));
    EXPECT_EQ(ReadBytes(ini.Path()),
              "[LotteryParam]\nsearchOPCheckGroup=2\nreservedOPCheckGroup=1\n"
              "fromOPCheckGroup=0\ntoOPCheckGroup=3\neachOPCheckGroup=8\n");
    EXPECT_EQ(ReadOptimizationSettings(ini, 4), (OptimizationSettings{2, 1, 0, 3, 8}));
}

}  // namespace
