/*
 * Works out the default condition of each filter row from a window of drawings and writes it into
 * the filters table. ReadDefaultConditionSource checks every drawing line in the window and keeps
 * its numbers text. When n is 1, it also keeps the first drawing of the window and the one before
 * it. DefaultCondition turns a tag into text: the range of a measure's values, the distinct values
 * for the place tags, or, for tag 21 over one drawing, a count of shared numbers.
 * ApplyDefaultConditions writes positions and conditions row by row inside one transaction.
 */
#include "filters/DefaultConditions.h"

#include <algorithm>
#include <set>

#include "app/DrawingsFile.h"
#include "app/NumberList.h"
#include "filters/FilterTexts.h"
#include "measures/TagCatalogue.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace {

constexpr int kSameLastDrawnTag = 21;
constexpr int kThousandPlaceTag = 41;
constexpr int kDifferentNumbersTag = 45;  // charted by the assistant, no default
constexpr int kLastFilterTag = 56;

// Returns everything after the first blank, trimmed; a line without a blank gives empty text.
std::string NumbersTextOf(const std::string& line) {
    const auto blank = line.find(' ');
    return blank == std::string::npos ? std::string() : Trim(line.substr(blank + 1));
}

std::vector<int> ReadDrawingLine(const std::vector<std::string>& lines, std::size_t index) {
    try {
        return ReadDrawingNumbers(NumbersTextOf(lines[index]));
    } catch (const ConversionError&) {
        // The message numbers lines from 1.
        throw ProgramError("Line " + std::to_string(index + 1) +
                           " of the drawings file is no drawing: " + lines[index]);
    }
}

std::vector<int> Values(const MeasureTexts& texts) {
    std::vector<int> values;
    for (const std::string& text : texts) {
        int value = 0;
        // Texts that are not integers are dropped without notice.
        if (TryStrToInt(text, value)) values.push_back(value);
    }
    return values;
}

std::optional<std::string> RangeText(const std::vector<int>& values) {
    if (values.empty()) return std::nullopt;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // Example: values 3, 7, 5 give "3-7"; values that are all 4 give "4".
    if (*low == *high) return std::to_string(*low);
    return std::to_string(*low) + "-" + std::to_string(*high);
}

std::optional<std::string> DistinctText(const std::vector<int>& values) {
    if (values.empty()) return std::nullopt;
    // std::set sorts the values and drops repeats, so 5, 2, 5 give 2 and 5 in JoinNumbers's
    // format.
    const std::set<int> distinct(values.begin(), values.end());
    return JoinNumbers(std::vector<int>(distinct.begin(), distinct.end()));
}

// Pairs of equal numbers between the first gameSize numbers of two drawings.
std::optional<std::string> SharedPairsText(const DefaultConditionSource& source) {
    if (source.previous.empty() || source.current.empty()) return std::nullopt;
    const auto head = [&](const std::vector<int>& numbers) {
        return std::vector<int>(
            numbers.begin(),
            numbers.begin() + std::min<std::size_t>(numbers.size(), source.gameSize));
    };
    int pairs = 0;
    // Every equal pair counts once, so a number repeated in either head counts more than once.
    // Example: current 1 2 3 against previous 2 3 9 gives "2".
    for (int a : head(source.current))
        for (int b : head(source.previous)) pairs += a == b;
    return std::to_string(pairs);
}

}  // namespace

DefaultConditionSource ReadDefaultConditionSource(const std::vector<std::string>& lines,
                                                  int selectedIndex, int n, int gameSize) {
    DefaultConditionSource source;
    source.n = n;
    source.gameSize = gameSize;
    const LineWindow window = DrawingsWindow(lines.size(), selectedIndex, n);
    for (std::size_t i = window.first; i < window.last; ++i) {
        // Each line is parsed only to check it, so one bad line stops the whole read with its line
        // number.
        ReadDrawingLine(lines, i);
        source.window.push_back(NumbersTextOf(lines[i]));
    }
    if (n == 1 && window.first < window.last) {
        source.current = ReadDrawingLine(lines, window.first);
        // previous stays empty when the window starts at the file's first line, and
        // SharedPairsText then gives no condition.
        if (window.first > 0) source.previous = ReadDrawingLine(lines, window.first - 1);
    }
    return source;
}

std::string GamePositionsText(int gameSize) {
    std::vector<int> positions;
    for (int p = 1; p <= gameSize; ++p) positions.push_back(p);
    return JoinNumbers(positions);
}

bool HasDefaultCondition(int tag, int gameSize) {
    if (tag < 1 || tag > kLastFilterTag || tag == kDifferentNumbersTag) return false;
    return MeasureOfTag(tag, gameSize).has_value();
}

std::optional<std::string> DefaultCondition(int tag, const DefaultConditionSource& source) {
    // Tag 41 with a game of 3 gives empty text, which ApplyDefaultConditions writes, clearing the
    // condition. A nullopt instead leaves the row's condition as it was.
    if (tag == kThousandPlaceTag && source.gameSize == 3) return std::string();
    if (!HasDefaultCondition(tag, source.gameSize)) return std::nullopt;
    if (tag == kSameLastDrawnTag && source.n == 1) return SharedPairsText(source);
    const MeasureRef measure = *MeasureOfTag(tag, source.gameSize);
    const std::vector<int> values = Values(
        ComputeMeasure(measure, source.window, ParseNumberList(GamePositionsText(source.gameSize)),
                       source.gameSize));
    // Tags 41 to 44 are the place tags.
    const bool place = tag >= kThousandPlaceTag && tag <= kThousandPlaceTag + 3;
    return place ? DistinctText(values) : RangeText(values);
}

int CountDefaultConditions(const DbQuery& filters, int gameSize) {
    const auto names = filters.FieldNames();
    const auto tagField = std::find(names.begin(), names.end(), "Condition_Tag");
    if (tagField == names.end()) return 0;
    const int field = static_cast<int>(tagField - names.begin());
    int counted = 0;
    for (int row = 0; row < filters.RecordCount(); ++row) {
        int tag = 0;
        // Rows whose tag is missing or not an integer count nothing.
        if (TryStrToInt(DbValueText(filters.ValueAt(row, field)), tag))
            counted += HasDefaultCondition(tag, gameSize);
    }
    return counted;
}

void ApplyDefaultConditions(DbQuery& filters, const DefaultConditionSource& source,
                            const std::function<void()>& counted) {
    const std::string positions = GamePositionsText(source.gameSize);
    filters.DisableControls();
    try {
        DbTransaction transaction(filters.Connection());
        for (filters.First(); !filters.Eof(); filters.Next()) {
            const int tag = filters.FieldByName("Condition_Tag").AsInteger();
            filters.Edit();
            filters.FieldByName("IncludePos").SetAsString(positions);
            // counted is called once for each row with a default, which matches the count
            // CountDefaultConditions gives for the same game size.
            if (HasDefaultCondition(tag, source.gameSize) && counted) counted();
            if (const auto condition = DefaultCondition(tag, source))
                filters.FieldByName("Condition").SetAsString(*condition);
            filters.Post();
        }
        transaction.Commit();
    } catch (...) {
        // Rolled back: show the rows as the table holds them again.
        filters.Cancel();
        filters.Close();
        try {
            filters.Open();
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        filters.EnableControls();
        throw;
    }
    // On success the cursor goes back to the first row before the controls are enabled again.
    filters.First();
    filters.EnableControls();
}
