/*
 * Finds a grid cell by the text in a key column and a column title; a missing row or column fails
 * the test, yet the call still returns.
 */
#include "support/GridCells.h"

#include <gtest/gtest.h>

#include "platform/gui/Grid.h"

QModelIndex GridCell(const DbGrid* grid, int keyColumn, const QString& key, const QString& title) {
    const DbGridModel* model = grid->gridModel();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).title == title) column = c;
    if (column < 0) ADD_FAILURE() << "no column " << title.toStdString();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->text(r, keyColumn) == key) return model->index(r, column);
    ADD_FAILURE() << "no row " << key.toStdString();
    return {};
}
