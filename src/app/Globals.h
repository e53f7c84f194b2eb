#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

// Program-wide state. The main window writes it (at start, when another lottery is
// chosen, when a project is loaded); computations read the game shape and paths here.
// ResetProgramState() gives each variable its start value again: a variable added here
// gets its line there.

inline int g_iMatch = 4;   // positions of a drawing, 3 or 4
inline int g_iFrom = 9;    // highest number of a position; numbers run 0..g_iFrom
inline int g_iBouns = 1;   // bonus numbers after the drawn positions

// Folders end with "/".
inline std::string g_sAppDir;
inline std::string g_sLotteryName;
inline std::string g_sLotteryDir;
inline std::string g_sDrawingsFile;
inline std::string g_sTicketsFile;

inline std::array<std::vector<std::string>, 4> g_vSelectedNumbers;  // picks per position
inline std::vector<std::string> g_vOneLineNumbers;                   // One Line pool
inline std::vector<int> g_vCurrentDrawing;  // numbers of the drawing selected in the list

// Tickets paging: current page (1-based), pages, tickets.
inline int g_iCurrentPage = 1;
inline int i_TotalPage = 0;
inline int iz_Count = 0;

inline bool g_bStatisticsOpen = false;
inline std::string DefaultConditionText;  // the assistant's suggestion; empty = cancelled
inline std::vector<int> SelectedPositions;  // the positions the open assistant measures
inline std::atomic<bool> g_bAbortFiltering{false};

// Combinations of `width` numbers each, stored one after another.
struct NumberCombinations {
    int width = 0;
    std::vector<int> numbers;
    std::size_t size() const { return width > 0 ? numbers.size() / width : 0; }
    const int* at(std::size_t i) const { return numbers.data() + i * width; }
};
// The combinations of the last "Add Bonus Number" in every-combination mode.
inline NumberCombinations g_vBonusCombinations;

// Sets g_sLotteryDir, g_sDrawingsFile and g_sTicketsFile from the program folder,
// the lottery name and its drawings file name.
void SetLotteryPaths(const std::string& appDir, const std::string& lotteryName,
                     const std::string& lotteryFile);

// Every variable above back at its start value, as when the program starts.
void ResetProgramState();
