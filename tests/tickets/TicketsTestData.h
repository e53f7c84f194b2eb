#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestProgramFolder.h"

// Tickets file bytes written by hand, independent of the writer under test: ticket i
// (from 1) holds the four digits of i % 10000, kept unless `filteredEvery` divides i.
inline std::string TicketBytes(int i, bool kept) {
    const int v = i % 10000;
    std::string t;
    for (const int d : {v / 1000, v / 100 % 10, v / 10 % 10, v % 10}) {
        t += static_cast<char>('0' + d);
        t += 'k';
    }
    t += kept ? "tw" : "yw";
    return t;
}

inline std::string NumberedTickets(int count, int filteredEvery = 0) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += TicketBytes(i, filteredEvery == 0 || i % filteredEvery != 0);
        if (i % 100 == 0) bytes += 'p';
    }
    if (count % 100 != 0) bytes += 'p';
    return bytes;
}

// The bytes of one kept ticket of the numbers 0 to count - 1, and the text the tickets grid
// holds for it.
inline std::string CountingTicketBytes(int count) {
    std::string bytes;
    for (int n = 0; n < count; ++n) bytes += std::to_string(n) + 'k';
    return bytes + "tw";
}
inline std::string CountingTicketText(int count) {
    std::string text;
    for (int n = 0; n < count; ++n) text += (n > 0 ? " " : "") + std::to_string(n);
    return text;
}

// Names of the files in a folder, sorted: shows stray temporary files.
inline std::string FolderListing(const std::filesystem::path& folder) {
    std::string names;
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        sorted.push_back(entry.path().filename().string());
    std::sort(sorted.begin(), sorted.end());
    for (const auto& name : sorted) names += name + ";";
    return names;
}

// Names the cases of a table by their `name` field.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};
