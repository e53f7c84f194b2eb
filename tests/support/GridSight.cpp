/*
 * Checks how a DbGrid shows its texts by what it actually draws: RecordedTexts captures each text
 * a render paints with its rectangle, and the checks compare those with the model's values, the
 * header titles, the scrolled part of the view and the rows' heights. GridTextsCutUnmarked steps
 * the horizontal scroll bar through its positions, checking each column a view edge cuts;
 * RowsNotReadInTheirView clicks each row whose wrapped list is cut and reads its drawing and tool
 * tip.
 */
#include "support/GridSight.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>
#include <set>

#include "platform/gui/Grid.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"

int PixelsUnlikeAFreshDrawing(DbGrid* grid) {
    // Lets pending paints reach the screen before it is grabbed.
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
    // A grab of another size counts as every pixel differing: a 400 by 300 part gives 120000.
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

namespace {

// What the grid draws in the part in sight of each column an edge of its view cuts, now.
void CutColumnsTexts(DbGrid* grid, std::vector<std::string>& found) {
    const QAbstractItemModel* model = grid->model();
    const int sight = grid->scrolledSightLeft();
    const int view = grid->viewport()->width();
    // Laid out right to left, the frozen columns stand at the right.
    const bool mirrored = grid->isRightToLeft();
    // With sight 100 and view 500 the scrolled part runs 100..500, or 0..400 when mirrored.
    const int sightFrom = mirrored ? 0 : sight, sightTo = mirrored ? view - sight : view;
    RecordedTexts cells(grid->viewport()->size());
    grid->viewport()->render(&cells);
    QWidget* header = grid->horizontalHeader()->viewport();
    RecordedTexts titles(header->size());
    header->render(&titles);
    const std::string where = grid->objectName().toStdString() + " at " +
                              std::to_string(grid->horizontalScrollBar()->value()) + ": ";
    for (int c = 0; c < model->columnCount(); ++c) {
        // Once the view is scrolled, frozen columns stand outside the scrolled part, so its edge
        // never cuts them.
        if (grid->isColumnHidden(c) || (sight > 0 && c < grid->frozenColumns())) continue;
        const int left = grid->columnViewportPosition(c);
        const int right = left + grid->columnWidth(c);
        const int partLeft = std::max(left, sightFrom), partRight = std::min(right, sightTo);
        // Only columns the part shows in part go on: with the part 100..500, a column at 80..180
        // is checked, ones at 120..220 or 20..90 are not.
        if (partLeft >= partRight || (left >= sightFrom && right <= sightTo)) continue;
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const std::string name = where + title.toStdString() + ": ";
        // Whether `drawn` holds a text standing in the part between `top` and `bottom`; each
        // such text must stand there whole.
        const auto shows = [&](const RecordedTexts& drawn, int top, int bottom) {
            bool any = false;
            for (qsizetype i = 0; i < drawn.texts().size(); ++i) {
                const QRectF at = drawn.rects().at(i);
                // Texts whose middle lies outside the band, or that lie wholly beside the column's
                // part, belong to other cells or columns.
                if (at.center().y() < top || at.center().y() > bottom || at.right() <= partLeft ||
                    at.left() >= partRight)
                    continue;
                any = true;
                if (at.left() < partLeft - 1 || at.right() > partRight + 1)
                    found.push_back(name + drawn.texts().at(i).toStdString() +
                                    " cut at the view's edge");
            }
            return any;
        };
        const bool titleShown = shows(titles, 0, header->height());
        int shown = 0, blank = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect row = grid->visualRect(model->index(r, c));
            // Rows come top to bottom, so the first below the view ends the walk; rows above it
            // are skipped.
            if (row.top() >= grid->viewport()->height()) break;
            if (row.bottom() < 0) continue;
            const bool drawn = shows(cells, row.top(), row.bottom());
            // Empty values count neither way; a nonempty one counts as shown when any text was
            // drawn in its row's band.
            if (!model->index(r, c).data().toString().isEmpty()) ++(drawn ? shown : blank);
        }
        if (shown > 0 && blank > 0) found.push_back(name + "shows some values and not others");
        if (shown > 0 && !titleShown && !title.isEmpty())
            found.push_back(name + "shows values under a blank title");
        if (titleShown && shown == 0 && blank > 0)
            found.push_back(name + "shows its title over blank values");
    }
}

}  // namespace

std::vector<std::string> GridTextsCutUnmarked(DbGrid* grid) {
    std::vector<std::string> found;
    QScrollBar* across = grid->horizontalScrollBar();
    const int was = across->value();
    // The starting position is checked first and marked seen, so the sweep does not check it
    // twice.
    std::set<int> seen{was};
    CutColumnsTexts(grid, found);
    across->setValue(across->minimum());
    for (;;) {
        if (seen.insert(across->value()).second) CutColumnsTexts(grid, found);
        const int before = across->value();
        // Steps right until the value stops changing: starting at 40 with steps of 20 and a
        // maximum of 60, positions 40, 0, 20 and 60 are each checked once.
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (across->value() == before) break;
    }
    across->setValue(was);
    return found;
}

std::vector<std::string> RowsNotReadInTheirView(DbGrid* grid) {
    std::vector<std::string> found;
    const QAbstractItemModel* model = grid->model();
    int wrapped = 0;
    while (wrapped < model->columnCount() && !grid->wrapsColumn(wrapped)) ++wrapped;
    for (int r = 0; r < model->rowCount(); ++r) {
        const std::string row = "row " + std::to_string(r) + ": ";
        const int view = grid->viewport()->height();
        if (grid->rowHeight(r) > view)
            found.push_back(row + std::to_string(grid->rowHeight(r)) + " high in a view " +
                            std::to_string(view) + " high");
        if (!grid->wrappedValueCut(r)) continue;
        const QModelIndex index = model->index(r, wrapped);
        user::ClickCell(grid, index);
        const QRect cell = grid->visualRect(index);
        if (cell.top() < 0 || cell.bottom() >= view)
            found.push_back(row + "not wholly in sight once clicked");
        const QString list = grid->cellText(r, wrapped);
        RecordedTexts drawn(grid->viewport()->size());
        grid->viewport()->render(&drawn);
        QString lines;
        for (qsizetype i = 0; i < drawn.texts().size(); ++i)
            if (cell.contains(drawn.rects().at(i).center().toPoint())) lines += drawn.texts().at(i);
        // Zero-width spaces are removed from both the drawing and the tool tip, so only visible
        // characters are compared.
        lines.remove(QChar(0x200B));
        // The drawn lines must be a start of the full list ending in an ellipsis.
        if (!lines.endsWith(QChar(0x2026)) || !list.startsWith(lines.chopped(1)))
            found.push_back(row + "its list drawn as " + lines.toStdString());
        // A tool tip event at the cell's middle, like the one a resting mouse sends, must show the
        // whole list.
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        QString tip = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
        tip.remove(QChar(0x200B));
        if (!QToolTip::isVisible() || tip != list)
            found.push_back(row + "its tool tip reads " + tip.toStdString());
        QToolTip::hideText();
    }
    return found;
}

std::vector<int> RowsWithListsTallerThanTheView(DbGrid* grid) {
    std::vector<int> rows;
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grid->wrapsColumn(c)) continue;
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.font = grid->font();
        // Built from the grid's font with wrapping on, so the delegate measures the value wrapped
        // to the column's width.
        option.fontMetrics = grid->fontMetrics();
        option.features = QStyleOptionViewItem::WrapText;
        // A shown grid line takes one pixel, so it comes off the column's width and is added to
        // the measured height.
        const int gridLine = grid->showGrid() ? 1 : 0;
        option.rect = QRect(0, 0, grid->columnWidth(c) - gridLine,
                            grid->verticalHeader()->defaultSectionSize());
        // A row is listed once for each wrapping column whose value is too tall for the view.
        for (int r = 0; r < model->rowCount(); ++r)
            if (grid->itemDelegateForIndex(model->index(r, c))
                        ->sizeHint(option, model->index(r, c))
                        .height() +
                    gridLine >
                grid->viewport()->height())
                rows.push_back(r);
    }
    return rows;
}
