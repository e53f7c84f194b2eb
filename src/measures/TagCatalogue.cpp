/*
 * Maps a filter's tag, or an advanced editor's tag and list choice, to a MeasureRef. The
 * MeasureRef holds a measure form together with either a Metric function or a k. The file also
 * gives the caption of each measure and runs it. The name functions first make the same lookups,
 * so a tag gets a caption only when it has a measure. ComputeMeasure then dispatches on the form,
 * passing positions, game size and set only to the forms that use them.
 */
#include "measures/TagCatalogue.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// Pairs a caption with its Metric function; all the tables below are built from it.
struct NamedMeasure {
    std::string_view name;
    StandardMeasure measure;
};

// Tags 1 to 21, in tag order.
constexpr std::array<NamedMeasure, 21> kStandardTags = {{
    {"Odd", Metric_OddCount},
    {"Even", Metric_EvenCount},
    {"High", Metric_HighCount},
    {"Low", Metric_LowCount},
    {"Prime", Metric_PrimeCount},
    {"Number Sum", Metric_NumberSum},
    {"Average Value", Metric_Average},
    {"The Unit Number Sum", Metric_UnitSum},
    {"The Unit Number Different", Metric_UnitDifferent},
    {"Successive", Metric_Successive},
    {"Successive Groups", Metric_SuccessiveGroups},
    {"Odd Successive", Metric_OddSuccessive},
    {"Even Successive", Metric_EvenSuccessive},
    {"Minimum Number", Metric_MinNumber},
    {"Maximum Number", Metric_MaxNumber},
    {"First-Last Distance", Metric_FirstLastDistance},
    {"Max Distance", Metric_MaxDistance},
    {"Smallest Distance", Metric_SmallestDistance},
    {"Different Distance", Metric_DifferentDistance},
    {"AC", Metric_AC},
    {"Same Last Drawn", Metric_SameLastDrawn},
}};

// The digit count tags 46 to 55 give k = tag - 46, so tag 46 gets k 0 and tag 55 gets k 9; the
// place tags 41 to 44 run Thousand, Hundred, Ten, Units.
constexpr int kRootSumTag = 56;
constexpr int kDifferentNumbersTag = 45;
constexpr int kFirstDigitCountTag = 46;
constexpr int kLastDigitCountTag = 55;
constexpr int kThousandPlaceTag = 41;
constexpr int kUnitsPlaceTag = 44;

// The advanced editors' measure lists of the count, sum and run filters.
constexpr std::array<NamedMeasure, 5> kCountChoices = {{
    {"Odd", Metric_OddCount},
    {"Even", Metric_EvenCount},
    {"High", Metric_HighCount},
    {"Low", Metric_LowCount},
    {"Prime", Metric_PrimeCount},
}};
constexpr std::array<NamedMeasure, 7> kSumChoices = {{
    {"Number Sum", Metric_NumberSum},
    {"High Numbers Sum", Metric_HighSum},
    {"Low Numbers Sum", Metric_LowSum},
    {"Odd Numbers Sum", Metric_OddSum},
    {"Even Numbers Sum", Metric_EvenSum},
    {"Prime Sum", Metric_PrimeSum},
    {"The Unit Number Sum", Metric_UnitSum},
}};
constexpr std::array<NamedMeasure, 4> kRunChoices = {{
    {"Successive", Metric_Successive},
    {"Successive Groups", Metric_SuccessiveGroups},
    {"Odd Successive", Metric_OddSuccessive},
    {"Even Successive", Metric_EvenSuccessive},
}};
constexpr int kFirstSuccessiveN = 2;  // the run list goes on with "Successive 2" to "Successive 5"
constexpr int kLastSuccessiveN = 5;

// 0 Thousand to 3 Units, for a place tag or the assistant's code; -1 for anything else.
int PlaceIndex(int tag) {
    // Place tags 41 to 44 and the codes from kThousandPlaceCode to kUnitsPlaceCode both map onto 0
    // to 3 by their offset from the first of their range.
    if (tag >= kThousandPlaceTag && tag <= kUnitsPlaceTag) return tag - kThousandPlaceTag;
    if (tag >= kThousandPlaceCode && tag <= kUnitsPlaceCode) return tag - kThousandPlaceCode;
    return -1;
}

// Tags 22, 23 and 24 pick from the count, sum and run lists. A choice outside its list gives
// nothing, so run choices from 4 on fall through to the SuccessiveN test. Tag 23 with choice 1
// gives High Numbers Sum.
std::optional<NamedMeasure> ListChoice(int tag, int choice) {
    const auto pick = [choice](std::span<const NamedMeasure> list) -> std::optional<NamedMeasure> {
        if (choice < 0 || choice >= static_cast<int>(list.size())) return std::nullopt;
        return list[choice];
    };
    if (tag == 22) return pick(kCountChoices);
    if (tag == 23) return pick(kSumChoices);
    if (tag == 24) return pick(kRunChoices);
    return std::nullopt;
}

bool IsSuccessiveNChoice(int tag, int choice) {
    // Run choices after the four listed measures map onto k from 2: choice 4 gives 2 and choice 7
    // gives 5, while choice 8 gives 6 and is refused.
    const int k = choice - static_cast<int>(kRunChoices.size()) + kFirstSuccessiveN;
    return tag == 24 && k >= kFirstSuccessiveN && k <= kLastSuccessiveN;
}

// The caption of a set filter before its set, or nothing for a tag that is not one.
std::optional<std::string> SetFilterName(int tag) {
    if (tag == 25) return "Range Filter";
    if (tag == 26) return "Number Groups Filter";
    // Tags 29 to 36 give Divided by 3 to Divided by 10; tags 27 and 28 are not set filters.
    if (tag >= 29 && tag <= 36) return "Divided by " + std::to_string(tag - 26);
    if (tag == 37) return "Multiple Filter";
    return std::nullopt;
}

}  // namespace

// Tags are tried in order: the standard table for 1 to 21, then Root Sum, Different Numbers, the
// digit counts and the places; anything else has no measure.
std::optional<MeasureRef> MeasureOfTag(int tag, int gameSize) {
    if (tag >= 1 && tag <= static_cast<int>(kStandardTags.size())) {
        return MeasureRef{MeasureForm::Standard, kStandardTags[tag - 1].measure};
    }
    if (tag == kRootSumTag) return MeasureRef{MeasureForm::Standard, Metric_RootSum};
    if (tag == kDifferentNumbersTag) return MeasureRef{MeasureForm::DifferentNumbers};
    if (tag >= kFirstDigitCountTag && tag <= kLastDigitCountTag) {
        return MeasureRef{MeasureForm::DigitCount, nullptr, tag - kFirstDigitCountTag};
    }
    switch (PlaceIndex(tag)) {
        case 0:
            if (gameSize == 3) return std::nullopt;  // no Thousand place
            return MeasureRef{MeasureForm::ThousandPlace};
        case 1:
            return MeasureRef{MeasureForm::HundredPlace};
        case 2:
            return MeasureRef{MeasureForm::TenPlace};
        case 3:
            return MeasureRef{MeasureForm::UnitsPlace};
        default:
            return std::nullopt;
    }
}

std::string MeasureNameOfTag(int tag, int gameSize) {
    // A name exists only for a tag that has a measure, so a Thousand tag in a 3-position game also
    // gives the empty text.
    if (!MeasureOfTag(tag, gameSize)) return "";
    if (tag >= 1 && tag <= static_cast<int>(kStandardTags.size())) {
        return std::string(kStandardTags[tag - 1].name);
    }
    if (tag == kRootSumTag) return "Root Sum";
    if (tag == kDifferentNumbersTag) return "Different Number Count";
    if (tag >= kFirstDigitCountTag && tag <= kLastDigitCountTag) {
        return "Units (" + std::to_string(tag - kFirstDigitCountTag) + ") number count";
    }
    // A 3-position game has its Hundred place at position 1; a 4-position game at 2.
    const int place = PlaceIndex(tag);
    // Thousand is position 1; Units is position 3 in a 3-position game and 4 in a 4-position game.
    const int position = place == 0 ? 1 : place + (gameSize == 3 ? 0 : 1);
    return "Position " + std::to_string(position) + " Number";
}

// A list choice wins over the SuccessiveN reading, and set filters accept any choice since only
// their tag is tested.
std::optional<MeasureRef> AdvancedMeasure(int tag, int choice) {
    if (const auto listed = ListChoice(tag, choice)) {
        return MeasureRef{MeasureForm::Standard, listed->measure};
    }
    if (IsSuccessiveNChoice(tag, choice)) {
        return MeasureRef{MeasureForm::SuccessiveN, nullptr,
                          choice - static_cast<int>(kRunChoices.size()) + kFirstSuccessiveN};
    }
    if (SetFilterName(tag)) return MeasureRef{MeasureForm::InSet};
    return std::nullopt;
}

// Names follow the same order as AdvancedMeasure; tag 24 with choice 5 gives "Successive 3", and a
// set filter shows its set text in parentheses after its caption.
std::string AdvancedMeasureName(int tag, int choice, const std::string& setText) {
    if (const auto listed = ListChoice(tag, choice)) return std::string(listed->name);
    if (const auto measure = AdvancedMeasure(tag, choice);
        measure && measure->form == MeasureForm::SuccessiveN) {
        return "Successive " + std::to_string(measure->k);
    }
    if (const auto name = SetFilterName(tag)) return *name + " (" + setText + ")";
    return "";
}

MeasureTexts ComputeMeasure(const MeasureRef& measure, const ItemTexts& items,
                            const Positions& positions, int gameSize, const std::vector<int>& set) {
    // Only the standard form uses the stored function, and only DigitCount and SuccessiveN use k;
    // the place forms read gameSize and InSet reads the set.
    switch (measure.form) {
        case MeasureForm::Standard:
            return measure.standard(items, positions);
        case MeasureForm::DigitCount:
            return Metric_DigitCount(items, positions, measure.k);
        case MeasureForm::SuccessiveN:
            return Metric_SuccessiveN(items, positions, measure.k);
        case MeasureForm::InSet:
            return Metric_InSet(items, set, positions);
        case MeasureForm::DifferentNumbers:
            return Metric_DifferentNumbers(items);
        case MeasureForm::ThousandPlace:
            return Metric_ThousandDigit(items);
        case MeasureForm::HundredPlace:
            return Metric_HundredDigit(items, gameSize);
        case MeasureForm::TenPlace:
            return Metric_TenDigit(items, gameSize);
        case MeasureForm::UnitsPlace:
            return Metric_UnitsDigit(items, gameSize);
    }
    // Reached only for a form value outside the listed enumerators, which yields an empty list.
    return {};
}
