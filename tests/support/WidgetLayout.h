#pragma once

#include <string>
#include <vector>

class QWidget;

// The visible labels, buttons, edits, one-row lists and bars of a shown window that a user
// cannot read whole, by object name: outside the window, or smaller than
// their texts need; the grid column titles and values (of the first rows) that their column
// cuts, as "<grid>: <text>"; the chart labels that their axis cuts, as "<chart>: <label>",
// the chart texts that the plot's edge cuts, as "<chart>: <text> at the plot's edge", and the
// points' values that the line runs over, as "<chart>: <value> over the line" (or "a point");
// every text that painting the window elides, as "drawn <text>"; and FieldTextsCutOff.
std::vector<std::string> WidgetsCutOff(const QWidget* window);

// The visible drop-down lists of a shown window too narrow for one of their items and the
// line edits whose field cuts their current text, as "<field>: <current text>"; the menu
// buttons whose caption does not stand whole left of their arrow, as "<button>: <caption>".
std::vector<std::string> FieldTextsCutOff(const QWidget* window);

// The grids with frozen columns of a shown window, at its present size and then at the least
// it can be shrunk to (it is given its size back after): a column that scrolling by steps
// and pages or choosing a column leaves partly under the frozen columns though it fits beside
// them, a column that no scroll brings wholly into sight though the view has room for it,
// and a wider one whose start or end never comes into sight, as
// "<grid> at <size>: <title> ...".
std::vector<std::string> ColumnsBesideFrozenHidden(QWidget* window);
