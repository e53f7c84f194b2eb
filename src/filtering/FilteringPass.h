#pragma once

#include <functional>
#include <string>
#include <vector>

#include "filtering/FilterDispatch.h"
#include "filtering/FilterStructure.h"

// One filtering run over the tickets file: every ticket is judged by every filter, the
// passing filters are counted and the run's logic turns the count into kept ("t") or
// filtered out ("y"). The new file keeps every byte of the old one but the old marks and
// page marks, and gets a page mark after every 100th ticket and after a last partial page.
//
// The old file is mapped read-only and the new one written through a temporary file in
// the same folder, renamed over it only at a normal end: a stop, a failure or an exception
// leaves the old file byte for byte and no temporary file.

enum class FilteringOutcome { Finished, Stopped, Failed };

struct FilteringResult {
    FilteringOutcome outcome = FilteringOutcome::Failed;
    std::string message;          // why a failed run failed, in the tickets store's words
    int tickets = 0;              // tickets judged
    int filteredOut = 0;          // of them, marked filtered out
    std::vector<int> passCounts;  // per filter, in the order of the filters
    // The rows of table FilterReport for a finished run: per filter its number, caption
    // and the tickets it did not pass; a separator; the four totals. Empty otherwise.
    std::vector<std::vector<std::string>> reportRows;
};

// `filters` is the run's own copy; `stopRequested` is asked at every end of ticket, and a
// ticket whose end finds it true is not judged. A missing or empty tickets file is a run over no
// tickets and is left as it is.
FilteringResult RunFilteringPass(const std::string& ticketsFile,
                                 std::vector<TFilters_Structure> filters,
                                 const std::vector<int>& logic, const FilterGame& game,
                                 const std::function<bool()>& stopRequested);

// The report rows of a finished run of `filters` (their PassCounts counted).
std::vector<std::vector<std::string>> FilterReportRows(
    const std::vector<TFilters_Structure>& filters, int tickets, int filteredOut);
