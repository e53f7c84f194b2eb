/*
 * Checks the past-results search on ranges built in memory. SearchPastResults turns each listed
 * item into one summary row (ID, item as listed, appear count, skips between hits, their average,
 * skips since the last hit) and one detail row per hit. It stops at the first item it cannot read.
 * A second form of the search hands the same rows over in blocks of at most kSearchBlockRows, and
 * their concatenation must equal the single result. RangeMatcher, the indexed lookup, is checked
 * against MatchBetType on every pair of three-number sequences and on random four-number drawings.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "evaluation/BetRules.h"
#include "evaluation/PastSearch.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A range given drawing by drawing, oldest first; labels "d1", "d2", ...
struct Range {
    // Parallel vectors with one entry per drawing; view() hands all three to the search, so add
    // keeps them the same length.
    std::vector<std::vector<int>> numbers;
    std::vector<std::string> labels, texts;

    void add(std::vector<int> drawn) {
        std::string text;
        // Numbers are joined by single spaces, so {1, 2, 3, 9} gives "1 2 3 9", the text the
        // detail rows show.
        for (const int n : drawn) text += (text.empty() ? "" : " ") + std::to_string(n);
        labels.push_back("d" + std::to_string(labels.size() + 1));
        texts.push_back(text);
        numbers.push_back(std::move(drawn));
    }
    SearchRange view() const { return {numbers, labels, texts}; }
};

// `count` drawings of 4 5 6 with 1 2 3 (bonus 9) at the given positions counted back from
// the most recent drawing (1 = the most recent).
Range RangeWithHitsAt(int count, std::vector<int> fromRecent) {
    Range range;
    for (int i = 0; i < count; ++i) {
        // back counts from the newest drawing: with count 10, i = 9 gives back 1 (label d10) and i
        // = 0 gives back 10 (d1).
        const int back = count - i;
        const bool hit = std::find(fromRecent.begin(), fromRecent.end(), back) != fromRecent.end();
        range.add(hit ? std::vector<int>{1, 2, 3, 9} : std::vector<int>{4, 5, 6, 9});
    }
    return range;
}

// One case of the skips test; row holds the summary row from its third cell on.
struct SkipCase {
    const char* name;
    int drawings;
    std::vector<int> hitsFromRecent;
    std::vector<std::string> row;  // AppearCount, skips, average, NowSkips
};

TEST(PastSearchSkips, HitsSkipsAverageAndNowSkips) {
    // In the first case, the hits at back 1, 5 and 8 are d10, d6 and d3. The skips between them
    // read newest first: d7 to d9, then d4 and d5. That gives "3-2" and an average of (3+2)/2 =
    // 2.50, and NowSkips is 0 because no drawing follows d10. With fewer than two hits, skips and
    // average are "-", and NowSkips counts the drawings after the last hit, or all of them when
    // there is none.
    const SkipCase cases[] = {
        {"three hits", 10, {1, 5, 8}, {"3", "3-2", "2.50", "0"}},
        {"no hit", 360, {}, {"0", "-", "-", "360"}},
        {"single hit", 8, {8}, {"1", "-", "-", "7"}},
        {"two hits", 20, {3, 10}, {"2", "6", "6.00", "2"}},
        {"uneven average", 12, {1, 2, 4, 12}, {"4", "0-1-7", "2.67", "0"}},
        {"empty range", 0, {}, {"0", "-", "-", "0"}},
    };
    // In "uneven average", the hits d12, d11, d9 and d1 leave 0, 1 and 7 drawings between them, so
    // the average is 8/3, shown as 2.67.
    for (const auto& c : cases) {
        const Range range = RangeWithHitsAt(c.drawings, c.hitsFromRecent);
        // Match 3 cuts each drawing to its first three numbers, so the 9 in fourth place never
        // counts.
        const auto result = SearchPastResults({"1 2 3"}, range.view(), "Straight", 3);
        ASSERT_EQ(result.searchRows.size(), 1u) << c.name;
        const auto& row = result.searchRows[0];
        // Cells 0 and 1 hold the ID and the item text; only the counted cells are compared here.
        EXPECT_EQ((std::vector<std::string>(row.begin() + 2, row.end())), c.row) << c.name;
        EXPECT_EQ(result.detailRows.size(), c.hitsFromRecent.size()) << c.name;
        EXPECT_FALSE(result.badItem);
    }
}

TEST(PastSearchDetails, OneRowPerHitMostRecentFirstWithTheItemAsListed) {
    const Range range = RangeWithHitsAt(10, {1, 5, 8});
    // The item keeps its stray spaces in both tables although it is read as 1 2 3; detail rows
    // list the newest hit first.
    const auto result = SearchPastResults({"  1 2 3 "}, range.view(), "6-Way Box", 3);
    EXPECT_EQ(result.searchRows, (Rows{{"1", "  1 2 3 ", "3", "3-2", "2.50", "0"}}));
    EXPECT_EQ(result.detailRows, (Rows{{"  1 2 3 ", "d10", "1 2 3 9", "6-Way Box"},
                                       {"  1 2 3 ", "d6", "1 2 3 9", "6-Way Box"},
                                       {"  1 2 3 ", "d3", "1 2 3 9", "6-Way Box"}}));
}

TEST(PastSearchDetails, TheDrawingsBonusNumberTakesNoPart) {
    Range range;
    // Only the first four numbers take part. Straight needs the same order and hits only the first
    // drawing; 24-Way Box takes any order and hits both.
    range.add({1, 2, 3, 4, 7});
    range.add({4, 3, 2, 1, 4});
    const auto straight = SearchPastResults({"1 2 3 4"}, range.view(), "Straight", 4);
    EXPECT_EQ(straight.searchRows[0][2], "1");
    const auto box = SearchPastResults({"1 2 3 4"}, range.view(), "24-Way Box", 4);
    EXPECT_EQ(box.searchRows[0][2], "2");
    // Uncut, the bonus 3 would make the drawing's 3 count three times.
    Range repeats;
    // With the fifth number cut off, 3 3 1 2 matches 1 2 3 3 as a 12-Way Box, and 1 1 2 2 matches
    // 2 1 2 1 as a 6-Way Box. The other drawing misses in each case, so each count is 1.
    repeats.add({3, 3, 1, 2, 3});
    repeats.add({1, 1, 2, 2, 1});
    EXPECT_EQ(SearchPastResults({"1 2 3 3"}, repeats.view(), "12-Way Box", 4).searchRows[0][2],
              "1");
    EXPECT_EQ(SearchPastResults({"2 1 2 1"}, repeats.view(), "6-Way Box", 4).searchRows[0][2], "1");
}

TEST(PastSearchItems, ABadItemStopsTheSearchKeepingTheRowsBeforeIt) {
    const Range range = RangeWithHitsAt(5, {1});
    // Each bad text stops the search at the third item. The rows of items 1 and 2 stay. Only "1 2
    // 3" hits the newest drawing, 1 2 3 9, in order, giving one detail row. The step callback runs
    // once per finished item, so twice.
    for (const char* bad : {"1 x 3", "1  2 3", "1 2", "", "0-99"}) {
        int steps = 0;
        const auto result = SearchPastResults({"1 2 3", "3 2 1", bad, "1 2 3"}, range.view(),
                                              "Straight", 3, [&] { ++steps; });
        EXPECT_TRUE(result.badItem) << bad;
        ASSERT_EQ(result.searchRows.size(), 2u) << bad;
        EXPECT_EQ(result.searchRows[1][0], "2");
        EXPECT_EQ(result.detailRows.size(), 1u);
        EXPECT_EQ(steps, 2);
    }
}

TEST(PastSearchBlocks, TheRowsComeInBoundedBlocksThatMakeTheWholeResult) {
    // Every drawing a hit for the one item: one item's hits span several blocks.
    Range range;
    // Both "0 0 0" items hit every one of these 2 * kSearchBlockRows + 5 drawings, so each item
    // has more than two blocks of details.
    for (std::size_t i = 0; i < 2 * kSearchBlockRows + 5; ++i) range.add({0, 0, 0});
    const std::vector<std::string> items{"0 0 0", "1 2 3", "0 0 0", "x"};
    // The single-result form is the reference the blocks must rebuild; "x" stops the search, so
    // only three summary rows exist.
    const auto whole = SearchPastResults(items, range.view(), "Front Pair", 3);
    ASSERT_EQ(whole.detailRows.size(), 2 * range.numbers.size());

    Rows searchRows, detailRows;
    std::size_t blocks = 0, largest = 0;
    // The block form passes each block's summary and detail rows to the callback and returns
    // whether every item was read; here it returns false because of "x".
    const bool allRead = SearchPastResults(
        items, range.view(), "Front Pair", 3,
        [&](const ResultRows& results, const ResultRows& details) {
            ++blocks;
            largest = std::max(largest, details.RowCount());
            for (const auto* block : {&results, &details})
                for (std::size_t r = 0; r < block->RowCount(); ++r) {
                    // Copies each cell of the block into plain rows so they compare with the
                    // single result.
                    auto& row = (block == &results ? searchRows : detailRows).emplace_back();
                    for (std::size_t c = 0; c < block->Width(r); ++c)
                        row.emplace_back(*block->Cell(r, c));
                }
        });
    EXPECT_FALSE(allRead);
    // The 4 * kSearchBlockRows + 10 detail rows cannot fit in fewer blocks when no block exceeds
    // kSearchBlockRows.
    EXPECT_GE(blocks, 4u);
    EXPECT_LE(largest, kSearchBlockRows);
    EXPECT_EQ(searchRows, whole.searchRows);
    EXPECT_EQ(detailRows, whole.detailRows);
    EXPECT_EQ(searchRows.size(), 3u);
}

TEST(PastSearchItems, AnItemWithABonusNumberIsSearchedByTheRule) {
    Range range;
    range.add({1, 2, 3, 4, 1});
    range.add({4, 3, 2, 1, 0});
    // The item's extra 1 counts in the search's cross count: it hits both drawings.
    const auto result = SearchPastResults({"1 2 3 4 1"}, range.view(), "24-Way Box", 4);
    EXPECT_EQ(result.searchRows[0][2], "2");
    // Read in Straight order, the same five-number item hits neither drawing.
    EXPECT_EQ(SearchPastResults({"1 2 3 4 1"}, range.view(), "Straight", 4).searchRows[0][2], "0");
}

// The indexed lookup must give exactly the rule's answer.
void ExpectMatcherAgreesWithRule(const std::vector<std::vector<int>>& items,
                                 const std::vector<std::vector<int>>& drawings, int match) {
    // For every bet type of the match size, the matcher's hit indices for each item must equal, in
    // increasing order, the indices where MatchBetType accepts the drawing cut to its first match
    // numbers. A drawing shorter than match is passed whole.
    for (const BetType& type : BetTypes(match)) {
        const RangeMatcher matcher(drawings, type.name, match);
        std::vector<int> hits, expected;
        for (const auto& item : items) {
            expected.clear();
            for (int i = 0; i < static_cast<int>(drawings.size()); ++i) {
                const std::vector<int> drawn(
                    drawings[i].begin(),
                    drawings[i].begin() + std::min<std::size_t>(drawings[i].size(), match));
                if (MatchBetType(item, drawn, type.name, match, CrossCount::AtLeast))
                    expected.push_back(i);
            }
            // hits is reused across items, so the comparison holds only if Hits replaces its
            // contents rather than appending.
            matcher.Hits(item, hits);
            ASSERT_EQ(hits, expected) << type.name << " item " << ::testing::PrintToString(item);
        }
    }
}

// Builds every sequence of positions digits in counting order, most significant digit first. For
// positions 3, n = 42 gives {0, 4, 2}; there are 10^positions sequences in all.
std::vector<std::vector<int>> AllSequences(int positions) {
    std::vector<std::vector<int>> all;
    int count = 1;
    for (int i = 0; i < positions; ++i) count *= 10;
    for (int n = 0; n < count; ++n) {
        std::vector<int> digits(positions);
        for (int i = positions - 1, rest = n; i >= 0; --i, rest /= 10) digits[i] = rest % 10;
        all.push_back(digits);
    }
    return all;
}

TEST(PastSearchMatcher, AgreesWithTheRuleOverEveryPairOfThreeNumberSequences) {
    const auto all = AllSequences(3);
    // For each three-number bet type, 1000 items are checked against 1000 drawings, with and
    // without repeated digits.
    ExpectMatcherAgreesWithRule(all, all, 3);
}

TEST(PastSearchMatcher, AgreesWithTheRuleOverAllFourNumberSequencesAndBonusDrawings) {
    // A fixed seed gives the same drawings on every run.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<std::vector<int>> drawings;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> drawing;
        // Every fifth drawing repeats digits on purpose, so each box pattern occurs.
        for (int p = 0; p < 4; ++p)
            drawing.push_back(i % 5 == 0 ? digit(random) % 3 : digit(random));
        drawing.push_back(digit(random));  // the bonus number
        drawings.push_back(drawing);
    }
    drawings.push_back({1, 2});  // a short line wins nothing
    auto items = AllSequences(4);
    items.push_back({1, 2, 3, 4, 1});  // items of other lengths go by the rule
    items.push_back({0, 0, 1, 70000});
    ExpectMatcherAgreesWithRule(items, drawings, 4);

    // Numbers out of the indexed range still give the rule's answer.
    drawings.push_back({1, 2, 70000, 3});
    ExpectMatcherAgreesWithRule({{1, 2, 70000, 3}, {1, 2, 3, 4}}, drawings, 4);
    ExpectMatcherAgreesWithRule({{1, 2, 70000}, {9, 2, 70000}, {1, 5, 2}},
                                {{1, 2, 70000}, {5, 2, 70000, 1}, {1, 7, 2}}, 3);
}

}  // namespace
