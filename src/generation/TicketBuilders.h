#pragma once

#include <string>
#include <vector>

#include "generation/GenerationText.h"

// Box types of the box-type list, by item index; any other index counts as All.
enum class BoxType { All = 0, Single = 1, Double = 2, Triple = 3, Quads = 4 };

BoxType BoxTypeFromIndex(int index);

// The box type of a ticket of 3 or 4 numbers, decided by its different numbers.
BoxType TicketBoxType(const int* numbers, int count);

// What a build did. When `written` is false the tickets file is as it was and `message`
// (when not empty) says why, for an "Information" box.
struct BuildResult {
    bool written = false;
    int tickets = 0;
    std::string message;
};

// "Positon k can't empty." for the first empty list of positions 1 to match; "" when
// every list holds a number.
std::string CheckPositionLists(int match, const PositionLists& lists);

// Writes the product of the first `match` lists (position 1 slowest), limited to the box
// type (an index of the box-type list), as the tickets file.
BuildResult BuildPositionTickets(int match, const PositionLists& lists,
                                 const std::string& ticketsFile, int boxType);

// The size of that product, box type aside; 0 unless match is 3 or 4. Typed lists can be
// long, so the product is counted wide and stops at the largest long long.
long long CountPositionTickets(int match, const PositionLists& lists);

// "" when the One Line pool can make tickets of `match` numbers, otherwise the refusal.
std::string CheckOneLinePool(int match, const std::vector<std::string>& pool);

// Writes every combination of `match` pool entries, in index order with the last
// varying fastest, each ticket in pool order. A pool too small is refused.
BuildResult WriteAllCombinations(int match, const std::vector<std::string>& pool,
                                 const std::string& ticketsFile);

// C(pool size, match); 0 when the pool is smaller or match is neither 3 nor 4.
int CountCombinations(int match, const std::vector<std::string>& pool);

// The highest sum-box tag that counts: 28 with 3 positions, 37 with 4, else 0.
int HighestSumTag(int match);

// The shipped list of every digit sequence of the game: "Data/1000.Txt" or "Data/10000.Txt".
std::string SumListPath(const std::string& appDir, int match);

// The lines of the list, as numbers, whose numbers add up to one of the sums. Throws
// ProgramError when the list cannot be read, ConversionError on a line that is no list.
std::vector<std::vector<int>> SumListTickets(const std::string& listPath,
                                             const std::vector<int>& sums);

int CountSumTickets(const std::string& listPath, const std::vector<int>& sums);

// Writes those lines as the tickets file. With no sum nothing is written, silently.
BuildResult BuildSumTickets(const std::string& listPath, const std::vector<int>& sums,
                            const std::string& ticketsFile);
