#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measures/Metrics.h"

// Which measure stands behind a filter's Condition_Tag, as the default conditions and the
// filter assistant compute it. The filter assistant knows the place tags 41 to 44 under its
// own codes 100 to 103.

inline constexpr int kThousandPlaceCode = 100;
inline constexpr int kHundredPlaceCode = 101;
inline constexpr int kTenPlaceCode = 102;
inline constexpr int kUnitsPlaceCode = 103;

using StandardMeasure = MeasureTexts (*)(const ItemTexts&, const Positions&);

enum class MeasureForm {
    Standard,          // (items, positions)
    DigitCount,        // (items, positions, k)
    SuccessiveN,       // (items, positions, k)
    InSet,             // (items, set, positions)
    DifferentNumbers,  // whole item
    ThousandPlace,     // whole item
    HundredPlace,      // whole item, game size
    TenPlace,
    UnitsPlace,
};

struct MeasureRef {
    MeasureForm form = MeasureForm::Standard;
    StandardMeasure standard = nullptr;  // the function of a standard measure
    int k = 0;                           // the digit or the run length
};

// Tags 1 to 21 and 41 to 56, and the codes 100 to 103. Nothing for the advanced tags 22 to 39,
// for unknown tags, and for the Thousand place of a game without one (game size 3).
std::optional<MeasureRef> MeasureOfTag(int tag, int gameSize);

// The name the filter assistant shows for the same tags; empty where MeasureOfTag has none.
std::string MeasureNameOfTag(int tag, int gameSize);

// The measure the filter assistant charts for an advanced filter: for tags 22 to 24 the entry
// `choice` of the advanced editor's measure list, for the set filters (25, 26, 29 to 37)
// Metric_InSet whatever the choice. Nothing for 27, 28, 38, 39 or an unknown choice.
std::optional<MeasureRef> AdvancedMeasure(int tag, int choice);

// Its caption: the list entry's name ("Odd", "Successive 2"), or for a set filter its
// name with the set ("Range Filter (1-5)").
std::string AdvancedMeasureName(int tag, int choice, const std::string& setText);

// Runs the measure; `gameSize` serves the place measures, `set` Metric_InSet.
MeasureTexts ComputeMeasure(const MeasureRef& measure, const ItemTexts& items,
                            const Positions& positions, int gameSize,
                            const std::vector<int>& set = {});
