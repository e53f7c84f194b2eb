#include "support/GridSight.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScreen>

#include "platform/gui/Grid.h"
#include "support/TextRecorder.h"

int PixelsUnlikeAFreshDrawing(DbGrid* grid) {
    QApplication::processEvents();
    QWidget* window = grid->window();
    const QRect part = grid->viewport()->geometry().united(grid->horizontalHeader()->geometry());
    const QImage fresh = grid->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = grid->mapTo(window, part.topLeft());
    const QImage screen = window->screen()
                              ->grabWindow(window->winId(), at.x(), at.y(), part.width(),
                                           part.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    if (screen.size() != fresh.size()) return part.width() * part.height();
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (screen.pixel(x, y) != fresh.pixel(x, y)) ++differ;
    return differ;
}

QList<std::pair<QString, QRectF>> TitleTexts(DbGrid* grid) {
    QWidget* titles = grid->horizontalHeader()->viewport();
    RecordedTexts device(titles->size());
    titles->render(&device);
    QList<std::pair<QString, QRectF>> texts;
    for (qsizetype i = 0; i < device.texts().size(); ++i)
        texts.append({device.texts().at(i), device.rects().at(i)});
    return texts;
}
