/*
 * Works out the file name a grid export writes. ExportTargetName picks the kind's row of kKinds
 * and reads the chosen name's extension through Extension. It keeps the name when that extension
 * matches one of the row's three spellings exactly, and otherwise appends the row's lowercase
 * extension.
 */
#include "app/ExportFileName.h"

#include <algorithm>
#include <array>

namespace {

struct KindNames {
    std::array<const char*, 3> kept;
    const char* appended;
};

constexpr std::array<KindNames, 3> kKinds{{
    {{".Txt", ".txt", ".TXT"}, ".txt"},
    {{".Xls", ".xls", ".XLS"}, ".xls"},
    {{".Html", ".html", ".HTML"}, ".html"},
}};

std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder, so "a.b/c" has no extension and becomes
    // "a.b/c.txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return name.substr(dot);
}

}  // namespace

std::string ExportTargetName(const std::string& chosen, int kind) {
    const KindNames& names = kKinds.at(static_cast<size_t>(kind - 1));  // others: out_of_range
    const std::string extension = Extension(chosen);
    const bool kept = std::any_of(names.kept.begin(), names.kept.end(),
                                  [&](const char* e) { return extension == e; });
    return kept ? chosen : chosen + names.appended;
}
