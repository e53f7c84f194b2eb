#pragma once

#include <string>
#include <vector>

// Numbers per position, the first list for position 1.
using PositionNumbers = std::vector<std::vector<int>>;

enum class HotCold { Hot = 1, Cold = 2 };

// The different numbers that the last `count` lines of the drawings file hold at each of
// positions 1 to match, ascending, whatever drawing is selected. Throws ProgramError when
// the file is missing, holds fewer lines, or one of them has fewer numbers than positions.
PositionNumbers PreviousDrawingsDigits(const std::string& drawingsFile, int count, int match);

// The hot or cold numbers of each position over the `count` drawings ending at the
// selected one (line index), or the first `count` drawings when fewer lead up to it:
// (highest + 1) / 3 + 1 numbers, the hottest or the coldest first. A missing or empty
// file gives no lists; the first line that does not read as a drawing ends the window.
PositionNumbers HotColdDigits(HotCold kind, int count, const std::string& drawingsFile,
                              int selectedIndex, int match, int highest);

// The number sums over positions 1 to match of the last `count` drawings of the file,
// oldest first; the first line that does not read ends the list. None for a missing file.
std::vector<int> PreviousDrawingSums(const std::string& drawingsFile, int count, int match);
