/*
 * Both functions serve the winning check. DrawnNumbers cuts a drawing down to its first `match`
 * numbers. CheckWinningRows walks the tickets with ScanTickets and keeps one row for each ticket
 * whose numbers the bet rules accept against the winning numbers, using an exact cross count.
 */
#include "evaluation/WinningCheck.h"

#include <algorithm>

#include "evaluation/BetRules.h"
#include "tickets/TicketsFile.h"

std::vector<int> DrawnNumbers(std::span<const int> numbers, int match) {
    // The count is clamped at both ends: with 7 numbers, match 6 keeps 6, match 9 keeps all 7, and
    // match -1 keeps none.
    const auto kept = std::min<std::size_t>(numbers.size(), std::max(match, 0));
    return {numbers.begin(), numbers.begin() + kept};
}

std::vector<std::vector<std::string>> CheckWinningRows(std::string_view ticketBytes,
                                                       std::span<const int> winning,
                                                       std::string_view betType, int match,
                                                       const std::function<void()>& onTicket) {
    std::vector<std::vector<std::string>> rows;
    int ordinal = 0;
    ScanTickets(ticketBytes, [&](const ScannedTicket& ticket) {
        ++ordinal;
        if (MatchBetType(winning, ticket.numbers, betType, match, CrossCount::Exact)) {
            std::string text;
            for (const int n : ticket.numbers) text += std::to_string(n) + ' ';
            // The win number grows only on hits, while the ordinal counts every ticket, so a first
            // win on the third ticket gives the row "1", "3", numbers.
            rows.push_back(
                {std::to_string(rows.size() + 1), std::to_string(ordinal), std::move(text)});
        }
        if (onTicket) onTicket();
    });
    return rows;
}
