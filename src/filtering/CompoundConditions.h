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
// The tests allocate nothing for everyday terms, throw nothing, and read nothing outside
// their lists: a term without its entry in a list sees an empty list there.

using TermNumbersView = std::span<const int>;
using TermLists = std::vector<std::vector<int>>;
using TermList = std::vector<int>;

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
