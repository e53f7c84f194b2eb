// Filter definitions on a long history: default conditions over the shipped catalogue, the
// drawings filter editor listing every drawing with its hot and cold numbers, and saving
// and loading a filter set of the shipped catalogue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "ScratchFolder.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "filters/DefaultConditions.h"
#include "filters/FilterSetFile.h"
#include "filters/U_adv3form.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHistory = 20000;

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
        for (int i = 0; i < kHistory; ++i)
            out << (i / 28) % 12 + 1 << '/' << (i % 28 + 1) << '/' << (1950 + i / 336) << ' '
                << (i * 7) % 10 << ' ' << (i / 3) % 10 << ' ' << (i * 3 + 1) % 10 << ' '
                << (i / 7) % 10 << "\r\n";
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
        // Every measured row has a condition again, and every row its positions, as the
        // database holds them.
        [&]() -> std::string {
            if (ConditionOf(data, 6).front() == '|' || ConditionOf(data, 43).front() == '|' ||
                ConditionOf(data, 30) != "|1 2 3 4")
                return "the conditions were not written";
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

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
