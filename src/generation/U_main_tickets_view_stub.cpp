// Temporary stand-in until the tickets view lands; removed before merging.
#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"

// Counts the file's pages and tickets for the labels and iz_Count, then loads page 1; a failing
// load is swallowed and leaves the tooltip as it was, and the query moves to its first row either
// way.
void TfrmMaim::RefreshTicketsView(const QString& prefix) {
    i_TotalPage = CountTicketPages(g_sTicketsFile);
    ui->LabelPage->setText(QString("%1%2 Pages.").arg(prefix).arg(i_TotalPage));
    iz_Count = CountTickets(g_sTicketsFile);
    ui->LabelTotal->setText(QString("%1%2 Tickets.").arg(prefix).arg(iz_Count));
    g_iCurrentPage = 1;
    try {
        LoadTicketPage(1, DataMod->QueTickets, g_sTicketsFile, "Tickets");
        ui->DBGridEhTickets->setToolTip("Current Page: 1");
    } catch (...) {
    }
    DataMod->QueTickets.First();
}
