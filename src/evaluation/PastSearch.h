#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Db.h"

// The search of past results: chosen combinations against every drawing of a range.

// Which drawings of a range a combination hits under one bet type. Each drawing is cut to
// its first `match` numbers. Combinations of exactly `match` numbers are looked up in an
// index of the range by what the bet type compares (the numbers in order, sorted, or the
// pair); any other combination is tested drawing by drawing. Both give the rule's answer.
class RangeMatcher {
public:
    RangeMatcher(const std::vector<std::vector<int>>& drawings, std::string betType, int match);

    // The indexes of the drawings hit, ascending.
    void Hits(std::span<const int> combination, std::vector<int>& hits) const;

private:
    std::vector<std::vector<int>> drawings_;
    std::string betType_;
    int match_;
    bool indexed_ = true;  // every drawing could be keyed
    std::unordered_map<std::uint64_t, std::vector<int>> index_;
};

// A range of drawings as three parallel lists, oldest first.
struct SearchRange {
    const std::vector<std::vector<int>>& numbers;
    const std::vector<std::string>& labels;
    const std::vector<std::string>& numberTexts;
};

struct PastSearchResult {
    std::vector<std::vector<std::string>> searchRows;  // table nsSearch
    std::vector<std::vector<std::string>> detailRows;  // table nsSearchDetails
    bool badItem = false;  // stopped at an item that is no combination of the game
};

// An item longer than this is no combination of a game, only a typing mistake.
inline constexpr std::size_t kMaxSearchNumbers = 64;

// The combinations of a list file, one a line (empty lines left out). Raises ProgramError
// when the file is missing, cannot be read, is larger than kMaxSearchListBytes or holds
// more than kMaxSearchItems combinations: more than anyone looks through in the results.
std::vector<std::string> ReadSearchList(const std::string& path);
inline constexpr std::uintmax_t kMaxSearchListBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxSearchItems = 100'000;

// The rows of a search as they are made, in blocks: the nsSearch and nsSearchDetails rows
// made since the last call, in item order. A block holds at most kSearchBlockRows hit rows,
// so the search holds no more than that whatever the list and the range.
using SearchRowsSink =
    std::function<void(const ResultRows& searchRows, const ResultRows& detailRows)>;
inline constexpr std::size_t kSearchBlockRows = 8192;

// Searches every item (read trimmed as a number list; written to the rows as listed) in
// the range under the bet type. Per item: its hit count, the runs of drawings between hits
// joined by "-", their average ("%.2f"), and the drawings since its last hit; per hit, the
// drawing, most recent first. An item that does not read as at least `match` numbers
// stops the search: the rows of the items before it are kept, and false is returned.
// `onItem` runs per item.
bool SearchPastResults(const std::vector<std::string>& items, const SearchRange& range,
                       const std::string& betType, int match, const SearchRowsSink& onRows,
                       const std::function<void()>& onItem = {});
// The search with its rows written into the tables nsSearch and nsSearchDetails as they are
// made, each block committed on its own (see ResultTableWriter); no query is reopened.
bool SearchPastResultsIntoTables(DbConnection& connection, const std::vector<std::string>& items,
                                 const SearchRange& range, const std::string& betType, int match,
                                 const std::function<void()>& onItem = {});
// The same with every row held, for small searches.
PastSearchResult SearchPastResults(const std::vector<std::string>& items, const SearchRange& range,
                                   const std::string& betType, int match,
                                   const std::function<void()>& onItem = {});
