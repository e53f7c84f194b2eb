#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/NumberList.h"

// "1 2 3" to its numbers; "" is no number.
inline std::vector<int> Nums(const std::string& text) { return ParseNumberList(text); }

// The one value v for which `holds({v})` is true, as text, "none" when no value in a wide
// range is allowed and "several" when more than one is: reads the measure behind a test
// that only answers whether a value is allowed.
inline std::string MeasuredValue(const std::function<bool(const std::vector<int>&)>& holds) {
    std::string found = "none";
    for (int v = -20; v <= 400; ++v) {
        if (!holds({v})) continue;
        if (found != "none") return "several";
        found = std::to_string(v);
    }
    return found;
}

// Names the cases of a table by their `name` field and their place in it.
struct IndexedCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name + "_" + std::to_string(info.index);
    }
};
