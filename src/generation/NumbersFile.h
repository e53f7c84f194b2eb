#pragma once

#include <array>
#include <string>

#include "generation/GenerationText.h"

// A selected-numbers file ("*.Num"): four lines for positions 1 to 4, each holding the
// position's numbers, every one followed by one blank, and ended by CR LF.
std::string FormatNumbersFile(const PositionLists& lists);

// The name chosen in the save dialog with ".Num" appended unless it already ends so
// (WithExtension).
std::string NumbersFileName(const std::string& chosen);

// Replaces the file whole; false (the old file kept) when it cannot be written.
bool WriteNumbersFile(const std::string& path, const PositionLists& lists);

// The texts of lines 1 to 4 (lines end in CR LF, LF or CR; a missing line is empty, lines
// after the fourth are ignored). Throws ProgramError when the file cannot be read.
std::array<std::string, 4> ReadNumbersFile(const std::string& path);
