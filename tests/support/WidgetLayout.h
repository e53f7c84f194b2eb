#pragma once

#include <QSize>
#include <QStringList>
#include <string>
#include <vector>

class DbGrid;
class QModelIndex;
class QWidget;

// The visible labels, buttons, edits, one-row lists and bars of a shown window that a user
// cannot read whole, by object name: outside the window, or smaller than
// their texts need; the grid column titles that do not read whole on screen once their column
// is scrolled to (TitleWholeInSight), or whose column is wider than the view beside the frozen
// columns, and the values (of the first rows) that their cell cuts, wrapped where the grid
// wraps, as "<grid>: <text>"; the chart labels that their axis cuts, as "<chart>: <label>",
// the chart texts that the plot's edge cuts, as "<chart>: <text> at the plot's edge", and the
// points' values that the line runs over, as "<chart>: <value> over the line" (or "a point");
// every text that painting the window elides, as "drawn <text>", but in a grid's column that
// an edge of the grid's view cuts, where GridTextsCutUnmarked looks instead, and a tab's
// caption; FieldTextsCutOff; and the tab captions, labels and list items cut unmarked
// (TextsCutUnmarked).
std::vector<std::string> WidgetsCutOff(const QWidget* window);

// Whether the grid lays the value of its cell out whole in its place: a grid line narrower and
// lower than its column and row, wrapped where the grid wraps.
bool ValueFitsItsCell(const DbGrid* grid, const QModelIndex& index);

// The visible drop-down lists of a shown window too narrow for one of their items and the
// line edits that paint less of their current text than a wider field paints, as
// "<field>: <current text>"; the menu buttons whose caption does not stand whole left of their
// arrow, as "<button>: <caption>".
std::vector<std::string> FieldTextsCutOff(const QWidget* window);

// The visible controls of a shown window that its layouts, or whoever placed them by hand in a
// panel, put over one another or past their panel's contents (its frame excluded), as
// "<control> over <control>" and "<control> out of <panel>". The parts a widget places itself
// (a tab bar's, a grid's frozen columns, a scroll area's contents) are its own business.
std::vector<std::string> ControlsOverlapping(const QWidget* window);

// The grids with frozen columns of a shown window, at its present size and then at the least
// it can be shrunk to (it is given its size back after): a column that scrolling by steps
// and pages or choosing a column leaves partly under the frozen columns though it fits beside
// them, a column that no scroll brings wholly into sight though the view has room for it,
// and a wider one whose start or end never comes into sight, as
// "<grid> at <size>: <title> ...".
std::vector<std::string> ColumnsBesideFrozenHidden(QWidget* window);

// The titles and values, in the rows in sight, of the columns of `grid` with those `titles` that
// it does not draw whole within the part of their column in sight (beside the frozen columns,
// inside the viewport), a title also where the painted grid does not show it whole (see
// TitleWholeInSight), as "<title>: <text>"; a title no shown column has, as
// "<title>: no such column".
std::vector<std::string> GridTextsOutOfSight(DbGrid* grid, const QStringList& titles);

// Whether the title of the grid's `column` reads whole on screen: a frozen column's over the
// frozen columns, another's in the part of the view where the scrolling columns show (beside
// the frozen ones while they are in use). Read from the grid as painted: its text pixels must
// span what the title takes drawn whole in its font.
bool TitleWholeInSight(DbGrid* grid, int column);

// The least size of `window` at which nothing of it scrolls: the least size it allows, or
// larger where a scroll area of it takes less room than its contents' least size.
QSize LeastSizeUnscrolled(const QWidget* window);
