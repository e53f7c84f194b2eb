#include "tickets/TicketPage.h"

#include "app/Globals.h"
#include "measures/TicketStatistics.h"
#include "tickets/TicketsFile.h"

std::vector<std::vector<std::string>> TicketPageRows(const std::string& ticketsFile, int page) {
    std::vector<std::vector<std::string>> rows;
    for (TicketRow& ticket : ReadTicketPage(ticketsFile, page)) {
        const TicketStatistics statistics = ComputeTicketStatistics(ticket.numbers, g_iMatch);
        std::vector<std::string> row;
        row.reserve(3 + kTicketStatisticsColumns);
        row.push_back(std::to_string(ticket.id));
        row.push_back(std::move(ticket.numbersText));
        row.push_back(std::move(ticket.tag));
        for (const StatisticText& text : statistics.columns) row.emplace_back(text.View());
        rows.push_back(std::move(row));
    }
    return rows;
}

void LoadTicketPage(int page, DbQuery& query, const std::string& ticketsFile,
                    const std::string& table) {
    FillResultTable(query, table, TicketPageRows(ticketsFile, page));
}
