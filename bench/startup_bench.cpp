// Start-up work on a long history: reading the played lottery and filling the drawings
// list with its current drawing, as the main window does when it is first shown.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "app/Globals.h"
#include "app/LotterySettings.h"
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

// The label the history gives its drawing at `line`.
std::string LabelOf(int line) {
    return std::to_string(line % 12 + 1) + '/' + std::to_string(line % 28 + 1) + '/' +
           std::to_string(1990 + line / 336);
}

// What is wrong with the drawings list the window shows, or "" when it lists every drawing
// of the history, in order, the last one current and described.
std::string DrawingsListProblem(benchmark::State& state, const TfrmMaim& window) {
    const QComboBox* list = window.ui->ComboDrawndata;
    const int lines = static_cast<int>(state.range(0));
    if (std::string wrong = Mismatch("entries in the drawings list", list->count(), lines);
        !wrong.empty())
        return wrong;
    for (const int line : {0, lines / 2, lines - 1})
        if (std::string wrong = Mismatch("drawing " + std::to_string(line),
                                         list->itemText(line).toStdString(), LabelOf(line));
            !wrong.empty())
            return wrong;
    if (list->currentIndex() != lines - 1 || window.RzGlyphStatus1->text().isEmpty())
        return "the last drawing is not the current one";
    return "";
}

// Empties the drawings list and its description, so that each iteration must fill them.
void EmptyDrawingsList(const TfrmMaim& window) {
    const QSignalBlocker block(window.ui->ComboDrawndata);
    window.ui->ComboDrawndata->clear();
    window.RzGlyphStatus1->clear();
}

template <void (TfrmMaim::*Fill)()>
void BM_Startup(benchmark::State& state) {
    const ScratchFolder folder("ardeval-startup-bench");
    const auto root = MakeProgramFolder(folder, static_cast<int>(state.range(0)));
    UseProgramFolder(root);
    {
        TfrmMaim window;
        window.LoadLotterySettings();
        RunCheckedLoop(
            state, [&] { EmptyDrawingsList(window); }, [&] { (window.*Fill)(); },
            [&] { return DrawingsListProblem(state, window); });
    }
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_Startup<&TfrmMaim::LoadLotterySettings>)
    ->Name("BM_LoadLotterySettings")
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup<&TfrmMaim::FillDrawingsList>)
    ->Name("BM_FillDrawingsList")
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
