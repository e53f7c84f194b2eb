#pragma once

#include <span>
#include <string>
#include <vector>

// The compound conditions of the advanced filters: parsers from a filter's condition memo
// to the term lists of its record, and the per-ticket tests over those lists. Every test
// takes the whole ticket, judges each term on the ticket's numbers at the term's positions,
// and applies the filter's own logic (PassesLogic) to the number of terms that hold.
//
// Fields filled, one entry per term:
//   tags 22-24 (count, sum, successive)  TermKinds, TermPositions, TermValues, TermLogic
//   groups (ranges, number groups, Div.., multiples, hot-cold)
//                                        TermNumbers, TermPositions, TermValues, TermLogic
//   must contain                         TermNumbers, TermPositions, TermLogic
//   locked numbers                       TermKinds (the locked numbers), TermNumbers
//                                        (companions), TermPositions, TermValues, TermLogic
//   delete history                       TermNumbers (past drawings), Positions
//
// The parsers read the memo with the compound condition reader (ReadConditionTerms) and
// append to the lists they are given; a text they cannot read raises ConversionError,
// which Start Filtering reports as the filter's format error. They also refuse what would
// make the term lists disagree (a name that is not one of the tag's measures) and a memo
// whose lists would hold more than kMaxConditionNumbers numbers in all, each term or past
// drawing counting as one more.
//
// The tests allocate nothing for everyday terms, throw nothing, and read nothing outside
// their lists: a term without its entry in a list sees an empty list there. Lists of allowed
// counts and of a term's numbers longer than kSortedListFrom (FilterTests.h) must be sorted,
// as FilterFromRow leaves them.

using TermNumbersView = std::span<const int>;
using TermLists = std::vector<std::vector<int>>;
using TermList = std::vector<int>;

inline constexpr std::size_t kMaxConditionNumbers = 1'000'000;

// Tags 22 to 24: name[positions][values]. The name must be one of the tag's measures
// (compared exactly), which gives the term's kind code.
void ParseAdvCondition(int tag, const std::string& memo, TermList& kinds, TermLists& positions,
                       TermLists& values, TermList& logic);
// Groups: numbers[positions][counts]; the numbers text is read as it stands, untrimmed.
void ParseGroupCondition(const std::string& memo, TermLists& numbers, TermLists& positions,
                         TermLists& values, TermList& logic);
// Must contain: numbers[positions][]; the third group carries nothing.
void ParseMustContainCondition(const std::string& memo, TermLists& numbers, TermLists& positions,
                               TermList& logic);
// Locked numbers: locked[companions][positions][counts]; "03" is the locked number 3.
void ParseLockedCondition(const std::string& memo, TermList& kinds, TermLists& numbers,
                          TermLists& positions, TermLists& values, TermList& logic);
// Delete history: every past drawing followed by "|", then the positions; no logic.
void ParseHistoryCondition(const std::string& memo, TermLists& drawings, TermList& positions);

// Tags 22, 23 and 24: each term's kind code selects a count, sum or run test. A code that
// the tag does not have never holds. `highest` is the game's highest number, which the
// high count and the low sum follow.
bool EvalAdvCount(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                  const TermLists& values, const TermList& logic, int highest);
bool EvalAdvSum(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                const TermLists& values, const TermList& logic, int highest);
bool EvalAdvSuccessive(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                       const TermLists& values, const TermList& logic);

// Groups: a group holds when the number of its numbers found among the picked numbers (each
// entry of the group looked up once) is one of its allowed counts.
bool EvalGroups(TermNumbersView ticket, const TermLists& numbers, const TermLists& positions,
                const TermLists& values, const TermList& logic);
bool GroupHits(TermNumbersView picked, TermNumbersView groupNumbers, TermNumbersView allowed);

// Must contain: a term holds when every one of its numbers stands among the picked numbers.
bool EvalMustContain(TermNumbersView ticket, const TermLists& numbers, const TermLists& positions,
                     const TermList& logic);
bool ContainsAllNumbers(TermNumbersView found, TermNumbersView required);

// Locked numbers: a term holds when its locked number is not among the picked numbers, or
// when the count of its companions found there is one of its allowed counts.
bool EvalLockedNumbers(TermNumbersView ticket, const TermList& locked, const TermLists& positions,
                       const TermLists& companions, const TermLists& values, const TermList& logic);
bool LockedNumberHits(TermNumbersView picked, int locked, TermNumbersView companions,
                      TermNumbersView allowed);

// Delete history: true when the ticket equals none of the drawings at every one of the
// positions (a position outside the ticket or the drawing is unequal).
bool EvalDeleteHistory(TermNumbersView ticket, const TermLists& drawings,
                       TermNumbersView positions);
