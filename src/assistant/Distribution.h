#pragma once

#include <string>
#include <vector>

#include "assistant/AssistantDispatch.h"
#include "measures/Metrics.h"
#include "platform/ChartPoint.h"

// What the filter assistant shows for a list of measure values: the chart's points and
// title, the rows of table tmp and the suggested condition.

enum class AssistantChartKind { Bar, Line };

struct Distribution {
    std::vector<ChartPoint> points;
    std::string title;                           // caption + " (" + subtitle + ")"
    std::vector<std::vector<std::string>> rows;  // of table tmp
    std::string suggestion;                      // empty: the earlier suggestion stays
};

// The values (one per drawing from drawing `firstDrawing` on, oldest first; the empty text
// for a drawing without a value) and the labels of every drawing. "Bar": a bar per distinct
// value with its hits. "Line": a point per value at its drawing's index, labelled with that
// drawing; the table gains "Max Frequency" and "Min Frequency". Drawings without a value
// are left out of the points and of the table.
Distribution SummarizeDistribution(const MeasureTexts& values,
                                   const std::vector<std::string>& labels, int firstDrawing,
                                   AssistantChartKind kind, const std::string& caption,
                                   const std::string& subtitle);
