/*
 * Searches a range of past drawings for each combination of a search list under a bet type, giving
 * per combination the hits, the skips between them and the drawings since the latest, plus one
 * detail row per hit. RangeMatcher keys each drawing by what the bet type compares (RuleKey) and
 * looks combinations up in that index, falling back to MatchBetType on every drawing when
 * something can't be keyed. SearchPastResults hands rows to a sink in blocks; its wrappers write
 * them to tables or collect them in memory. ReadSearchList loads the list file within size and
 * count limits.
 */
#include "evaluation/PastSearch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "evaluation/BetRules.h"
#include "evaluation/WinningCheck.h"
#include "platform/Text.h"
#include "tickets/TicketsFile.h"

namespace {

// Each keyed number takes 16 bits of the key, so larger or negative numbers can't be keyed.
constexpr int kMaxKeyedNumber = 0xFFFF;

// The count goes first, then 16 bits per number; with four numbers the count is shifted out. Keys
// compared under one matcher come from lists of one length, so this doesn't mix them.
std::uint64_t Pack(std::span<const int> numbers) {
    std::uint64_t key = numbers.size();
    for (const int n : numbers) key = key << 16 | static_cast<std::uint64_t>(n);
    return key;
}

// `sorted` is taken by value, so std::unique reorders a copy; the result is the number of distinct
// values among the first `count`.
int Distinct(std::array<int, 4> sorted, int count) {
    return static_cast<int>(std::unique(sorted.begin(), sorted.begin() + count) - sorted.begin());
}

// What the bet type compares of a list of exactly `match` numbers, as one value: two lists
// win against each other exactly when both have a key and the keys are equal. `never` is
// set for a list that wins against nothing; nullopt otherwise means the list cannot be
// keyed (a number out of range) and must be tested by the rule.
std::optional<std::uint64_t> RuleKey(std::span<const int> numbers, const std::string& betType,
                                     int match, bool& never) {
    never = match != 3 && match != 4;
    if (never) return std::nullopt;
    auto pair = [&](int a, int b) -> std::optional<std::uint64_t> {
        const int both[] = {numbers[a], numbers[b]};
        if (std::max(both[0], both[1]) > kMaxKeyedNumber || std::min(both[0], both[1]) < 0)
            return std::nullopt;
        return Pack(both);
    };
    // An out-of-range number stops keying, except for pair types whose two compared positions are
    // in range: Front Pair of 1, 2, 70000 keys on 1, 2.
    for (const int n : numbers)
        if (n < 0 || n > kMaxKeyedNumber) {
            if (match == 3 && betType == "Front Pair") return pair(0, 1);
            if (match == 3 && betType == "Back Pair") return pair(1, 2);
            if (match == 3 && betType == "Split Pair") return pair(0, 2);
            return std::nullopt;
        }
    if (betType == "Straight") return Pack(numbers);
    // A hand-written insertion sort: at most four numbers.
    std::array<int, 4> sorted{};
    for (int i = 0; i < match; ++i) {
        int j = i;
        for (; j > 0 && sorted[j - 1] > numbers[i]; --j) sorted[j] = sorted[j - 1];
        sorted[j] = numbers[i];
    }
    const int distinct = Distinct(sorted, match);
    const std::span<const int> box(sorted.data(), match);
    int wantedDistinct = 0;
    if (match == 3) {
        if (betType == "Front Pair") return pair(0, 1);
        if (betType == "Back Pair") return pair(1, 2);
        if (betType == "Split Pair") return pair(0, 2);
        if (betType == "3-Way Box") wantedDistinct = 2;
        if (betType == "6-Way Box") wantedDistinct = 3;
    } else {
        const bool twoPairs = IsTwoPairs(numbers);
        // -1 equals no distinct count, so a two-pair list never wins "4-Way Box" and any other
        // list never wins "6-Way Box", as in MatchBetType.
        if (betType == "4-Way Box") wantedDistinct = twoPairs ? -1 : 2;
        if (betType == "6-Way Box") wantedDistinct = twoPairs ? 2 : -1;
        if (betType == "12-Way Box") wantedDistinct = 3;
        if (betType == "24-Way Box") wantedDistinct = 4;
    }
    // A name of no box type leaves wantedDistinct at 0, which no list reaches, so it wins nothing,
    // as MatchBetType returns false; so does a list of the wrong pattern, e.g. 123 under "3-Way
    // Box".
    if (distinct != wantedDistinct) {
        never = true;
        return std::nullopt;
    }
    return Pack(box);
}

// gaps[0] counts the drawings after the latest hit and is no skip; the rest are joined, e.g. gaps
// 2, 4, 3 give "4-3".
std::string SkipsText(const std::vector<int>& gaps) {
    if (gaps.size() < 2) return "-";
    std::string text;
    for (std::size_t i = 1; i < gaps.size(); ++i)
        text += (i > 1 ? "-" : "") + std::to_string(gaps[i]);
    return text;
}

// Averages the same skips: gaps 2, 4, 3 give "3.50".
std::string AverageSkipText(const std::vector<int>& gaps) {
    if (gaps.size() < 2) return "-";
    long long sum = 0;
    for (std::size_t i = 1; i < gaps.size(); ++i) sum += gaps[i];
    const float average = static_cast<float>(sum) / static_cast<float>(gaps.size() - 1);
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", average);
    return text;
}

}  // namespace

RangeMatcher::RangeMatcher(const std::vector<std::vector<int>>& drawings, std::string betType,
                           int match)
    : betType_(std::move(betType)), match_(match) {
    drawings_.reserve(drawings.size());
    for (const auto& drawing : drawings) drawings_.push_back(DrawnNumbers(drawing, match));
    if (match != 3 && match != 4) return;
    // The first drawing that can't be keyed yet may win turns indexing off and ends the loop.
    // Drawings are visited in order, so each index list holds ascending drawing numbers.
    for (int i = 0; i < static_cast<int>(drawings_.size()) && indexed_; ++i) {
        const auto& drawing = drawings_[i];
        if (drawing.size() < static_cast<std::size_t>(match)) continue;  // wins nothing
        bool never = false;
        const auto key = RuleKey(drawing, betType_, match, never);
        if (key)
            index_[*key].push_back(i);
        else if (!never)
            indexed_ = false;
    }
}

void RangeMatcher::Hits(std::span<const int> combination, std::vector<int>& hits) const {
    hits.clear();
    // Only a combination of exactly `match_` numbers is looked up; others, and those that can't be
    // keyed, are tested against every drawing in order with the at-least cross count.
    if (indexed_ && combination.size() == static_cast<std::size_t>(match_)) {
        bool never = false;
        const auto key = RuleKey(combination, betType_, match_, never);
        if (never) return;
        if (key) {
            if (const auto found = index_.find(*key); found != index_.end()) hits = found->second;
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(drawings_.size()); ++i)
        if (MatchBetType(combination, drawings_[i], betType_, match_, CrossCount::AtLeast))
            hits.push_back(i);
}

bool SearchPastResults(const std::vector<std::string>& items, const SearchRange& range,
                       const std::string& betType, int match, const SearchRowsSink& onRows,
                       const std::function<void()>& onItem) {
    const RangeMatcher matcher(range.numbers, betType, match);
    const int drawings = static_cast<int>(range.numbers.size());
    ResultRows searchRows, detailRows;
    const auto flush = [&] {
        onRows(searchRows, detailRows);
        searchRows.Clear();
        detailRows.Clear();
    };
    std::vector<int> hits, gaps;
    bool allRead = true;
    // Stops at the first item that doesn't parse or has too few or too many numbers; rows of the
    // items before it are still flushed and false is returned.
    for (std::size_t row = 0; row < items.size() && allRead; ++row) {
        const std::string& item = items[row];
        std::vector<int> combination;
        try {
            combination = ParseNumberList(Trim(item));
        } catch (const ConversionError&) {
            allRead = false;
        }
        if (combination.size() < static_cast<std::size_t>(std::max(match, 1)) ||
            combination.size() > kMaxSearchNumbers)
            allRead = false;
        if (!allRead) break;
        if (onItem) onItem();

        matcher.Hits(combination, hits);
        // Gaps from the most recent drawing back: the drawings after the latest hit, then
        // the drawings between each hit and the one before it.
        gaps.clear();
        // Hits are ascending, so walking them backwards measures each gap from the later drawing:
        // with 10 drawings and hits 2 and 7, gaps are 10-7-1 = 2, then 7-2-1 = 4.
        int after = drawings;
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            gaps.push_back(after - *hit - 1);
            after = *hit;
            detailRows.AddRow();
            for (const std::string_view cell :
                 {std::string_view(item), std::string_view(range.labels[*hit]),
                  std::string_view(range.numberTexts[*hit]), std::string_view(betType)})
                detailRows.Add(cell);
            // Rows go to the sink in blocks of kSearchBlockRows detail rows, taking the search
            // rows gathered so far with them.
            if (detailRows.RowCount() >= kSearchBlockRows) flush();
        }
        searchRows.AddRow();
        for (const std::string& cell :
             {std::to_string(row + 1), item, std::to_string(hits.size()), SkipsText(gaps),
              AverageSkipText(gaps), std::to_string(gaps.empty() ? drawings : gaps[0])})
            searchRows.Add(cell);
    }
    flush();
    return allRead;
}

bool SearchPastResultsIntoTables(DbConnection& connection, const std::vector<std::string>& items,
                                 const SearchRange& range, const std::string& betType, int match,
                                 const std::function<void()>& onItem) {
    ResultTableWriter resultTable(connection, "nsSearch");
    ResultTableWriter detailTable(connection, "nsSearchDetails");
    return SearchPastResults(
        items, range, betType, match,
        [&](const ResultRows& searchRows, const ResultRows& detailRows) {
            resultTable.Write(searchRows);
            detailTable.Write(detailRows);
        },
        onItem);
}

PastSearchResult SearchPastResults(const std::vector<std::string>& items, const SearchRange& range,
                                   const std::string& betType, int match,
                                   const std::function<void()>& onItem) {
    PastSearchResult result;
    const auto append = [](std::vector<std::vector<std::string>>& into, const ResultRows& rows) {
        for (std::size_t r = 0; r < rows.RowCount(); ++r) {
            auto& row = into.emplace_back();
            for (std::size_t c = 0; c < rows.Width(r); ++c)
                row.emplace_back(rows.Cell(r, c).value_or(""));
        }
    };
    // badItem is set when the search stopped at a bad item; rows collected before it stay.
    result.badItem = !SearchPastResults(
        items, range, betType, match,
        [&](const ResultRows& searchRows, const ResultRows& detailRows) {
            append(result.searchRows, searchRows);
            append(result.detailRows, detailRows);
        },
        onItem);
    return result;
}

std::vector<std::string> ReadSearchList(const std::string& path) {
    std::error_code error;
    // File type and size are checked before any reading, so an over-large file is refused unread;
    // any failure here gives the cannot-open message.
    const bool file = std::filesystem::is_regular_file(path, error);
    const auto size = file ? std::filesystem::file_size(path, error) : 0;
    if (!file || error) throw ProgramError(CannotOpenFileMessage(path));
    if (size > kMaxSearchListBytes)
        throw ProgramError("The file \"" + path + "\" is too large for a search list.");
    bool readable = true;
    auto lines = ReadTextLines(path, &readable);
    if (!readable) throw ProgramError(CannotOpenFileMessage(path));
    if (lines.size() > kMaxSearchItems)
        throw ProgramError("The file \"" + path + "\" holds more than " +
                           std::to_string(kMaxSearchItems) +
                           " combinations: a search list holds at most that many, as many as "
                           "can be looked through in its results.");
    return lines;
}
