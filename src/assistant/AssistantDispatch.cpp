/*
 * Maps a measure code to what the filter assistant charts. Editor codes take their measure from
 * the term of the advanced editor that opened the window; other codes come from the tag catalogue
 * by game size. Each result carries a caption and a subtitle naming the positions or the place.
 */
#include "assistant/AssistantDispatch.h"

#include "app/NumberList.h"
#include "platform/Text.h"

namespace {

constexpr int kSameLastDrawnCode = 21;
constexpr int kRangeCode = 25;
constexpr int kNumberGroupsCode = 26;

// Editor 1 codes run from 22 up to the number-groups code 26, inclusive.
bool IsAdv1Code(int code) { return code >= 22 && code <= kNumberGroupsCode; }
bool IsAdv2Code(int code) { return code >= 29 && code <= 37; }
// The place codes, from the thousand place to the units place, inclusive.
bool IsPlaceCode(int code) { return code >= kThousandPlaceCode && code <= kUnitsPlaceCode; }
// The base filters of the places: their editors open the assistant on codes 100 to 103.
bool IsPlaceTag(int code) { return code >= 41 && code <= 44; }

// Puts the separator only between texts: {"1","4"} with "," gives "1,4", and an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty()) joined += separator;
        joined += text;
    }
    return joined;
}

std::optional<AssistantMeasure> EditorMeasure(int code, const std::vector<int>& positions,
                                              const EditorTerm& term) {
    // Callers pass only editor codes, so any code not in editor 1's range is taken as editor 2's.
    const auto wanted = IsAdv1Code(code) ? EditorTerm::Editor::Adv1 : EditorTerm::Editor::Adv2;
    if (term.editor != wanted) return std::nullopt;
    const auto measure = AdvancedMeasure(code, term.choice);
    if (!measure) return std::nullopt;
    AssistantMeasure result;
    result.measure = *measure;
    result.subtitle = PositionsText(positions);
    // Measures other than InSet need no number set, so the caption is built with an empty set
    // text.
    if (measure->form != MeasureForm::InSet) {
        result.caption = AdvancedMeasureName(code, term.choice, "");
        return result;
    }
    // The caption names the set as the editor shows it; the count reads the numbers.
    std::string setText;
    std::string numbers;
    if (code == kRangeCode) {
        // A range such as "3" to "9" becomes "3-9", both as shown in the caption and as the list
        // that is parsed.
        setText = term.rangeFrom + "-" + term.rangeTo;
        numbers = setText;
    } else if (code == kNumberGroupsCode) {
        setText = Trim(term.numbers);
        numbers = setText;
    } else {
        // Editor 2 names the ticked choices in the caption, e.g. "1,4", but counts the numbers
        // typed in its box.
        setText = Joined(term.checkedItems, ",");
        numbers = Trim(term.numbers);
    }
    result.set = ParseNumberList(numbers);
    result.caption = AdvancedMeasureName(code, term.choice, setText);
    return result;
}

}  // namespace

// The four place tags map in order onto the place codes: tag 41 becomes kThousandPlaceCode and tag
// 43 becomes kThousandPlaceCode + 2.
int AssistantCodeOfTag(int tag) { return IsPlaceTag(tag) ? kThousandPlaceCode + tag - 41 : tag; }

std::string PositionsText(const std::vector<int>& positions) {
    std::string text = "Position: ";
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(positions[i]);
    }
    return text;
}

std::optional<AssistantMeasure> MeasureForAssistant(int code, int gameSize,
                                                    const std::vector<int>& positions,
                                                    const EditorTerm& term) {
    if (IsAdv1Code(code) || IsAdv2Code(code)) return EditorMeasure(code, positions, term);
    // Place tags chart nothing as themselves; they chart only once converted to place codes.
    if (IsPlaceTag(code)) return std::nullopt;
    const auto measure = MeasureOfTag(code, gameSize);
    if (!measure) return std::nullopt;
    AssistantMeasure result;
    result.measure = *measure;
    result.caption = MeasureNameOfTag(code, gameSize);
    if (IsPlaceCode(code)) {
        // Cuts the caption at its last " Number", so "X Number" gives "X". A caption without it
        // keeps its whole text, because rfind's npos takes everything.
        result.subtitle = result.caption.substr(0, result.caption.rfind(" Number"));
    } else if (code == kDifferentNumbersCode) {
        result.subtitle = result.caption;
    } else {
        result.subtitle = PositionsText(positions);
    }
    // Same Last Drawn has no value for its first drawing, so the line chart's points start one
    // drawing later.
    if (code == kSameLastDrawnCode) result.firstDrawing = 1;
    return result;
}
