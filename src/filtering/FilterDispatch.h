#pragma once

#include <optional>
#include <span>
#include <vector>

#include "filtering/FilterStructure.h"

// What the tests read of the game, taken once when a run starts so that the run does not
// depend on the program-wide state while it goes on.
struct FilterGame {
    int match = 4;                    // positions of the game: the places of tags 42 to 44
    int highest = 9;                  // highest number: the high count and the low sum
    std::vector<int> currentDrawing;  // the drawing that tag 21 compares with
};

// The answer of the filter's test for one ticket (its numbers, bonus numbers included; those
// past the highest position the filter reads may be left out), before hold or remove; none
// when the filter's tag has no test (40, or outside 1 to 56). Simple tags look at the
// ticket's numbers at the filter's positions, the places and the compound tags at the whole
// ticket, each term at its own positions.
std::optional<bool> FilterTestAnswer(const TFilters_Structure& filter, std::span<const int> ticket,
                                     const FilterGame& game);
// The same with the ticket's numbers at the filter's positions already picked, so that a
// run picks them once for all the filters that look at the same positions.
std::optional<bool> FilterTestAnswer(const TFilters_Structure& filter, std::span<const int> ticket,
                                     std::span<const int> picked, const FilterGame& game);

// The positions whose numbers, taken in any order, decide the filter's answer: the filter
// counts, sums or looks up the numbers it picks there and never reads their order or the
// rest of the ticket. None for any other filter (runs, neighbour distances, places,
// history, terms over different positions).
const std::vector<int>* OrderFreePositions(const TFilters_Structure& filter);

// Whether the ticket passes the filter: a hold filter passes when its test holds, a remove
// filter when it does not, and a filter without a test never passes.
bool FilterPasses(const TFilters_Structure& filter, std::span<const int> ticket,
                  std::span<const int> picked, const FilterGame& game);

// One filter on one ticket: a hold filter passes when its test holds, a remove filter when
// it does not, and a filter without a test never passes. A pass raises the filter's
// PassCount and returns true.
bool RunFilterStep(TFilters_Structure& filter, std::span<const int> ticket, const FilterGame& game);
bool RunFilterStep(TFilters_Structure& filter, std::span<const int> ticket,
                   std::span<const int> picked, const FilterGame& game);
