#pragma once

#include <string>
#include <vector>

class QWidget;

// The visible labels, buttons, edits, drop-down lists, one-row lists and bars of a shown
// window that a user cannot read whole, by object name: outside the window, or smaller than
// their texts need; the grid column titles and values (of the first rows) that their column
// cuts, as "<grid>: <text>"; the chart labels that their axis cuts, as "<chart>: <label>",
// the chart texts that the plot's edge cuts, as "<chart>: <text> at the plot's edge", and the
// points' values that the line runs over, as "<chart>: <value> over the line" (or "a point");
// and every text that painting the window elides, as "drawn <text>".
std::vector<std::string> WidgetsCutOff(const QWidget* window);
