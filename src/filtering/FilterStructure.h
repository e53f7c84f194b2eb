#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "filters/ConditionMemoFormat.h"

// One checked filter, parsed and ready for a filtering run. A simple filter fills Values
// and Positions; a compound filter fills its term lists, entry k of each belonging to its
// k-th term (which lists each family fills is in CompoundConditions.h).
struct TFilters_Structure {
    std::vector<int> Values;     // allowed values of a simple filter's measure
    std::vector<int> Positions;  // 1-based positions; a history filter's come from its memo
    bool HoldRemove = false;     // true: passes a ticket when its test holds; false: when not
    int Tag = 0;                 // the measure and so the test
    int Type = 0;                // 1 simple, 2 and 3 compound
    std::string Caption;
    int PassCount = 0;  // tickets that passed this filter in a run
    std::vector<int> TermKinds;
    std::vector<std::vector<int>> TermNumbers;
    std::vector<std::vector<int>> TermPositions;
    std::vector<std::vector<int>> TermValues;
    std::vector<int> TermLogic;  // the filter's own logic over its terms
};

// The logic of a run over its filters, or of a compound filter over its terms, is coded as
// the compound condition text codes it (kLogicAnd, kLogicOr, or the allowed numbers of
// passing items); in a list of two or more entries the codes are plain numbers.

// Whether `passed` of `tested` items satisfy the logic; an empty logic never passes.
bool PassesLogic(std::span<const int> logic, int passed, int tested);

// The logic over `tested` items as a set: a count above `tested` can never be met, so a
// number list keeps only the counts 0 to `tested`, each once, in order. A list of any length
// is then judged in a step or a few.
std::vector<int> BoundLogic(std::vector<int> logic, int tested);

// The terms a compound condition may hold: far more than any editor's term list makes,
// few enough that every ticket is judged quickly. Empty terms count.
inline constexpr std::size_t kMaxConditionTerms = 1000;
// The entries a list of positions may hold, for the same reason: an editor ticks each of a
// few positions once. Their values are never compared with the game: a position past a
// ticket's numbers picks nothing.
inline constexpr std::size_t kMaxConditionPositions = 1000;

// The logical condition of a run, as typed: blank or "AND" (blanks around it ignored, capitals
// only) is AND, "OR" is OR, anything else a number list read from the text unchanged ("null"
// is the empty list, which keeps no ticket). Raises ConversionError on any other text.
std::vector<int> ReadLogicalCondition(const std::string& text);

// The columns of a checked row of table Filters that a run reads, as texts.
struct FilterRow {
    std::string Condition_Type;
    std::string Condition_Tag;
    std::string Condition_Caption;
    std::string Condition;
    std::string Condition_Memo;
    std::string IncludePos;
    std::string HoldRemove;
};

class DbQuery;

// Opens `query` on the checked rows of table Filters, in the order the table gives them,
// and returns their columns.
std::vector<FilterRow> ReadCheckedFilterRows(DbQuery& query);

// The record of a checked row, or none for a row whose type is not "1", "2" or "3".
// Raises ProgramError with the message that names the filter: "Filter Name: [caption]
// condition is empty!" or "... condition formate error!". A list of more than
// kMaxConditionPositions positions, or a memo of more than kMaxConditionTerms terms, is a
// format error. Lists of allowed values and of a term's numbers are sorted, as their tests
// look them up.
std::optional<TFilters_Structure> FilterFromRow(const FilterRow& row);
