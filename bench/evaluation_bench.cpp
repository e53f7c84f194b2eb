// Ticket evaluation at full size: the winning check over 10,000 to 1,000,000 tickets, the search of
// every 4-number sequence in 30,000 drawings, and the number counts over 100,000 tickets,
// each with its result table written.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "CheckedLoop.h"
#include "PeakHeap.h"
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
        for (int i = 0; i < kTickets; ++i)
            writer.Add(std::vector<int>{digit(random), digit(random), digit(random)}, i % 3 != 0);
        RequireFixture(writer.Commit(), "tickets file");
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

// The drawing every winning check is made against, and the tickets that win against it:
// the same numbers in order ("Straight"), or in any order ("24-Way Box").
const std::vector<int> kWinningDrawing{1, 2, 3, 4};

bool Wins(const std::vector<int>& ticket, std::string_view betType) {
    if (betType == "Straight") return ticket == kWinningDrawing;
    std::vector<int> sorted = ticket;
    std::sort(sorted.begin(), sorted.end());
    return sorted == kWinningDrawing;
}

// A tickets file of `count` random pick-4 tickets, and the ordinals of the winners of each
// bet type, found while it is written.
struct WinningTickets {
    explicit WinningTickets(int count) : folder("evaluation_bench") {
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> digit(0, 9);
        TicketsWriter writer(path());
        for (int i = 1; i <= count; ++i) {
            const std::vector<int> ticket{digit(random), digit(random), digit(random),
                                          digit(random)};
            writer.Add(ticket, i % 3 != 0);
            for (const char* betType : {"Straight", "24-Way Box"})
                if (Wins(ticket, betType)) winners[betType].push_back(i);
        }
        RequireFixture(writer.Commit(), "tickets file");
    }
    std::string path() const { return folder.file("Tickets.Txt"); }

    ScratchFolder folder;
    std::map<std::string, std::vector<int>, std::less<>> winners;
};

// What is wrong with the rows of a check, or "": one row for each winner, numbered from 1,
// with its ordinal and its numbers, as the table holds them.
std::string WinnersProblem(const std::vector<std::vector<std::string>>& rows, DbQuery& table,
                           const std::vector<int>& winners, std::string_view betType) {
    if (std::string wrong = Mismatch("winners", rows.size(), winners.size()); !wrong.empty())
        return wrong;
    if (std::string wrong =
            Mismatch("rows in CheckWinning", table.RecordCount(), static_cast<int>(winners.size()));
        !wrong.empty())
        return wrong;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<int> numbers;
        std::istringstream text(rows[i][2]);
        for (int n; text >> n;) numbers.push_back(n);
        if (rows[i][0] != std::to_string(i + 1) || rows[i][1] != std::to_string(winners[i]) ||
            !Wins(numbers, betType))
            return "winner " + std::to_string(i + 1) + " is not ticket " +
                   std::to_string(winners[i]);
    }
    if (!rows.empty() && DbValueText(table.ValueAt(table.RecordCount() - 1, 1)) != rows.back()[1])
        return "the table's last row is not the last winner";
    return "";
}

void BM_CheckWinning(benchmark::State& state, const char* betType) {
    const auto count = static_cast<int>(state.range(0));
    const WinningTickets tickets(count);
    const std::vector<int>& winners = tickets.winners.find(betType)->second;
    DbConnection connection;
    connection.Open(tickets.folder.CopyTemplateDatabase("Data/Morvethian_data.mdb"));
    DbQuery query(connection);
    std::vector<std::vector<std::string>> rows;
    int read = 0;
    PeakOfWork peak;
    RunCheckedLoop(
        state,
        [&] {
            query.Close();
            connection.Execute("delete from CheckWinning");
            rows.clear();
            read = 0;
        },
        [&] {
            peak.Run([&] {
                const MappedFile file = MapTicketsFile(tickets.path(), "File error!");
                rows =
                    CheckWinningRows(file.view(), kWinningDrawing, betType, 4, [&read] { ++read; });
                FillResultTable(query, "CheckWinning", rows);
            });
        },
        [&] {
            std::string wrong = Mismatch("tickets read", read, count);
            return wrong.empty() ? WinnersProblem(rows, query, winners, betType) : wrong;
        });
    state.counters["winners"] = static_cast<double>(winners.size());
    // The tickets are mapped, not read: what the check holds grows with its winners only.
    peak.Check(state, 8);
    state.SetLabel(std::to_string(count) + " tickets");
    query.Close();
    connection.Close();
}
BENCHMARK_CAPTURE(BM_CheckWinning, Straight, "Straight")
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWinning, Box24Way, "24-Way Box")
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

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
