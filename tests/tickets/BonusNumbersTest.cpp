/*
 * Tests the bonus-number functions. EnumerateBonusCombinations lists every choice of `count` list
 * entries by position, and BonusTicketsAfter counts the tickets a rewrite makes.
 * AppendBonusNumbers rewrites a ticket file in place, giving each ticket one random choice or
 * every combination. As the cases show, a number ends in k and a ticket in w, numbers below 10 get
 * two digits, and a p follows every hundredth ticket and the last. Bonus settings go through an
 * INI file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>

#include "platform/Error.h"
#include "platform/Ini.h"
#include "platform/Random.h"
#include "tickets/BonusNumbers.h"
#include "tickets/TicketsTestData.h"

namespace {

// Each combination is `width` consecutive ints starting where at(i) points; they are copied out so
// whole results compare with ==.
std::vector<std::vector<int>> Unpacked(const NumberCombinations& combinations) {
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < combinations.size(); ++i)
        out.emplace_back(combinations.at(i), combinations.at(i) + combinations.width);
    return out;
}

struct EnumerationCase {
    const char* name;
    std::vector<int> list;
    int count;
    std::vector<std::vector<int>> combinations;
};
std::ostream& operator<<(std::ostream& out, const EnumerationCase& c) { return out << c.name; }

class BonusCombinations : public ::testing::TestWithParam<EnumerationCase> {};
TEST_P(BonusCombinations, ComeInOrderOfTheirPlaces) {
    EXPECT_EQ(Unpacked(EnumerateBonusCombinations(GetParam().list, GetParam().count)),
              GetParam().combinations);
}
// Combinations follow list positions in lexicographic order, not values. Repeated values count as
// different entries, and a list shorter than the count gives none.
INSTANTIATE_TEST_SUITE_P(
    Lists, BonusCombinations,
    ::testing::Values(
        EnumerationCase{
            "TwoOfFour", {1, 2, 3, 4}, 2, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
        EnumerationCase{"OneOfThreeInListOrder", {7, 3, 12}, 1, {{7}, {3}, {12}}},
        EnumerationCase{"RepeatsKept", {5, 5}, 1, {{5}, {5}}},
        EnumerationCase{"ThreeOfFourListOrderNotValueOrder",
                        {9, 1, 5, 2},
                        3,
                        {{9, 1, 5}, {9, 1, 2}, {9, 5, 2}, {1, 5, 2}}},
        EnumerationCase{
            "TenOfTen", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        EnumerationCase{"ListTooShort", {1, 2}, 3, {}}, EnumerationCase{"EmptyList", {}, 1, {}}),
    CaseName());

TEST(BonusCombinations, CountIsNChooseK) {
    std::vector<int> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[i] = i;
    // C(20, 10) = 184,756.
    EXPECT_EQ(EnumerateBonusCombinations(twenty, 10).size(), 184756u);
}

TEST(BonusTicketsAfter, CountsWithoutOverflowAndSaturatesAboveTheBound) {
    const std::uint64_t over = kMaxBonusTickets + 1;
    // The cases fit tickets × C(list size, count): 1 × C(4, 2) = 6, 5 × C(2, 3) = 0, and zero
    // tickets give 0. Anything over the bound comes back as the bound plus one.
    EXPECT_EQ(BonusTicketsAfter(1, 4, 2), 6u);
    // 10,000 × 1,000 = 10,000,000 is exactly the bound, so one ticket more goes over it.
    EXPECT_EQ(BonusTicketsAfter(10'000, 1'000, 1), kMaxBonusTickets);  // exactly the bound
    EXPECT_EQ(BonusTicketsAfter(10'001, 1'000, 1), over);
    EXPECT_EQ(BonusTicketsAfter(250, 20, 10), over);  // 250 x 184,756
    // C(2^40, 10) alone is far beyond 64 bits, so the count must saturate rather than wrap.
    EXPECT_EQ(BonusTicketsAfter(1, 1ull << 40, 10), over);
    EXPECT_EQ(BonusTicketsAfter(2'000'000'000, 1'000'000'000, 2), over);
    EXPECT_EQ(BonusTicketsAfter(5, 2, 3), 0u);
    EXPECT_EQ(BonusTicketsAfter(0, 30, 5), 0u);
}

TEST(CountDifferentValues, IgnoresRepeats) {
    EXPECT_EQ(CountDifferentValues({5, 5}), 1);
    EXPECT_EQ(CountDifferentValues({4, 4, 9}), 2);
    EXPECT_EQ(CountDifferentValues({}), 0);
}

struct RewriteCase {
    const char* name;
    std::string before;
    std::vector<int> list;
    int count;
    bool random;
    std::string after;
};
std::ostream& operator<<(std::ostream& out, const RewriteCase& c) { return out << c.name; }

// Random runs pass no combinations because only the every-combination mode reads them. The
// returned count must equal the w's in the result, and the folder must hold only the ticket file
// afterwards.
std::string Rewrite(const std::string& before, const std::vector<int>& list, int count, bool random,
                    std::uint32_t seed = 1) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, before);
    Random generator(seed);
    const NumberCombinations combinations =
        random ? NumberCombinations{} : EnumerateBonusCombinations(list, count);
    const int written = AppendBonusNumbers(path, list, count, random, combinations, generator);
    const std::string after = ReadBytes(path);
    EXPECT_EQ(written, static_cast<int>(std::count(after.begin(), after.end(), 'w')));
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;");
    return after;
}

class BonusRewrite : public ::testing::TestWithParam<RewriteCase> {};
TEST_P(BonusRewrite, WritesEveryTicketKeptWithTwoDigitNumbers) {
    const auto& c = GetParam();
    EXPECT_EQ(Rewrite(c.before, c.list, c.count, c.random), c.after);
}
// In EveryCombinationTwoOfThree the one ticket is written three times, once per pair of {1, 2, 3},
// each pair after its own numbers. In PicksInTextOrderNotNumberOrder the picks come out as 05,
// 100, 11, 20, the order of their texts.
INSTANTIATE_TEST_SUITE_P(
    Files, BonusRewrite,
    ::testing::Values(
        RewriteCase{"RandomOneOfOne", "1k2k3k4kyw", {5}, 1, true, "01k02k03k04k05ktwp"},
        RewriteCase{"EveryCombinationTwoOfThree",
                    "4k5k6ktwp",
                    {1, 2, 3},
                    2,
                    false,
                    "04k05k06k01k02ktw04k05k06k01k03ktw04k05k06k02k03ktwp"},
        RewriteCase{"EveryCombinationRepeatedEntry",
                    "1ktw2kywp",
                    {5, 5},
                    1,
                    false,
                    "01k05ktw01k05ktw02k05ktw02k05ktwp"},
        RewriteCase{"EveryCombinationTenOfTen",
                    "7ktwp",
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    10,
                    false,
                    "07k00k01k02k03k04k05k06k07k08k09ktwp"},
        RewriteCase{"LargeNumbersUnpadded", "10k2ktwp", {12}, 1, true, "10k02k12ktwp"},
        RewriteCase{"PicksInTextOrderNotNumberOrder",
                    "1k2k3ktwp",
                    {11, 100, 5, 20},
                    4,
                    true,
                    "01k02k03k05k100k11k20ktwp"},
        RewriteCase{"EmptyFileStaysEmpty", "", {1}, 1, true, ""},
        RewriteCase{"BonusBehindBonus", "01k02k03k05ktwp", {7}, 1, true, "01k02k03k05k07ktwp"}),
    CaseName());

TEST(BonusRewrite, RandomPicksDifferAndComeInTextOrder) {
    std::string before;
    // 300 tickets take page marks after the 100th and 200th, plus one at the end.
    for (int i = 0; i < 300; ++i) before += "1k2k3ktw";
    const std::string after = Rewrite(before, {12, 3, 7}, 2, true, 7);
    const std::regex ticket("01k02k03k(03k07k|03k12k|07k12k)tw");
    // Drops the closing page mark, then cuts after each w. A piece that begins with an inner page
    // mark loses it before being matched.
    std::string rest = after.substr(0, after.size() - 1);
    std::vector<std::string> seen;
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = rest.find('w', at);
        std::string one = rest.substr(at, end + 1 - at);
        if (one.front() == 'p') one.erase(0, 1);
        EXPECT_TRUE(std::regex_match(one, ticket)) << one;
        seen.push_back(one);
        at = end + 1;
    }
    EXPECT_EQ(seen.size(), 300u);
    // Every pair turns up, so the picks are not stuck.
    for (const char* pair : {"03k07k", "03k12k", "07k12k"})
        EXPECT_NE(after.find(pair), std::string::npos) << pair;
}

// The draws of a seed: the engine is the same everywhere, but how a draw is brought into a
// range is the standard library's own, so another library may pick other numbers here.
TEST(BonusRewrite, ASeedGivesTheSameBytesOnEveryRun) {
    EXPECT_EQ(Rewrite("1k2k3ktw4k5k6ktw7k8k9ktw0k0k0ktw1k1k1ktwp", {12, 3, 7, 100}, 2, true, 7),
              "01k02k03k100k12ktw"
              "04k05k06k03k100ktw"
              "07k08k09k03k07ktw"
              "00k00k00k03k100ktw"
              "01k01k01k03k07ktwp");
}

TEST(BonusRewrite, RepeatedEntryIsPickedMoreOften) {
    // 4 fills two of the three entries, so about 2,000 of 3,000 tickets should end in 04. A
    // ticket's last number before tw is its bonus.
    const std::string after = Rewrite(NumberedTickets(3000), {4, 4, 9}, 1, true, 3);
    int fours = 0;
    for (std::size_t at = after.find("04ktw"); at != std::string::npos;
         at = after.find("04ktw", at + 1))
        ++fours;
    EXPECT_GT(fours, 1800);  // about two in three
    EXPECT_LT(fours, 2200);
}

TEST(BonusRewrite, PageMarksWrittenAnew) {
    // 250 tickets get marks after the 100th, after the 200th and after the last. 100 tickets get
    // only the closing one, not a second mark after the 100th.
    const std::string after = Rewrite(NumberedTickets(250), {5}, 1, true);
    ASSERT_EQ(std::count(after.begin(), after.end(), 'p'), 3);
    int tickets = 0;
    for (const char c : after) {
        if (c == 'w') ++tickets;
        if (c == 'p') {
            EXPECT_TRUE(tickets == 100 || tickets == 200 || tickets == 250) << tickets;
        }
    }
    const std::string hundred = Rewrite(NumberedTickets(100), {5}, 1, true);
    EXPECT_EQ(std::count(hundred.begin(), hundred.end(), 'p'), 1);
    EXPECT_EQ(hundred.back(), 'p');
}

// {5, 5} has one different value, too few for two random picks, and the failure must leave the
// file's bytes untouched.
TEST(BonusRewrite, TooFewDifferentValuesForRandomPicksRaisesAndKeepsTheFile) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, "1k2ktwp");
    Random generator(1);
    EXPECT_THROW(AppendBonusNumbers(path, {5, 5}, 2, true, {}, generator), ProgramError);
    EXPECT_EQ(ReadBytes(path), "1k2ktwp");
}

TEST(BonusRewrite, UnreadableTicketsRaiseWithThePath) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    // A folder at the file's path makes reading fail, and the message must name that path.
    std::filesystem::create_directory(path);
    Random generator(1);
    try {
        AppendBonusNumbers(path, {5}, 1, true, {}, generator);
        FAIL() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.what(), "Read File Error: " + path);
    }
}

TEST(BonusSettings, DefaultsOutOfRangeCountAndRoundTrip) {
    TempDir dir;
    IniFile ini(dir.file("Current_Set.ini"));
    BonusSettings read = ReadBonusSettings(ini);
    EXPECT_EQ(read.countIndex, 0);
    EXPECT_EQ(read.numbers, "");
    EXPECT_TRUE(read.random);
    // Counts outside 0 to 9, or not numbers at all, read back as 0, while 9 is kept.
    for (const char* count : {"-1", "10", "abc"}) {
        WriteBytes(ini.Path(), std::string("[AddBouns]\r\nCount=") + count + "\r\n");
        EXPECT_EQ(ReadBonusSettings(ini).countIndex, 0) << count;
    }
    WriteBytes(ini.Path(), "");
    // Written lines end in a bare newline, and the numbers' trailing space survives the write and
    // the read back.
    ASSERT_TRUE(WriteBonusSettings(ini, {9, "01 02 10-12 ", false}));
    EXPECT_EQ(ReadBytes(ini.Path()),
              "[AddBouns]\nCount=9\nBumbers=01 02 10-12 \nRandomChecked=0\n");
    read = ReadBonusSettings(ini);
    EXPECT_EQ(read.countIndex, 9);
    EXPECT_EQ(read.numbers, "01 02 10-12 ");
    EXPECT_FALSE(read.random);
}

}  // namespace
