#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measures/TagCatalogue.h"

// What the filter assistant charts for a measure code: the measure, its caption and the
// subtitle. The codes are a filter's Condition_Tag, 6 for the sums of Setup 1, and 100 to
// 103 for the number at the Thousand, Hundred, Ten and Units place.

// The term being edited in the advanced editor that opened the assistant, as its controls
// hold it. Codes 22 to 26 read editor 1, codes 29 to 37 editor 2; without that editor as
// the opener they chart nothing.
struct EditorTerm {
    enum class Editor { None, Adv1, Adv2 };
    Editor editor = Editor::None;
    int choice = -1;                        // editor 1: the measure list's selected index
    std::string rangeFrom;                  // editor 1: the two range boxes, as typed
    std::string rangeTo;
    std::string numbers;                    // the editor's "Numbers:" box
    std::vector<std::string> checkedItems;  // editor 2: the ticked choices, in item order
};

struct AssistantMeasure {
    MeasureRef measure;
    std::vector<int> set;  // the numbers Metric_InSet looks for
    std::string caption;
    std::string subtitle;
    // The drawing of the first value: Same Last Drawn has none for the first drawing.
    int firstDrawing = 0;
};

// "Position: " and the positions joined by ",".
std::string PositionsText(const std::vector<int>& positions);

// The measure of a code, or nothing for a code that charts nothing (27, 28, 38 to 44, 100 in
// a 3-position game, an editor code without its editor or with no such list entry, any
// other number). Throws ConversionError when the editor's numbers are not a number list.
std::optional<AssistantMeasure> MeasureForAssistant(int code, int gameSize,
                                                    const std::vector<int>& positions,
                                                    const EditorTerm& term);

// The code a filter's editor and grid open the assistant on: the place filters (tags 41 to
// 44) under the places' codes, in either game; every other tag as it is.
int AssistantCodeOfTag(int tag);

// The code whose first refresh replaces the window's caption.
inline constexpr int kDifferentNumbersCode = 45;
