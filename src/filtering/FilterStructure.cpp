#include "filtering/FilterStructure.h"

#include <algorithm>

#include "app/NumberList.h"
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
