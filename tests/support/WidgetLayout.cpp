#include "support/WidgetLayout.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/gui/CaptionFit.h"
#include "platform/gui/Grid.h"
#include "support/ChartTexts.h"
#include "support/CutTexts.h"
#include "support/GridSight.h"
#include "support/TextRecorder.h"

namespace {

constexpr int kMeasuredRows = 100;

// Whether the title of the grid's `column` reads whole on screen once the column stands at
// the start of the view beside the frozen columns, and the column fits that view.
bool TitleReadWhole(DbGrid* grid, int column) {
    const int sight = grid->scrolledSightLeft();
    const bool frozen = sight > 0 && column < grid->frozenColumns();
    if (!frozen && grid->columnWidth(column) > grid->viewport()->width() - sight) return false;
    QScrollBar* across = grid->horizontalScrollBar();
    const int was = across->value();
    if (!frozen) across->setValue(grid->horizontalHeader()->sectionPosition(column) - sight);
    const bool whole = TitleWholeInSight(grid, column);
    across->setValue(was);
    return whole;
}

void GridTextsCutOff(DbGrid* grid, std::vector<std::string>& cut) {
    const QAbstractItemModel* model = grid->model();
    if (model == nullptr) return;
    const std::string name = grid->objectName().toStdString() + ": ";
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        if (grid->horizontalHeader()->isVisible() && !TitleReadWhole(grid, c))
            cut.push_back(name + model->headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            if (IsRuleText(index.data().toString())) continue;
            // A list cut at the view's height is marked and whole in its tool tip
            // (RowsNotReadInTheirView tells).
            if (grid->wrapsColumn(c) && grid->wrappedValueCut(r)) continue;
            if (!ValueFitsItsCell(grid, index)) {
                cut.push_back(name + index.data().toString().toStdString());
                break;  // one value tells the column is too narrow
            }
        }
    }
}

const QChar kEllipsis(0x2026);

// The texts the window's grids elide in scrolling columns that an edge of their view cuts, and
// in lists cut at the view's height: a grid marks a text cut there, and GridTextsCutOff tells whether the column's title and values
// read whole once it is scrolled to.
std::multiset<QString> ElidedWhereAViewCuts(const QWidget* window) {
    std::multiset<QString> elided;
    for (DbGrid* grid : window->findChildren<DbGrid*>()) {
        if (!grid->isVisibleTo(window)) continue;
        const int sight = grid->scrolledSightLeft();
        for (QWidget* part : {grid->viewport(), grid->horizontalHeader()->viewport()}) {
            RecordedTexts drawn(part->size());
            part->render(&drawn);
            for (qsizetype i = 0; i < drawn.texts().size(); ++i) {
                const int column =
                    grid->columnAt(static_cast<int>(drawn.rects().at(i).center().x()));
                if (!drawn.texts().at(i).contains(kEllipsis) || column < 0 ||
                    (sight > 0 && column < grid->frozenColumns()))
                    continue;
                const int left = grid->columnViewportPosition(column);
                const int row = grid->rowAt(static_cast<int>(drawn.rects().at(i).center().y()));
                const bool listCut = part == grid->viewport() && grid->wrapsColumn(column) &&
                                     row >= 0 && grid->wrappedValueCut(row);
                if (left < sight || left + grid->columnWidth(column) > grid->viewport()->width() ||
                    listCut)
                    elided.insert(drawn.texts().at(i));
            }
        }
    }
    return elided;
}

// The captions the window's tab bars end in "…" where the bar's edge or arrows cut their tab:
// whether each reads as its caption's start is for TextsCutUnmarked to tell.
std::multiset<QString> ElidedTabCaptions(const QWidget* window) {
    std::multiset<QString> elided;
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window))
            for (const QString& text : DrawnTexts(bar))
                if (text.contains(kEllipsis)) elided.insert(text);
    return elided;
}

bool IsCutLabel(const QString& label) { return label.contains(kEllipsis) || label.endsWith("..."); }

// A list laid out in one row shows every item within its view.
bool ListItemsOutside(const QListWidget* list) {
    if (list->flow() != QListView::LeftToRight || list->isWrapping()) return false;
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i)
        if (!view.contains(list->visualItemRect(list->item(i)))) return true;
    return false;
}

// Where a menu button's arrow starts, in the button: the style's menu part of a split tool
// button, else the indicator's width from the right edge.
int MenuArrowLeft(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool != nullptr && tool->popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        return tool->style()
            ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, tool)
            .left();
    }
    return button->width() -
           button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
}

bool HasMenu(const QAbstractButton* button) {
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) return tool->menu() != nullptr;
    const auto* push = qobject_cast<const QPushButton*>(button);
    return push != nullptr && push->menu() != nullptr;
}

// The caption, as the button paints it, stands whole inside it and left of its arrow.
bool CaptionBesideArrow(QAbstractButton* button) {
    QString caption = button->text();
    caption.remove('&');
    RecordedTexts device(button->size());
    button->render(&device);
    const qsizetype at = device.texts().indexOf(caption);
    if (at < 0) return false;  // elided
    const QRectF drawn = device.rects().at(at);
    return drawn.left() >= 0 && drawn.right() <= MenuArrowLeft(button);
}

// The first and last pixel columns in which `field`, drawn `width` wide, shows its text:
// where a copy of it (font, frame, margins, style) painted with the text differs from the
// copy painted empty. The copy has no focus, so draws no cursor.
std::pair<int, int> TextColumns(const QLineEdit* field, int width) {
    QLineEdit copy(field->parentWidget());
    copy.setFont(field->font());
    copy.setPalette(field->palette());
    copy.setStyleSheet(field->styleSheet());
    copy.setFrame(field->hasFrame());
    copy.setTextMargins(field->textMargins());
    copy.setAlignment(field->alignment());
    copy.resize(width, field->height());
    const auto paint = [&copy](const QString& text, int cursor) {
        copy.setText(text);
        copy.setCursorPosition(cursor);
        QImage image(copy.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        copy.render(&image);
        return image;
    };
    const QImage empty = paint(QString(), 0);
    const QImage shown = paint(field->displayText(), field->cursorPosition());
    int first = width, last = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != empty.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The field cuts its text: it shows fewer of the text's pixel columns than a field wide
// enough for any text does.
bool CutsItsText(const QLineEdit* field) {
    if (field->displayText().isEmpty()) return false;
    const auto [first, last] = TextColumns(field, field->width());
    const int roomy = field->width() + field->fontMetrics().horizontalAdvance(field->displayText());
    const auto [wholeFirst, wholeLast] = TextColumns(field, roomy);
    return last - first < wholeLast - wholeFirst;
}

}  // namespace

bool ValueFitsItsCell(const DbGrid* grid, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    option.features.setFlag(QStyleOptionViewItem::WrapText, grid->wordWrap());
    const int gridLine = grid->showGrid() ? 1 : 0;
    const int width = grid->columnWidth(index.column());
    const int height = grid->rowHeight(index.row());
    option.rect = QRect(0, 0, width - gridLine, height - gridLine);
    const QSize needed = grid->itemDelegateForIndex(index)->sizeHint(option, index);
    return needed.width() + gridLine <= width && needed.height() + gridLine <= height;
}

std::vector<std::string> FieldTextsCutOff(const QWidget* window) {
    std::vector<std::string> cut;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window)) continue;
        // A drop-down list shows its items whole.
        if (const auto* combo = qobject_cast<const QComboBox*>(child);
            combo != nullptr && CaptionShortfall(combo) > 0)
            cut.push_back(child->objectName().toStdString() + ": " +
                          combo->currentText().toStdString());
        if (const auto* edit = qobject_cast<const QLineEdit*>(child);
            edit != nullptr && CutsItsText(edit))
            cut.push_back(child->objectName().toStdString() + ": " +
                          edit->displayText().toStdString());
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button != nullptr && HasMenu(button) && !button->text().isEmpty() &&
            !CaptionBesideArrow(button))
            cut.push_back(child->objectName().toStdString() + ": " + button->text().toStdString());
    }
    return cut;
}

std::vector<std::string> WidgetsCutOff(const QWidget* window) {
    std::vector<std::string> cut = FieldTextsCutOff(window);
    for (std::string& text : TextsCutUnmarked(window)) cut.push_back(std::move(text));
    // Texts the painting itself had to elide: grid cells and titles, chart labels.
    std::multiset<QString> whereAViewCuts = ElidedWhereAViewCuts(window);
    whereAViewCuts.merge(ElidedTabCaptions(window));
    for (const QString& text : DrawnTexts(const_cast<QWidget*>(window))) {
        if (!text.contains(kEllipsis)) continue;
        if (const auto known = whereAViewCuts.find(text); known != whereAViewCuts.end())
            whereAViewCuts.erase(known);
        else
            cut.push_back("drawn " + text.toStdString());
    }
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window)) continue;
        // A chart's axes cut their labels to "...", its plot's edges the points' values.
        if (const auto* chart = qobject_cast<const PointChart*>(child)) {
            const std::string name = child->objectName().toStdString() + ": ";
            for (const Qt::Edge edge : {Qt::BottomEdge, Qt::LeftEdge})
                for (const QString& label : ShownChartTexts(*chart, edge))
                    if (IsCutLabel(label)) cut.push_back(name + label.toStdString());
            for (const QString& text : TextsAcrossPlotEdge(*chart))
                cut.push_back(name + text.toStdString() + " at the plot's edge");
            for (const QString& value : ValuesOverTheLine(*chart))
                cut.push_back(name + value.toStdString());
        }
        // A one-row list shows all of its items.
        if (const auto* list = qobject_cast<const QListWidget*>(child);
            list != nullptr && ListItemsOutside(list))
            cut.push_back(child->objectName().toStdString());
        // The frozen columns are a second view over their grid's own columns.
        if (auto* grid = qobject_cast<DbGrid*>(const_cast<QWidget*>(child))) {
            GridTextsCutOff(grid, cut);
            for (std::string& text : GridTextsCutUnmarked(grid)) cut.push_back(std::move(text));
        }
        const bool showsText = qobject_cast<const QLabel*>(child) != nullptr ||
                               qobject_cast<const QAbstractButton*>(child) != nullptr;
        const bool shown = showsText || qobject_cast<const QLineEdit*>(child) != nullptr ||
                           qobject_cast<const QProgressBar*>(child) != nullptr;
        if (!shown) continue;
        const QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
        QSize needed = child->sizeHint();
        // A push button's hint keeps a minimum width its text does not need; what the text
        // and icon take counts.
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            const auto* tool = qobject_cast<const QToolButton*>(child);
            if (button->text().isEmpty() ||
                (tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;  // an arrow or a picture
            QString text = button->text();
            text.remove('&');
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            needed = QSize(
                std::min(needed.width(), button->fontMetrics().horizontalAdvance(text) + icon + 8),
                std::min(needed.height(), button->fontMetrics().height()));
        }
        if (!window->rect().contains(area) ||
            (showsText && (area.width() < needed.width() || area.height() < needed.height())))
            cut.push_back(child->objectName().toStdString());
    }
    return cut;
}

namespace {

bool LaysOut(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return true;
        if (item->layout() != nullptr && LaysOut(item->layout(), widget)) return true;
    }
    return false;
}

// A dialog or a plain panel without a layout has its controls placed by hand; other widgets
// place their own parts.
bool PlacedByHand(const QWidget* parent) {
    if (parent->layout() != nullptr) return false;
    const QString type = parent->metaObject()->className();
    return qobject_cast<const QDialog*>(parent) != nullptr || type == "QWidget" ||
           type == "QFrame" || type == "QGroupBox";
}

// The visible children of `parent` its layout places, or that were placed in it by hand.
std::vector<const QWidget*> LaidOutChildren(const QWidget* parent, const QWidget* window) {
    std::vector<const QWidget*> children;
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window) && !child->isWindow() &&
            (PlacedByHand(parent) ||
             (parent->layout() != nullptr && LaysOut(parent->layout(), child))))
            children.push_back(child);
    return children;
}

std::string Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

}  // namespace

std::vector<std::string> ControlsOverlapping(const QWidget* window) {
    std::vector<std::string> found;
    std::vector<const QWidget*> parents{window};
    for (const QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window)) parents.push_back(widget);
    for (const QWidget* parent : parents) {
        const std::vector<const QWidget*> children = LaidOutChildren(parent, window);
        const QRect contents = parent->contentsRect();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const QRect place = children[i]->geometry();
            if (!place.isEmpty() && !contents.contains(place))
                found.push_back(Name(children[i]) + " out of " + Name(parent));
            for (std::size_t j = i + 1; j < children.size(); ++j)
                if (place.intersects(children[j]->geometry()))
                    found.push_back(Name(children[i]) + " over " + Name(children[j]));
        }
    }
    return found;
}

namespace {

void GridColumnsBesideFrozenHidden(DbGrid* grid, const std::string& size,
                                   std::vector<std::string>& hidden) {
    const std::string name = grid->objectName().toStdString() + " at " + size + ": ";
    const auto* frozen = grid->findChild<QTableView*>("FrozenColumns");
    const bool overlaid = frozen != nullptr && frozen->isVisibleTo(grid);
    // The frozen view lies over the left edge of the grid's viewport.
    const int edge = overlaid ? frozen->width() : 0;
    const int first = overlaid ? grid->frozenColumns() : 0;
    const int view = grid->viewport()->width();
    const QAbstractItemModel* model = grid->model();
    const auto title = [&](int c) { return grid->gridModel()->column(c).title.toStdString(); };
    // A column wider than the view beside the frozen columns lies partly under them while
    // its end is in sight; its start and its end must each come into sight.
    const auto fits = [&](int c) { return grid->columnWidth(c) <= view - edge; };
    std::set<int> seen;  // columns seen whole, or a wider one's start and end
    std::set<int> partly, starts, ends;
    const auto look = [&] {
        for (int c = first; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const int left = grid->columnViewportPosition(c);
            const int right = left + grid->columnWidth(c);
            if (overlaid && fits(c) && left < edge && right > edge) partly.insert(c);
            if (left >= edge && right <= view) seen.insert(c);
            if (left == edge) starts.insert(c);
            if (right == view) ends.insert(c);
        }
    };
    QScrollBar* across = grid->horizontalScrollBar();
    const int was = across->value();
    across->setValue(across->minimum());
    look();
    // Along by steps, back by pages, then to each column as a click on it would.
    for (int value = across->value(); value < across->maximum(); value = across->value()) {
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (across->value() == value) break;
        look();
    }
    for (int value = across->value(); value > across->minimum(); value = across->value()) {
        across->triggerAction(QAbstractSlider::SliderPageStepSub);
        if (across->value() == value) break;
        look();
    }
    for (int c = first; c < model->columnCount() && model->rowCount() > 0; ++c) {
        static_cast<QAbstractItemView*>(grid)->scrollTo(model->index(0, c));
        look();
    }
    across->setValue(was);
    for (const int c : partly)
        hidden.push_back(name + title(c) + " partly under the frozen columns");
    for (int c = first; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        if (fits(c) && seen.count(c) == 0)
            hidden.push_back(name + title(c) + " never wholly in sight");
        if (!fits(c) && (starts.count(c) == 0 || ends.count(c) == 0))
            hidden.push_back(name + title(c) + " never shows its start and its end");
    }
}

void ColumnsBesideFrozenHidden(QWidget* window, const std::string& size,
                               std::vector<std::string>& hidden) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (DbGrid* grid : window->findChildren<DbGrid*>())
        if (grid->isVisibleTo(window) && grid->frozenColumns() > 0)
            GridColumnsBesideFrozenHidden(grid, size, hidden);
}

}  // namespace

std::vector<std::string> ColumnsBesideFrozenHidden(QWidget* window) {
    std::vector<std::string> hidden;
    const QSize size = window->size();
    ColumnsBesideFrozenHidden(window, "its size", hidden);
    window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
    ColumnsBesideFrozenHidden(window, "its least size", hidden);
    window->resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return hidden;
}

namespace {

// Where the drawn `text` stands whole in `device`, on the line of `band` (its rows) and
// starting in `column`; its index in the device, -1 when it is not drawn whole there.
qsizetype DrawnWhole(const RecordedTexts& device, const QString& text, const QRect& band,
                     const QRect& column) {
    for (qsizetype i = 0; i < device.texts().size(); ++i) {
        const QRectF at = device.rects().at(i);
        if (device.texts().at(i) == text && at.center().y() >= band.top() &&
            at.center().y() <= band.bottom() && at.left() >= column.left() - 1 &&
            at.left() <= column.right())
            return i;
    }
    return -1;
}

// How far a pixel of a text stands out from its background, at the least (every channel of
// 0..255): a glyph's edge covering a quarter of its pixel does.
constexpr int kInk = 60;

// The first and last pixel columns of `image` within `area` that hold a text's pixels: those
// standing out from the background of their row, which the area's first column shows (a title
// keeps a margin there), whatever the background's gradient.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area) {
    int first = area.right() + 1, last = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb background = image.pixel(area.left(), y);
        for (int x = area.left() + 1; x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::max({std::abs(qRed(pixel) - qRed(background)),
                          std::abs(qGreen(pixel) - qGreen(background)),
                          std::abs(qBlue(pixel) - qBlue(background))}) > kInk) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// How many pixel columns `text` takes drawn alone in `font`, read as InkColumns reads them;
// a bold made up from a regular face draws past the text's advance.
int InkWidth(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 4,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, 2 + metrics.ascent(), text);
    painter.end();
    const auto [first, last] = InkColumns(image, image.rect());
    return last - first + 1;
}

// The texts `view` (the grid or its frozen columns) draws out of the part of each of its
// `columns` in sight: from `left` to the right edge of its viewport; the titles alone without
// `values`. A title counts as shown only where the grid, painted as the screen shows it,
// holds text pixels across as much of its cell as the title takes drawn whole.
void TextsOutOfSight(DbGrid* grid, const QTableView* view, int left,
                     const std::vector<int>& columns, std::vector<std::string>& out,
                     bool values = true) {
    const QAbstractItemModel* model = view->model();
    QHeaderView* header = view->horizontalHeader();
    RecordedTexts cells(view->viewport()->size());
    view->viewport()->render(&cells);
    RecordedTexts titles(header->size());
    header->render(&titles);
    const QImage shown = grid->grab().toImage();
    const auto sightOf = [&](const QRect& column) {
        return QRect(
            QPoint(std::max(column.left(), left), column.top()),
            QPoint(std::min(column.right(), view->viewport()->width() - 1), column.bottom()));
    };
    const auto check = [&](const RecordedTexts& device, const QString& text, const QRect& band,
                           const QRect& column) {
        if (text.isEmpty()) return true;
        const QRect sight = sightOf(column);
        const qsizetype drawn = DrawnWhole(device, text, band, column);
        if (drawn < 0) return false;
        const QRectF at = device.rects().at(drawn);
        return at.left() >= sight.left() && at.right() <= sight.right() + 1;
    };
    const auto painted = [&](const QString& title, const QRect& cell) {
        const qsizetype drawn = DrawnWhole(titles, title, cell, cell);
        if (drawn < 0) return false;
        const QRect sight = sightOf(cell).adjusted(1, 2, -2, -2);
        const QRect onScreen(header->viewport()->mapTo(grid, sight.topLeft()), sight.size());
        const auto [first, last] = InkColumns(shown, onScreen & shown.rect());
        return last - first + 1 >= InkWidth(title, titles.fonts().at(drawn)) - 1;
    };
    const auto report = [&](int c, const QString& text) {
        out.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString() + ": " +
                      text.toStdString());
    };
    for (const int c : columns) {
        const int x = view->columnViewportPosition(c);
        const QRect title(x, 0, view->columnWidth(c), header->height());
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        if (!caption.isEmpty() &&
            !(check(titles, caption, title, title) && painted(caption, title)))
            report(c, caption);
        for (int r = 0; values && r < model->rowCount(); ++r) {
            const QRect cell = view->visualRect(model->index(r, c));
            if (cell.top() >= view->viewport()->height()) break;
            if (cell.bottom() < 0) continue;
            const QString text = model->index(r, c).data().toString();
            if (!check(cells, text, cell, cell)) report(c, text);
        }
    }
}

}  // namespace

std::vector<std::string> GridTextsOutOfSight(DbGrid* grid, const QStringList& titles) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<std::string> out;
    const auto* frozen = grid->findChild<QTableView*>("FrozenColumns");
    const int sightLeft = grid->scrolledSightLeft();
    std::vector<int> scrolling, fixed;
    QStringList missing = titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (grid->isColumnHidden(c) || !titles.contains(title)) continue;
        missing.removeAll(title);
        (sightLeft > 0 && c < grid->frozenColumns() ? fixed : scrolling).push_back(c);
    }
    for (const QString& title : missing) out.push_back(title.toStdString() + ": no such column");
    TextsOutOfSight(grid, grid, sightLeft, scrolling, out);
    if (frozen != nullptr && !fixed.empty()) TextsOutOfSight(grid, frozen, 0, fixed, out);
    return out;
}

bool TitleWholeInSight(DbGrid* grid, int column) {
    std::vector<std::string> out;
    const bool frozen = grid->scrolledSightLeft() > 0 && column < grid->frozenColumns();
    if (frozen)
        TextsOutOfSight(grid, grid->findChild<QTableView*>("FrozenColumns"), 0, {column}, out,
                        false);
    else
        TextsOutOfSight(grid, grid, grid->scrolledSightLeft(), {column}, out, false);
    return out.empty();
}

QSize LeastSizeUnscrolled(const QWidget* window) {
    QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        const QWidget* contents = area->widget();
        if (!area->widgetResizable() || contents == nullptr || !area->isVisibleTo(window)) continue;
        const QSize contentsLeast = contents->minimumSize().expandedTo(contents->minimumSizeHint());
        least = least.expandedTo(window->size() - area->viewport()->size() + contentsLeast);
    }
    return least;
}
