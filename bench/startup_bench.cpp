// Start-up work on a long history: reading the played lottery and filling the drawings
// list with its current drawing, as the main window does when it is first shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QStandardItemModel>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "app/U_main.h"
#include "platform/TextBlock.h"
#include "platform/gui/TextListModel.h"

namespace {

// A history of drawings as the benchmarks write it: `lines` drawings, the first of them in
// year `firstYear`, so that two histories of the same length differ in every line.
struct History {
    int lines = 0;
    int firstYear = 1990;

    std::string Label(int line) const {
        return std::to_string(line % 12 + 1) + '/' + std::to_string(line % 28 + 1) + '/' +
               std::to_string(firstYear + line / 336);
    }
    std::vector<int> Numbers(int line) const {
        const int n = line + firstYear;
        return {n % 10, (n / 10) % 10, (n / 100) % 10, (n / 1000) % 10};
    }
    std::string NumbersText(int line) const {
        std::string text;
        for (const int n : Numbers(line)) text += (text.empty() ? "" : " ") + std::to_string(n);
        return text;
    }
};

std::filesystem::path DrawingsFile(const std::filesystem::path& root) {
    return root / "Drawings" / "Delaware_Midday_Pick-4.dat";
}

void WriteHistory(const std::filesystem::path& root, const History& history) {
    std::ofstream out(DrawingsFile(root), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < history.lines; ++i)
        out << history.Label(i) << ' ' << history.NumbersText(i) << "\r\n";
    out.close();
    RequireFixture(!out.fail(), "drawings history");
}

// Lays the folders of a program folder into `folder`, its history written apart.
std::filesystem::path MakeProgramFolder(const ScratchFolder& folder) {
    const std::filesystem::path& root = folder.root();
    std::filesystem::create_directories(root / "Drawings");
    std::filesystem::create_directories(root / "Data");
    std::filesystem::create_directories(root / "Delaware Midday Pick-4");
    return root;
}

// The program folder as the program finds it at start: ARDEVAL_HOME, read by the same
// function, so that the window reads the history there and not relative paths.
void UseProgramFolder(const std::filesystem::path& root) {
    setenv("ARDEVAL_HOME", root.c_str(), 1);
    g_sAppDir = ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
}

// What is wrong with the drawings list the window shows, or "" when it lists every drawing
// of the history, in order, the last one current and described.
std::string DrawingsListProblem(const History& history, const TfrmMaim& window) {
    const QComboBox* list = window.ui->ComboDrawndata;
    const int lines = history.lines;
    if (std::string wrong = Mismatch("entries in the drawings list", list->count(), lines);
        !wrong.empty())
        return wrong;
    for (const int line : {0, lines / 2, lines - 1})
        if (std::string wrong = Mismatch("drawing " + std::to_string(line),
                                         list->itemText(line).toStdString(), history.Label(line));
            !wrong.empty())
            return wrong;
    const std::string last = history.Label(lines - 1) + " - " + history.NumbersText(lines - 1);
    if (list->currentIndex() != lines - 1 ||
        !window.RzGlyphStatus1->text().toStdString().ends_with(last))
        return "the last drawing (" + last + ") is not the current one";
    if (g_vCurrentDrawing != history.Numbers(lines - 1))
        return "the current drawing's numbers are not the last drawing's";
    return "";
}

// Empties the drawings list and its description, so that each iteration must fill them.
void EmptyDrawingsList(const TfrmMaim& window) {
    const QSignalBlocker block(window.ui->ComboDrawndata);
    // The list's items are a model shared with other lists: an empty one takes its place.
    window.ui->ComboDrawndata->setModel(new QStandardItemModel(window.ui->ComboDrawndata));
    window.RzGlyphStatus1->clear();
    g_vCurrentDrawing.clear();
}

// Each iteration finds the history written again, its drawings a year later than the
// iteration's before, so that no history kept from an earlier reading passes.
template <auto Fill>
void BM_Startup(benchmark::State& state) {
    const ScratchFolder folder("ardeval-startup-bench");
    const auto root = MakeProgramFolder(folder);
    History history{static_cast<int>(state.range(0))};
    WriteHistory(root, history);
    UseProgramFolder(root);
    {
        TfrmMaim window;
        window.LoadLotterySettings();
        RunCheckedLoop(
            state,
            [&] {
                EmptyDrawingsList(window);
                ++history.firstYear;
                WriteHistory(root, history);
            },
            [&] { (window.*Fill)(); }, [&] { return DrawingsListProblem(history, window); });
    }
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_Startup<&TfrmMaim::LoadLotterySettings>)
    ->Name("BM_LoadLotterySettings")
    ->ArgName("drawings")
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup<&TfrmMaim::FillDrawingsList>)
    ->Name("BM_FillDrawingsList")
    ->ArgName("drawings")
    ->Arg(20000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The drawings list sized for its widest label, as the main window lays it out when first
// shown: each iteration over a list of its own, since a list finds its widest label once.
void BM_DrawingsListWidth(benchmark::State& state) {
    const History history{static_cast<int>(state.range(0))};
    TextBlock labels;
    for (int line = 0; line < history.lines; ++line) labels.Append(history.Label(line));
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    int widest = 0;
    for (std::size_t line = 0; line < labels.size(); ++line)
        widest = std::max(widest,
                          metrics
                              .boundingRect(QString::fromUtf8(
                                  labels[line].data(), static_cast<qsizetype>(labels[line].size())))
                              .width());
    std::unique_ptr<TextListModel> list;
    QString found;
    RunCheckedIterations(
        state,
        [&] {
            list = std::make_unique<TextListModel>(labels);
            found.clear();
        },
        [&] { found = list->widestText(font); },
        [&] {
            return Mismatch("width of the widest label", metrics.boundingRect(found).width(),
                            widest);
        });
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_DrawingsListWidth)
    ->ArgName("drawings")
    ->Arg(20000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The start's check of the drawings file over a long history whose last byte is a zero, as a
// cut leaves a file's tail: the whole file is read to find it.
void BM_DamagedDrawingsCheck(benchmark::State& state) {
    const ScratchFolder folder("ardeval-damaged-bench");
    const auto root = MakeProgramFolder(folder);
    const History history{static_cast<int>(state.range(0))};
    WriteHistory(root, history);
    const std::string file = DrawingsFile(root).string();
    {
        std::ofstream tail(file, std::ios::binary | std::ios::app);
        tail.put('\0');
    }
    std::string problem;
    RunCheckedIterations(
        state, [&] { problem.clear(); }, [&] { problem = DamagedDrawingsFileProblem(file); },
        [&] {
            return problem.find("holds bytes that no drawing holds") == std::string::npos
                       ? "the zero byte at the end was not found: \"" + problem + "\""
                       : std::string();
        });
    state.SetLabel(std::to_string(state.range(0)) + " drawings");
}
BENCHMARK(BM_DamagedDrawingsCheck)
    ->ArgName("drawings")
    ->Arg(20000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
