#pragma once

// What a grid puts in front of a user: the pixels on screen and the titles it draws.

#include <QList>
#include <QRectF>
#include <QString>
#include <string>
#include <utility>
#include <vector>

class DbGrid;

// How many pixels of the grid's titles and rows on screen (the window's backing store, which
// the offscreen platform grabs) differ from the grid drawn afresh, once the repaints asked
// for are done. QWidget::grab() alone repaints everything and cannot see stale pixels.
int PixelsUnlikeAFreshDrawing(DbGrid* grid);

// The texts the grid's own titles draw, each with where it stands whole, in the viewport's
// coordinates across.
QList<std::pair<QString, QRectF>> TitleTexts(DbGrid* grid);

// The texts the grid draws, cells and titles, in the columns an edge of its view cuts, at its
// present place and at every stop of its scroll arrow, that a user cannot trust: one not whole
// within the part of its column in sight (a digit clipped to "(" reads as another), as
// "<grid> at <place>: <title>: <text> cut at the view's edge"; and a column that shows some of
// its texts and not others (values under a blank title, short values beside longer ones gone
// blank), as "<grid> at <place>: <title>: shows ...".
std::vector<std::string> GridTextsCutUnmarked(DbGrid* grid);

// What keeps a row of the grid from being read within its view: a row taller than the view,
// as "row <r>: <height> high in a view <height> high"; and for each row cut short of its
// wrapped list (DbGrid::wrappedValueCut), once its list's cell is clicked, the row not wholly
// in sight, a list not drawn from its start to "…", and a tool tip that does not hold the
// whole list.
std::vector<std::string> RowsNotReadInTheirView(DbGrid* grid);

// The rows whose wrapped list, laid out in its column as the grid lays it out, needs more
// height than the grid's view has.
std::vector<int> RowsWithListsTallerThanTheView(DbGrid* grid);
