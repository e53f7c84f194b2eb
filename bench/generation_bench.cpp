/*
 * Benchmarks building every ticket of four positions, each position a digit from 0 to 9, into a
 * tickets file, first alone and then together with emptying table Tickets, counting the file and
 * loading page 1 into that table. Each benchmark hands RunCheckedLoop three lambdas: a reset that
 * removes the file and clears the results, the timed work, and a check that returns a problem text
 * or "". BuildProblem is the check both benchmarks share.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CheckedLoop.h"
#include "ScratchFolder.h"
#include "app/Globals.h"
#include "generation/TicketBuilders.h"
#include "platform/Db.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"

namespace {

// What is wrong with a build of every four-position ticket, or "": the file holds them all
// in counting order.
std::string BuildProblem(const BuildResult& result, const std::string& ticketsFile) {
    if (!result.written) return "the tickets file was not written";
    if (std::string wrong = Mismatch("tickets built", result.tickets, 10000); !wrong.empty())
        return wrong;
    if (std::string wrong = Mismatch("tickets in the file", CountTickets(ticketsFile), 10000);
        !wrong.empty())
        return wrong;
    // Pages 1 and 100 are the first and last of the 10,000 tickets at 100 per page, so together
    // they cover both ends of the counting order.
    for (const int page : {1, 100}) {
        const std::vector<TicketRow> rows = ReadTicketPage(ticketsFile, page);
        // The page's first ticket is its own index, split into four digits; for page 100, first is
        // 9900 and the expected numbers are {9, 9, 0, 0}.
        const int first = (page - 1) * 100;
        const std::vector<int> expected{first / 1000, first / 100 % 10, first / 10 % 10,
                                        first % 10};
        if (rows.size() != 100 || rows.front().numbers != expected)
            return "page " + std::to_string(page) + " is not the tickets in counting order";
    }
    return "";
}

// Every four-position ticket, written to a tickets file: the largest Position build.
void BM_BuildAllFourPositionTickets(benchmark::State& state) {
    const ScratchFolder folder("generation_bench");
    const std::string ticketsFile = folder.file("Tickets.Txt");
    const std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const PositionLists lists{digits, digits, digits, digits};
    BuildResult result;
    RunCheckedLoop(
        state,
        [&] {
            // Removes the previous run's file so each timed build starts without one.
            std::filesystem::remove(ticketsFile);
            result = {};
        },
        [&] { result = BuildPositionTickets(4, lists, ticketsFile, 0); },
        [&]() -> std::string { return BuildProblem(result, ticketsFile); });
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
    BuildResult result;
    int pages = 0;
    RunCheckedLoop(
        state,
        [&] {
            std::filesystem::remove(ticketsFile);
            result = {};
            pages = 0;
        },
        [&] {
            // The query is closed before it runs the delete, and the same query later receives
            // page 1.
            query.Close();
            query.SetSQL("delete from Tickets");
            query.ExecSQL();
            result = BuildPositionTickets(4, lists, ticketsFile, 0);
            pages = CountTicketPages(ticketsFile);
            CountTickets(ticketsFile);
            g_iCurrentPage = 1;
            LoadTicketPage(1, query, ticketsFile, "Tickets");
        },
        [&]() -> std::string {
            if (std::string wrong = BuildProblem(result, ticketsFile); !wrong.empty()) return wrong;
            // The page count must be 10,000 / 100 = 100, and row 99 of page 1 is ticket 99, whose
            // digits read "0 0 9 9".
            if (pages != 100 || query.RecordCount() != 100 ||
                DbValueText(query.ValueAt(99, 1)) != "0 0 9 9")
                return "page 1 is not in table Tickets";
            return "";
        });
    connection.Close();
}
BENCHMARK(BM_BuildAllFourPositionTicketsAndPageOne)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
