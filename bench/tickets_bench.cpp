// The tickets store on a 100,000-ticket file: counts, the last page, and the whole-file edits.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/Globals.h"
#include "platform/Db.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTickets = 100'000;
constexpr int kLastPage = kTickets / TicketsWriter::kTicketsPerPage;

// A scratch program folder with the database of the build's template and a tickets file
// of 4 numbers each, about one ticket in three filtered out.
class Store {
public:
    Store() {
        std::string pattern = (fs::temp_directory_path() / "tickets_bench_XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        const fs::path exe = fs::read_symlink("/proc/self/exe");
        fs::create_directories(root_ / "Data");
        fs::copy_file(exe.parent_path().parent_path() / "template/Data/Morvethian_data.mdb",
                      root_ / "Data/Morvethian_data.mdb");
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> digit(0, 9);
        TicketsWriter writer(tickets());
        for (int i = 0; i < kTickets; ++i) {
            const std::vector<int> numbers{digit(random), digit(random), digit(random),
                                           digit(random)};
            writer.Add(numbers, random() % 3 != 0);
        }
        writer.Commit();
        fs::copy_file(tickets(), original());
    }
    ~Store() { fs::remove_all(root_); }

    std::string tickets() const { return (root_ / "Data/Tickets.Txt").string(); }
    std::string original() const { return (root_ / "Data/Original.Txt").string(); }
    std::string database() const { return (root_ / "Data/Morvethian_data.mdb").string(); }
    void Restore() const {
        fs::copy_file(original(), tickets(), fs::copy_options::overwrite_existing);
    }

private:
    fs::path root_;
};

const Store& TheStore() {
    static const Store store;
    return store;
}

void BM_CountTicketPages(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) benchmark::DoNotOptimize(CountTicketPages(store.tickets()));
}
BENCHMARK(BM_CountTicketPages)->Unit(benchmark::kMillisecond);

void BM_CountTickets(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) benchmark::DoNotOptimize(CountTickets(store.tickets()));
}
BENCHMARK(BM_CountTickets)->Unit(benchmark::kMillisecond);

void BM_ReadLastPage(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) benchmark::DoNotOptimize(ReadTicketPage(store.tickets(), kLastPage));
}
BENCHMARK(BM_ReadLastPage)->Unit(benchmark::kMillisecond);

// Into table Tickets with its statistics columns, as the page view shows it.
void BM_LoadLastPageIntoTable(benchmark::State& state) {
    const Store& store = TheStore();
    g_iMatch = 4;
    DbConnection connection;
    connection.Open(store.database());
    DbQuery query(connection);
    for (auto _ : state) LoadTicketPage(kLastPage, query, store.tickets(), "Tickets");
    if (query.RecordCount() != 100) state.SkipWithError("the last page is not full");
}
BENCHMARK(BM_LoadLastPageIntoTable)->Unit(benchmark::kMillisecond);

template <void (*Edit)(const std::string&)>
void BM_Edit(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        state.PauseTiming();
        store.Restore();
        state.ResumeTiming();
        Edit(store.tickets());
    }
}
void RemoveDuplicates(const std::string& file) { RemoveDuplicateTickets(file); }
BENCHMARK(BM_Edit<DeleteTaggedTickets>)
    ->Name("BM_DeleteTaggedTickets")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit<SortTicketDigits>)->Name("BM_SortTicketDigits")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit<RemoveDuplicates>)
    ->Name("BM_RemoveDuplicateTickets")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
