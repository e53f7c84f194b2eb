/*
 * Builds the memo lines and clipboard text that summarise the picks of the Position, One Line and
 * SUM tabs, taking each total from the ticket builders' counting functions.
 */
#include "generation/SelectionInfo.h"

#include "generation/TicketBuilders.h"

namespace {

std::string LabelledList(std::string label, const std::vector<std::string>& texts) {
    // Every text follows one blank, so "Position 1: " with {"1", "2"} gives "Position 1:  1 2",
    // two blanks after the colon.
    for (const auto& text : texts) label += ' ' + text;
    return label;
}

std::string TotalLine(long long count) {
    return "Total: " + std::to_string(count) + " Combinations.";
}

}  // namespace

std::vector<std::string> SelectionInfoLines(int match, const PositionLists& lists) {
    std::vector<std::string> lines;
    // Any match other than 4 shows three positions, even though the total counts 0 for such a
    // match.
    const int shown = match == 4 ? 4 : 3;
    for (int p = 0; p < shown; ++p) {
        lines.push_back(LabelledList("Position " + std::to_string(p + 1) + ": ", lists[p]));
    }
    lines.push_back(TotalLine(CountPositionTickets(match, lists)));
    return lines;
}

std::string CopySelectedText(int match, const PositionLists& lists) {
    std::string text;
    // The cap at 4 keeps p inside the four lists whatever `match` is.
    for (int p = 0; p < match && p < 4; ++p) text += NumbersLine(lists[p]) + "\r\n";
    return text;
}

std::vector<std::string> OneLineInfoLines(int match, const std::vector<std::string>& pool) {
    return {LabelledList("Selected Digits: ", pool), TotalLine(CountCombinations(match, pool))};
}

std::vector<std::string> SumInfoLines(const std::vector<int>& checkedSums, int tickets) {
    return {"Checked SUM Value: " + NumbersLine(NumberTexts(checkedSums)), TotalLine(tickets)};
}
