// Ticket evaluation at full size: the winning check over 10,000 to 1,000,000 tickets, the search of
// every 4-number sequence in 3,000, 30,000 and 100,000 drawings and of the longest lists,
// and the number counts over 100,000 tickets, each with its result table written.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "CheckedLoop.h"
#include "PeakHeap.h"
#include "PeakResident.h"
#include "ScratchFolder.h"
#include "evaluation/NumberStats.h"
#include "evaluation/PastSearch.h"
#include "evaluation/WinningCheck.h"
#include "platform/Db.h"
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

// A history of random drawings of `positions` numbers and a bonus number, labels "1",
// "2", ..., the same for every run; one of each length and shape, made at first use.
const SearchRange& RandomHistory(int drawings, int positions) {
    struct History {
        std::vector<std::vector<int>> numbers;
        std::vector<std::string> labels, texts;
        SearchRange range{numbers, labels, texts};
    };
    static std::map<std::pair<int, int>, std::unique_ptr<History>> histories;
    auto& history = histories[{drawings, positions}];
    if (!history) {
        history = std::make_unique<History>();
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> digit(0, 9);
        for (int i = 0; i < drawings; ++i) {
            std::vector<int> drawn;
            std::string text;
            for (int k = 0; k <= positions; ++k) {
                drawn.push_back(digit(random));
                text += (text.empty() ? "" : " ") + std::to_string(drawn.back());
            }
            history->numbers.push_back(std::move(drawn));
            history->labels.push_back(std::to_string(i + 1));
            history->texts.push_back(std::move(text));
        }
    }
    return history->range;
}

// What a search must leave in its tables: the rows of each, and one result row and one
// hit row taken from the middle, counted without holding the rows.
struct SearchExpected {
    long long results = 0, details = 0;
    long long sampleResult = 0, sampleDetail = 0;  // 0-based row
    std::vector<std::string> resultRow, detailRow;
};

SearchExpected ExpectedSearch(const std::vector<std::string>& items, const SearchRange& range,
                              const std::string& betType, int match) {
    SearchExpected expected;
    SearchPastResults(items, range, betType, match, [&](const ResultRows& r, const ResultRows& d) {
        expected.results += static_cast<long long>(r.RowCount());
        expected.details += static_cast<long long>(d.RowCount());
    });
    expected.sampleResult = expected.results / 2;
    expected.sampleDetail = expected.details / 2;
    long long results = 0, details = 0;
    const auto take = [](const ResultRows& rows, long long first, long long wanted) {
        std::vector<std::string> row;
        if (wanted >= first && wanted < first + static_cast<long long>(rows.RowCount()))
            for (std::size_t c = 0; c < rows.Width(wanted - first); ++c)
                row.emplace_back(rows.Cell(wanted - first, c).value_or(""));
        return row;
    };
    SearchPastResults(items, range, betType, match, [&](const ResultRows& r, const ResultRows& d) {
        if (auto row = take(r, results, expected.sampleResult); !row.empty())
            expected.resultRow = std::move(row);
        if (auto row = take(d, details, expected.sampleDetail); !row.empty())
            expected.detailRow = std::move(row);
        results += static_cast<long long>(r.RowCount());
        details += static_cast<long long>(d.RowCount());
    });
    return expected;
}

// What is wrong with the tables after a search, "" when they hold what they should.
std::string SearchTablesProblem(DbConnection& connection, const SearchExpected& expected) {
    DbQuery query(connection);
    const auto count = [&](const char* table) {
        query.Close();
        query.SetSQL(std::string("select count(*) from ") + table);
        query.Open();
        return static_cast<long long>(query.Fields(0).AsFloat());
    };
    const auto row = [&](const char* table, long long index) {
        query.Close();
        query.SetSQL(std::string("select * from ") + table + " limit 1 offset ?");
        query.SetParams({index});
        query.Open();
        std::vector<std::string> cells;
        for (int c = 0; c < query.FieldCount() && !query.Eof(); ++c)
            cells.push_back(query.Fields(c).AsString());
        return cells;
    };
    if (count("nsSearch") != expected.results) return "nsSearch does not hold a row per item";
    if (count("nsSearchDetails") != expected.details)
        return "nsSearchDetails does not hold a row per hit";
    if (row("nsSearch", expected.sampleResult) != expected.resultRow)
        return "a nsSearch row differs from the search's";
    if (row("nsSearchDetails", expected.sampleDetail) != expected.detailRow)
        return "a nsSearchDetails row differs from the search's";
    return "";
}

// The search as the window runs it, the rows written in blocks as they are made, over
// state.range(0) drawings. Reports the hits, the longest time between two items (the bar
// moves once per item, block writes and their checkpoints included) and the peak memory,
// which must stay under 200 MB whatever the hits.
void RunSearch(benchmark::State& state, const std::vector<std::string>& items,
               const std::string& betType, int match) {
    Scratch& scratch = TheScratch();
    const SearchRange& range = RandomHistory(static_cast<int>(state.range(0)), match);
    const SearchExpected expected = ExpectedSearch(items, range, betType, match);
    ResetPeakResident();
    using Clock = std::chrono::steady_clock;
    Clock::duration longestStep{};
    RunCheckedLoop(
        state,
        [&] {
            scratch.connection.Execute("delete from nsSearch");
            scratch.connection.Execute("delete from nsSearchDetails");
        },
        [&] {
            Clock::time_point last = Clock::now();
            const auto step = [&] {
                const auto now = Clock::now();
                longestStep = std::max(longestStep, now - last);
                last = now;
            };
            SearchPastResultsIntoTables(scratch.connection, items, range, betType, match, step);
            step();
        },
        [&] { return SearchTablesProblem(scratch.connection, expected); });
    state.counters["hits"] = static_cast<double>(expected.details);
    state.counters["longest_step_ms"] =
        std::chrono::duration<double, std::milli>(longestStep).count();
    CheckPeakResident(state, 200);
}

// Every 4-number sequence, the list the window's "All" button loads.
void BM_SearchPastResults(benchmark::State& state, const char* betType) {
    RunSearch(state, ReadSearchList(TheScratch().searchList.string()), betType, 4);
}
BENCHMARK_CAPTURE(BM_SearchPastResults, Box24Way, "24-Way Box")
    ->Arg(3'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Straight, "Straight")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box12Way, "12-Way Box")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);

// The longest list a search takes, each item hitting about one drawing in a hundred: over
// 10,000 drawings the full list writes some ten million hit rows.
void BM_SearchLongList(benchmark::State& state, const char* betType) {
    const std::vector<std::string> items(static_cast<std::size_t>(state.range(1)), "0 0 0");
    RunSearch(state, items, betType, 3);
}
BENCHMARK_CAPTURE(BM_SearchLongList, FrontPair, "Front Pair")
    ->Args({10'000, 1'000})
    ->Args({10'000, 10'000})
    ->Args({10'000, static_cast<long>(kMaxSearchItems)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchLongList, Straight, "Straight")
    ->Args({10'000, static_cast<long>(kMaxSearchItems)})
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
