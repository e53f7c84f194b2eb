#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Counts of numbers and number combinations over the tickets: how many tickets hold
// each number 0..9 (search type 0), each ordered pair (1) or ordered triple (2) at
// consecutive positions.

struct CombinationCount {
    std::vector<int> numbers;
    int count = 0;
};

// Every combination of the search type, in ascending order, with the number of tickets
// of `ticketBytes` (the tickets file's format, kept and filtered-out tickets alike) that
// contain it; a ticket counts once per combination. None for another search type.
std::vector<CombinationCount> CountTicketCombinations(std::string_view ticketBytes, int searchType);

// "40.00%": count / total in single precision, times 100; "0.00%" for a total of 0.
std::string ShareText(long long count, long long total);

// The rows of table nsStat: row number, the numbers joined by blanks, count and share.
// `onRow` runs after every row, for progress.
std::vector<std::vector<std::string>> NumberStatsRows(const std::vector<CombinationCount>& counts,
                                                      const std::function<void()>& onRow = {});
