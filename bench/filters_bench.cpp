// Filter definitions on a long history: default conditions over the shipped catalogue, the
// drawings filter editor listing every drawing with its hot and cold numbers, an advanced
// editor opening on a stored term of 10 MB, saving and
// loading a filter set of the shipped catalogue, and saving and loading a project (which
// carries the filter set beside a large tickets file) with the memory it holds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "StoredRows.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "filters/DefaultConditions.h"
#include "filters/FilterSetFile.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv3form.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHistory = 20000;

// The numbers of the history's drawing at `line`.
std::array<int, 4> HistoryNumbers(int line) {
    return {(line * 7) % 10, (line / 3) % 10, (line * 3 + 1) % 10, (line / 7) % 10};
}

// A program folder laid from the build's template, with a long drawings history.
class ProgramFolder {
public:
    ProgramFolder() : folder_("ardeval-filters-bench") {
        folder_.CopyTemplate();
        fs::create_directories(folder_.root() / "Lottery");
        g_sAppDir = folder_.root().string() + "/";
        g_sLotteryDir = g_sAppDir + "Lottery/";
        g_sDrawingsFile = g_sAppDir + "Drawings/history.dat";
        g_iMatch = 4;
        g_iFrom = 9;
        g_iBouns = 1;
        std::ofstream out(g_sDrawingsFile, std::ios::binary);
        for (int i = 0; i < kHistory; ++i) {
            const auto numbers = HistoryNumbers(i);
            out << (i / 28) % 12 + 1 << '/' << (i % 28 + 1) << '/' << (1950 + i / 336) << ' '
                << numbers[0] << ' ' << numbers[1] << ' ' << numbers[2] << ' ' << numbers[3]
                << "\r\n";
        }
        out.close();
        RequireFixture(!out.fail(), "drawings history");
    }
    std::string file(const std::string& name) const { return folder_.file(name); }

private:
    ScratchFolder folder_;
};

std::string ConditionOf(TDataMod& data, int tag) {
    DbQuery query(
        data.daConnect,
        "select Condition, IncludePos from Filters where Condition_Tag = " + std::to_string(tag));
    query.Open();
    return query.Fields(0).AsString() + "|" + query.Fields(1).AsString();
}

int FilterRows(TDataMod& data) {
    DbQuery query(data.daConnect, "select * from Filters");
    query.Open();
    return query.RecordCount();
}

// "Generate Default Conditions - Previous 50 Drawings": the file read, every row written in
// one transaction.
void BM_DefaultConditions50(benchmark::State& state) {
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    RunCheckedLoop(
        state,
        [&] {
            data.QueFilters.Close();
            data.daConnect.Execute("update Filters set Condition = '', IncludePos = ''");
            data.QueFilters.Open();
        },
        [&] {
            const auto lines = ReadTextLines(g_sDrawingsFile);
            const auto source =
                ReadDefaultConditionSource(lines, static_cast<int>(lines.size()) - 1, 50, g_iMatch);
            ApplyDefaultConditions(data.QueFilters, source);
        },
        // As the database file holds them: every row has the game's positions, every row
        // with a default a condition again, and the place filters the digits the last 50
        // drawings have in their places, worked out here from the history's own formula.
        [&]() -> std::string {
            const auto rows = StoredRows(data.daConnect.Path())
                                  .Select(
                                      "select Condition_Tag, Condition, IncludePos from "
                                      "Filters order by Condition_Tag");
            if (std::string wrong = Mismatch("filter rows", rows.size(), std::size_t{55});
                !wrong.empty())
                return wrong;
            for (const auto& row : rows) {
                const int tag = std::stoi(row[0]);
                if (row[2] != "1 2 3 4") return "tag " + row[0] + " has positions " + row[2];
                if (HasDefaultCondition(tag, 4) && row[1].empty())
                    return "tag " + row[0] + " has no condition";
                if (tag < 41 || tag > 44) continue;
                std::set<int> digits;
                for (int i = kHistory - 50; i < kHistory; ++i)
                    digits.insert(HistoryNumbers(i)[static_cast<std::size_t>(tag - 41)]);
                std::string expected;
                for (const int digit : digits)
                    expected += (expected.empty() ? "" : " ") + std::to_string(digit);
                if (std::string wrong =
                        Mismatch("the condition of tag " + row[0], row[1], expected);
                    !wrong.empty())
                    return wrong;
            }
            return "";
        });
}
BENCHMARK(BM_DefaultConditions50)->Unit(benchmark::kMillisecond);

// The drawings filter editor in hot/cold mode listing the whole history, then its hot and
// cold numbers.
void BM_DrawingsFilterWholeHistory(benchmark::State& state) {
    ProgramFolder folder;
    Tadv3Form form;
    form.setWindowTitle("Hot-Cold Filter");
    form.ShowHotColdControls();
    form.FormShow();
    form.fromComboBox->setCurrentIndex(0);
    form.toComboBox->setCurrentIndex(kHistory - 1);
    RunCheckedLoop(
        state,
        [&] {
            form.conListBox->clear();
            form.RzEdit1->clear();
        },
        [&] { form.fromComboBoxChange(); },
        [&]() -> std::string {
            if (form.conListBox->count() != kHistory || form.RzEdit1->text().isEmpty())
                return "the history was not listed";
            return "";
        });
}
BENCHMARK(BM_DrawingsFilterWholeHistory)->Unit(benchmark::kMillisecond);

// An advanced editor's term list loaded from a memo whose first term is 10 MB (a line pasted
// into the text editor, or a set from elsewhere), laid out and painted.
void BM_AdvancedEditorWithLongTerm(benchmark::State& state) {
    const std::string longTerm = "Odd[1 2 3 4 ][" + std::string(10 * 1024 * 1024, '1') + "]";
    const std::string memo = longTerm + "|Even[1 2 ][0-2]|$1AND";
    Tadv1Form form;
    QListWidget* list = form.conListBox;
    list->resize(400, 200);
    QImage image(list->size(), QImage::Format_RGB32);
    RunCheckedLoop(
        state,
        [&] {
            form.LoadMemo("");
            image.fill(Qt::white);
        },
        [&] {
            form.LoadMemo(memo);
            list->doItemsLayout();
            list->render(&image);
        },
        [&]() -> std::string {
            if (list->count() != 2 || list->item(0)->text().size() != qsizetype(longTerm.size()))
                return "the terms were not listed whole";
            const QRect first = list->visualItemRect(list->item(0)) & image.rect();
            for (int y = first.top(); y <= first.bottom(); ++y)
                for (int x = first.left(); x <= first.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) return "";
            return "the long term was not drawn";
        });
}
BENCHMARK(BM_AdvancedEditorWithLongTerm)->Unit(benchmark::kMillisecond);

void BM_SaveFilterSet(benchmark::State& state) {
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    const std::string staging = folder.file("Data/Filters_Data.mdb");
    // Each save goes over the set the one before it wrote, with a condition of its own, so
    // a save that leaves an existing set alone shows.
    int saves = 0;
    RunCheckedLoop(
        state,
        [&] {
            data.daConnect.Execute("update Filters set Condition = '" + std::to_string(++saves) +
                                   "' where Condition_Tag = 6");
        },
        [&] { SaveFilterSet(folder.file("Set1"), staging, data); },
        [&]() -> std::string {
            if (!fs::exists(folder.file("Set1.FLT")) ||
                !fs::exists(folder.file("Set1/Filters_Data.mdb")))
                return "the set was not written";
            DbConnection set;
            set.Open(folder.file("Set1/Filters_Data.mdb"));
            DbQuery rows(set, "select count(*) from Filters");
            rows.Open();
            if (std::string wrong =
                    Mismatch("rows in the saved set", rows.Fields(0).AsInteger(), 55);
                !wrong.empty())
                return wrong;
            DbQuery condition(set, "select Condition from Filters where Condition_Tag = 6");
            condition.Open();
            return Mismatch("the saved condition", condition.Fields(0).AsString(),
                            std::to_string(saves));
        });
}
BENCHMARK(BM_SaveFilterSet)->Unit(benchmark::kMillisecond);

void BM_LoadFilterSet(benchmark::State& state) {
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    SaveFilterSet(folder.file("Set1"), folder.file("Data/Filters_Data.mdb"), data);
    const std::string saved = ConditionOf(data, 30);
    RunCheckedLoop(
        state, [&] { data.daConnect.Execute("delete from Filters"); },
        [&] { LoadFilterSet(folder.file("Set1.FLT"), data); },
        [&]() -> std::string {
            if (std::string wrong = Mismatch("rows loaded", FilterRows(data), 55); !wrong.empty())
                return wrong;
            return Mismatch("the loaded condition", ConditionOf(data, 30), saved);
        });
}
BENCHMARK(BM_LoadFilterSet)->Unit(benchmark::kMillisecond);

// The process's peak resident memory starts again from what it holds now.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A line of /proc/self/status in bytes ("VmHWM", the peak; "VmRSS", now).
long long StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":")) return std::atoll(line.c_str() + key.size() + 1) * 1024;
    return -1;
}

// What is wrong with the file at `path`, or "": it must hold `bytes` bytes, `block` over
// and over. Read in blocks, so that even a large file is never held.
std::string RepeatsBlock(const std::string& path, const std::string& block, long long bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string read(block.size(), '\0');
    long long left = bytes;
    for (; left > 0; left -= static_cast<long long>(block.size())) {
        const auto wanted = static_cast<std::streamsize>(std::min<long long>(left, block.size()));
        if (!in.read(read.data(), wanted))
            return path + " ends " + std::to_string(left) + " bytes early";
        if (read.compare(0, wanted, block, 0, wanted) != 0)
            return path + " differs from the tickets saved at byte " + std::to_string(bytes - left);
    }
    return in.peek() == EOF ? "" : path + " is longer than the tickets saved";
}

// Saving a project over itself and loading it back, with a tickets file of range(0) MB:
// the tickets are streamed, so the memory held stays the same whatever the file's size.
// Before each save the tickets (other bytes, the same size) and a filter's condition
// change; between the save and the load both are changed again in the program, so the
// load must bring back the project's own.
void BM_ProjectSaveAndLoad(benchmark::State& state) {
    constexpr long long kHeldLimit = 32ll << 20;
    const long long bytes = state.range(0) << 20;
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    const StoredRows mainDatabase(data.daConnect.Path());
    const StoredRows projectFilters(folder.file("week/Filters_Data.mdb"));
    g_sTicketsFile = g_sAppDir + "Data/Tickets.Txt";
    fs::copy_file(folder.file("Current_Set.ini"), g_sLotteryDir + "Current_Set.ini");
    const std::string project = folder.file("week.pr2");
    const ProjectSources sources{g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                                 g_sAppDir + "randomlines.txt",
                                 folder.file("Data/Filters_Data.mdb")};
    const std::string line = "1k2k3k4ktw5k6k7k8ktw9k0k1k2ktwp";
    std::string block;
    int saves = 0;
    const auto condition = [&] { return "saved " + std::to_string(saves); };
    const auto setCondition = [&](const std::string& text) {
        data.daConnect.Execute("update Filters set Condition = ?1 where Condition_Tag = 6", {text});
    };
    long long held = 0;
    RunCheckedLoop(
        state,
        [&] {
            ++saves;
            block.clear();
            while (block.size() < (1u << 20)) block += line;
            block.resize(1u << 20);
            std::rotate(block.begin(), block.begin() + 1 + saves % (line.size() - 1), block.end());
            std::ofstream out(g_sTicketsFile, std::ios::binary | std::ios::trunc);
            for (long long written = 0; written < bytes; written += block.size()) out << block;
            out.close();
            RequireFixture(!out.fail(), "tickets file");
            // Written to the disk now, so that the timed save does not wait for these pages.
            const int file = open(g_sTicketsFile.c_str(), O_RDONLY);
            RequireFixture(file >= 0 && fsync(file) == 0, "tickets file on the disk");
            close(file);
            setCondition(condition());
            ResetPeakMemory();
        },
        [&] {
            const long long before = StatusBytes("VmRSS");
            SaveProjectFiles(project, sources, data);
            // The first save is the loop's untimed one, made before the timing starts.
            const bool timed = saves > 1;
            if (timed) state.PauseTiming();
            std::ofstream(g_sTicketsFile, std::ios::binary | std::ios::trunc) << "changed";
            setCondition("changed");
            data.daConnect.Execute("delete from Filters where Condition_Tag = 30");
            if (timed) state.ResumeTiming();
            ApplyProject(CheckProject(project), g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                         data);
            held = std::max(held, StatusBytes("VmHWM") - before);
        },
        [&]() -> std::string {
            for (const std::string& tickets : {folder.file("week/Tickets.Txt"), g_sTicketsFile})
                if (std::string wrong = RepeatsBlock(tickets, block, bytes); !wrong.empty())
                    return wrong;
            const std::string tag6 = "select Condition from Filters where Condition_Tag = 6";
            for (const auto& [filters, name] :
                 {std::pair{&projectFilters, "the project's"}, {&mainDatabase, "the program's"}}) {
                if (std::string wrong =
                        Mismatch(std::string("filter rows in ") + name + " database",
                                 filters->Count("Filters"), 55ll);
                    !wrong.empty())
                    return wrong;
                if (std::string wrong =
                        Mismatch(std::string("the condition in ") + name + " database",
                                 filters->Select(tag6).at(0).at(0), condition());
                    !wrong.empty())
                    return wrong;
            }
            return "";
        });
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
    if (held > kHeldLimit)
        state.SkipWithError(
            ("the tickets file was held in memory: " + std::to_string(held >> 20) + " MB").c_str());
}
BENCHMARK(BM_ProjectSaveAndLoad)
    ->ArgName("MB")
    ->Arg(64)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
