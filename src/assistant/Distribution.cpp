/*
 * Turns measure values into the assistant's chart points, title and table rows. The non-empty
 * values are summarized once, with frequency rows only for a line chart. The points come either
 * from each value's drawing (line) or from the summary's hit counts (bar).
 */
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
        result.points =
            ColumnPoints(values, labels, static_cast<std::size_t>(std::max(firstDrawing, 0)));
    } else {
        result.points = HitsPoints(summary);
    }
    result.title = caption + " (" + subtitle + ")";
    result.rows = std::move(summary.tableRows);
    result.suggestion = std::move(summary.suggestion);
    return result;
}
