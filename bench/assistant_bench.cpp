// The filter assistant over a long history: the measure and summary of every code, and the
// window's opening, a From that takes every drawing, and the switch between "Bar" and "Line".
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QListWidget>
#include <QToolButton>

#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "assistant/Distribution.h"
#include "assistant/U_assistantfilter.h"
#include "platform/gui/Chart.h"

namespace {

constexpr int kDrawings = 20'000;

BenchProgram& TheProgram() {
    static BenchProgram program(kDrawings, 4, "assistant_bench");
    return program;
}

struct History {
    std::vector<std::string> drawings;
    std::vector<std::string> labels;
};

const History& WholeHistory() {
    TheProgram();
    static const History history = [] {
        History h;
        for (const auto& row : LastDrawings(ReadTextLines(g_sDrawingsFile), kDrawings)) {
            h.drawings.push_back(row.numbersText);
            h.labels.push_back(row.label);
        }
        return h;
    }();
    return history;
}

// The term an editor would hold for its codes.
EditorTerm TermFor(int code) {
    EditorTerm term;
    if (code >= 22 && code <= 26) {
        term.editor = EditorTerm::Editor::Adv1;
        term.choice = code == 24 ? 4 : 0;  // "Successive 2" for the runs
        term.rangeFrom = "0";
        term.rangeTo = "4";
        term.numbers = "1 3 5";
    } else if (code >= 29 && code <= 37) {
        term.editor = EditorTerm::Editor::Adv2;
        term.checkedItems = {"0", "2"};
        term.numbers = "0 2 3 5 6 8 9";
    }
    return term;
}

void BM_MeasureAndSummary(benchmark::State& state) {
    const History& history = WholeHistory();
    const int code = static_cast<int>(state.range(0));
    const auto kind = state.range(1) == 0 ? AssistantChartKind::Bar : AssistantChartKind::Line;
    const std::vector<int> positions = {1, 2, 3, 4};
    const EditorTerm term = TermFor(code);
    Distribution result;
    RunCheckedLoop(
        state, [&] { result = {}; },
        [&] {
            const auto measure = MeasureForAssistant(code, 4, positions, term);
            const MeasureTexts values =
                ComputeMeasure(measure->measure, history.drawings, positions, 4, measure->set);
            result = SummarizeDistribution(values, history.labels, measure->firstDrawing, kind,
                                           measure->caption, measure->subtitle);
        },
        // The "Total" row counts every drawing that has a value.
        [&]() -> std::string {
            int total = 0;
            for (const auto& row : result.rows)
                if (row[0] == "Total") total = std::stoi(row[1]);
            if (total < kDrawings - 1 || result.suggestion.empty())
                return "the measure was not summarised over every drawing";
            return "";
        });
    state.SetLabel(result.title);
}

void EveryCode(benchmark::internal::Benchmark* bench) {
    std::vector<int> codes;
    for (int code = 1; code <= 26; ++code) codes.push_back(code);
    for (int code = 29; code <= 37; ++code) codes.push_back(code);
    for (int code = 45; code <= 56; ++code) codes.push_back(code);
    for (int code = 100; code <= 103; ++code) codes.push_back(code);
    for (const int kind : {0, 1})
        for (const int code : codes) bench->Args({code, kind});
}
BENCHMARK(BM_MeasureAndSummary)->Apply(EveryCode)->Unit(benchmark::kMillisecond);

// The "Total" row of the summary table tmp: how many drawings the measure was taken over,
// -1 when there is no such row.
int SummaryTotal() {
    const DbQuery& summary = DataMod->tmpQuery;
    for (int row = 0; row < summary.RecordCount(); ++row)
        if (DbValueText(summary.ValueAt(row, 0)) == "Total")
            return std::stoi(DbValueText(summary.ValueAt(row, 1)));
    return -1;
}

TassistantfilterForm* NewWindow() {
    auto* form = new TassistantfilterForm(nullptr);
    form->FilterTag = 6;
    for (int position = 1; position <= 4; ++position) {
        auto* item = new QListWidgetItem(QString::number(position), form->seposCheckList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return form;
}

void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    TassistantfilterForm* form = nullptr;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            form = NewWindow();
            FillResultTable(DataMod->tmpDrawings, "tmpDrawings", {});
            FillResultTable(DataMod->tmpQuery, "tmp", {});
        },
        [&] { form->show(); },
        [&]() -> std::string {
            if (form->fromComboBox->count() != kDrawings ||
                DataMod->tmpDrawings.RecordCount() != 20 || SummaryTotal() != 20 ||
                form->Chart->points().empty())
                return "the window did not open on the last 20 drawings";
            return "";
        });
    delete form;
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

TassistantfilterForm& OpenWindow() {
    TheProgram();
    static TassistantfilterForm* form = [] {
        TassistantfilterForm* window = NewWindow();
        window->show();
        return window;
    }();
    return *form;
}

void BM_FromTakesEveryDrawing(benchmark::State& state) {
    TassistantfilterForm& form = OpenWindow();
    RunCheckedLoop(
        state,
        [&] {
            form.fromComboBox->setCurrentIndex(kDrawings - 20);
            form.fromComboBoxChange();
            form.fromComboBox->setCurrentIndex(0);
        },
        [&] { form.fromComboBoxChange(); },
        [&]() -> std::string {
            // The reset left a chart of 20 drawings: only the summary's total tells them apart.
            if (DataMod->tmpDrawings.RecordCount() != kDrawings || SummaryTotal() != kDrawings ||
                form.Chart->points().empty())
                return "the range did not take every drawing";
            return "";
        });
}
BENCHMARK(BM_FromTakesEveryDrawing)->Unit(benchmark::kMillisecond);

void BM_ChartKind(benchmark::State& state) {
    TassistantfilterForm& form = OpenWindow();
    form.fromComboBox->setCurrentIndex(0);
    form.fromComboBoxChange();
    const bool line = state.range(0) == 1;
    (line ? form.RzToolButtonLine : form.RzToolButtonBar)->setChecked(true);
    PointChart* chart = line ? form.Chart2 : form.Chart;
    // Each chart is drawn by its click alone, not left from an earlier drawing.
    RunCheckedLoop(
        state,
        [&] {
            chart->clearPoints();
            FillResultTable(DataMod->tmpQuery, "tmp", {});
        },
        [&] { line ? form.RzToolButtonLineClick() : form.RzToolButtonBarClick(); },
        [&]() -> std::string {
            if (DataMod->tmpDrawings.RecordCount() != kDrawings ||
                DataMod->tmpQuery.RecordCount() == 0)
                return "the summary was not written";
            return Mismatch("chart points", chart->points().size(),
                            line ? static_cast<std::size_t>(kDrawings) : std::size_t{37});
        });
    state.SetLabel(line ? "Line" : "Bar");
}
BENCHMARK(BM_ChartKind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
