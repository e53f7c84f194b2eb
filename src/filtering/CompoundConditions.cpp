/*
 * These functions parse and evaluate the compound filter conditions. Each Parse function reads a
 * memo's terms with ReadConditionTerms and pushes one entry per term into parallel out-lists, all
 * charged to one NumberBudget. Each Eval function takes those lists and checks every term against
 * the ticket numbers chosen by that term's positions. It then hands the number of terms that hold
 * to PassesLogic, which judges it against the memo's logic. The lists are matched by index, and a
 * shorter list reads as empty through Entry.
 */
#include "filtering/CompoundConditions.h"

#include <algorithm>
#include <cstdint>

#include "app/NumberList.h"
#include "filtering/FilterStructure.h"
#include "filtering/FilterTests.h"
#include "filtering/PickedNumbers.h"
#include "filters/ConditionMemoFormat.h"
#include "platform/Text.h"

namespace {

// Entry i of a term list, or an empty list where the list is shorter.
TermNumbersView Entry(const TermLists& lists, std::size_t i) {
    // A term whose positions or values list is missing is evaluated with an empty list instead of
    // reading past the end.
    return i < lists.size() ? TermNumbersView(lists[i]) : TermNumbersView();
}

bool Contains(TermNumbersView numbers, int wanted) {
    return std::find(numbers.begin(), numbers.end(), wanted) != numbers.end();
}

// The picked numbers as a set: a bit per number 0 to 63, which every game's numbers are;
// others are looked up in the list. Looking up a term's numbers is then one test each.
class PickedSet {
public:
    explicit PickedSet(TermNumbersView numbers) : numbers_(numbers) {
        for (const int n : numbers) {
            // Any number outside 0 to 63 clears allSmall_, and later lookups then fall back to
            // scanning the list for it.
            if (n >= 0 && n < 64) {
                bits_ |= std::uint64_t{1} << n;
            } else {
                allSmall_ = false;
            }
        }
    }
    bool Contains(int n) const {
        if (n >= 0 && n < 64) return (bits_ >> n) & 1;
        // When every picked number fitted in the bits, a large number cannot be in the set, so the
        // scan is skipped. With picked {3, 70}, Contains(70) scans the list, but with picked {3,
        // 5} it answers false at once.
        return !allSmall_ && ::Contains(numbers_, n);
    }
    // How many entries of `wanted` stand in the set, each entry looked up once. A long
    // list is sorted (see InList): each different picked number counts its entries there.
    int CountFound(TermNumbersView wanted) const {
        int found = 0;
        // Short wanted lists are checked one entry at a time against the bits, and repeated
        // entries each count.
        if (wanted.size() <= kSortedListFrom) {
            for (const int n : wanted) found += Contains(n) ? 1 : 0;
            return found;
        }
        // On the long path, equal_range needs `wanted` sorted. Picked {4, 4, 9} against wanted {1,
        // 4, 4, 9} counts 2 for the first 4, skips the second 4, and adds 1 for 9, for 3 in all.
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            const int n = numbers_[i];
            // A picked number already seen earlier in the list is skipped, so its entries in
            // `wanted` are not counted twice.
            if (::Contains(numbers_.first(i), n)) continue;
            const auto [first, last] = std::equal_range(wanted.begin(), wanted.end(), n);
            found += static_cast<int>(last - first);
        }
        return found;
    }

private:
    TermNumbersView numbers_;
    std::uint64_t bits_ = 0;
    bool allSmall_ = true;
};

// Counts the terms for which `holds(i)` is true and judges the count by the logic.
template <class Holds>
bool JudgeTerms(std::size_t terms, const TermList& logic, Holds holds) {
    int holding = 0;
    for (std::size_t i = 0; i < terms; ++i) holding += holds(i) ? 1 : 0;
    // PassesLogic gets both the number of terms that hold and the number of terms, so the logic
    // can ask for some or all of them.
    return PassesLogic(logic, holding, static_cast<int>(terms));
}

// The shared body of tags 22 to 24: `test(kind, picked, allowed)` answers for one term.
template <class KindTest>
bool EvalByKind(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                const TermLists& values, const TermList& logic, KindTest test) {
    return JudgeTerms(kinds.size(), logic, [&](std::size_t i) {
        // Each term picks its own ticket numbers through its positions, so two terms may look at
        // different parts of the same ticket.
        const PickedNumbers picked(ticket, Entry(positions, i));
        return test(kinds[i], picked.view(), Entry(values, i));
    });
}

// The measure names of tags 22 to 24, each at its kind code (from 1).
const std::vector<std::string_view>& KindNames(int tag) {
    // A name's place in its list, counted from 1, is the kind code that the switches in
    // EvalAdvCount, EvalAdvSum and EvalAdvSuccessive use. For example, "High" is 3 and goes to
    // TestHighCount.
    static const std::vector<std::string_view> count = {"Odd", "Even", "High", "Low", "Prime"};
    static const std::vector<std::string_view> sum = {
        "Number Sum",       "High Numbers Sum", "Low Numbers Sum",    "Odd Numbers Sum",
        "Even Numbers Sum", "Prime Sum",        "The Unit Number Sum"};
    static const std::vector<std::string_view> successive = {
        "Successive",   "Successive Groups", "Odd Successive", "Even Successive",
        "Successive 2", "Successive 3",      "Successive 4",   "Successive 5"};
    // Any other tag gets the empty list, so KindCode throws for every name it is given.
    static const std::vector<std::string_view> none;
    switch (tag) {
        case 22:
            return count;
        case 23:
            return sum;
        case 24:
            return successive;
        default:
            return none;
    }
}

int KindCode(int tag, const std::string& name) {
    const auto& names = KindNames(tag);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        throw ConversionError("'" + name + "' is not a measure of the condition");
    }
    // For tag 23, "Odd Numbers Sum" stands at index 3 and gets code 4, which EvalAdvSum sends to
    // TestOddSum.
    return static_cast<int>(found - names.begin()) + 1;
}

// Keeps the numbers a memo's lists hold in all within kMaxConditionNumbers.
class NumberBudget {
public:
    std::vector<int> Read(std::string_view text) {
        // The numbers are parsed first and then charged, so the list that crosses the limit throws
        // ConversionError after being parsed.
        auto numbers = ParseNumberList(std::string(text));
        Use(numbers.size());
        return numbers;
    }
    std::vector<int> ReadTrimmed(std::string_view text) { return Read(TrimView(text)); }
    // A term counts as a number, so that empty terms are held to the budget as well.
    void CountTerm() { Use(1); }

private:
    void Use(std::size_t numbers) {
        used_ += numbers;
        // The total adds up across the whole memo, since each Parse function makes one budget and
        // reads every term through it.
        if (used_ > kMaxConditionNumbers) {
            throw ConversionError("the condition holds too many numbers");
        }
    }
    std::size_t used_ = 0;
};

}  // namespace

void ParseAdvCondition(int tag, const std::string& memo, TermList& kinds, TermLists& positions,
                       TermLists& values, TermList& logic) {
    // For each term, groups[0] holds the positions and groups[1] holds the allowed values, pushed
    // in step so that index i of kinds, positions and values is the same term.
    const ConditionTerms read = ReadConditionTerms(memo, kTwoGroupTerm);
    NumberBudget budget;
    for (const auto& term : read.terms) {
        // The term is charged before its groups are read, so a term whose groups are both empty
        // still uses one unit of the budget.
        budget.CountTerm();
        // An unknown name throws ConversionError out of the parse, and the terms pushed before it
        // stay in the out-lists.
        kinds.push_back(KindCode(tag, term.name));
        positions.push_back(budget.ReadTrimmed(term.groups[0]));
        values.push_back(budget.ReadTrimmed(term.groups[1]));
    }
    logic = read.logic;
}

void ParseGroupCondition(const std::string& memo, TermLists& numbers, TermLists& positions,
                         TermLists& values, TermList& logic) {
    const ConditionTerms read = ReadConditionTerms(memo, kTwoGroupTerm);
    NumberBudget budget;
    for (const auto& term : read.terms) {
        budget.CountTerm();
        // Here the term's name is itself the group's number list. It is read without trimming,
        // unlike the two groups.
        numbers.push_back(budget.Read(term.name));
        positions.push_back(budget.ReadTrimmed(term.groups[0]));
        values.push_back(budget.ReadTrimmed(term.groups[1]));
    }
    logic = read.logic;
}

void ParseMustContainCondition(const std::string& memo, TermLists& numbers, TermLists& positions,
                               TermList& logic) {
    const ConditionTerms read = ReadConditionTerms(memo, kMustContainTerm);
    NumberBudget budget;
    for (const auto& term : read.terms) {
        budget.CountTerm();
        numbers.push_back(budget.Read(term.name));
        // A must-contain term has one group only, its positions, and no values list.
        positions.push_back(budget.ReadTrimmed(term.groups[0]));
    }
    logic = read.logic;
}

void ParseLockedCondition(const std::string& memo, TermList& kinds, TermLists& numbers,
                          TermLists& positions, TermLists& values, TermList& logic) {
    const ConditionTerms read = ReadConditionTerms(memo, kLockedTerm);
    NumberBudget budget;
    for (const auto& term : read.terms) {
        budget.CountTerm();
        // The name is converted with StrToInt into the locked number and is charged only as the
        // term. The groups are the companions, then the positions, then the values.
        // EvalLockedNumbers takes positions before companions, so the caller passes this
        // function's numbers and positions in the other order.
        kinds.push_back(StrToInt(term.name));
        numbers.push_back(budget.ReadTrimmed(term.groups[0]));
        positions.push_back(budget.ReadTrimmed(term.groups[1]));
        values.push_back(budget.ReadTrimmed(term.groups[2]));
    }
    logic = read.logic;
}

void ParseHistoryCondition(const std::string& memo, TermLists& drawings, TermList& positions) {
    const HistoryMemo split = SplitHistoryMemo(memo);
    NumberBudget budget;
    for (const auto& drawing : split.drawings) {
        budget.CountTerm();
        // Each drawing costs one term plus its numbers, and the shared positions list below draws
        // on the same budget.
        drawings.push_back(budget.Read(drawing));
    }
    // A single positions list applies to every drawing.
    positions = budget.Read(split.positions);
}

bool EvalAdvCount(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                  const TermLists& values, const TermList& logic, int highest) {
    return EvalByKind(ticket, kinds, positions, values, logic,
                      [highest](int kind, FilterNumbers picked, FilterNumbers allowed) {
                          // An unknown kind code makes the term fail. Only the high count needs
                          // `highest`.
                          switch (kind) {
                              case 1:
                                  return TestOddCount(picked, allowed);
                              case 2:
                                  return TestEvenCount(picked, allowed);
                              case 3:
                                  return TestHighCount(picked, allowed, highest);
                              case 4:
                                  return TestLowCount(picked, allowed);
                              case 5:
                                  return TestPrimeCount(picked, allowed);
                              default:
                                  return false;
                          }
                      });
}

bool EvalAdvSum(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                const TermLists& values, const TermList& logic, int highest) {
    return EvalByKind(ticket, kinds, positions, values, logic,
                      [highest](int kind, FilterNumbers picked, FilterNumbers allowed) {
                          // Codes 1 to 7 follow the "Number Sum" list of KindNames. Here `highest`
                          // goes only to the low-sum test.
                          switch (kind) {
                              case 1:
                                  return TestNumberSum(picked, allowed);
                              case 2:
                                  return TestHighSum(picked, allowed);
                              case 3:
                                  return TestLowSum(picked, allowed, highest);
                              case 4:
                                  return TestOddSum(picked, allowed);
                              case 5:
                                  return TestEvenSum(picked, allowed);
                              case 6:
                                  return TestPrimeSum(picked, allowed);
                              case 7:
                                  return TestUnitSum(picked, allowed);
                              default:
                                  return false;
                          }
                      });
}

bool EvalAdvSuccessive(TermNumbersView ticket, const TermList& kinds, const TermLists& positions,
                       const TermLists& values, const TermList& logic) {
    return EvalByKind(ticket, kinds, positions, values, logic,
                      [](int kind, FilterNumbers picked, FilterNumbers allowed) {
                          // Codes 1 to 8 follow the successive names of tag 24, and no test here
                          // needs the highest number.
                          switch (kind) {
                              case 1:
                                  return TestSuccessive(picked, allowed);
                              case 2:
                                  return TestSuccessiveGroups(picked, allowed);
                              case 3:
                                  return TestOddSuccessive(picked, allowed);
                              case 4:
                                  return TestEvenSuccessive(picked, allowed);
                              case 5:
                                  return TestSuccessive2(picked, allowed);
                              case 6:
                                  return TestSuccessive3(picked, allowed);
                              case 7:
                                  return TestSuccessive4(picked, allowed);
                              case 8:
                                  return TestSuccessive5(picked, allowed);
                              default:
                                  return false;
                          }
                      });
}

bool GroupHits(TermNumbersView picked, TermNumbersView groupNumbers, TermNumbersView allowed) {
    // Picked {2, 5, 9} with group {5, 9, 11} finds 2 numbers, so the term holds only if the
    // allowed list contains 2.
    return InList(allowed, PickedSet(picked).CountFound(groupNumbers));
}

bool EvalGroups(TermNumbersView ticket, const TermLists& numbers, const TermLists& positions,
                const TermLists& values, const TermList& logic) {
    return JudgeTerms(numbers.size(), logic, [&](std::size_t i) {
        const PickedNumbers picked(ticket, Entry(positions, i));
        return GroupHits(picked.view(), numbers[i], Entry(values, i));
    });
}

bool ContainsAllNumbers(TermNumbersView found, TermNumbersView required) {
    // Every entry of `required` must be found, with repeats counted per entry. An empty `required`
    // list gives 0 == 0 and so holds.
    return PickedSet(found).CountFound(required) == static_cast<int>(required.size());
}

bool EvalMustContain(TermNumbersView ticket, const TermLists& numbers, const TermLists& positions,
                     const TermList& logic) {
    return JudgeTerms(numbers.size(), logic, [&](std::size_t i) {
        const PickedNumbers picked(ticket, Entry(positions, i));
        return ContainsAllNumbers(picked.view(), numbers[i]);
    });
}

bool LockedNumberHits(TermNumbersView picked, int locked, TermNumbersView companions,
                      TermNumbersView allowed) {
    const PickedSet set(picked);
    // The term holds whenever the locked number is not among the picked numbers. Otherwise the
    // companion count decides. Locked 7 with picked {3, 7, 12} and companions {3, 12, 20} counts
    // 2, which must then appear in the allowed list.
    return !set.Contains(locked) || InList(allowed, set.CountFound(companions));
}

bool EvalLockedNumbers(TermNumbersView ticket, const TermList& locked, const TermLists& positions,
                       const TermLists& companions, const TermLists& values,
                       const TermList& logic) {
    return JudgeTerms(locked.size(), logic, [&](std::size_t i) {
        const PickedNumbers picked(ticket, Entry(positions, i));
        return LockedNumberHits(picked.view(), locked[i], Entry(companions, i), Entry(values, i));
    });
}

bool EvalDeleteHistory(TermNumbersView ticket, const TermLists& drawings,
                       TermNumbersView positions) {
    // A drawing matches when at every position both have a number and it is the same one.
    const auto matches = [&](const std::vector<int>& drawing) {
        const std::size_t reach = std::min(ticket.size(), drawing.size());
        for (const int p : positions) {
            const auto place = static_cast<std::size_t>(p);
            // A position below 1 or beyond the shorter of the two lists fails the match. With
            // positions {1, 3}, ticket {4, 8, 15} matches drawing {4, 9, 15}. With empty
            // positions, every drawing matches.
            if (p < 1 || place > reach || ticket[place - 1] != drawing[place - 1]) return false;
        }
        return true;
    };
    for (const auto& drawing : drawings) {
        // The ticket is rejected at the first drawing it matches. With no drawings, it always
        // passes.
        if (matches(drawing)) return false;
    }
    return true;
}
