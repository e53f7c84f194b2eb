#pragma once

// What a grid puts in front of a user: the pixels on screen and the titles it draws.

#include <QList>
#include <QRectF>
#include <QString>
#include <utility>

class DbGrid;

// How many pixels of the grid's titles and rows on screen (the window's backing store, which
// the offscreen platform grabs) differ from the grid drawn afresh, once the repaints asked
// for are done. QWidget::grab() alone repaints everything and cannot see stale pixels.
int PixelsUnlikeAFreshDrawing(DbGrid* grid);

// The texts the grid's own titles draw, each with where it stands whole, in the viewport's
// coordinates across.
QList<std::pair<QString, QRectF>> TitleTexts(DbGrid* grid);
