#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The winning check: every ticket of the tickets file against one drawing.

// The numbers of a drawing that the bet rules read: its first `match` numbers; the
// bonus numbers after them take no part.
std::vector<int> DrawnNumbers(std::span<const int> numbers, int match);

// The rows of table CheckWinning for the tickets in `ticketBytes` (the tickets file's
// format) that win against `winning` under the bet type: the running win number, the
// ticket's ordinal in the file (every ticket counts, kept or filtered out) and its numbers
// each followed by a blank. `onTicket` runs after every ticket, for progress.
std::vector<std::vector<std::string>> CheckWinningRows(std::string_view ticketBytes,
                                                       std::span<const int> winning,
                                                       std::string_view betType, int match,
                                                       const std::function<void()>& onTicket = {});
