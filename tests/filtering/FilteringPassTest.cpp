/*
 * Runs RunFilteringPass over tickets files in temporary folders and checks the rewritten bytes,
 * the counts and the report rows it returns. TicketsFolder writes the bytes, runs one pass and
 * reads back the file and the folder listing, so each test can check that only Tickets.Txt
 * remains. Several tests run the same bytes twice with FilterGame second fields of 9 and of 200 or
 * more, and require equal files and counts from the remembered verdicts and from judging each
 * ticket. JudgeEachTicket builds an expected file through ScanTickets, FilterPasses and
 * PassesLogic where no fixture exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "FilteringTestData.h"
#include "filtering/FilteringPass.h"
#include "filtering/PickedNumbers.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds a Type 1 filter from text. Values and positions go through Nums, so "10-20 5" and "1 2 3
// 4 5" are written as the filters table holds them. hold defaults to true. false makes a remove
// filter, which passes the tickets the hold filter fails: in the report test the same sums give 3
// and 1 of 4 tickets.
TFilters_Structure Simple(const std::string& caption, int tag, const std::string& values,
                          bool hold = true, const std::string& positions = "1 2 3 4") {
    TFilters_Structure filter;
    filter.Caption = caption;
    filter.Tag = tag;
    filter.Type = 1;
    filter.Values = Nums(values);
    filter.Positions = Nums(positions);
    filter.HoldRemove = hold;
    return filter;
}

// The pass asks its stop callback once per ticket, as the test counting 100 calls for 100 tickets
// shows. This callback always answers false.
const auto kNeverStop = [] { return false; };

// A tickets file in a folder of its own, run through one pass.
class TicketsFolder {
public:
    explicit TicketsFolder(const std::string& bytes) { WriteBytes(path(), bytes); }
    std::string path() const { return dir_.file("Tickets.Txt"); }
    std::string bytes() const { return ReadBytes(path()); }
    std::string listing() const { return FolderListing(dir_.path()); }
    // The logic is parsed on every call, so tests pass text such as "2-3" or "OR". A default
    // FilterGame is used unless one is given.
    FilteringResult Run(const std::vector<TFilters_Structure>& filters, const std::string& logic,
                        const std::function<bool()>& stop = kNeverStop,
                        const FilterGame& game = {}) const {
        return RunFilteringPass(path(), filters, ReadLogicalCondition(logic), game, stop);
    }

private:
    TempDir dir_;
};

// Each case uses one filter under AND, so tickets minus filteredOut is the only pass count
// expected.
struct FixtureCase {
    const char* name;
    const char* input;
    const char* expected;
    TFilters_Structure filter;
    int tickets;
    int filteredOut;
};

class PassOverFixtures : public ::testing::TestWithParam<FixtureCase> {};

// The listing check shows that the rewrite leaves no second file beside Tickets.Txt.
TEST_P(PassOverFixtures, RewritesTheFileByteForByte) {
    const auto& c = GetParam();
    const TicketsFolder folder(ReadFixture(std::string("filtering/") + c.input));
    const auto result = folder.Run({c.filter}, "AND");
    EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
    EXPECT_TRUE(folder.bytes() == ReadFixture(std::string("filtering/") + c.expected));
    EXPECT_EQ(result.tickets, c.tickets);
    EXPECT_EQ(result.filteredOut, c.filteredOut);
    EXPECT_EQ(result.passCounts, std::vector<int>{c.tickets - c.filteredOut});
    EXPECT_EQ(folder.listing(), "Tickets.Txt;");
}

// Old marks and page marks anywhere, blanks, CR, LF and NUL, a bonus number with a
// leading 0, bytes after the last ticket.
INSTANTIATE_TEST_SUITE_P(
    Table, PassOverFixtures,
    ::testing::Values(FixtureCase{"OneTicket", "one.Txt", "one.two_odd.Txt", Simple("Odd", 1, "2"),
                                  1, 1},
                      FixtureCase{"HundredTickets", "hundred.Txt", "hundred.two_odd.Txt",
                                  Simple("Odd", 1, "2"), 100, 48},
                      FixtureCase{"HundredAndOne", "hundred_and_one.Txt",
                                  "hundred_and_one.two_odd.Txt", Simple("Odd", 1, "2"), 101, 48},
                      FixtureCase{"MixedBytes", "mixed.Txt", "mixed.sum_10_to_20.Txt",
                                  Simple("Sum", 6, "10-20"), 4, 1},
                      FixtureCase{"BonusNumber", "mixed.Txt", "mixed.sum_10_to_20.Txt",
                                  Simple("Sum", 6, "10-20 5", true, "1 2 3 4 5"), 4, 1}),
    IndexedCaseName());

// An empty file still gives a full report: one row per filter with its not-passed figure, a
// separator of 6, 42 and 18 '=' signs, then four totals. No page mark is added, so the file stays
// empty.
TEST(FilteringPass, AnEmptyFileIsARunOverNoTickets) {
    const TicketsFolder folder("");
    const auto result = folder.Run({Simple("Odd", 1, "2")}, "AND");
    EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
    EXPECT_EQ(result.tickets, 0);
    EXPECT_EQ(folder.bytes(), "");
    EXPECT_EQ(result.reportRows, (Rows{{"1", "Odd", "0"},
                                       {"======", std::string(42, '='), std::string(18, '=')},
                                       {"", "Total Selected", "1"},
                                       {"", "Total Tickets", "0"},
                                       {"", "Total Passed", "0"},
                                       {"", "Total Filtered Out", "0"}}));
    EXPECT_EQ(folder.listing(), "Tickets.Txt;");
}

// With no Tickets.Txt the pass finishes over nothing and creates no file, so the folder listing
// stays empty.
TEST(FilteringPass, AMissingFileIsNotCreated) {
    TempDir dir;
    const auto result = RunFilteringPass(dir.file("Tickets.Txt"), {}, {kLogicAnd}, {}, kNeverStop);
    EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
    EXPECT_EQ(FolderListing(dir.path()), "");
}

struct NoFilterCase {
    const char* logic;
    int kept;
};

class RunWithoutFilters : public ::testing::TestWithParam<NoFilterCase> {};

// With no filters every ticket has 0 passes out of 0, so only whether the condition admits a count
// of 0 decides. "AND", blank, "0", " AND " and "1000001" keep all 100 tickets, and "OR", "1",
// "null" and "1000000" keep none. Kept tickets are counted by their 't' marks. With no filter
// rows, row 1 is already a total.
TEST_P(RunWithoutFilters, KeepsByTheLogicAlone) {
    const TicketsFolder folder(ReadFixture("filtering/hundred.Txt"));
    const auto result = folder.Run({}, GetParam().logic);
    EXPECT_EQ(result.tickets - result.filteredOut, GetParam().kept);
    EXPECT_EQ(CountByte(folder.bytes(), 't'), static_cast<std::size_t>(GetParam().kept));
    EXPECT_EQ(result.reportRows.size(), 5u);
    EXPECT_EQ(result.reportRows[1], (std::vector<std::string>{"", "Total Selected", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Table, RunWithoutFilters,
                         ::testing::Values(NoFilterCase{"AND", 100}, NoFilterCase{"", 100},
                                           NoFilterCase{"OR", 0}, NoFilterCase{"0", 100},
                                           NoFilterCase{"1", 0}, NoFilterCase{"null", 0},
                                           NoFilterCase{" AND ", 100}, NoFilterCase{"1000001", 100},
                                           NoFilterCase{"1000000", 0}));

// Each of the 4 tickets passes exactly one of the hold and remove filters on the same sums, and
// "No test" (tag 40) passes none. So under OR all 4 are kept. Report figures are tickets minus
// passes: 4-3=1, 4-1=3, 4-0=4.
TEST(FilteringPass, ReportRowsCountWhatEachFilterDidNotPass) {
    const TicketsFolder folder(ReadFixture("filtering/mixed.Txt"));
    const auto hold = Simple("Sum", 6, "10-20");
    const auto remove = Simple("Sum out", 6, "10-20", false);
    const auto none = Simple("No test", 40, "0-100");
    const auto result = folder.Run({hold, remove, none}, "OR");
    EXPECT_EQ(result.passCounts, (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(result.reportRows, (Rows{{"1", "Sum", "1"},
                                       {"2", "Sum out", "3"},
                                       {"3", "No test", "4"},
                                       {"======", std::string(42, '='), std::string(18, '=')},
                                       {"", "Total Selected", "3"},
                                       {"", "Total Tickets", "4"},
                                       {"", "Total Passed", "4"},
                                       {"", "Total Filtered Out", "0"}}));
}

// A filter that passes nothing changes neither the count nor the bytes under OR. Under AND it
// fails all 100 tickets.
TEST(FilteringPass, AFilterWithoutTestFiltersEverythingUnderAndAndNothingChangesUnderOr) {
    const auto odd = Simple("Odd", 1, "2");
    const auto none = Simple("No test", 40, "0-100");
    const TicketsFolder alone(ReadFixture("filtering/hundred.Txt"));
    const TicketsFolder withNone(ReadFixture("filtering/hundred.Txt"));
    EXPECT_EQ(alone.Run({odd}, "OR").filteredOut, 48);
    EXPECT_EQ(withNone.Run({odd, none}, "OR").filteredOut, 48);
    EXPECT_TRUE(alone.bytes() == withNone.bytes());
    // This run reads the file the OR run already marked, and still judges all 100 tickets afresh.
    EXPECT_EQ(withNone.Run({odd, none}, "AND").filteredOut, 100);
}

// A Type 2 filter of two terms over positions 1 2 and 3 4, joined by OR. Its remove copy passes
// exactly the tickets the hold copy fails, so the two counts add to 101. The condition "1", one
// passing filter, then keeps every ticket.
TEST(FilteringPass, HoldAndRemoveOnTheSameTermsAddUpToTheTickets) {
    auto hold = Simple("Odd", 1, "2");
    hold.Type = 2;
    hold.Tag = 22;
    hold.TermKinds = {1, 4};
    hold.TermPositions = {{1, 2}, {3, 4}};
    hold.TermValues = {{1}, {1, 2}};
    hold.TermLogic = {kLogicOr};
    auto remove = hold;
    remove.HoldRemove = false;
    const TicketsFolder folder(ReadFixture("filtering/hundred_and_one.Txt"));
    const auto result = folder.Run({hold, remove}, "1");
    EXPECT_EQ(result.passCounts[0] + result.passCounts[1], 101);
    EXPECT_EQ(result.filteredOut, 0);
}

// Tag 21's verdict depends on the game's third field. With {1, 1, 2, 3}, 1 5 6 7 passes and 2 5 6
// 7 fails, so only the second mark turns to 'y'. A 'p' closes the partial last page.
TEST(FilteringPass, ReadsTheGameFromItsSnapshot) {
    const auto same = Simple("Same", 21, "2");
    const TicketsFolder folder("1k5k6k7ktw2k5k6k7ktw");
    const auto result = folder.Run({same}, "AND", kNeverStop, FilterGame{4, 9, {1, 1, 2, 3}});
    EXPECT_EQ(folder.bytes(), "1k5k6k7ktw2k5k6k7kywp");
    EXPECT_EQ(result.filteredOut, 1);
}

// Whether the stop comes at the first ticket, in the middle or at the last (the 101st), the pass
// reports Stopped with no rows, and the old file stays byte for byte with no other file left.
TEST(FilteringPass, AStopLeavesTheOldFileByteForByte) {
    const std::string old = ReadFixture("filtering/hundred_and_one.Txt");
    for (const int stopAt : {1, 37, 100, 101}) {
        const TicketsFolder folder(old);
        int asked = 0;
        const auto result =
            folder.Run({Simple("Odd", 1, "2")}, "AND", [&] { return ++asked == stopAt; });
        EXPECT_EQ(result.outcome, FilteringOutcome::Stopped) << stopAt;
        EXPECT_TRUE(result.reportRows.empty());
        EXPECT_TRUE(folder.bytes() == old) << stopAt;
        EXPECT_EQ(folder.listing(), "Tickets.Txt;");
    }
}

// The callback is asked 100 times for 100 tickets and never after the last one, so a stop that
// would come on a 101st call comes too late.
TEST(FilteringPass, AStopAskedAfterTheLastTicketComesTooLate) {
    const TicketsFolder folder(ReadFixture("filtering/hundred.Txt"));
    int asked = 0;
    const auto result = folder.Run({}, "AND", [&] { return ++asked > 100; });
    EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
    EXPECT_EQ(asked, 100);
}

// Inside the braces the limit holds writes to 30000 bytes, well under the rewritten file, so the
// write fails part way. The pass reports Failed with the write error, gives no rows and leaves the
// old bytes.
TEST(FilteringPass, AWriteFailingHalfWayLeavesTheOldFileAndNoReport) {
    const std::string old = NumberedTickets(12000, 2);  // about 130 KB
    const TicketsFolder folder(old);
    FilteringResult result;
    {
        const FileSizeLimit limit(30000);
        result = folder.Run({Simple("Odd", 1, "2")}, "AND");
    }
    EXPECT_EQ(result.outcome, FilteringOutcome::Failed);
    EXPECT_EQ(result.message, "Write File Error!\nFile too large");
    EXPECT_TRUE(result.reportRows.empty());
    EXPECT_TRUE(folder.bytes() == old);
    EXPECT_EQ(folder.listing(), "Tickets.Txt;");
}

// A directory where the tickets file should be cannot be read. The pass fails with the read error
// and leaves the directory in place.
TEST(FilteringPass, AFileThatCannotBeMappedFails) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("Tickets.Txt"));
    const auto result = RunFilteringPass(dir.file("Tickets.Txt"), {}, {kLogicAnd}, {}, kNeverStop);
    EXPECT_EQ(result.outcome, FilteringOutcome::Failed);
    EXPECT_EQ(result.message, "File read error!");
    EXPECT_TRUE(result.reportRows.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Tickets.Txt")));
}

// Tickets of the game's shape are judged once and their verdicts reused; a game too large
// for that judges every ticket. Both give the same file and the same counts.
TEST(FilteringPass, ARepeatedTicketGetsTheSameVerdictEveryTime) {
    // Type 3 filter with two number groups, {1,3,5} over positions 1 2 and {2,4} over 3 4, joined
    // by OR.
    auto groups = Simple("Groups", 26, "");
    groups.Type = 3;
    groups.TermNumbers = {{1, 3, 5}, {2, 4}};
    groups.TermPositions = {{1, 2}, {3, 4}};
    groups.TermValues = {{0, 1}, {1}};
    groups.TermLogic = {kLogicOr};
    const std::vector<TFilters_Structure> filters{
        Simple("Odd", 1, "1-2"), Simple("Sum out", 6, "0-9", false),
        Simple("Same", 21, "1", true, "1 2"), Simple("Units", 44, "3 5 7"), groups};
    const std::string bytes = NumberedTickets(20000, 3) + "12k1k2k3ktw";  // each ticket twice
    const TicketsFolder judgedOnce(bytes);
    const TicketsFolder judgedEachTime(bytes);
    // The runs differ only in the game's second field, 9 against 200. By the comment above, the
    // second judges every ticket and serves as the reference for the first.
    const auto once = judgedOnce.Run(filters, "2-3", kNeverStop, FilterGame{4, 9, {1, 2, 3, 4}});
    const auto each =
        judgedEachTime.Run(filters, "2-3", kNeverStop, FilterGame{4, 200, {1, 2, 3, 4}});
    EXPECT_EQ(once.passCounts, each.passCounts);
    EXPECT_EQ(once.filteredOut, each.filteredOut);
    EXPECT_TRUE(judgedOnce.bytes() == judgedEachTime.bytes());
    // These bounds keep the comparison meaningful: the filters neither keep nor drop every ticket.
    EXPECT_GT(once.filteredOut, 0);
    EXPECT_LT(once.filteredOut, 20001);
}

// Nothing a run learns (counts, remembered verdicts) carries into the next run.
TEST(FilteringPass, ASecondRunStartsFromNothing) {
    // Two folders run alike must agree in counts, rows and bytes. Then the already marked second
    // folder runs other filters and must match a fresh folder run once, so neither old marks nor
    // the first run change any verdict.
    const std::vector<TFilters_Structure> filters{Simple("Odd", 1, "2"), Simple("Sum", 6, "10-20")};
    const TicketsFolder first(ReadFixture("filtering/hundred.Txt"));
    const TicketsFolder second(ReadFixture("filtering/hundred.Txt"));
    const auto once = first.Run(filters, "AND");
    const auto again = second.Run(filters, "AND");
    EXPECT_EQ(again.passCounts, once.passCounts);
    EXPECT_EQ(again.reportRows, once.reportRows);
    EXPECT_TRUE(second.bytes() == first.bytes());
    const TicketsFolder fresh(ReadFixture("filtering/hundred.Txt"));
    const std::vector<TFilters_Structure> others{Simple("Odd", 1, "1-3"), Simple("Sum", 6, "0-12")};
    const auto other = second.Run(others, "OR");
    EXPECT_EQ(other.passCounts, fresh.Run(others, "OR").passCounts);
    EXPECT_TRUE(second.bytes() == fresh.bytes());
}

}  // namespace

namespace {

// The verdicts of the filters on every ticket of the bytes, each judged on all its numbers
// with the filters' own tests, and the file a right run makes of the bytes: every ticket's
// text as it stands, its new mark, "w", and the page marks.
struct Judged {
    std::vector<int> passCounts;
    int filteredOut = 0;
    // The whole expected file, built ticket by ticket in scan order.
    std::string bytes;
};
// Builds the expected outcome without the pass. For each ticket ScanTickets finds, every filter is
// tried on its numbers picked at the filter's positions, and PassesLogic decides from how many
// passed. A 'p' follows every 100th ticket, and one more follows a partial last page. For 250
// tickets that gives 'p' after the 100th and 200th tickets and at the end, 3 in all.
Judged JudgeEachTicket(const std::string& bytes, const std::vector<TFilters_Structure>& filters,
                       const std::vector<int>& logic, const FilterGame& game) {
    Judged judged;
    judged.passCounts.assign(filters.size(), 0);
    std::size_t copied = 0;
    int tickets = 0;
    ScanTickets(bytes, [&](const ScannedTicket& ticket) {
        int passing = 0;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const PickedNumbers picked(ticket.numbers, filters[i].Positions);
            if (FilterPasses(filters[i], ticket.numbers, picked.view(), game)) {
                ++judged.passCounts[i];
                ++passing;
            }
        }
        const bool kept = PassesLogic(logic, passing, static_cast<int>(filters.size()));
        judged.filteredOut += kept ? 0 : 1;
        // Text up to ticket.end is copied with every 't', 'y' and 'p' dropped wherever they fall,
        // even inside a number. The byte at ticket.end is skipped, and the new mark and 'w' take
        // its place. Bytes after the last ticket's end are never copied.
        for (const char c : bytes.substr(copied, ticket.end - copied))
            if (c != 't' && c != 'y' && c != 'p') judged.bytes += c;
        judged.bytes += kept ? "tw" : "yw";
        if (++tickets % 100 == 0) judged.bytes += 'p';
        copied = ticket.end + 1;
    });
    if (tickets % 100 != 0) judged.bytes += 'p';
    return judged;
}

// Tickets may hold any count of numbers (bonus numbers added more than once, tickets typed
// or read from text): every one is judged on the numbers at the filters' positions, a
// position past its numbers picking nothing, and its text is copied as it stands.
TEST(FilteringPass, TicketsLongerThanTheGameAreJudgedLikeAnyOther) {
    std::string tenThousand;
    for (int n = 0; n < 10'000; ++n) tenThousand += std::to_string(n % 10) + "k";
    // Six tickets: four numbers, five, eight, ten thousand, a run of digits followed by a line of
    // blank-separated numbers between CRLFs, and four again. Old marks and a page mark sit between
    // them.
    const std::string bytes = "1k2k3k4ktw1k2k3k4k5ktwp9k8k7k6k5k4k3k2ktw" + tenThousand +
                              "yw3k4k5k6k7k8k2k0k1k\r\n1 2 3 4 5 6 7 8 9 \r\ntw7k7k7k7ktwp";
    auto groups = Simple("Groups", 26, "");
    groups.Type = 3;
    groups.TermNumbers = {{1, 3, 5}, {0, 2}};
    groups.TermPositions = {{1, 5}, {4, 3, 4}};
    groups.TermValues = {{1}, {1, 2}};
    groups.TermLogic = {kLogicOr};
    // Filters reading no further than the fifth number, whose verdicts are remembered by
    // those five, and filters reading far into the long tickets.
    const std::vector<TFilters_Structure> nearFilters{Simple("AC", 20, "1-3", true, "1 2 3 4 5"),
                                                      Simple("Sum", 6, "4-9", true, "5 2 5"),
                                                      Simple("Units", 44, "3 4 7"), groups};
    // Moves the groups' terms past the fifth number, so their verdicts cannot be keyed by the
    // first five.
    auto farGroups = groups;
    farGroups.TermPositions = {{1, 6}, {7, 3, 7}};
    // "Even out" reads around the end of the 10000-number ticket. Position 10001 lies past every
    // ticket, so it picks nothing there.
    const std::vector<TFilters_Structure> farFilters{
        Simple("AC", 20, "1-3", true, "1 2 3 4 5 6 7 8"), Simple("Sum", 6, "4-9", true, "6 2 6"),
        Simple("Even out", 2, "2", false, "9999 10000 10001"), farGroups};
    // A game of four numbers with a small second field, so verdicts may be remembered while the
    // tickets run far past four numbers.
    const FilterGame game{4, 9, {}};
    for (const auto& filters : {nearFilters, farFilters}) {
        const Judged expected = JudgeEachTicket(bytes, filters, ReadLogicalCondition("2-3"), game);
        const TicketsFolder folder(bytes);
        const auto result = folder.Run(filters, "2-3", kNeverStop, game);
        EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
        EXPECT_EQ(result.tickets, 6);
        EXPECT_EQ(result.passCounts, expected.passCounts);
        EXPECT_EQ(result.filteredOut, expected.filteredOut);
        // The pass must copy every ticket's text as JudgeEachTicket does, with only marks and page
        // marks rewritten.
        EXPECT_TRUE(folder.bytes() == expected.bytes);
        EXPECT_GT(expected.filteredOut, 0);
        EXPECT_LT(expected.filteredOut, 6);
        EXPECT_EQ(folder.listing(), "Tickets.Txt;");
    }
}

struct MalformedCase {
    const char* name;
    const char* bytes;
};

// Lets gtest print a failing case as its bytes rather than as raw memory.
std::ostream& operator<<(std::ostream& out, const MalformedCase& c) { return out << c.bytes; }

class MalformedTicket : public ::testing::TestWithParam<MalformedCase> {};

// A tag or page byte inside a number: the pass judges the numbers the tickets view shows,
// and the page view of the new file shows them again.
TEST_P(MalformedTicket, IsJudgedAsTheViewShowsIt) {
    // Each case holds one ticket. The expected sum is whatever ScanTickets shows, so a sum filter
    // over positions 1 to 5 must pass it whatever the stray byte does to the numbers.
    const std::string bytes = GetParam().bytes;
    std::vector<int> shown;
    ScanTickets(bytes, [&shown](const ScannedTicket& ticket) {
        shown.assign(ticket.numbers.begin(), ticket.numbers.end());
    });
    long long sum = 0;
    for (const int n : shown) sum += n;
    const TicketsFolder folder(bytes);
    const auto result =
        folder.Run({Simple("Sum", 6, std::to_string(sum), true, "1 2 3 4 5")}, "AND");
    EXPECT_EQ(result.outcome, FilteringOutcome::Finished);
    EXPECT_EQ(result.filteredOut, 0) << "the view shows a sum of " << sum;
    // Reading page 1 of the rewritten file must show the same numbers with a tag of one blank.
    const auto page = ReadTicketPage(folder.path(), 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].numbers, shown);
    EXPECT_EQ(page[0].tag, " ");
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedTicket,
                         ::testing::Values(MalformedCase{"KeptMarkInside", "2t3kyw"},
                                           MalformedCase{"FilteredMarkInside", "1k2y3k4ktw"},
                                           MalformedCase{"BothInside", "1t2k3y4k5kyw"},
                                           MalformedCase{"PageMarkInside", "1k2p3kyw"},
                                           MalformedCase{"MarkAfterTheNumber", "12tk5kyw"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tickets of every length up to the game and its bonus number, filters reading all five
// positions: the remembered verdicts give what judging every ticket gives.
TEST(FilteringPass, TicketsWithBonusNumbersAndShortOnesGetTheirOwnVerdicts) {
    auto groups = Simple("Groups", 26, "");
    groups.Type = 3;
    groups.TermNumbers = {{1, 3, 5}, {2, 4}};
    groups.TermPositions = {{1, 5}, {3, 4}};
    groups.TermValues = {{0, 1}, {1}};
    groups.TermLogic = {kLogicOr};
    const std::vector<TFilters_Structure> filters{
        Simple("Odd", 1, "1-2", true, "1 2 3 4 5"), Simple("Sum out", 6, "0-9", false, "2 5"),
        Simple("AC", 20, "2 3", true, "1 2 3 4 5"), Simple("Units", 44, "3 5 7"), groups};
    // 20000 tickets of 0 to 5 one-digit numbers. The fixed seed gives the same bytes on every run,
    // and the longer tickets reach the fifth position the filters read.
    std::string bytes;
    std::mt19937 random(11);
    for (int i = 0; i < 20'000; ++i) {
        const int length = static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k) bytes += std::to_string(random() % 10) + "k";
        bytes += "tw";
    }
    const TicketsFolder remembered(bytes);
    const TicketsFolder judgedEachTime(bytes);
    // The runs differ only in the game's second field, 9 against 200.
    const auto once = remembered.Run(filters, "2-3", kNeverStop, FilterGame{4, 9, {}});
    const auto each = judgedEachTime.Run(filters, "2-3", kNeverStop, FilterGame{4, 200, {}});
    EXPECT_EQ(once.passCounts, each.passCounts);
    EXPECT_EQ(once.filteredOut, each.filteredOut);
    EXPECT_TRUE(remembered.bytes() == judgedEachTime.bytes());
    EXPECT_GT(once.filteredOut, 0);
    EXPECT_LT(once.filteredOut, 20'000);
}

// Filters that ignore their numbers' order are judged once per sorted list of numbers; those
// that read the order, and terms over different positions, still see every order.
TEST(FilteringPass, TicketsOfTheSameNumbersInAnotherOrderGetTheirOwnVerdicts) {
    // Two terms joined by OR: Type 2 for tags up to 24 and Type 3 above. Only positions vary, and
    // TermKinds, numbers and values are the same for every tag.
    const auto compound = [](int tag, std::vector<std::vector<int>> positions) {
        auto filter = Simple("Compound " + std::to_string(tag), tag, "");
        filter.Type = tag <= 24 ? 2 : 3;
        filter.TermPositions = std::move(positions);
        filter.TermKinds = {1, 2};
        filter.TermNumbers = {{1, 3, 12}, {2, 4}};
        filter.TermValues = {{1}, {0, 1}};
        filter.TermLogic = {kLogicOr};
        return filter;
    };
    std::vector<TFilters_Structure> filters;
    // Fourteen single filters: hold for even tags and remove for odd ones. Tag 6 reads position 2
    // twice, then position 1.
    for (const int tag : {1, 6, 10, 11, 12, 13, 16, 17, 18, 19, 20, 45, 47, 56}) {
        filters.push_back(Simple("Tag " + std::to_string(tag), tag, "1 3 5 7", tag % 2 == 0,
                                 tag == 6 ? "2 2 1" : "1 2 3 4"));
    }
    // Each compound tag twice: both terms over all four positions, and terms over different
    // halves.
    for (const int tag : {22, 23, 24, 25, 26, 27, 28}) {
        filters.push_back(compound(tag, {{1, 2, 3, 4}, {1, 2, 3, 4}}));
        filters.push_back(compound(tag, {{1, 2}, {3, 4}}));
    }
    filters.push_back(compound(25, {{2, 3}}));  // a term without positions
    // With four numbers read every ticket is remembered; with a fifth number read by the
    // filters the tickets are too many to remember, but not their sorted numbers. Numbers
    // past 1024 leave nothing to remember: each ticket is judged on its own.
    for (const int bonus : {0, 1}) {
        // In the second round every Type 1 filter but tag 6 also reads position 5. The change
        // stays in filters; the compound positions are untouched.
        if (bonus == 1) {
            for (auto& filter : filters)
                if (filter.Type == 1 && filter.Tag != 6) filter.Positions.push_back(5);
        }
        std::string bytes;
        // Up to 4 numbers per ticket in the first round and up to 5 in the second, each from 0 to
        // 15.
        std::mt19937 random(7);
        for (int i = 0; i < 30'000; ++i) {
            std::vector<int> numbers;
            for (int k = random() % (5 + bonus); k > 0; --k) {
                numbers.push_back(static_cast<int>(random() % 16));
            }
            // Each list is written twice, the second time in a shuffled order, giving 60000
            // tickets per round.
            for (int order = 0; order < 2; ++order) {
                for (const int n : numbers) bytes += std::to_string(n) + "k";
                bytes += "tw";
                std::shuffle(numbers.begin(), numbers.end(), random);
            }
        }
        const TicketsFolder remembered(bytes);
        const TicketsFolder judgedEachTime(bytes);
        // The game's second field is 15 here and 5000 in the reference run; the third field is the
        // same in both.
        const auto once = remembered.Run(filters, "10-20", kNeverStop, FilterGame{4, 15, {3, 1}});
        const auto each =
            judgedEachTime.Run(filters, "10-20", kNeverStop, FilterGame{4, 5000, {3, 1}});
        EXPECT_EQ(once.passCounts, each.passCounts) << bonus;
        EXPECT_EQ(once.filteredOut, each.filteredOut) << bonus;
        EXPECT_TRUE(remembered.bytes() == judgedEachTime.bytes()) << bonus;
        EXPECT_GT(once.filteredOut, 0);
        EXPECT_LT(once.filteredOut, 60'000);
    }
}

// A logical condition of a million counts keeps what the counts within the filters keep.
TEST(FilteringPass, ALongLogicalConditionKeepsByTheCountsThatCanBeMet) {
    // Two filters allow only 0, 1 or 2 passes. "100-1000099" admits none of them and filters all
    // 1000 tickets, while "0-999999" keeps exactly what "0-2" keeps.
    const std::vector<TFilters_Structure> filters{Simple("Odd", 1, "2"), Simple("Even", 2, "2")};
    const std::string bytes = NumberedTickets(1000, 3);
    const TicketsFolder none(bytes);
    EXPECT_EQ(none.Run(filters, "100-1000099").filteredOut, 1000);
    const TicketsFolder all(bytes);
    const TicketsFolder allShort(bytes);
    EXPECT_EQ(all.Run(filters, "0-999999").filteredOut, allShort.Run(filters, "0-2").filteredOut);
    EXPECT_EQ(all.Run(filters, "0-999999").filteredOut, 0);
}

}  // namespace
