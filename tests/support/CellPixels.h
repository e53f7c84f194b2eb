#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QImage>
#include <QModelIndex>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/Contrast.h"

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

// The colour that most of `pixels` show.
inline QRgb MostDrawn(const std::map<QRgb, int>& pixels) {
    return std::max_element(pixels.begin(), pixels.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How the mark of the view's current cell, the colour most pixels of the cell's rim show (its
// outermost pixels inside the grid lines), stands out from the colour that most of cell
// `around` shows, as a contrast ratio.
inline double CursorMarkContrast(QAbstractItemView* view, const QModelIndex& around) {
    const QImage image = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(view->currentIndex());
    std::map<QRgb, int> rim;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (y == cell.top() || y == cell.bottom() || x == cell.left() || x == cell.right())
                ++rim[image.pixel(x, y) | 0xff000000];
    const auto rgb = [](QRgb c) { return Rgb{qRed(c), qGreen(c), qBlue(c)}; };
    return ContrastRatio(rgb(MostDrawn(rim)), rgb(MostDrawn(CellPixels(view, around))));
}
