#pragma once

// The condition text of a compound filter (column Condition_Memo):
//
//     term|term|...|$<flag><logic>
//
// A term is a name followed by bracketed groups, e.g. Odd[1 2 3 4 ][1-2]. The flag is one
// digit ("1" when the editor's logic box is ticked), the logic "AND", "OR", empty, or a
// number list of how many terms must hold. The drawings filters write two variants: the
// past-drawings list (drawing|drawing|positions) and the hot/cold pair, at the end.
//
// Two readers share this file: the editors split a memo into lines (SplitConditionMemo),
// and the filtering run reads terms and logic (ReadConditionTerms). Both refuse what breaks
// the format rather than guess; the run's parsers raise ConversionError, which Start
// Filtering reports as the filter's format error.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

// The two coded logics of a filter's terms and of a whole run; any other list holds the
// allowed numbers of items that pass.
inline constexpr int kLogicAnd = 1000001;
inline constexpr int kLogicOr = 1000000;

// ---- The editors' side ----

// A memo as an editor shows it.
struct ConditionMemo {
    std::vector<std::string> terms;  // one line of the term list per term, in order
    bool logicTicked = false;        // "Logical Condition:" ticked
    std::string logic = "AND";       // the logic box's text
    bool formatError = false;        // the flag was no digit: logic left unticked, "AND"
};

// Why `piece` (a term, a drawing or a logic text) cannot be kept whole in a memo, where "|"
// ends each piece; "" when it can.
std::string MemoPieceProblem(std::string_view piece);

// Every term followed by "|", then "$", the flag and the logic unchanged.
std::string WriteConditionMemo(const std::vector<std::string>& terms, bool logicTicked,
                               std::string_view logic);

// Splits a memo for an editor: every piece before a "|" is a term; after the last "|"
// come "$", the flag digit (ticked unless "0") and the logic, where "&&" shows as "AND"
// and "##" as "OR". An empty memo gives no terms, unticked, "AND". A tail that is not
// "$" and a digit keeps the terms and sets formatError. Never throws.
ConditionMemo SplitConditionMemo(std::string_view memo);

// ---- The filtering run's side ----

// How a family of terms is laid out: how many groups follow the name, and how many "]"
// are passed over after the last group read. Normal terms read two groups and pass one;
// "Must Contain the Numbers" reads its positions and passes two, over its empty third group.
struct TermShape {
    std::size_t groups = 2;
    std::size_t closingsPassed = 1;
};
inline constexpr TermShape kTwoGroupTerm{2, 1};     // name[positions][condition]
inline constexpr TermShape kMustContainTerm{1, 2};  // numbers[positions][]
inline constexpr TermShape kLockedTerm{3, 1};       // locked[partners][positions][condition]

// One term as read for filtering: nothing trimmed; the parsers trim the groups (never the
// name) before ParseNumberList, as each family requires.
struct ConditionTerm {
    std::string name;                 // the text before the term's first "["
    std::vector<std::string> groups;  // shape.groups texts, each between "[" and "]"
};

struct ConditionTerms {
    std::vector<ConditionTerm> terms;
    // kLogicAnd alone, kLogicOr alone, or the allowed numbers of passing terms.
    // Empty only for an empty memo.
    std::vector<int> logic;
};

// Reads a memo for filtering: the terms from the start, in order, then the logic.
// An empty memo gives no terms and no logic. Throws ConversionError when the text breaks
// the format: a term without its "[" or "]", an empty term, text after a term's last
// "]", a tail that is not "|$" and a digit, or (flag 1) a logic that is not "AND", "OR",
// empty or a number list. A memo without terms is "|$", the flag and the logic, or,
// without any "|", "$" and one character before the flag ("$12": no term, AND; "$1AND"
// is refused, its flag being a letter). Flag 1 reads the logic ("AND" and "" are
// AND, "OR" is OR, exact case); any other digit means AND whatever follows.
// Every step consumes text, so a malformed memo ends in an error, never in a loop.
ConditionTerms ReadConditionTerms(std::string_view memo, TermShape shape);

// Reads one term (the text between two "|", without them) in the given shape.
// Throws ConversionError as ReadConditionTerms does.
ConditionTerm ReadConditionTerm(std::string_view term, TermShape shape);

// ---- The past-drawings variant ("Delete History Drawings") ----

// Every drawing followed by "|", then the positions text; the whole trimmed.
std::string WriteHistoryMemo(const std::vector<std::string>& drawings, std::string_view positions);

struct HistoryMemo {
    std::vector<std::string> drawings;  // every piece before a "|", trimmed
    std::string positions;              // the text after the last "|", trimmed
};
// Splits a past-drawings memo; the editor lists the drawings, the run reads each piece
// and the positions as number lists. Never throws.
HistoryMemo SplitHistoryMemo(std::string_view memo);

// ---- The hot/cold variant ("Hot-Cold Filter") ----

// The four boxes of the hot/cold editor, and the positions ticked when it was stored.
struct HotColdMemo {
    std::string hotNumbers, hotCondition;
    std::string coldNumbers, coldCondition;
};

// hot[P][hotCondition]|cold[P][coldCondition]|$1AND, where P is every ticked position
// followed by a blank and the number boxes are trimmed: both terms must hold.
std::string WriteHotColdMemo(const HotColdMemo& boxes, const std::vector<int>& positions);

// What the editor loads: from each of the first two terms the text before its first "[" and
// the content of its second group. Nothing (all empty) when the memo holds no "|".
HotColdMemo ReadHotColdMemo(std::string_view memo);

// Positions as the editors write them into a term: each followed by one blank ("1 2 3 ").
std::string TermPositionsText(const std::vector<int>& positions);
