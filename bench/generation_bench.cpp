#include <benchmark/benchmark.h>

#include <string>

#include "ScratchFolder.h"
#include "app/Globals.h"
#include "generation/TicketBuilders.h"
#include "platform/Db.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"

namespace {

// Every four-position ticket, written to a tickets file: the largest Position build.
void BM_BuildAllFourPositionTickets(benchmark::State& state) {
    const ScratchFolder folder("generation_bench");
    const std::string ticketsFile = folder.file("Tickets.Txt");
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const PositionLists lists{digits, digits, digits, digits};
    for (auto _ : state) {
        const BuildResult result = BuildPositionTickets(4, lists, ticketsFile, 0);
        if (!result.written || result.tickets != 10000) {
            state.SkipWithError("wrong ticket count");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    if (!state.error_occurred() && CountTickets(ticketsFile) != 10000)
        state.SkipWithError("the tickets file does not hold every ticket");
}
BENCHMARK(BM_BuildAllFourPositionTickets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// What "Building  Tickets >>" does for them: the page table emptied, every ticket written,
// the file counted and page 1 put into table Tickets.
void BM_BuildAllFourPositionTicketsAndPageOne(benchmark::State& state) {
    const ScratchFolder folder("generation_bench");
    const std::string database = folder.CopyTemplateDatabase("Morvethian_data.mdb");
    const std::string ticketsFile = folder.file("Tickets.Txt");
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const PositionLists lists{digits, digits, digits, digits};
    DbConnection connection;
    connection.Open(database);
    DbQuery query(connection);
    g_iMatch = 4;
    for (auto _ : state) {
        query.Close();
        query.SetSQL("delete from Tickets");
        query.ExecSQL();
        const BuildResult result = BuildPositionTickets(4, lists, ticketsFile, 0);
        const int pages = CountTicketPages(ticketsFile);
        const int tickets = CountTickets(ticketsFile);
        g_iCurrentPage = 1;
        LoadTicketPage(1, query, ticketsFile, "Tickets");
        if (!result.written || result.tickets != 10000 || pages != 100 || tickets != 10000 ||
            query.RecordCount() != 100) {
            state.SkipWithError("wrong tickets or page");
            break;
        }
    }
    connection.Close();
}
BENCHMARK(BM_BuildAllFourPositionTicketsAndPageOne)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
