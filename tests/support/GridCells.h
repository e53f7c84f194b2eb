#pragma once

#include <QModelIndex>
#include <QString>

class DbGrid;

// The cell of the grid's first row that reads `key` in column `keyColumn`, in the column
// titled `title`; the test fails when there is no such row or column.
QModelIndex GridCell(const DbGrid* grid, int keyColumn, const QString& key, const QString& title);
