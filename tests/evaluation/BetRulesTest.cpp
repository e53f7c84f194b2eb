/*
 * Checks the bet-type rules of the 3- and 4-position games. MatchBetType decides whether a first
 * list of numbers wins against a second, under a named bet type, the game's position count and a
 * CrossCount rule. DrawnNumbers cuts a drawing to the game's numbers before that rule. IsTwoPairs
 * classifies the first four numbers, and BetTypes and FindBetType give each game's catalogue of
 * names and rule texts. Cases are written as digit strings, one digit a number, and the
 * parameterised suite holds only cases that both cross-count rules decide alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/BetRules.h"
#include "evaluation/WinningCheck.h"

namespace {

// Each character becomes its digit value, so "307" gives {3, 0, 7} and "" gives an empty list; the
// texts here hold digits only.
std::vector<int> Digits(const std::string& text) {
    std::vector<int> numbers;
    for (const char c : text) numbers.push_back(c - '0');
    return numbers;
}

// One rule case. match is the game's count of positions: 3 or 4, with 5 for a game that has no bet
// types. wins is the answer expected under both cross-count rules.
struct RuleCase {
    int match;
    const char* first;   // winning number / searched combination, one digit a number
    const char* second;  // ticket / drawing
    const char* betType;
    bool wins;
};

// Lets gtest print a failing parameter readably, as n=3 307 vs 370 'Straight'.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << "n=" << c.match << " " << c.first << " vs " << c.second << " '" << c.betType
               << "'";
}

class BetRule : public ::testing::TestWithParam<RuleCase> {};

// Both cross-count rules must give the same answer here, so a case whose answer depends on the
// rule belongs in the BetRuleCrossCount tests instead.
TEST_P(BetRule, DecidesAsTheRuleSays) {
    const RuleCase& c = GetParam();
    const auto first = Digits(c.first), second = Digits(c.second);
    EXPECT_EQ(MatchBetType(first, second, c.betType, c.match, CrossCount::Exact), c.wins);
    EXPECT_EQ(MatchBetType(first, second, c.betType, c.match, CrossCount::AtLeast), c.wins);
}

// Box types win by which digits repeat. With 3 positions, "3-Way Box" wants one digit twice (223
// against 232 wins), "6-Way Box" wants three different digits, and a triple such as 222 wins only
// "Straight". The pair types compare two positions: Front the first two (125 against 129), Back
// the last two (912 against 512), Split the first and last (152 against 192). An empty name, or
// any name for 5 positions, wins nothing either.
INSTANTIATE_TEST_SUITE_P(
    BothGames, BetRule,
    ::testing::Values(
        RuleCase{3, "307", "307", "Straight", true}, RuleCase{3, "307", "370", "Straight", false},
        RuleCase{3, "223", "232", "3-Way Box", true}, RuleCase{3, "223", "322", "3-Way Box", true},
        RuleCase{3, "223", "223", "3-Way Box", true}, RuleCase{3, "223", "233", "3-Way Box", false},
        RuleCase{3, "223", "123", "3-Way Box", false},
        RuleCase{3, "123", "123", "3-Way Box", false}, RuleCase{3, "123", "321", "6-Way Box", true},
        RuleCase{3, "122", "212", "6-Way Box", false},
        RuleCase{3, "125", "129", "Front Pair", true},
        RuleCase{3, "125", "129", "Back Pair", false},
        RuleCase{3, "125", "129", "Split Pair", false},
        RuleCase{3, "912", "512", "Back Pair", true},
        RuleCase{3, "912", "512", "Front Pair", false},
        RuleCase{3, "912", "512", "Split Pair", false},
        RuleCase{3, "152", "192", "Split Pair", true},
        RuleCase{3, "152", "192", "Front Pair", false},
        RuleCase{3, "152", "192", "Back Pair", false}, RuleCase{3, "222", "222", "Straight", true},
        RuleCase{3, "222", "222", "3-Way Box", false},
        RuleCase{3, "222", "222", "6-Way Box", false},
        RuleCase{4, "1222", "2212", "4-Way Box", true},
        RuleCase{4, "1222", "2212", "6-Way Box", false},
        RuleCase{4, "1122", "2211", "6-Way Box", true},
        RuleCase{4, "1122", "2211", "4-Way Box", false},
        RuleCase{4, "1233", "3312", "12-Way Box", true},
        RuleCase{4, "1234", "4321", "24-Way Box", true},
        RuleCase{4, "1234", "4321", "12-Way Box", false},
        RuleCase{4, "1111", "1111", "Straight", true},
        RuleCase{4, "1111", "1111", "4-Way Box", false},
        RuleCase{4, "1111", "1111", "6-Way Box", false},
        RuleCase{4, "1111", "1111", "12-Way Box", false},
        RuleCase{4, "1111", "1111", "24-Way Box", false},
        RuleCase{4, "1112", "2111", "4-Way Box", true},
        RuleCase{4, "1112", "1222", "4-Way Box", false},
        RuleCase{4, "1234", "1234", "Straight", true},
        RuleCase{4, "1234", "1243", "Straight", false},
        // The other game's names, and letter case, win nothing.
        RuleCase{4, "125", "125", "Front Pair", false},
        RuleCase{4, "1223", "1223", "3-Way Box", false},
        RuleCase{3, "123", "123", "24-Way Box", false},
        RuleCase{3, "122", "122", "12-Way Box", false},
        RuleCase{3, "307", "307", "straight", false},
        RuleCase{4, "1234", "4321", "24-way box", false}, RuleCase{4, "1234", "1234", "", false},
        RuleCase{5, "12345", "12345", "Straight", false},
        // Extra numbers after the game's positions: "Straight" compares the first list's
        // positions only; the box types count the extra numbers too.
        RuleCase{3, "232", "2232", "3-Way Box", false},
        RuleCase{3, "232", "2322", "3-Way Box", false},
        RuleCase{3, "307", "3075", "Straight", true}, RuleCase{3, "3075", "307", "Straight", false},
        RuleCase{4, "1234", "12345", "24-Way Box", true},
        RuleCase{4, "1222", "22125", "4-Way Box", true},
        // Short lists never win and are never read past their end.
        RuleCase{3, "30", "307", "Straight", false}, RuleCase{3, "307", "30", "Straight", false},
        RuleCase{4, "", "1234", "24-Way Box", false},
        RuleCase{3, "12", "123", "Front Pair", false}));

// Both windows cut a drawing to the game's numbers before the rule: its bonus number would
// otherwise spoil "Straight" in the check (the drawing is the first list) and the repeat
// counts of the box types in both windows.
struct BonusCase {
    int match;
    const char* drawing;  // the last number is the bonus number
    const char* played;   // ticket or searched combination
    const char* betType;
    // The answer MatchBetType gives when the drawing is passed uncut; it is false in every case
    // below, so each case shows that the cut decides the win.
    bool uncutWins;
};

TEST(BetRuleBonus, TheDrawingIsCutToTheGameBeforeTheRule) {
    // For example, {3, "3079", "307", "Straight"}: cut to 3 positions, the drawing reads 3 0 7 and
    // wins; uncut, it loses as 3075 against 307 does in the suite above.
    const BonusCase cases[] = {
        {4, "12349", "1234", "Straight", false},  {3, "3079", "307", "Straight", false},
        {3, "2322", "223", "3-Way Box", false},   {4, "33123", "1233", "12-Way Box", false},
        {4, "21211", "1122", "6-Way Box", false}, {4, "22212", "1222", "4-Way Box", false},
        {3, "1233", "321", "6-Way Box", false},   {4, "43211", "1234", "24-Way Box", false},
    };
    for (const auto& c : cases) {
        const auto drawing = Digits(c.drawing), played = Digits(c.played);
        // Cutting keeps the first match numbers: 12349 with match 4 must read 1 2 3 4 for
        // "Straight" to win against 1234.
        const auto drawn = DrawnNumbers(drawing, c.match);
        // The winning check: drawing first, exact cross count.
        EXPECT_TRUE(MatchBetType(drawn, played, c.betType, c.match, CrossCount::Exact))
            << c.drawing << " " << c.betType;
        // The same winning check with the drawing uncut must give uncutWins.
        EXPECT_EQ(MatchBetType(drawing, played, c.betType, c.match, CrossCount::Exact), c.uncutWins)
            << c.drawing << " " << c.betType;
        // The search: combination first, drawing second.
        EXPECT_TRUE(MatchBetType(played, drawn, c.betType, c.match, CrossCount::AtLeast))
            << c.drawing << " " << c.betType;
    }
}

// The two cross-count rules differ only when a list holds more numbers than the game.
TEST(BetRuleCrossCount, ExtraMatchingNumbersWinOnlyInTheSearch) {
    // The ticket holds five numbers, one 1 more than the game's four.
    const auto ticket = Digits("12341");
    const auto drawing = Digits("4321");
    // Under Exact, with the drawing first as in the winning check, the extra 1 makes the ticket
    // lose.
    EXPECT_FALSE(MatchBetType(drawing, ticket, "24-Way Box", 4, CrossCount::Exact));
    // Under AtLeast, with the ticket first as a searched combination, all four numbers of 4321 are
    // found and the extra number is allowed.
    EXPECT_TRUE(MatchBetType(ticket, drawing, "24-Way Box", 4, CrossCount::AtLeast));
    // Under Exact, a first list 1231 fails against 321 in a 3-position "6-Way Box", its extra
    // number repeating the 1.
    EXPECT_FALSE(MatchBetType(Digits("1231"), Digits("321"), "6-Way Box", 3, CrossCount::Exact));
}

// Only "24-Way Box" counts "n or more" in the search; "6-Way Box" of 3 positions wants
// exactly 3 pairs there too, so a searched item with a repeated extra number misses.
TEST(BetRuleCrossCount, SixWayBoxWantsExactlyThreeInTheSearchToo) {
    // Each item carries a repeated extra number: the 3 in 1233, the 1 and 2 in 12312.
    const std::pair<const char*, const char*> items[] = {{"1233", "321"}, {"12312", "321"}};
    for (const auto& [item, drawing] : items)
        for (const CrossCount rule : {CrossCount::Exact, CrossCount::AtLeast})
            EXPECT_FALSE(MatchBetType(Digits(item), Digits(drawing), "6-Way Box", 3, rule))
                << item << " against " << drawing;
    // An extra number that repeats nothing, the 4 of 1234, still lets the search win.
    EXPECT_TRUE(MatchBetType(Digits("1234"), Digits("321"), "6-Way Box", 3, CrossCount::AtLeast));
}

// Only the first four numbers count: 12123 is two pairs and 12113 is not, whatever the fifth
// number. Four of one value (1111) is not two pairs, nor is any list shorter than four ("112",
// "").
TEST(IsTwoPairsTable, FirstFourNumbersAreTwoValuesTwiceEach) {
    const std::pair<const char*, bool> cases[] = {
        {"1212", true},  {"2211", true},  {"1122", true},   {"1112", false}, {"1234", false},
        {"1111", false}, {"12123", true}, {"12113", false}, {"112", false},  {"", false}};
    for (const auto& [numbers, twoPairs] : cases)
        EXPECT_EQ(IsTwoPairs(Digits(numbers)), twoPairs) << numbers;
}

TEST(BetCatalogue, NamesInListOrderForEachGame) {
    // Collects the names of BetTypes(match) in the order the catalogue gives them.
    auto names = [](int match) {
        std::vector<std::string> out;
        for (const BetType& type : BetTypes(match)) out.push_back(type.name);
        return out;
    };
    EXPECT_EQ(names(3), (std::vector<std::string>{"Straight", "3-Way Box", "6-Way Box",
                                                  "Front Pair", "Back Pair", "Split Pair"}));
    EXPECT_EQ(names(4), (std::vector<std::string>{"Straight", "4-Way Box", "6-Way Box",
                                                  "12-Way Box", "24-Way Box"}));
    // A game of 5 positions has no catalogue.
    EXPECT_TRUE(names(5).empty());
}

// The texts are compared character for character, spacing and trailing spaces included, so any
// edit to the catalogue's wording shows here.
TEST(BetCatalogue, RuleTextsAsTheyStand) {
    // Asserted first because its example is then read through the pointer.
    const BetType* back = FindBetType(3, "Back Pair");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->example, "Example: If you play: X12 ");
    EXPECT_STREQ(FindBetType(3, "Split Pair")->example, "Example: If you play: 1X2 ");
    EXPECT_STREQ(FindBetType(3, "Straight")->rule,
                 "Straight: 3 digits in exact order,1 way to win Odds: 1 in 1,000");
    EXPECT_STREQ(FindBetType(4, "Straight")->rule,
                 "Straight: all 4 digits in exact order, 1 way to win. Odds: 1 in 10,000");
    EXPECT_STREQ(FindBetType(4, "6-Way Box")->wins,
                 "You Win if any of these combinations are drawn: 1122, 1221, 2121, 1212, 2112, "
                 "2211");
    EXPECT_STREQ(FindBetType(4, "24-Way Box")->wins,
                 "You Win if any of these combinations are drawn: 1234, 1243, 1324, 1342, 1423, "
                 "1432, 2134, 2143, 2314, 2341, 2413, 2431, 3124, 3142, 3214, 3241, 3412, 3421, "
                 "4123, 4132, 4213, 4231, 4312, 4321");
    EXPECT_EQ(FindBetType(4, "6-Way Box")->rule,
              std::string("6-Way Box: all 4 digits with 2 pair in any order, 6 ways to win. Odds: "
                          "1 in 1,667"));
    EXPECT_EQ(FindBetType(3, "6-Way Box")->rule,
              std::string("6-Way Box: all 3 digits, in any order, 6 ways to win. Odds: 1 in 167"));
    // Lookup matches the exact name within one game: lower case, or a name only the other game
    // has, gives nullptr.
    EXPECT_EQ(FindBetType(4, "straight"), nullptr);
    EXPECT_EQ(FindBetType(3, "12-Way Box"), nullptr);
}

}  // namespace
