// The tickets store on a 100,000-ticket file: counts, the last page, and the whole-file edits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include "CheckedLoop.h"
#include "ScratchFolder.h"
#include "app/Globals.h"
#include "platform/Db.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace {

// Used both as the page count that CountTicketPages must return and as the number of the last page
// that is read and loaded.
constexpr int kTickets = 100'000;
constexpr int kLastPage = kTickets / TicketsWriter::kTicketsPerPage;

// A scratch program folder with the database of the build's template and a tickets file
// of 4 numbers each, about one ticket in three filtered out. It counts what it wrote, so
// that each benchmark can check the file and each edit its result.
class Store {
public:
    // Everything is built once in the constructor; the fixed seed makes every run write the same
    // tickets, so the counts checked later do not change between runs.
    Store() : folder_("tickets_bench") {
        folder_.CopyTemplateDatabase("Data/Morvethian_data.mdb");
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> digit(0, 9);
        // Collects each number sequence once, giving the count OneOfEachLeft expects after
        // duplicates are removed.
        std::set<std::vector<int>> distinct;
        TicketsWriter writer(tickets());
        for (int i = 0; i < kTickets; ++i) {
            const std::vector<int> numbers{digit(random), digit(random), digit(random),
                                           digit(random)};
            // Keeps about two tickets in three; kept_ counts them so KeptTicketsLeft knows how
            // many must remain after the tagged ones are deleted.
            const bool kept = random() % 3 != 0;
            writer.Add(numbers, kept);
            kept_ += kept;
            distinct.insert(numbers);
        }
        distinct_ = static_cast<int>(distinct.size());
        // The pristine copy is made only when the commit succeeded; otherwise Problem reports the
        // failure and every benchmark is skipped.
        written_ = writer.Commit();
        if (written_) std::filesystem::copy_file(tickets(), original());
    }

    std::string tickets() const { return folder_.file("Data/Tickets.Txt"); }
    std::string original() const { return folder_.file("Data/Original.Txt"); }
    std::string database() const { return folder_.file("Data/Morvethian_data.mdb"); }
    int kept() const { return kept_; }
    int distinct() const { return distinct_; }

    // What is wrong with the tickets file, or "" when it is as written.
    std::string Problem() const {
        if (!written_) return "the tickets file could not be written";
        if (CountTickets(tickets()) != kTickets) return "the tickets file lost tickets";
        if (CountTicketPages(tickets()) != kLastPage) return "the tickets file lost pages";
        return "";
    }
    // Overwrites the tickets file with the pristine copy, undoing any edit that rewrote it in
    // place.
    void Restore() const {
        std::filesystem::copy_file(original(), tickets(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    ScratchFolder folder_;
    bool written_ = false;
    int kept_ = 0;
    int distinct_ = 0;
};

// Built on first use by whichever benchmark runs first and shared by all of them; callers reach it
// before their timed loop, so its setup is never timed.
const Store& TheStore() {
    static const Store store;
    return store;
}

// The store, or nullptr after skipping the benchmark when its file is not as written.
const Store* CheckedStore(benchmark::State& state) {
    const Store& store = TheStore();
    const std::string problem = store.Problem();
    if (problem.empty()) return &store;
    // Callers return as soon as they get nullptr, so they never touch the store or its file.
    state.SkipWithError(problem.c_str());
    return nullptr;
}

void BM_CountTicketPages(benchmark::State& state) {
    const Store* store = CheckedStore(state);
    if (!store) return;
    int pages = 0;
    RunCheckedLoop(
        state, [&] { pages = 0; },
        [&] { benchmark::DoNotOptimize(pages = CountTicketPages(store->tickets())); },
        [&] { return Mismatch("pages counted", pages, kLastPage); });
}
BENCHMARK(BM_CountTicketPages)->Unit(benchmark::kMillisecond);

void BM_CountTickets(benchmark::State& state) {
    const Store* store = CheckedStore(state);
    if (!store) return;
    int tickets = 0;
    RunCheckedLoop(
        state, [&] { tickets = 0; },
        [&] { benchmark::DoNotOptimize(tickets = CountTickets(store->tickets())); },
        [&] { return Mismatch("tickets counted", tickets, kTickets); });
}
BENCHMARK(BM_CountTickets)->Unit(benchmark::kMillisecond);

void BM_ReadLastPage(benchmark::State& state) {
    const Store* store = CheckedStore(state);
    if (!store) return;
    std::vector<TicketRow> page;
    RunCheckedLoop(
        state, [&] { page.clear(); },
        [&] {
            page = ReadTicketPage(store->tickets(), kLastPage);
            benchmark::DoNotOptimize(page.data());
        },
        [&]() -> std::string {
            // The size is checked first, so page.back() is never reached on an empty page.
            if (std::string wrong =
                    Mismatch("rows of the last page", page.size(), std::size_t{100});
                !wrong.empty())
                return wrong;
            return Mismatch("the last ticket's ID", page.back().id, kTickets);
        });
}
BENCHMARK(BM_ReadLastPage)->Unit(benchmark::kMillisecond);

// Into table Tickets with its statistics columns, as the page view shows it.
void BM_LoadLastPageIntoTable(benchmark::State& state) {
    const Store* store = CheckedStore(state);
    if (!store) return;
    // Set before the timed loop so every load runs with the same value of this global.
    g_iMatch = 4;
    DbConnection connection;
    connection.Open(store->database());
    DbQuery query(connection);
    const std::vector<TicketRow> page = ReadTicketPage(store->tickets(), kLastPage);
    RunCheckedLoop(
        state,
        [&] {
            query.Close();
            connection.Execute("delete from Tickets");
        },
        [&] { LoadTicketPage(kLastPage, query, store->tickets(), "Tickets"); },
        [&]() -> std::string {
            // The row count comes from a separate query, then rows 0 and 99 of the loaded query
            // are compared with the first and last tickets read straight from the file.
            DbQuery count(connection, "select count(*) from Tickets");
            count.Open();
            if (std::string wrong =
                    Mismatch("rows in table Tickets", count.Fields(0).AsInteger(), 100);
                !wrong.empty())
                return wrong;
            for (const int row : {0, 99})
                if (DbValueText(query.ValueAt(row, 0)) != std::to_string(page[row].id) ||
                    DbValueText(query.ValueAt(row, 1)) != page[row].numbersText)
                    return "row " + std::to_string(row) + " of table Tickets is not the ticket";
            return "";
        });
}
BENCHMARK(BM_LoadLastPageIntoTable)->Unit(benchmark::kMillisecond);

// Each edit runs on a fresh copy of the store and is checked after the timing; the store
// is put back at the end, so the benchmarks after it read the whole file again.
template <void (*Edit)(const std::string&), bool (*Done)(const Store&)>
void BM_Edit(benchmark::State& state) {
    const Store* store = CheckedStore(state);
    if (!store) return;
    // Restoring and checking happen with timing paused, so only the edit itself is measured.
    for (auto _ : state) {
        state.PauseTiming();
        store->Restore();
        state.ResumeTiming();
        Edit(store->tickets());
        state.PauseTiming();
        if (!Done(*store)) {
            state.SkipWithError("the edit did not give the expected tickets");
            // Stops the loop at the first wrong result instead of timing further runs.
            break;
        }
        state.ResumeTiming();
    }
    // Leaves the pristine file behind; otherwise Problem would fail and skip the benchmarks that
    // run after an edit.
    store->Restore();
}

// Deleting the tagged tickets must leave exactly the count the constructor kept.
bool KeptTicketsLeft(const Store& store) { return CountTickets(store.tickets()) == store.kept(); }
// Passes only if every ticket's numbers come out in ascending order and the sort neither dropped
// nor added a ticket.
bool NumbersAscending(const Store& store) {
    const MappedFile file = MapTicketsFile(store.tickets(), "File error!");
    int tickets = 0;
    bool ascending = true;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        ++tickets;
        ascending = ascending && std::is_sorted(ticket.numbers.begin(), ticket.numbers.end());
    });
    return ascending && tickets == kTickets;
}
// Passes only if the count equals the distinct sequences seen at construction and no sequence
// appears twice, shown by the set being as large as the count.
bool OneOfEachLeft(const Store& store) {
    const MappedFile file = MapTicketsFile(store.tickets(), "File error!");
    std::set<std::vector<int>> left;
    int tickets = 0;
    ScanTickets(file.view(), [&](const ScannedTicket& ticket) {
        ++tickets;
        left.emplace(ticket.numbers.begin(), ticket.numbers.end());
    });
    return tickets == store.distinct() && static_cast<int>(left.size()) == tickets;
}
// Gives BM_Edit a function of exactly the type its Edit parameter takes.
void RemoveDuplicates(const std::string& file) { RemoveDuplicateTickets(file); }

// Name replaces the template instantiation's name with a readable one in the report.
BENCHMARK(BM_Edit<DeleteTaggedTickets, KeptTicketsLeft>)
    ->Name("BM_DeleteTaggedTickets")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit<SortTicketDigits, NumbersAscending>)
    ->Name("BM_SortTicketDigits")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit<RemoveDuplicates, OneOfEachLeft>)
    ->Name("BM_RemoveDuplicateTickets")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
