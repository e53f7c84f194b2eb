/*
 * Builds the rows of one page of tickets for the database table. ReadTicketPage supplies ID,
 * numbers and tag, FillTicketStatistics appends the statistics columns over the first g_iMatch
 * numbers, and LoadTicketPage hands the rows to FillResultTable.
 */
#include "tickets/TicketPage.h"

#include "app/Globals.h"
#include "measures/TicketStatistics.h"
#include "tickets/TicketsFile.h"

void FillTicketStatistics(const std::vector<TicketRow>& tickets,
                          std::vector<std::vector<std::string>>& rows) {
    // Stops at the shorter of the two lists, so rows without a ticket are left unchanged.
    for (std::size_t i = 0; i < tickets.size() && i < rows.size(); ++i) {
        const TicketStatistics statistics = ComputeTicketStatistics(tickets[i].numbers, g_iMatch);
        for (const StatisticText& text : statistics.columns) rows[i].emplace_back(text.View());
    }
}

std::vector<std::vector<std::string>> TicketPageRows(const std::string& ticketsFile, int page) {
    const std::vector<TicketRow> tickets = ReadTicketPage(ticketsFile, page);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(tickets.size());
    for (const TicketRow& ticket : tickets) {
        rows.emplace_back();
        // Three leading columns plus the statistics columns FillTicketStatistics appends later.
        rows.back().reserve(3 + kTicketStatisticsColumns);
        rows.back().insert(rows.back().end(),
                           {std::to_string(ticket.id), ticket.numbersText, ticket.tag});
    }
    FillTicketStatistics(tickets, rows);
    return rows;
}

void LoadTicketPage(int page, DbQuery& query, const std::string& ticketsFile,
                    const std::string& table) {
    FillResultTable(query, table, TicketPageRows(ticketsFile, page));
}

std::string TicketPageNotShownMessage(const DbError& error) {
    // A full disk gets its own wording; any other database error is named by its text.
    const std::string why =
        error.DiskFull() ? "the disk is full"
                         : "the database refused the write (" + std::string(error.what()) + ")";
    return "The tickets cannot be shown: " + why +
           ". The tickets file keeps them all; turn the page to show them once the database "
           "can be written.";
}
