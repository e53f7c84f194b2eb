/*
 * Tests the counting behind the number statistics window without any GUI. CountTicketCombinations
 * turns ticket bytes and a search type into one entry per possible combination, NumberStatsRows
 * turns those entries into rows of ID, combination text, count and share, and ShareText formats
 * the share. Search types 0, 1 and 2 give single numbers, pairs and triples at consecutive ticket
 * positions, with 10, 100 and 1000 entries whose combination follows the digits of the index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/NumberStats.h"

namespace {

// Returns the count of one combination; if it is missing, the test is marked failed and -1 is
// returned, so the caller's EXPECT also fails instead of the test stopping.
int CountOf(const std::vector<CombinationCount>& counts, const std::vector<int>& numbers) {
    for (const auto& c : counts)
        if (c.numbers == numbers) return c.count;
    ADD_FAILURE() << "no such combination";
    return -1;
}

// 1 2 3 (kept) and 1 1 2 (filtered out).
const std::string kTwoTickets = "1k2k3ktw1k1k2kywp";

TEST(NumberStatsCount, SingleNumbersCountEachTicketOnce) {
    const auto counts = CountTicketCombinations(kTwoTickets, 0);
    ASSERT_EQ(counts.size(), 10u);
    // Entry 0 is the combination 0, so entry i stands for digit i.
    EXPECT_EQ(counts[0].numbers, std::vector<int>{0});
    EXPECT_EQ(CountOf(counts, {1}), 2);
    EXPECT_EQ(CountOf(counts, {2}), 2);
    EXPECT_EQ(CountOf(counts, {3}), 1);
    EXPECT_EQ(CountOf(counts, {0}), 0);
    const auto rows = NumberStatsRows(counts);
    // The ID is the index plus one; 40.00% for a count of 2 and 20.00% for a count of 1 put the
    // whole at 5, the sum of the counts checked above.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "1", "2", "40.00%"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"4", "3", "1", "20.00%"}));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "0", "0", "0.00%"}));
}

TEST(NumberStatsCount, PairsAtConsecutivePositionsInOrder) {
    const auto counts = CountTicketCombinations(kTwoTickets, 1);
    ASSERT_EQ(counts.size(), 100u);
    // Entry 12 is the pair 1 2, since the digits of the index give the pair.
    EXPECT_EQ(counts[12].numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(CountOf(counts, {1, 2}), 2);
    EXPECT_EQ(CountOf(counts, {1, 1}), 1);
    EXPECT_EQ(CountOf(counts, {2, 3}), 1);
    // 2 1 counts nothing while 1 2 counts twice, so pairs keep their ticket order.
    EXPECT_EQ(CountOf(counts, {2, 1}), 0);
    // 1 and 3 are never adjacent, so non-consecutive positions make no pair.
    EXPECT_EQ(CountOf(counts, {1, 3}), 0);
    EXPECT_EQ(NumberStatsRows(counts)[12][1], "1 2");
}

TEST(NumberStatsCount, TriplesOfAFourNumberTicket) {
    const auto counts = CountTicketCombinations("1k2k3k4ktwp", 2);
    ASSERT_EQ(counts.size(), 1000u);
    int total = 0;
    for (const auto& c : counts) total += c.count;
    // A four-number ticket has two windows of three, so the counts add up to 2.
    EXPECT_EQ(total, 2);
    EXPECT_EQ(CountOf(counts, {1, 2, 3}), 1);
    EXPECT_EQ(CountOf(counts, {2, 3, 4}), 1);
}

TEST(NumberStatsCount, NumbersAboveNineMatchNothingButSeparateTheWindows) {
    // 1 2 12 2 3: the 12 breaks 2 12 and 12 2; 1 2 and 2 3 still count.
    const auto counts = CountTicketCombinations("1k2k12k2k3ktwp", 1);
    EXPECT_EQ(CountOf(counts, {1, 2}), 1);
    EXPECT_EQ(CountOf(counts, {2, 3}), 1);
    EXPECT_EQ(CountOf(counts, {2, 2}), 0);
    EXPECT_EQ(CountOf(counts, {2, 1}), 0);
}

TEST(NumberStatsCount, OtherSearchTypesAndNoTickets) {
    // Types outside 0 to 2 produce no entries at all.
    EXPECT_TRUE(CountTicketCombinations(kTwoTickets, 3).empty());
    EXPECT_TRUE(CountTicketCombinations(kTwoTickets, -1).empty());
    // With no tickets there are still rows for all ten digits, each with a 0.00% share.
    const auto none = NumberStatsRows(CountTicketCombinations("", 0));
    ASSERT_EQ(none.size(), 10u);
    for (const auto& row : none) EXPECT_EQ(row[3], "0.00%");
}

TEST(NumberStatsShare, SinglePrecisionWithTwoDecimals) {
    EXPECT_EQ(ShareText(1, 3), "33.33%");
    EXPECT_EQ(ShareText(2, 3), "66.67%");
    EXPECT_EQ(ShareText(5, 5), "100.00%");
    // A zero total gives 0.00% instead of dividing by zero.
    EXPECT_EQ(ShareText(0, 0), "0.00%");
}

}  // namespace
