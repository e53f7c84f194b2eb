#include "assistant/Distribution.h"

#include <algorithm>

#include "measures/ValueSummary.h"

Distribution SummarizeDistribution(const MeasureTexts& values,
                                   const std::vector<std::string>& labels, int firstDrawing,
                                   AssistantChartKind kind, const std::string& caption,
                                   const std::string& subtitle) {
    const bool line = kind == AssistantChartKind::Line;
    ValueSummary summary = SummarizeValues(
        NonEmptyValues(values), {.frequencyRows = line, .numericExtremes = true});
    Distribution result;
    if (line) {
        // Each value at its own drawing: the drawings before the first value have none.
        MeasureTexts byDrawing(static_cast<std::size_t>(std::max(firstDrawing, 0)));
        byDrawing.insert(byDrawing.end(), values.begin(), values.end());
        result.points = ColumnPoints(byDrawing, labels);
    } else {
        result.points = HitsPoints(summary);
    }
    result.title = caption + " (" + subtitle + ")";
    result.rows = std::move(summary.tableRows);
    result.suggestion = std::move(summary.suggestion);
    return result;
}

std::optional<Distribution> ChartForAssistant(int code, int gameSize,
                                              const std::vector<int>& positions,
                                              const EditorTerm& term,
                                              const std::vector<std::string>& drawings,
                                              const std::vector<std::string>& labels,
                                              AssistantChartKind kind) {
    const auto measure = MeasureForAssistant(code, gameSize, positions, term);
    if (!measure) return std::nullopt;
    const MeasureTexts values =
        ComputeMeasure(measure->measure, drawings, positions, gameSize, measure->set);
    return SummarizeDistribution(values, labels, measure->firstDrawing, kind, measure->caption,
                                 measure->subtitle);
}
