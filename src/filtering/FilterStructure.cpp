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

std::vector<int> ReadLogicalCondition(const std::string& text) {
    const std::string_view word = TrimView(text);
    if (word.empty() || word == "AND") return {kLogicAnd};
    if (word == "OR") return {kLogicOr};
    return ParseNumberList(text);
}

namespace {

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
    if (caption == "Delete History Drawings") {
        ParseHistoryCondition(memo, filter.TermNumbers, filter.Positions);
    }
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
