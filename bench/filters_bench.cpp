// Filter definitions on a long history: default conditions over the shipped catalogue, the
// drawings filter editor listing every drawing with its hot and cold numbers, and saving
// and loading a filter set of the shipped catalogue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "QtBenchmarkMain.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "ScratchFolder.h"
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
    data.daConnect.Execute("update Filters set Condition = '', IncludePos = ''");
    data.QueFilters.Open();
    for (auto _ : state) {
        const auto lines = ReadTextLines(g_sDrawingsFile);
        const auto source =
            ReadDefaultConditionSource(lines, static_cast<int>(lines.size()) - 1, 50, g_iMatch);
        ApplyDefaultConditions(data.QueFilters, source);
    }
    // Every measured row has a condition again, and every row its positions.
    if (ConditionOf(data, 6).front() == '|' || ConditionOf(data, 43).front() == '|' ||
        ConditionOf(data, 30) != "|1 2 3 4")
        state.SkipWithError("the conditions were not written");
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
    for (auto _ : state) {
        form.fromComboBox->setCurrentIndex(0);
        form.toComboBox->setCurrentIndex(kHistory - 1);
        form.fromComboBoxChange();
    }
    if (form.conListBox->count() != kHistory || form.RzEdit1->text().isEmpty())
        state.SkipWithError("the history was not listed");
}
BENCHMARK(BM_DrawingsFilterWholeHistory)->Unit(benchmark::kMillisecond);

void BM_SaveFilterSet(benchmark::State& state) {
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    const std::string staging = folder.file("Data/Filters_Data.mdb");
    for (auto _ : state) SaveFilterSet(folder.file("Set1"), staging, data);
    if (!fs::exists(folder.file("Set1/Filters_Data.mdb"))) {
        state.SkipWithError("the set's database was not written");
        return;
    }
    DbConnection set;
    set.Open(folder.file("Set1/Filters_Data.mdb"));
    DbQuery rows(set, "select * from Filters");
    rows.Open();
    if (rows.RecordCount() != 55 || !fs::exists(folder.file("Set1.FLT")))
        state.SkipWithError("the set was not written");
}
BENCHMARK(BM_SaveFilterSet)->Unit(benchmark::kMillisecond);

void BM_LoadFilterSet(benchmark::State& state) {
    ProgramFolder folder;
    TDataMod data;
    data.DataModuleCreate();
    SaveFilterSet(folder.file("Set1"), folder.file("Data/Filters_Data.mdb"), data);
    data.daConnect.Execute("delete from Filters");
    for (auto _ : state) LoadFilterSet(folder.file("Set1.FLT"), data);
    if (FilterRows(data) != 55) state.SkipWithError("the set was not loaded");
}
BENCHMARK(BM_LoadFilterSet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
