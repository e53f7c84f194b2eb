#pragma once

#include <span>
#include <string>
#include <string_view>

// "Formate Export...": every ticket of the tickets file, kept or filtered out, on a line
// of its own in one of four layouts, by entry: 0 "1 2 3 4", 1 "1-2-3-4", 2 "7. 1 2 3 4",
// 3 "7. 1-2-3-4", where 7 is the ticket's place in the file.
inline constexpr int kFormateExportLayouts = 4;

// One ticket's line, trimmed.
std::string FormateExportLine(int layout, int index, std::span<const int> numbers);

// Writes the export of the tickets file to `outFile`, replacing it: the lines of every
// ticket, each followed by CR LF. A missing or empty
// tickets file exports no line; one that cannot be read raises "Read File Error!" and a
// file that cannot be written raises "Cannot create file ..."; either way nothing is
// written.
void WriteFormateExport(const std::string& ticketsFile, const std::string& outFile, int layout);
