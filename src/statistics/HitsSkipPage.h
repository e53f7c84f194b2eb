#pragma once

#include <string>
#include <vector>

#include "statistics/StatisticsPages.h"

// Hits & Skip: a text report over the numbers 0 to 9 of the chosen positions: how often each
// was drawn, hot to cold, and how many drawings each has been absent.

// Which drawings the report covers: the last 10, 20, 30, 50 or 100 lines of the file for the
// window choices 0 to 4 (the whole file when it is shorter; 30 for any other choice but the
// custom range), or for kCustomRangeItem the lines from the first one labelled `from` up to and
// including the next one labelled `to`, or to the end. Unlike the page tables' copy of a custom
// range, a line repeating the label before it is taken like any other. `onLine` is called for
// each line of a custom range looked at, so that a window stays painted over a long history.
std::vector<DrawingRow> HitsSkipDrawings(const std::vector<std::string>& lines, int windowChoice,
                                         const std::string& from, const std::string& to,
                                         const std::function<void()>& onLine = {});

// The report's 20 lines over the drawings, oldest first. Throws ProgramError as
// PickWindow does, before building anything. `onEntry` is called for each of the ten
// entries of the hits line, `onDrawing` for each drawing counted.
inline constexpr int kHitsSkipReportLines = 20;
std::vector<std::string> HitsSkipReport(const std::vector<DrawingRow>& drawings,
                                        const std::vector<int>& positions,
                                        const std::function<void()>& onEntry = {},
                                        const std::function<void()>& onDrawing = {});
