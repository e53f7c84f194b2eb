#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QImage>
#include <QModelIndex>
#include <cstdlib>
#include <map>

// The colours a view's cell is painted in, by how many of its pixels show each (the cell's
// edge, where grid lines run, left out).
inline std::map<QRgb, int> CellPixels(QAbstractItemView* view, const QModelIndex& index) {
    const QImage image = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(index).adjusted(2, 2, -2, -2);
    std::map<QRgb, int> pixels;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) ++pixels[image.pixel(x, y) | 0xff000000];
    return pixels;
}

// How many of those pixels are drawn in about `colour`: every channel within 40, which the
// smoothed edges of a glyph in another colour do not reach over these cells' backgrounds.
inline int PixelsNear(const std::map<QRgb, int>& pixels, const QColor& colour) {
    int near = 0;
    for (const auto& [rgb, count] : pixels)
        if (std::abs(qRed(rgb) - colour.red()) <= 40 &&
            std::abs(qGreen(rgb) - colour.green()) <= 40 &&
            std::abs(qBlue(rgb) - colour.blue()) <= 40)
            near += count;
    return near;
}
