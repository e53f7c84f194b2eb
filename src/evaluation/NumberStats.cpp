/*
 * Counts how many of the scanned tickets contain each digit combination at consecutive positions,
 * then turns the counts into table rows with each one's share of the total in percent. A
 * combination is coded as the decimal number of its digits, which indexes the count arrays and is
 * decoded back into digits for the result.
 */
#include "evaluation/NumberStats.h"

#include <cstdio>

#include "tickets/TicketsFile.h"

std::vector<CombinationCount> CountTicketCombinations(std::string_view ticketBytes,
                                                      int searchType) {
    if (searchType < 0 || searchType > 2) return {};
    // Search type 0, 1 or 2 gives windows of 1, 2 or 3 numbers and 10, 100 or 1000 combinations.
    const int length = searchType + 1;
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= 10;

    // A combination of digits d1 d2 d3 is the number d1d2d3; `seenBy` keeps the last
    // ticket that counted it, so a ticket counts once however many windows match.
    std::vector<int> counts(combinations, 0), seenBy(combinations, -1);
    int ticketIndex = 0;
    ScanTickets(ticketBytes, [&](const ScannedTicket& ticket) {
        const auto& numbers = ticket.numbers;
        for (std::size_t start = 0; start + length <= numbers.size(); ++start) {
            int code = 0;
            bool digits = true;
            for (int i = 0; i < length && digits; ++i) {
                const int n = numbers[start + i];
                // A window holding any number outside 0..9 is not counted.
                digits = n >= 0 && n <= 9;
                code = code * 10 + n;
            }
            // Example with length 2: ticket 3 5 3 5 has windows 35, 53, 35; the second 35 finds
            // seenBy already set to this ticket, so 35 and 53 each gain one.
            if (digits && seenBy[code] != ticketIndex) {
                seenBy[code] = ticketIndex;
                ++counts[code];
            }
        }
        ++ticketIndex;
    });

    std::vector<CombinationCount> result(combinations);
    for (int code = 0; code < combinations; ++code) {
        auto& combination = result[code];
        combination.numbers.resize(length);
        // Digits are taken from the right: code 35 with length 2 gives 3, 5.
        for (int i = length - 1, rest = code; i >= 0; --i, rest /= 10)
            combination.numbers[i] = rest % 10;
        combination.count = counts[code];
    }
    return result;
}

std::string ShareText(long long count, long long total) {
    const float share =
        total == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(total) * 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", share);
    return text;
}

std::vector<std::vector<std::string>> NumberStatsRows(const std::vector<CombinationCount>& counts,
                                                      const std::function<void()>& onRow) {
    long long total = 0;
    // The total is the sum of all counts, not the number of tickets, so a ticket adds to it once
    // for each combination it holds.
    for (const auto& combination : counts) total += combination.count;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        rows.push_back({std::to_string(i + 1), JoinTicketNumbers(counts[i].numbers),
                        std::to_string(counts[i].count), ShareText(counts[i].count, total)});
        if (onRow) onRow();
    }
    return rows;
}
