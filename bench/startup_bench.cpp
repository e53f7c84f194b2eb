// Start-up work on a long history: reading the played lottery and filling the drawings
// list with its current drawing, as the main window does when it is first shown.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "app/U_main.h"

namespace {

// Lays a history of `lines` drawings into `folder`.
std::filesystem::path MakeProgramFolder(const ScratchFolder& folder, int lines) {
    const std::filesystem::path& root = folder.root();
    std::filesystem::create_directories(root / "Drawings");
    std::filesystem::create_directories(root / "Data");
    std::filesystem::create_directories(root / "Delaware Midday Pick-4");
    std::ofstream out(root / "Drawings" / "Delaware_Midday_Pick-4.dat", std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << (i % 12 + 1) << '/' << (i % 28 + 1) << '/' << (1990 + i / 336) << ' ' << i % 10
            << ' ' << (i / 10) % 10 << ' ' << (i / 100) % 10 << ' ' << (i / 1000) % 10 << "\r\n";
    out.close();
    RequireFixture(!out.fail(), "drawings history");
    return root;
}

// The program folder as the program finds it at start: ARDEVAL_HOME, read by the same
// function, so that the window reads the history there and not relative paths.
void UseProgramFolder(const std::filesystem::path& root) {
    setenv("ARDEVAL_HOME", root.c_str(), 1);
    g_sAppDir = ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
}

// Skips the benchmark unless the window lists every drawing of the history.
bool ListsEveryDrawing(benchmark::State& state, const TfrmMaim& window) {
    const int listed = window.ui->ComboDrawndata->count();
    if (listed == state.range(0)) return true;
    state.SkipWithError(("the drawings list holds " + std::to_string(listed) + " entries, not " +
                         std::to_string(state.range(0)))
                            .c_str());
    return false;
}

// Empties the drawings list, so that the check after timing sees what the timed work listed.
void EmptyDrawingsList(const TfrmMaim& window) {
    const QSignalBlocker block(window.ui->ComboDrawndata);
    window.ui->ComboDrawndata->clear();
}

void BM_LoadLotterySettings(benchmark::State& state) {
    const ScratchFolder folder("ardeval-startup-bench");
    const auto root = MakeProgramFolder(folder, static_cast<int>(state.range(0)));
    UseProgramFolder(root);
    {
        TfrmMaim window;
        window.LoadLotterySettings();
        if (ListsEveryDrawing(state, window)) {
            EmptyDrawingsList(window);
            for (auto _ : state) window.LoadLotterySettings();
            ListsEveryDrawing(state, window);
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_LoadLotterySettings)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FillDrawingsList(benchmark::State& state) {
    const ScratchFolder folder("ardeval-startup-bench");
    const auto root = MakeProgramFolder(folder, static_cast<int>(state.range(0)));
    UseProgramFolder(root);
    {
        TfrmMaim window;
        window.LoadLotterySettings();
        if (ListsEveryDrawing(state, window)) {
            EmptyDrawingsList(window);
            for (auto _ : state) window.FillDrawingsList();
            ListsEveryDrawing(state, window);
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_FillDrawingsList)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
