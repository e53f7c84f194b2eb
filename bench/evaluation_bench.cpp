// Ticket evaluation at full size: the winning check over 10,000 to 1,000,000 tickets, the search of
// every 4-number sequence in 3,000, 30,000 and 100,000 drawings and of the longest lists,
// and the number counts over 100,000 tickets, each with its result table written.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "CheckedLoop.h"
#include "PeakHeap.h"
#include "PeakResident.h"
#include "ScratchFolder.h"
#include "StoredRows.h"
#include "evaluation/NumberStats.h"
#include "evaluation/PastSearch.h"
#include "evaluation/WinningCheck.h"
#include "paths/BuildPaths.h"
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
        searchList = ProgramFolderTemplate() / "Data/p4/all.Txt";

        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> digit(0, 9);
        TicketsWriter writer(tickets(3));
        for (int i = 0; i < kTickets; ++i) {
            const std::vector<int> ticket{digit(random), digit(random), digit(random)};
            writer.Add(ticket, i % 3 != 0);
            ++ticketsHolding[static_cast<std::size_t>(ticket[0] * 100 + ticket[1] * 10 +
                                                      ticket[2])];
        }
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
    // Of every three digits d1 d2 d3, at d1d2d3, how many of the tickets are those digits.
    std::vector<int> ticketsHolding = std::vector<int>(1000);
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

// A tickets file of `count` random pick-4 tickets, the same for every run, in the order
// drawn or reversed, and the CheckWinning rows of the winners of each bet type, made while
// it is written: the running win number, the ticket's ordinal and its numbers as played,
// each followed by a blank.
struct WinningTickets {
    WinningTickets(int count, bool reversed) : folder("evaluation_bench") {
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> digit(0, 9);
        // In one block, so that nothing of it stays in the heap for the benchmarks after.
        std::vector<std::array<int, 4>> drawn(static_cast<std::size_t>(count));
        for (auto& ticket : drawn)
            ticket = {digit(random), digit(random), digit(random), digit(random)};
        if (reversed) std::reverse(drawn.begin(), drawn.end());
        TicketsWriter writer(path());
        for (int i = 1; i <= count; ++i) {
            const std::vector<int> ticket(drawn[i - 1].begin(), drawn[i - 1].end());
            writer.Add(ticket, i % 3 != 0);
            std::string played;
            for (const int n : ticket) played += std::to_string(n) + ' ';
            for (const char* betType : {"Straight", "24-Way Box"})
                if (Wins(ticket, betType)) {
                    auto& rows = winners[betType];
                    rows.push_back({std::to_string(rows.size() + 1), std::to_string(i), played});
                }
        }
        RequireFixture(writer.Commit(), "tickets file");
    }
    std::string path() const { return folder.file("Tickets.Txt"); }

    ScratchFolder folder;
    std::map<std::string, std::vector<std::vector<std::string>>, std::less<>> winners{
        {"Straight", {}}, {"24-Way Box", {}}};
};

// What is wrong with the rows of a check, or "": the winners' rows, as the check gave them
// and as the table in the database file holds them.
std::string WinnersProblem(const std::vector<std::vector<std::string>>& rows,
                           const StoredRows& stored,
                           const std::vector<std::vector<std::string>>& winners) {
    if (std::string wrong = Mismatch("winners", rows.size(), winners.size()); !wrong.empty())
        return wrong;
    const auto table = stored.Select("select * from CheckWinning order by rowid");
    if (std::string wrong = Mismatch("rows in CheckWinning", table.size(), winners.size());
        !wrong.empty())
        return wrong;
    for (std::size_t i = 0; i < winners.size(); ++i)
        for (const auto* got : {&rows[i], &table[i]})
            if (*got != winners[i])
                return "winner " + std::to_string(i + 1) + " is not ticket " + winners[i][1] +
                       " as played (" + winners[i][2] + "), but " + (*got)[1] + " (" + (*got)[2] +
                       ")";
    return "";
}

// Each iteration checks the other of two tickets files (the same tickets, the other way
// round), so that nothing kept from the check before can pass for this one.
void BM_CheckWinning(benchmark::State& state, const char* betType) {
    const auto count = static_cast<int>(state.range(0));
    const WinningTickets tickets[] = {{count, false}, {count, true}};
    const std::string database = tickets[0].folder.CopyTemplateDatabase("Data/Morvethian_data.mdb");
    const StoredRows stored(database);
    DbConnection connection;
    connection.Open(database);
    DbQuery query(connection);
    std::vector<std::vector<std::string>> rows;
    int read = 0, checks = 0;
    PeakOfWork peak;
    RunCheckedLoop(
        state,
        [&] {
            query.Close();
            connection.Execute("delete from CheckWinning");
            rows.clear();
            read = 0;
            ++checks;
        },
        [&] {
            peak.Run([&] {
                const MappedFile file = MapTicketsFile(tickets[checks % 2].path(), "File error!");
                rows =
                    CheckWinningRows(file.view(), kWinningDrawing, betType, 4, [&read] { ++read; });
                FillResultTable(query, "CheckWinning", rows);
            });
        },
        [&] {
            std::string wrong = Mismatch("tickets read", read, count);
            return wrong.empty() ? WinnersProblem(rows, stored,
                                                  tickets[checks % 2].winners.find(betType)->second)
                                 : wrong;
        });
    state.counters["winners"] =
        static_cast<double>(tickets[0].winners.find(betType)->second.size());
    // The tickets are mapped, not read: what the check holds grows with its winners only.
    peak.Check(state, 8);
    state.SetLabel(std::to_string(count) + " tickets");
    query.Close();
    connection.Close();
}
BENCHMARK_CAPTURE(BM_CheckWinning, Straight, "Straight")
    ->ArgName("tickets")
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckWinning, Box24Way, "24-Way Box")
    ->ArgName("tickets")
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond);

// A history of random drawings of `positions` numbers and a bonus number, labels "1",
// "2", ..., the same for every run; one of each length, shape and seed, made at first use.
const SearchRange& RandomHistory(int drawings, int positions, unsigned seed) {
    struct History {
        std::vector<std::vector<int>> numbers;
        std::vector<std::string> labels, texts;
        SearchRange range{numbers, labels, texts};
    };
    static std::map<std::tuple<int, int, unsigned>, std::unique_ptr<History>> histories;
    auto& history = histories[{drawings, positions, seed}];
    if (!history) {
        history = std::make_unique<History>();
        std::mt19937 random(seed);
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

// What the bet types the benchmarks search compare of the first `match` digits, worked
// out here by hand: one number, equal for two lists exactly when one wins against the
// other, or -1 when the digits win against nothing under the bet type.
long long PlainKey(std::span<const int> numbers, int match, std::string_view betType) {
    std::vector<int> first(numbers.begin(), numbers.begin() + match);
    long long inOrder = 0;
    for (const int n : first) inOrder = inOrder * 10 + n;
    if (betType == "Straight") return inOrder;
    if (betType == "Front Pair") return first[0] * 10 + first[1];
    std::sort(first.begin(), first.end());
    long long sorted = 0;
    for (const int n : first) sorted = sorted * 10 + n;
    const auto distinct = std::unique(first.begin(), first.end()) - first.begin();
    if (betType == "24-Way Box") return distinct == 4 ? sorted : -1;
    if (betType == "12-Way Box") return distinct == 3 ? sorted : -1;
    throw std::logic_error("no plain rule for " + std::string(betType));
}

// What a search must leave in its tables, worked out by a plain loop over the drawings
// for every item: the rows of each table, and the whole rows of a few items, those of
// nsSearch and, most recent drawing first, those of nsSearchDetails.
struct SearchExpected {
    struct Item {
        long long row = 0;          // 0-based in nsSearch
        long long firstDetail = 0;  // 0-based in nsSearchDetails
        std::vector<std::string> result;
        std::vector<std::vector<std::string>> details;
    };
    long long results = 0, details = 0;
    std::vector<Item> samples;
};

// The nsSearch row of the item at `row` with hits at `hits` (ascending) among `drawings`:
// its hit count, the drawings between hits from the most recent back and their average,
// and the drawings since its last hit.
std::vector<std::string> PlainResultRow(std::size_t row, const std::string& item,
                                        const std::vector<int>& hits, int drawings) {
    std::string skips;
    double sum = 0;
    for (std::size_t k = hits.size() - std::min<std::size_t>(hits.size(), 1); k-- > 0;) {
        skips += (skips.empty() ? "" : "-") + std::to_string(hits[k + 1] - hits[k] - 1);
        sum += hits[k + 1] - hits[k] - 1;
    }
    char average[32] = "-";
    if (hits.size() > 1)
        std::snprintf(average, sizeof average, "%.2f", sum / static_cast<double>(hits.size() - 1));
    return {std::to_string(row + 1),
            item,
            std::to_string(hits.size()),
            skips.empty() ? "-" : skips,
            average,
            std::to_string(hits.empty() ? drawings : drawings - 1 - hits.back())};
}

SearchExpected ExpectedSearch(const std::vector<std::string>& items, const SearchRange& range,
                              const std::string& betType, int match) {
    std::vector<long long> keys;
    for (const auto& drawing : range.numbers) keys.push_back(PlainKey(drawing, match, betType));
    const auto plainHits = [&](const std::string& item) {
        std::vector<int> numbers;
        std::istringstream text(item);
        for (int n; text >> n;) numbers.push_back(n);
        const long long key = PlainKey(numbers, match, betType);
        std::vector<int> hits;
        for (int d = 0; key >= 0 && d < static_cast<int>(keys.size()); ++d)
            if (keys[d] == key) hits.push_back(d);
        return hits;
    };
    std::map<std::string, std::vector<int>> hitsOf;  // lists may repeat an item
    std::size_t most = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto found = hitsOf.find(items[i]);
        if (found == hitsOf.end()) found = hitsOf.emplace(items[i], plainHits(items[i])).first;
        if (found->second.size() > hitsOf.at(items[most]).size()) most = i;
    }
    SearchExpected expected;
    expected.results = static_cast<long long>(items.size());
    std::set<std::size_t> sampled{0, items.size() / 2, items.size() - 1, most};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::vector<int>& hits = hitsOf.at(items[i]);
        if (sampled.count(i)) {
            SearchExpected::Item& sample = expected.samples.emplace_back();
            sample.row = static_cast<long long>(i);
            sample.firstDetail = expected.details;
            sample.result =
                PlainResultRow(i, items[i], hits, static_cast<int>(range.numbers.size()));
            for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
                sample.details.push_back(
                    {items[i], range.labels[*hit], range.numberTexts[*hit], betType});
        }
        expected.details += static_cast<long long>(hits.size());
    }
    return expected;
}

// What is wrong with the tables after a search, "" when they hold what they should, read
// from the database file through a connection of their own.
std::string SearchTablesProblem(const StoredRows& stored, const SearchExpected& expected) {
    if (std::string wrong =
            Mismatch("rows in nsSearch", stored.Count("nsSearch"), expected.results);
        !wrong.empty())
        return wrong;
    if (std::string wrong =
            Mismatch("hits in nsSearchDetails", stored.Count("nsSearchDetails"), expected.details);
        !wrong.empty())
        return wrong;
    for (const SearchExpected::Item& sample : expected.samples) {
        const std::string item = "item " + std::to_string(sample.row + 1);
        const auto result = stored.Rows("nsSearch", sample.row);
        if (result.empty() || result[0].size() != sample.result.size())
            return item + " has no nsSearch row";
        for (std::size_t c = 0; c < sample.result.size(); ++c) {
            // The average is compared as a number: a float and a double may round apart.
            const bool same =
                c == 4 && sample.result[c] != "-"
                    ? std::abs(std::stod(result[0][c]) - std::stod(sample.result[c])) <= 0.011
                    : result[0][c] == sample.result[c];
            if (!same)
                return item + ", column " + std::to_string(c + 1) + ": " + result[0][c] + ", not " +
                       sample.result[c];
        }
        const auto details = stored.Rows("nsSearchDetails", sample.firstDetail,
                                         static_cast<long long>(sample.details.size()));
        if (details != sample.details)
            return item + ": its nsSearchDetails rows are not its hits, most recent first";
    }
    return "";
}

// The search as the window runs it, the rows written in blocks as they are made, over
// state.range(0) drawings. Each iteration searches the other of two histories, so that
// nothing kept from the search before can pass for this one. Reports the hits, the
// longest time between two items (the bar moves once per item, block writes and their
// checkpoints included) and the peak memory, which must stay under 200 MB whatever the
// hits.
void RunSearch(benchmark::State& state, const std::vector<std::string>& items,
               const std::string& betType, int match) {
    Scratch& scratch = TheScratch();
    const StoredRows stored(scratch.connection.Path());
    const int drawings = static_cast<int>(state.range(0));
    const SearchRange* histories[] = {&RandomHistory(drawings, match, 20261213),
                                      &RandomHistory(drawings, match, 20261214)};
    const SearchExpected expected[] = {ExpectedSearch(items, *histories[0], betType, match),
                                       ExpectedSearch(items, *histories[1], betType, match)};
    int searches = 0;
    // The peak is the search's: what working out the expectations freed leaves the process.
    malloc_trim(0);
    ResetPeakResident();
    using Clock = std::chrono::steady_clock;
    Clock::duration longestStep{};
    RunCheckedLoop(
        state,
        [&] {
            scratch.connection.Execute("delete from nsSearch");
            scratch.connection.Execute("delete from nsSearchDetails");
            ++searches;
        },
        [&] {
            Clock::time_point last = Clock::now();
            const auto step = [&] {
                const auto now = Clock::now();
                longestStep = std::max(longestStep, now - last);
                last = now;
            };
            SearchPastResultsIntoTables(scratch.connection, items, *histories[searches % 2],
                                        betType, match, step);
            step();
        },
        [&] { return SearchTablesProblem(stored, expected[searches % 2]); });
    state.counters["hits"] = static_cast<double>(expected[0].details);
    state.counters["longest_step_ms"] =
        std::chrono::duration<double, std::milli>(longestStep).count();
    CheckPeakResident(state, 200);
}

// Every 4-number sequence, the list the window's "All" button loads.
void BM_SearchPastResults(benchmark::State& state, const char* betType) {
    RunSearch(state, ReadSearchList(TheScratch().searchList.string()), betType, 4);
}
BENCHMARK_CAPTURE(BM_SearchPastResults, Box24Way, "24-Way Box")
    ->ArgName("drawings")
    ->Arg(3'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Straight, "Straight")
    ->ArgName("drawings")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchPastResults, Box12Way, "12-Way Box")
    ->ArgName("drawings")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);

// The longest list a search takes, each item hitting about one drawing in a hundred: over
// 10,000 drawings the full list writes some ten million hit rows.
void BM_SearchLongList(benchmark::State& state, const char* betType) {
    const std::vector<std::string> items(static_cast<std::size_t>(state.range(1)), "0 0 0");
    RunSearch(state, items, betType, 3);
}
BENCHMARK_CAPTURE(BM_SearchLongList, FrontPair, "Front Pair")
    ->ArgNames({"drawings", "items"})
    ->Args({10'000, 1'000})
    ->Args({10'000, 10'000})
    ->Args({10'000, static_cast<long>(kMaxSearchItems)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchLongList, Straight, "Straight")
    ->ArgNames({"drawings", "items"})
    ->Args({10'000, static_cast<long>(kMaxSearchItems)})
    ->Unit(benchmark::kMillisecond);

// The counts of every three digits over the pick-3 tickets, table nsStat written and opened
// as the window shows it; the table is read back from the database file and its counts
// compared with those made while the tickets were written.
void BM_NumberStats(benchmark::State& state) {
    Scratch& scratch = TheScratch();
    const StoredRows stored(scratch.connection.Path());
    DbQuery query(scratch.connection);
    const auto held = std::count_if(scratch.ticketsHolding.begin(), scratch.ticketsHolding.end(),
                                    [](int count) { return count > 0; });
    RunCheckedLoop(
        state,
        [&] {
            query.Close();
            scratch.connection.Execute("delete from nsStat");
        },
        [&] {
            const MappedFile file = MapTicketsFile(scratch.tickets(3), "File error!");
            const auto rows = NumberStatsRows(CountTicketCombinations(file.view(), 2));
            FillResultTable(query, "nsStat", rows);
            query.Close();
            query.SetSQL("select * from nsStat where AppearCount > 0 order by AppearCount ASC, ID");
            query.Open();
        },
        [&]() -> std::string {
            const auto table = stored.Select("select * from nsStat order by rowid");
            if (std::string wrong = Mismatch("rows in nsStat", table.size(), std::size_t{1000});
                !wrong.empty())
                return wrong;
            for (std::size_t code = 0; code < table.size(); ++code) {
                const std::string digits = std::to_string(code / 100) + ' ' +
                                           std::to_string(code / 10 % 10) + ' ' +
                                           std::to_string(code % 10);
                const std::vector<std::string> expected{
                    std::to_string(code + 1), digits, std::to_string(scratch.ticketsHolding[code])};
                if (table[code].size() < 3 ||
                    std::vector(table[code].begin(), table[code].begin() + 3) != expected)
                    return "nsStat row " + std::to_string(code + 1) + " does not count " + digits +
                           " " + expected[2] + " times";
            }
            return Mismatch("rows shown", static_cast<long>(query.RecordCount()),
                            static_cast<long>(held));
        });
}
BENCHMARK(BM_NumberStats)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
