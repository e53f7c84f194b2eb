// Ticket evaluation at full size: the winning check over 100,000 tickets, the search of
// every 4-number sequence in 30,000 drawings, and the number counts over 100,000 tickets,
// each with its result table written.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include "ScratchFolder.h"
#include "evaluation/NumberStats.h"
#include "evaluation/PastSearch.h"
#include "evaluation/WinningCheck.h"
#include "platform/Db.h"
#include "platform/FillProgress.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTickets = 100'000;
constexpr int kDrawings = 30'000;

// A scratch program folder with the build's database and search lists, a tickets file of
// random tickets and a history of random drawings, each with a bonus number.
class Scratch {
public:
    Scratch() : folder_("evaluation_bench") {
        const std::string database = folder_.CopyTemplateDatabase("Data/Morvethian_data.mdb");
        searchList = fs::path(ARDEVAL_TEMPLATE) / "Data/p4/all.Txt";

        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> digit(0, 9);
        TicketsWriter writer(tickets(3));
        TicketsWriter writer4(tickets(4));
        for (int i = 0; i < kTickets; ++i) {
            writer.Add(std::vector<int>{digit(random), digit(random), digit(random)}, i % 3 != 0);
            writer4.Add(
                std::vector<int>{digit(random), digit(random), digit(random), digit(random)},
                i % 3 != 0);
        }
        RequireFixture(writer.Commit() && writer4.Commit(), "tickets files");
        for (int i = 0; i < kDrawings; ++i) {
            std::vector<int> drawn{digit(random), digit(random), digit(random), digit(random),
                                   digit(random)};
            std::string text;
            for (const int n : drawn) text += (text.empty() ? "" : " ") + std::to_string(n);
            numbers.push_back(std::move(drawn));
            labels.push_back(std::to_string(i));
            texts.push_back(std::move(text));
        }
        connection.Open(database);
    }
    ~Scratch() { connection.Close(); }
    std::string tickets(int positions) const {
        return folder_.file("Data/Tickets" + std::to_string(positions) + ".Txt");
    }

    fs::path searchList;
    std::vector<std::vector<int>> numbers;
    std::vector<std::string> labels, texts;
    DbConnection connection;

private:
    ScratchFolder folder_;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

void BM_CheckWinning(benchmark::State& state, const char* betType) {
    Scratch& scratch = TheScratch();
    DbQuery query(scratch.connection);
    const std::vector<int> drawing = DrawnNumbers(scratch.numbers.back(), 4);
    std::size_t winners = 0;
    for (auto _ : state) {
        const MappedFile file = MapTicketsFile(scratch.tickets(4), "File error!");
        int tickets = 0;
        const auto rows =
            CheckWinningRows(file.view(), drawing, betType, 4, [&tickets] { ++tickets; });
        FillResultTable(query, "CheckWinning", rows);
        if (tickets != kTickets || rows.empty() ||
            query.RecordCount() != static_cast<int>(rows.size())) {
            state.SkipWithError("the check did not read every ticket or fill the table");
            return;
        }
        winners = rows.size();
    }
    state.counters["winners"] = static_cast<double>(winners);
}
BENCHMARK_CAPTURE(BM_CheckWinning, Straight, "Straight")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWinning, Box24Way, "24-Way Box")->Unit(benchmark::kMillisecond);

// With `progress`, the tables are written as the search window writes them: the rows moved
// in, the fill reporting the rows written so far.
void BM_SearchPastResults(benchmark::State& state, const char* betType, bool progress) {
    Scratch& scratch = TheScratch();
    const auto items = ReadSearchList(scratch.searchList.string());
    DbQuery search(scratch.connection), details(scratch.connection);
    std::size_t hits = 0;
    for (auto _ : state) {
        auto result =
            SearchPastResults(items, {scratch.numbers, scratch.labels, scratch.texts}, betType, 4);
        const auto detailCount = static_cast<long long>(result.detailRows.size());
        long long reported = 0;
        if (progress) {
            const auto report = [&reported](long long written) { reported = written; };
            {
                const FillProgress watch(scratch.connection, report);
                FillResultTable(search, "nsSearch", std::move(result.searchRows));
            }
            const FillProgress watch(scratch.connection, report);
            FillResultTable(details, "nsSearchDetails", std::move(result.detailRows));
        } else {
            FillResultTable(search, "nsSearch", result.searchRows);
            FillResultTable(details, "nsSearchDetails", result.detailRows);
        }
        if (result.badItem || search.RecordCount() != 10'000 || detailCount == 0 ||
            details.RecordCount() != detailCount || (progress && reported <= 0)) {
            state.SkipWithError("the search did not fill both tables");
            return;
        }
        hits = static_cast<std::size_t>(detailCount);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(BM_SearchPastResults, Straight, "Straight", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box12Way, "12-Way Box", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box24Way, "24-Way Box", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box12WayWithProgress, "12-Way Box", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box24WayWithProgress, "24-Way Box", true)
    ->Unit(benchmark::kMillisecond);

void BM_NumberStats(benchmark::State& state) {
    Scratch& scratch = TheScratch();
    DbQuery query(scratch.connection);
    for (auto _ : state) {
        const MappedFile file = MapTicketsFile(scratch.tickets(3), "File error!");
        const auto rows = NumberStatsRows(CountTicketCombinations(file.view(), 2));
        FillResultTable(query, "nsStat", rows);
        query.Close();
        query.SetSQL("select * from nsStat where AppearCount > 0 order by AppearCount ASC, ID");
        query.Open();
        if (query.RecordCount() != 1000) {
            state.SkipWithError("the counts did not fill nsStat");
            return;
        }
    }
}
BENCHMARK(BM_NumberStats)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
