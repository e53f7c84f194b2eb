#include "filtering/FilterStructure.h"

#include <algorithm>

#include "app/NumberList.h"
#include "filtering/CompoundConditions.h"
#include "platform/Db.h"
#include "platform/Text.h"

bool PassesLogic(std::span<const int> logic, int passed, int tested) {
    if (logic.size() == 1 && logic[0] == kLogicAnd) return passed == tested;
    if (logic.size() == 1 && logic[0] == kLogicOr) return passed >= 1;
    return std::find(logic.begin(), logic.end(), passed) != logic.end();
}

std::vector<int> BoundLogic(std::vector<int> logic, int tested) {
    if (logic.size() == 1 && (logic[0] == kLogicAnd || logic[0] == kLogicOr)) return logic;
    std::erase_if(logic, [tested](int count) { return count < 0 || count > tested; });
    std::sort(logic.begin(), logic.end());
    logic.erase(std::unique(logic.begin(), logic.end()), logic.end());
    // A single count that reads as a coded logic would change its meaning; it cannot be met.
    if (logic.size() == 1 && (logic[0] == kLogicAnd || logic[0] == kLogicOr)) logic.clear();
    return logic;
}

std::vector<int> ReadLogicalCondition(const std::string& text) {
    const std::string_view word = TrimView(text);
    if (word.empty() || word == "AND") return {kLogicAnd};
    if (word == "OR") return {kLogicOr};
    return ParseNumberList(text);
}

namespace {

constexpr const char* kHistoryCaption = "Delete History Drawings";

bool IsGroupCaption(const std::string& caption) {
    return caption == "Range Filter" || caption == "Number Groups Filter" ||
           caption == "Multiple Filter" || caption == "Hot-Cold Filter" ||
           caption.compare(0, 3, "Div") == 0;
}

// Type "3": the parsers that the caption selects, each test made on its own.
void ParseByCaption(const std::string& memo, TFilters_Structure& filter) {
    const std::string& caption = filter.Caption;
    if (IsGroupCaption(caption)) {
        ParseGroupCondition(memo, filter.TermNumbers, filter.TermPositions, filter.TermValues,
                            filter.TermLogic);
    }
    if (caption == "Must Contain the Numbers") {
        ParseMustContainCondition(memo, filter.TermNumbers, filter.TermPositions, filter.TermLogic);
    }
    if (caption == "Locked Numbers") {
        ParseLockedCondition(memo, filter.TermKinds, filter.TermNumbers, filter.TermPositions,
                             filter.TermValues, filter.TermLogic);
    }
    if (caption == kHistoryCaption) {
        ParseHistoryCondition(memo, filter.TermNumbers, filter.Positions);
    }
}

// Whether the memo may hold more terms than kMaxConditionTerms (every term ends with "|"),
// told before any term is read, so that a memo of millions of empty terms costs nothing.
bool TooManyTerms(const std::string& memo, const std::string& caption) {
    const auto ends = static_cast<std::size_t>(std::count(memo.begin(), memo.end(), '|'));
    // Past drawings are not terms: their numbers are held to the memo's number budget.
    const std::size_t limit =
        caption == kHistoryCaption ? kMaxConditionNumbers : kMaxConditionTerms;
    return ends > limit + 1;
}

// What the tests need of the lists read: lists of positions an editor could have made,
// the allowed values and a term's numbers sorted for lookups, the terms' logic bounded by
// their number.
bool PrepareForTests(TFilters_Structure& filter) {
    const auto tooLong = [](const std::vector<int>& positions) {
        return positions.size() > kMaxConditionPositions;
    };
    if (tooLong(filter.Positions) ||
        std::any_of(filter.TermPositions.begin(), filter.TermPositions.end(), tooLong)) {
        return false;
    }
    std::sort(filter.Values.begin(), filter.Values.end());
    for (auto& values : filter.TermValues) std::sort(values.begin(), values.end());
    // The history test (tag 38) compares its numbers as drawings, place by place; the
    // others look them up.
    if (filter.Tag != 38) {
        for (auto& numbers : filter.TermNumbers) std::sort(numbers.begin(), numbers.end());
    }
    const std::size_t terms = std::max(filter.TermKinds.size(), filter.TermNumbers.size());
    if (filter.Caption != kHistoryCaption && terms > kMaxConditionTerms) return false;
    if (!filter.TermLogic.empty()) {
        filter.TermLogic = BoundLogic(std::move(filter.TermLogic), static_cast<int>(terms));
    }
    return true;
}

}  // namespace

std::optional<TFilters_Structure> FilterFromRow(const FilterRow& row) {
    const std::string& type = row.Condition_Type;
    if (type != "1" && type != "2" && type != "3") return std::nullopt;
    const auto problem = [&row](const char* what) {
        return ProgramError("Filter Name: [" + VisibleText(row.Condition_Caption) + "] condition " +
                            what);
    };
    if (row.Condition.empty()) throw problem("is empty!");

    TFilters_Structure filter;
    filter.Caption = row.Condition_Caption;
    filter.Type = type[0] - '0';
    filter.HoldRemove = row.HoldRemove == "1";
    if (filter.Type != 1 && TooManyTerms(row.Condition_Memo, filter.Caption)) {
        throw problem("formate error!");
    }
    try {
        if (filter.Type == 1) filter.Values = ParseNumberList(row.Condition);
        filter.Tag = StrToInt(row.Condition_Tag);
        if (filter.Type == 1) {
            // The editors leave one blank for "no position".
            if (!TrimView(row.IncludePos).empty()) {
                filter.Positions = ParseNumberList(row.IncludePos);
            }
        } else if (filter.Type == 2) {
            ParseAdvCondition(filter.Tag, row.Condition_Memo, filter.TermKinds,
                              filter.TermPositions, filter.TermValues, filter.TermLogic);
        } else {
            ParseByCaption(row.Condition_Memo, filter);
        }
    } catch (const ConversionError&) {
        throw problem("formate error!");
    }
    if (!PrepareForTests(filter)) throw problem("formate error!");
    return filter;
}

std::vector<FilterRow> ReadCheckedFilterRows(DbQuery& query) {
    query.Close();
    query.SetSQL("select * from Filters where Checked='1'");
    query.Open();
    std::vector<FilterRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        const auto text = [&query](const char* field) {
            return query.FieldByName(field).AsString();
        };
        rows.push_back({text("Condition_Type"), text("Condition_Tag"), text("Condition_Caption"),
                        text("Condition"), text("Condition_Memo"), text("IncludePos"),
                        text("HoldRemove")});
    }
    return rows;
}
