#pragma once

#include <string>

// "All Drawings": a count that stands for every line of the drawings file.
inline constexpr int kAllDrawings = 9999;

// Replaces the tickets by the numbers of the last `count` lines of the drawings file,
// oldest first, one kept ticket per line (the label before the first blank is left out).
// Every line is taken when `count` is kAllDrawings or not smaller than the number of lines.
// Returns false, changing nothing, when the drawings file is missing; an unreadable
// drawings file raises before the tickets file is touched.
bool LoadDrawingsAsTickets(const std::string& drawingsFile, const std::string& ticketsFile,
                           int count);
