// The filter assistant over a long history: the measure and summary of every code, and the
// window's opening, a From that takes every drawing, and the switch between "Bar" and "Line".
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QListWidget>
#include <QToolButton>

#include "AssistantWindow.h"
#include "BenchProgram.h"
#include "CheckedLoop.h"
#include "QtBenchmarkMain.h"
#include "StoredRows.h"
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
    // Every drawing from the measure's first on has a value.
    const int measured = kDrawings - MeasureForAssistant(code, 4, positions, term)->firstDrawing;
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
        // The "Total" row counts every drawing measured; a line has a point for each, the
        // bars' hits add up to them.
        [&]() -> std::string {
            int total = -1;
            for (const auto& row : result.rows)
                if (row[0] == "Total") total = std::stoi(row[1]);
            if (std::string wrong = Mismatch("drawings in the summary", total, measured);
                !wrong.empty())
                return wrong;
            if (result.suggestion.empty() || result.points.empty())
                return "no suggestion or no chart";
            if (kind == AssistantChartKind::Line)
                return Mismatch("points on the line", result.points.size(),
                                static_cast<std::size_t>(measured));
            double hits = 0;
            for (const ChartPoint& point : result.points) hits += point.y;
            return Mismatch("hits of the bars", hits, static_cast<double>(measured));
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
BENCHMARK(BM_MeasureAndSummary)
    ->ArgNames({"code", "kind"})
    ->Apply(EveryCode)
    ->Unit(benchmark::kMillisecond);

// What is wrong with the tables tmpDrawings and tmp after the range of the history from
// line `first` to the last was chosen, or "": read back from the database file, the first
// must hold the range's drawings, the summary of the second count them.
std::string RangeProblem(int first) {
    const StoredRows stored(DataMod->daConnect.Path());
    const auto drawings = stored.Select("select * from tmpDrawings order by rowid");
    if (std::string wrong =
            Mismatch("drawings in tmpDrawings", drawings.size(), std::size_t(kDrawings - first));
        !wrong.empty())
        return wrong;
    if (std::string wrong = TheProgram().DrawingRowsProblem("tmpDrawings", drawings, first);
        !wrong.empty())
        return wrong;
    return Mismatch("drawings in the summary", stored.SummaryTotal(), kDrawings - first);
}

// Each iteration finds the history drawn again.
void BM_OpenWindow(benchmark::State& state) {
    TheProgram();
    TassistantfilterForm* form = nullptr;
    unsigned seed = 1;
    RunCheckedLoop(
        state,
        [&] {
            delete form;
            form = NewAssistantWindow();
            FillResultTable(form->tmpDrawings, "tmpDrawings", {});
            FillResultTable(form->tmpSource, "tmp", {});
            TheProgram().Redraw(++seed);
        },
        [&] { form->show(); },
        [&]() -> std::string {
            if (form->fromComboBox->count() != kDrawings || form->Chart->points().empty())
                return "the window did not open on the history";
            return RangeProblem(kDrawings - 20);
        });
    delete form;
    TheProgram().Redraw(20240601);
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

TassistantfilterForm& OpenWindow() {
    TheProgram();
    static TassistantfilterForm* form = [] {
        TassistantfilterForm* window = NewAssistantWindow();
        window->show();
        return window;
    }();
    return *form;
}

// Each iteration finds the history drawn again.
void BM_FromTakesEveryDrawing(benchmark::State& state) {
    TassistantfilterForm& form = OpenWindow();
    unsigned seed = 1;
    RunCheckedLoop(
        state,
        [&] {
            form.fromComboBox->setCurrentIndex(kDrawings - 20);
            form.fromComboBoxChange();
            form.fromComboBox->setCurrentIndex(0);
            TheProgram().Redraw(++seed);
        },
        [&] { form.fromComboBoxChange(); },
        [&]() -> std::string {
            if (form.Chart->points().empty()) return "no chart";
            return RangeProblem(0);
        });
    TheProgram().Redraw(20240601);
}
BENCHMARK(BM_FromTakesEveryDrawing)->Unit(benchmark::kMillisecond);

// Each iteration draws the chart over a range one drawing longer or shorter than the one
// before.
void BM_ChartKind(benchmark::State& state) {
    TassistantfilterForm& form = OpenWindow();
    const bool line = state.range(0) == 1;
    (line ? form.RzToolButtonLine : form.RzToolButtonBar)->setChecked(true);
    PointChart* chart = line ? form.Chart2 : form.Chart;
    int first = 1;
    // Each chart is drawn by its click alone, not left from an earlier drawing.
    RunCheckedLoop(
        state,
        [&] {
            first = 1 - first;
            form.fromComboBox->setCurrentIndex(first);
            form.fromComboBoxChange();
            chart->clearPoints();
            FillResultTable(form.tmpSource, "tmp", {});
        },
        [&] { line ? form.RzToolButtonLineClick() : form.RzToolButtonBarClick(); },
        [&]() -> std::string {
            if (std::string wrong = RangeProblem(first); !wrong.empty()) return wrong;
            return Mismatch("chart points", chart->points().size(),
                            line ? static_cast<std::size_t>(kDrawings - first) : std::size_t{37});
        });
    state.SetLabel(line ? "Line" : "Bar");
}
BENCHMARK(BM_ChartKind)->ArgName("kind")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
