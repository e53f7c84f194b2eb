// Printing, formatted export, bonus numbers and optimisation on large tickets files, and
// opening the optimisation window on a long history.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <random>

#include "ScratchFolder.h"
#include "QtBenchmarkMain.h"
#include "app/Globals.h"
#include "platform/Random.h"
#include "tickets/BonusNumbers.h"
#include "tickets/FormateExport.h"
#include "tickets/Optimization.h"
#include "tickets/PrintLayout.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"
#include "tickets/U_op.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder with tickets files of 4 numbers each: 100,000 random ones (about one in
// three filtered out), every pick-4 ticket once, and every pick-4 ticket ten times.
class Files {
public:
    Files() : folder_("extras_bench") {
        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> digit(0, 9);
        {
            TicketsWriter writer(Path("random.Txt"));
            for (int i = 0; i < 100'000; ++i) {
                const std::vector<int> numbers{digit(random), digit(random), digit(random),
                                               digit(random)};
                writer.Add(numbers, random() % 3 != 0);
            }
            RequireFixture(writer.Commit(), "random tickets");
        }
        for (const int rounds : {1, 10}) {
            TicketsWriter writer(Path(rounds == 1 ? "all.Txt" : "all10.Txt"));
            for (int round = 0; round < rounds; ++round)
                for (int v = 0; v < 10'000; ++v)
                    writer.Add({v / 1000, v / 100 % 10, v / 10 % 10, v % 10});
            RequireFixture(writer.Commit(), "pick-4 tickets");
        }
    }
    std::string Path(const std::string& name) const { return folder_.file(name); }
    // A fresh copy of `name` to be rewritten.
    std::string Copy(const std::string& name) const {
        fs::copy_file(Path(name), Path("work.Txt"), fs::copy_options::overwrite_existing);
        return Path("work.Txt");
    }

private:
    ScratchFolder folder_;
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

void BM_PrintFile(benchmark::State& state) {
    const Files& files = TheFiles();
    PrintLayout layout;
    layout.dateTime = "12/12/26 21:00";
    std::size_t lines = 0;
    for (auto _ : state)
        lines = WritePrintFile(files.Path("random.Txt"), files.Path("print.Txt"), layout).size();
    // 100,000 tickets three to a line, an empty line after every five, and the header.
    if (lines != 5 + 33'334 + 6'666) state.SkipWithError("print file not laid out");
}
BENCHMARK(BM_PrintFile)->Unit(benchmark::kMillisecond);

void BM_FormateExport(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) WriteFormateExport(files.Path("random.Txt"), files.Path("export.txt"), 3);
    if (fs::file_size(files.Path("export.txt")) < 100'000 * 15)
        state.SkipWithError("export not written");
}
BENCHMARK(BM_FormateExport)->Unit(benchmark::kMillisecond);

void BM_BonusRandomCountOne(benchmark::State& state) {
    const Files& files = TheFiles();
    Random generator(1);
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string tickets = files.Copy("random.Txt");
        state.ResumeTiming();
        written =
            AppendBonusNumbers(tickets, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, true, {}, generator);
    }
    if (written != 100'000 || CountTickets(files.Path("work.Txt")) != written)
        state.SkipWithError("bonus numbers not written");
}
BENCHMARK(BM_BonusRandomCountOne)->Unit(benchmark::kMillisecond);

void BM_BonusEveryCombinationMillionTickets(benchmark::State& state) {
    const Files& files = TheFiles();
    Random generator(1);
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string tickets = files.Copy("random.Txt");
        state.ResumeTiming();
        written = AppendBonusNumbers(tickets, list, 1, false, EnumerateBonusCombinations(list, 1),
                                     generator);
    }
    if (written != 1'000'000 || CountTickets(files.Path("work.Txt")) != written)
        state.SkipWithError("combinations not written");
}
BENCHMARK(BM_BonusEveryCombinationMillionTickets)->Unit(benchmark::kMillisecond);

void BM_ReservedPerTen(benchmark::State& state) {
    const Files& files = TheFiles();
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string tickets = files.Copy("random.Txt");
        state.ResumeTiming();
        written = OptimizeReservedPerTen(tickets, "3");
    }
    if (written != 30'000 || CountTickets(files.Path("work.Txt")) != written)
        state.SkipWithError("tickets not thinned");
}
BENCHMARK(BM_ReservedPerTen)->Unit(benchmark::kMillisecond);

void BM_ByPatterns(benchmark::State& state) {
    const Files& files = TheFiles();
    g_iMatch = 4;
    std::vector<std::string> oddEven = AllPatterns(4, PatternKind::OddEven);
    oddEven.resize(8);
    const std::vector<std::string> lowHigh = AllPatterns(4, PatternKind::LowHigh);
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string tickets = files.Copy("random.Txt");
        state.ResumeTiming();
        written = OptimizeByPatterns(tickets, oddEven, lowHigh);
    }
    // Half the odd-even patterns: the tickets whose first number is even.
    if (written < 45'000 || written > 55'000 || CountTickets(files.Path("work.Txt")) != written)
        state.SkipWithError("tickets not thinned");
}
BENCHMARK(BM_ByPatterns)->Unit(benchmark::kMillisecond);

// Type 0 with the bounds of the arguments, on every pick-4 ticket once (10,000) or ten
// times (100,000).
void BM_SameNumberAmount(benchmark::State& state) {
    const Files& files = TheFiles();
    const std::string source = state.range(0) == 1 ? "all.Txt" : "all10.Txt";
    const int lowest = static_cast<int>(state.range(1));
    const int highest = static_cast<int>(state.range(2));
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string tickets = files.Copy(source);
        state.ResumeTiming();
        written = OptimizeSameNumberAmount(tickets, lowest, highest, 0);
    }
    // Exact duplicates only: one of each pick-4 ticket remains.
    if (written < 1 || (lowest == 4 && written != 10'000) ||
        CountTickets(files.Path("work.Txt")) != written)
        state.SkipWithError("not grouped");
    state.SetLabel(std::to_string(state.range(0) * 10'000) + " tickets, " + std::to_string(lowest) +
                   " to " + std::to_string(highest) + ", " + std::to_string(written) + " remain");
}
BENCHMARK(BM_SameNumberAmount)
    ->Args({1, 2, 3})
    ->Args({1, 4, 4})
    ->Args({10, 2, 3})
    ->Args({10, 4, 4})
    ->Unit(benchmark::kMillisecond);

void BM_OpenOptimizationWindow(benchmark::State& state) {
    const Files& files = TheFiles();
    g_iMatch = 4;
    g_sLotteryDir = files.Path("lottery/");
    g_sDrawingsFile = files.Path("history.dat");
    {
        std::ofstream out(g_sDrawingsFile, std::ios::binary);
        for (int i = 0; i < 20'000; ++i)
            out << (i % 12 + 1) << '/' << (i % 28 + 1) << '/' << (1990 + i / 336) << ' ' << i % 10
                << ' ' << (i / 10) % 10 << ' ' << (i / 100) % 10 << ' ' << (i / 1000) % 10
                << "\r\n";
        out.close();
        RequireFixture(static_cast<bool>(out), "drawings history");
    }
    int checked = 0;
    for (auto _ : state) {
        TTopForm form;
        form.FormShow();
        checked = static_cast<int>(TTopForm::CheckedPatterns(form.oeRzCheckList).size());
    }
    // The last 20 drawings hold some but not every odd-even pattern.
    if (checked < 1 || checked >= 16) state.SkipWithError("patterns not checked");
}
BENCHMARK(BM_OpenOptimizationWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
