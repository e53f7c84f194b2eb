#pragma once

// What the drawings editor and the drawings download do to a history, on plain lines.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/TextBlock.h"

// The editor's list item of a line: weekday, " ", label, " - ", numbers text
// ("Saturday 1/1/2005 - 1 0 7"). Throws ConversionError when the label is not a date.
struct DrawingListItem {
    std::string text;
    std::string weekday;
};
DrawingListItem DescribeDrawingLine(const std::string& line);

// The list of a whole history. A line whose label is not a date ends the list there:
// `items` holds the lines before it and `error` says why. `onRow` is called after each line.
struct DrawingsListing {
    TextBlock items;
    std::set<std::string> weekdayNames;  // in ascending text order
    std::string error;
};
DrawingsListing ListDrawingLines(const std::vector<std::string>& lines,
                                 const std::function<void()>& onRow = {});

// "7/4/2005": month, day and year without leading zeros.
std::string MakeDrawingLabel(int year, int month, int day);
// The line of a new drawing: the label, one blank, the numbers text trimmed.
std::string MakeDrawingLine(const std::string& label, const std::string& numbersText);

// Single-line edits. Each returns false and changes nothing when `index` names no line.
bool ReplaceLineAt(std::vector<std::string>& lines, int index, const std::string& line);
bool RemoveLineAt(std::vector<std::string>& lines, int index);
bool InsertLineAt(std::vector<std::string>& lines, int index, const std::string& line);

// The lines whose label falls on `weekday`, in their order. Throws ConversionError (and
// keeps nothing) when a label is not a date.
std::vector<std::string> KeepWeekday(const std::vector<std::string>& lines,
                                     const std::string& weekday);

// Why the editor keeps `line`, typed for a lottery of that shape, out of the history, in
// words for the user; "" when it is a drawing of the lottery.
std::string EditedDrawingProblem(const std::string& line, int match, int bouns, int highest);

// The export target: the chosen name with ".Txt" appended unless it ends so (WithExtension).
std::string DrawingsExportName(const std::string& chosen);

// Why `text` cannot become a drawings history, or "" when every line of it reads as a
// drawing. A text without any drawing is refused unless `allowEmpty`.
std::string DrawingsTextProblem(const std::string& text, bool allowEmpty);

// Replaces the history at `drawingsPath` with the checked file at `newPath`, written through
// a synced temporary file renamed over the history (`newPath` is removed); the previous
// history is kept beside it as `drawingsPath` + ".bak".
// Returns "" on success, otherwise why nothing was replaced.
std::string InstallDrawingsFile(const std::string& newPath, const std::string& drawingsPath);
