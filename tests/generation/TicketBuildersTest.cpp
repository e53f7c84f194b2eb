/*
 * Tests the ticket builders by writing into temporary folders and reading the files back byte for
 * byte. In the expected bytes, each number is followed by 'k' and each ticket ends with "tw". A
 * 'p' follows every hundredth ticket and the last one, so counting 'w' and 'p' gives the tickets
 * and pages. Position builds take one list per position, optionally filtered by box type. One Line
 * builds write every combination of a pool. Sum builds keep the lines of a sum list whose totals
 * are checked. Failing builds must leave any existing file untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "generation/TicketBuilders.h"
#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"

namespace {

// Builds the four position lists. The fourth defaults to empty, so three-position cases need only
// three arguments.
PositionLists Lists(std::vector<std::string> p1, std::vector<std::string> p2,
                    std::vector<std::string> p3, std::vector<std::string> p4 = {}) {
    return {std::move(p1), std::move(p2), std::move(p3), std::move(p4)};
}

std::vector<std::string> Digits() { return {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}; }

// Counts tickets by their closing 'w'. This works because no other byte of the format is a 'w'.
long Tickets(const std::string& bytes) { return std::count(bytes.begin(), bytes.end(), 'w'); }
// Counts page marks. Every hundred tickets and the final ticket each add one 'p'.
long Pages(const std::string& bytes) { return std::count(bytes.begin(), bytes.end(), 'p'); }

// One position build: match is the number of positions used, boxType the filter passed through,
// and bytes the exact expected file, whose 'w' count is also the expected ticket total.
struct PositionCase {
    const char* name;
    int match;
    PositionLists lists;
    int boxType;
    std::string bytes;
};

// Gives each parameterised case its readable name in test output.
std::ostream& operator<<(std::ostream& out, const PositionCase& c) { return out << c.name; }

class PositionBuild : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionBuild, WritesTheTicketsFileByteForByte) {
    TempDir dir;
    const auto& c = GetParam();
    // A build that produces no ticket still reports written, with an empty file and no page mark,
    // as the empty-result cases expect.
    const BuildResult result =
        BuildPositionTickets(c.match, c.lists, dir.file("Tickets.Txt"), c.boxType);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.tickets, Tickets(c.bytes));
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionBuild,
    ::testing::Values(
        PositionCase{"OneTicket", 3, Lists({"1"}, {"0"}, {"7"}), 0, "1k0k7ktwp"},
        PositionCase{"PositionOneSlowest", 3, Lists({"1", "2"}, {"0"}, {"5", "7"}), 0,
                     "1k0k5ktw1k0k7ktw2k0k5ktw2k0k7ktwp"},
        PositionCase{"ListOrderKept", 3, Lists({"7", "2"}, {"0"}, {"0"}), 0, "7k0k0ktw2k0k0ktwp"},
        PositionCase{"NumbersAboveNine", 3, Lists({"12"}, {"0"}, {"3"}), 0, "12k0k3ktwp"},
        PositionCase{"TripleOfThree", 3, Lists({"1"}, {"1"}, {"1"}), 3, "1k1k1ktwp"},
        PositionCase{"SingleOfTripleIsEmpty", 3, Lists({"1"}, {"1"}, {"1"}), 1, ""},
        PositionCase{"QuadsNeverWithThree", 3, Lists({"1"}, {"1"}, {"1"}), 4, ""},
        PositionCase{"DoubleOfThree", 3, Lists({"1", "2"}, {"1"}, {"2"}), 2, "1k1k2ktw2k1k2ktwp"},
        PositionCase{"SingleOfThree", 3, Lists({"1", "2"}, {"1", "3"}, {"2"}), 1, "1k3k2ktwp"},
        PositionCase{"TwoPairsAreDouble", 4, Lists({"1"}, {"1"}, {"2"}, {"2"}), 2, "1k1k2k2ktwp"},
        PositionCase{"TwoPairsAreNotTriple", 4, Lists({"1"}, {"1"}, {"2"}, {"2"}), 3, ""},
        PositionCase{"ThreeAndOneIsTriple", 4, Lists({"1"}, {"1"}, {"1"}, {"2"}), 3, "1k1k1k2ktwp"},
        PositionCase{"ThreeAndOneLeadingSingle", 4, Lists({"2"}, {"1"}, {"1"}, {"1"}), 3,
                     "2k1k1k1ktwp"},
        PositionCase{"PairAndTwoSinglesIsDouble", 4, Lists({"1"}, {"1"}, {"2"}, {"3"}), 2,
                     "1k1k2k3ktwp"},
        PositionCase{"FourDifferentIsSingle", 4, Lists({"1"}, {"2"}, {"3"}, {"4"}), 1,
                     "1k2k3k4ktwp"},
        PositionCase{"Quads", 4, Lists({"5"}, {"5"}, {"5"}, {"5", "6"}), 4, "5k5k5k5ktwp"},
        PositionCase{"UnknownBoxTypeIsAll", 3, Lists({"1"}, {"1"}, {"1"}), -1, "1k1k1ktwp"},
        PositionCase{"FourthListIgnoredWithThree", 3, Lists({"1"}, {"2"}, {"3"}, {}), 0,
                     "1k2k3ktwp"},
        PositionCase{"EmptyListNoTickets", 4, Lists({"1"}, {"2"}, {"3"}, {}), 0, ""}));

struct BoxCountCase {
    int match;
    int boxType;
    long tickets;
};

std::ostream& operator<<(std::ostream& out, const BoxCountCase& c) {
    return out << c.match << "positions_box" << c.boxType;
}

class BoxTypeCounts : public ::testing::TestWithParam<BoxCountCase> {};

// Every box type over the full digit product: 1000 = 720 all different + 270 one pair + 10 triples
// with three positions, and 10000 = 5040 + 4590 + 360 + 10 with four.
TEST_P(BoxTypeCounts, OfTheFullProduct) {
    TempDir dir;
    const auto& c = GetParam();
    const auto lists = Lists(Digits(), Digits(), Digits(), Digits());
    const BuildResult result =
        BuildPositionTickets(c.match, lists, dir.file("Tickets.Txt"), c.boxType);
    const std::string bytes = ReadBytes(dir.file("Tickets.Txt"));
    EXPECT_EQ(result.tickets, c.tickets);
    EXPECT_EQ(Tickets(bytes), c.tickets);
    // Pages round up, so 720 tickets make 8 page marks and 10 tickets make 1.
    EXPECT_EQ(Pages(bytes), (c.tickets + 99) / 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxTypeCounts,
                         ::testing::Values(BoxCountCase{3, 0, 1000}, BoxCountCase{3, 1, 720},
                                           BoxCountCase{3, 2, 270}, BoxCountCase{3, 3, 10},
                                           BoxCountCase{4, 0, 10000}, BoxCountCase{4, 1, 5040},
                                           BoxCountCase{4, 2, 4590}, BoxCountCase{4, 3, 360},
                                           BoxCountCase{4, 4, 10}));

TEST(PositionBuildPages, HundredTicketsEndWithOnePageMark) {
    TempDir dir;
    // Ten by ten by one by one gives exactly 100 tickets of 10 bytes each.
    BuildPositionTickets(4, Lists(Digits(), Digits(), {"0"}, {"0"}), dir.file("T"), 0);
    const std::string bytes = ReadBytes(dir.file("T"));
    // 1000 bytes of tickets plus a single 'p'. The hundredth ticket is also the last, and it gets
    // only one mark.
    EXPECT_EQ(bytes.size(), 100u * 10 + 1);
    EXPECT_EQ(bytes.substr(0, 10), "0k0k0k0ktw");
    EXPECT_EQ(bytes.substr(bytes.size() - 11), "9k9k0k0ktwp");
    EXPECT_EQ(Pages(bytes), 1);
}

TEST(PositionBuildPages, HundredAndOneTicketsMarkBothPages) {
    TempDir dir;
    std::vector<std::string> many;
    // Numbers 0 to 100 give 101 tickets, so the 101st opens a second page.
    for (int n = 0; n <= 100; ++n) many.push_back(std::to_string(n));
    const BuildResult result = BuildPositionTickets(3, Lists(many, {"0"}, {"0"}), dir.file("T"), 0);
    EXPECT_EQ(result.tickets, 101);
    const std::string bytes = ReadBytes(dir.file("T"));
    // The 'p' after ticket 99k0k0k closes the first page, and the lone 100k0k0k then gets its own
    // final mark.
    EXPECT_EQ(bytes.substr(bytes.size() - 21), "99k0k0ktwp100k0k0ktwp");
    EXPECT_EQ(Pages(bytes), 2);
}

TEST(PositionBuild, RefusesEmptyListsInPositionOrder) {
    // Only the first match lists are checked, in position order, and the first empty one is named.
    // An empty text means every list has entries.
    EXPECT_EQ(CheckPositionLists(3, Lists({"1"}, {}, {})), "Positon 2 can't empty.");
    EXPECT_EQ(CheckPositionLists(4, Lists({}, {"1"}, {"1"})), "Positon 1 can't empty.");
    EXPECT_EQ(CheckPositionLists(4, Lists({"1"}, {"1"}, {"1"})), "Positon 4 can't empty.");
    EXPECT_EQ(CheckPositionLists(3, Lists({"1"}, {"1"}, {"1"})), "");
}

// The count is the plain product of list sizes: 2·3·1 = 6 for three positions and 6·4 = 24 for
// four. Other shapes give 0.
TEST(PositionBuild, CountsTheProductWithoutBoxTypes) {
    const auto lists = Lists({"1", "2"}, {"0", "1", "2"}, {"5"}, {"1", "2", "3", "4"});
    EXPECT_EQ(CountPositionTickets(3, lists), 6);
    EXPECT_EQ(CountPositionTickets(4, lists), 24);
    EXPECT_EQ(CountPositionTickets(5, lists), 0);
}

TEST(PositionBuild, AWriteFailingHalfWayKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, "1k2k3k4ktw5k6k7k8kywp");
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The result is declared outside the block so the size limit ends before the old file is read
    // back.
    BuildResult result;
    {
        // The 10,000 tickets take about 100 KB.
        const FileSizeLimit limit(30000);
        // About 100 KB of tickets against a 30000-byte limit fails the write partway through.
        result = BuildPositionTickets(4, Lists(digits, digits, digits, digits), path, 0);
    }
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.message, "Cannot create file \"" + path + "\"\nFile too large");
    // The earlier content survives byte for byte, so the build must not overwrite the destination
    // until its whole output is written.
    EXPECT_EQ(ReadBytes(path), "1k2k3k4ktw5k6k7k8kywp");
    // A single directory entry means the only file left is the original.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file left behind";
}

TEST(PositionBuild, AMissingFolderIsReportedAndNotMade) {
    TempDir dir;
    const std::string missingFolder = dir.file("gone/Tickets.Txt");
    const BuildResult result =
        BuildPositionTickets(3, Lists({"1"}, {"2"}, {"3"}), missingFolder, 0);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.message,
              "Cannot create file \"" + missingFolder + "\"\nNo such file or directory");
    // The builder reports the missing folder in its message and does not create it.
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
}

TEST(OneLineBuild, WritesCombinationsInPoolOrder) {
    TempDir dir;
    // Combinations follow pool positions in lexicographic order, not numeric order: from 5,2,7,0
    // they are 527, 520, 570, 270, which is C(4,3) = 4.
    const BuildResult result = WriteAllCombinations(3, {"5", "2", "7", "0"}, dir.file("T"));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(ReadBytes(dir.file("T")), "5k2k7ktw5k2k0ktw5k7k0ktw2k7k0ktwp");
}

struct CombinationCase {
    int match;
    int pool;
    int combinations;
};

std::ostream& operator<<(std::ostream& out, const CombinationCase& c) {
    return out << "C" << c.pool << "_" << c.match;
}

class OneLineCounts : public ::testing::TestWithParam<CombinationCase> {};

// CountCombinations and WriteAllCombinations must agree on C(pool, match), for example C(10,3) =
// 120 and C(10,4) = 210.
TEST_P(OneLineCounts, WrittenAndCountedAlike) {
    TempDir dir;
    const auto& c = GetParam();
    const auto digits = Digits();
    const std::vector<std::string> pool(digits.begin(), digits.begin() + c.pool);
    EXPECT_EQ(CountCombinations(c.match, pool), c.combinations);
    const BuildResult result = WriteAllCombinations(c.match, pool, dir.file("T"));
    EXPECT_EQ(result.tickets, c.combinations);
    const std::string bytes = ReadBytes(dir.file("T"));
    EXPECT_EQ(Tickets(bytes), c.combinations);
    EXPECT_EQ(Pages(bytes), (c.combinations + 99) / 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneLineCounts,
                         ::testing::Values(CombinationCase{3, 3, 1}, CombinationCase{3, 4, 4},
                                           CombinationCase{3, 10, 120}, CombinationCase{4, 4, 1},
                                           CombinationCase{4, 5, 5}, CombinationCase{4, 10, 210}));

TEST(OneLineBuild, CountsNothingForPoolsTooSmallOrOtherShapes) {
    // A pool smaller than the match, an empty pool, or a match other than 3 or 4 counts nothing.
    EXPECT_EQ(CountCombinations(4, {"1", "2", "3"}), 0);
    EXPECT_EQ(CountCombinations(3, {}), 0);
    EXPECT_EQ(CountCombinations(5, Digits()), 0);
}

TEST(OneLineBuild, APoolTooSmallIsRefusedAndTheFileKept) {
    TempDir dir;
    WriteBytes(dir.file("T"), "1k2k3ktwp");
    // Refused requests keep the file. A too-small pool and an empty pool get different messages.
    BuildResult result = WriteAllCombinations(4, {"1", "2", "3"}, dir.file("T"));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.message, "Generate by One Line needs at least 4 numbers.");
    result = WriteAllCombinations(3, {}, dir.file("T"));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.message, "Generate by One Line can't empty.");
    EXPECT_EQ(ReadBytes(dir.file("T")), "1k2k3ktwp");
}

struct SumCase {
    int match;
    std::vector<int> sums;
    int tickets;
    std::string firstTicket;
};

std::ostream& operator<<(std::ostream& out, const SumCase& c) {
    out << c.match << "positions_sums";
    for (const int s : c.sums) out << "_" << s;
    return out;
}

class SumBuild : public ::testing::TestWithParam<SumCase> {};

// Uses the sum list that SumListPath gives inside a test program folder for the match. Counting
// and building must agree.
TEST_P(SumBuild, KeepsTheLinesOfTheCheckedSums) {
    TestProgramFolder folder;
    const auto& c = GetParam();
    const std::string list = SumListPath(folder.appDir(), c.match);
    const std::string tickets = folder.file("Tickets.Txt").string();
    EXPECT_EQ(CountSumTickets(list, c.sums), c.tickets);
    const BuildResult result = BuildSumTickets(list, c.sums, tickets);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.tickets, c.tickets);
    const std::string bytes = ReadBytes(tickets);
    EXPECT_EQ(Tickets(bytes), c.tickets);
    EXPECT_EQ(Pages(bytes), (c.tickets + 99) / 100);
    EXPECT_EQ(bytes.substr(0, c.firstTicket.size()), c.firstTicket);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SumBuild,
    ::testing::Values(SumCase{3, {27}, 1, "9k9k9ktwp"}, SumCase{4, {36}, 1, "9k9k9k9ktwp"},
                      SumCase{3, {0}, 1, "0k0k0ktwp"}, SumCase{4, {0}, 1, "0k0k0k0ktwp"},
                      SumCase{3, {1}, 3, "0k0k1ktw0k1k0ktw1k0k0ktwp"},
                      SumCase{3, {13}, 75, "0k4k9ktw"}, SumCase{4, {18}, 670, "0k0k9k9ktw"},
                      SumCase{3, {0, 27, 40}, 2, "0k0k0ktw9k9k9ktwp"}));

TEST(SumBuild, NoCheckedSumWritesNothing) {
    TempDir dir;
    WriteBytes(dir.file("T"), "1k2k3ktwp");
    // The list path does not exist, yet nothing is thrown. With no checked sum, the list is never
    // read.
    const BuildResult result = BuildSumTickets(dir.file("absent.Txt"), {}, dir.file("T"));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(ReadBytes(dir.file("T")), "1k2k3ktwp");
}

TEST(SumBuild, AMissingListIsAnErrorAndTheFileKept) {
    TempDir dir;
    WriteBytes(dir.file("T"), "1k2k3ktwp");
    // With a checked sum, a missing list throws ProgramError before the destination is changed.
    EXPECT_THROW(BuildSumTickets(dir.file("absent.Txt"), {5}, dir.file("T")), ProgramError);
    EXPECT_EQ(ReadBytes(dir.file("T")), "1k2k3ktwp");
}

TEST(SumBuild, ToleratesAnEditedList) {
    TempDir dir;
    // Leading and trailing spaces, a blank line and a CRLF ending are all accepted. Both lines
    // match, with sums 6 and 15.
    WriteBytes(dir.file("list.Txt"), " 1 2 3 \n\n4 5 6\r\n");
    EXPECT_EQ(SumListTickets(dir.file("list.Txt"), {6, 15}),
              (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(SumBuild, HighestCountingTag) {
    // One more than the largest sum, which is 27 = 9+9+9 for three positions and 36 for four. Any
    // other match gives 0.
    EXPECT_EQ(HighestSumTag(3), 28);
    EXPECT_EQ(HighestSumTag(4), 37);
    EXPECT_EQ(HighestSumTag(5), 0);
}

}  // namespace
