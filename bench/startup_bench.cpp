// Start-up work on a long history: reading the played lottery and filling the drawings
// list with its current drawing, as the main window does when it is first shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QtBenchmarkMain.h"
#include "app/U_main.h"

namespace {

std::filesystem::path MakeProgramFolder(int lines) {
    const auto root = std::filesystem::temp_directory_path() / "ardeval-startup-bench";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Drawings");
    std::filesystem::create_directories(root / "Data");
    std::filesystem::create_directories(root / "Delaware Midday Pick-4");
    std::ofstream out(root / "Drawings" / "Delaware_Midday_Pick-4.dat", std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << (i % 12 + 1) << '/' << (i % 28 + 1) << '/' << (1990 + i / 336) << ' ' << i % 10
            << ' ' << (i / 10) % 10 << ' ' << (i / 100) % 10 << ' ' << (i / 1000) % 10 << "\r\n";
    return root;
}

void BM_LoadLotterySettings(benchmark::State& state) {
    const auto root = MakeProgramFolder(static_cast<int>(state.range(0)));
    setenv("ARDEVAL_HOME", root.c_str(), 1);
    TfrmMaim window;
    for (auto _ : state) window.LoadLotterySettings();
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadLotterySettings)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FillDrawingsList(benchmark::State& state) {
    const auto root = MakeProgramFolder(static_cast<int>(state.range(0)));
    setenv("ARDEVAL_HOME", root.c_str(), 1);
    TfrmMaim window;
    window.LoadLotterySettings();
    for (auto _ : state) window.FillDrawingsList();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FillDrawingsList)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
