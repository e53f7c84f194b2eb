#pragma once

#include <string>
#include <vector>

#include "platform/Db.h"

// Puts one page (from 1) of the tickets file into `table` ("Tickets") behind `query`: a row
// per ticket with ID, the numbers, the tag and the statistics columns over the first
// g_iMatch numbers, replacing what the table held. A missing or empty file leaves the
// table empty; a file that cannot be mapped raises "File error!" and leaves it as it was.
// The query ends open on "select * from " + table, on the first row.
void LoadTicketPage(int page, DbQuery& query, const std::string& ticketsFile,
                    const std::string& table);

// What the player is told when LoadTicketPage failed for `error` of the database: why the
// tickets cannot be shown, that the file keeps them, and that a page turn shows them once
// the database can be written.
std::string TicketPageNotShownMessage(const DbError& error);

struct TicketRow;

// Appends to each row (ID, numbers, tag of tickets[i]) its statistics columns over the
// first g_iMatch numbers of the ticket.
void FillTicketStatistics(const std::vector<TicketRow>& tickets,
                          std::vector<std::vector<std::string>>& rows);

// The rows LoadTicketPage writes, by column position.
std::vector<std::vector<std::string>> TicketPageRows(const std::string& ticketsFile, int page);
