#include "support/CutTexts.h"

#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include "support/TextRecorder.h"

namespace {

const QChar kEllipsis(0x2026);

QString Bare(QString text) {
    text.removeIf([](QChar c) { return c.isSpace() || c == '&'; });
    return text;
}

// What a painting drew in one place: its pieces joined in the order drawn, and where they
// stand whole, in the window.
struct Drawn {
    QString text;
    QRectF extent;
};

// The texts that `widget` drew into `device` whose middle lies in `area` (in the widget).
Drawn DrawnIn(const RecordedTexts& device, const QRect& area, const QWidget* widget,
              const QWidget* window) {
    Drawn drawn;
    for (qsizetype i = 0; i < device.texts().size(); ++i) {
        const QRectF at = device.rects().at(i);
        if (!QRectF(area).contains(at.center())) continue;
        drawn.text += device.texts().at(i);
        drawn.extent = drawn.extent.isNull() ? at : drawn.extent.united(at);
    }
    drawn.extent.translate(widget->mapTo(window, QPoint(0, 0)));
    return drawn;
}

// The part of `area` (in `widget`) that `widget`, its panels and `window` leave in sight, in
// the window.
QRect Room(const QWidget* widget, const QRect& area, const QWidget* window) {
    QRect room = area.translated(widget->mapTo(window, QPoint(0, 0)));
    for (const QWidget* w = widget; w != window && w != nullptr; w = w->parentWidget())
        room &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    return room & window->rect();
}

// Whether `at` stands within `room`, across and, unless only across counts, down; a pixel of
// the glyphs' rounding aside.
bool Within(const QRectF& at, const QRect& room, bool acrossOnly) {
    const QRectF inside = QRectF(room).adjusted(-1, -1, 1, 1);
    return at.left() >= inside.left() && at.right() <= inside.right() &&
           (acrossOnly || (at.top() >= inside.top() && at.bottom() <= inside.bottom()));
}

std::string Name(const QWidget* widget) {
    // A tab widget's bar is known by its tab widget.
    if (qobject_cast<const QTabBar*>(widget) != nullptr &&
        qobject_cast<const QTabWidget*>(widget->parentWidget()) != nullptr)
        widget = widget->parentWidget();
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName().toStdString();
}

// Checks the text `full` drawn as `drawn` in `room`, which is no room for it when it is not
// wider than `markRoom`, what the mark alone takes there.
void Check(const QWidget* widget, const QString& full, const Drawn& drawn, const QRect& room,
           int markRoom, bool acrossOnly, std::vector<std::string>& cut) {
    const std::string name = Name(widget) + ": \"" + full.left(80).toStdString() + "\"";
    const std::string shown = "\"" + drawn.text.left(80).toStdString() + "\"";
    if (drawn.text.isEmpty()) {
        if (room.width() > markRoom) cut.push_back(name + " not drawn");
    } else if (!WholeOrMarked(drawn.text, full)) {
        cut.push_back(name + " drawn as " + shown);
    } else if (!Within(drawn.extent, room, acrossOnly)) {
        cut.push_back(name + " drawn past its room as " + shown);
    }
}

int MarkWidth(const QWidget* widget) { return widget->fontMetrics().horizontalAdvance(kEllipsis); }

void CheckTabs(QTabBar* bar, const QWidget* window, std::vector<std::string>& cut) {
    RecordedTexts device(bar->size());
    bar->render(&device);
    // The scroll buttons shown, and the fade the style draws over the left edge once the tabs
    // are scrolled, in the window.
    QList<QRect> covers;
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (arrow->isVisibleTo(bar))
            covers << QRect(arrow->mapTo(window, QPoint(0, 0)), arrow->size());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabRect(i).left() >= 0) continue;
        QStyleOptionTab edge;
        edge.initFrom(bar);
        edge.shape = bar->shape();
        covers << bar->style()
                      ->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &edge, bar)
                      .translated(bar->mapTo(window, QPoint(0, 0)));
        break;
    }
    // A tab's edges, where a sliver of a tab shows its "…".
    constexpr int kEdges = 4;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty()) continue;
        const QRect tab = bar->tabRect(i);
        QRect room = Room(bar, tab, window);
        for (const QRect& cover : covers) {
            if (!cover.intersects(room)) continue;
            if (cover.center().x() > room.center().x())
                room.setRight(std::min(room.right(), cover.left() - 1));
            else
                room.setLeft(std::max(room.left(), cover.right() + 1));
        }
        // A tab scrolled out of sight shows nothing.
        if (room.width() <= 0) continue;
        Check(bar, bar->tabText(i), DrawnIn(device, tab, bar, window), room,
              kEdges + MarkWidth(bar), true, cut);
    }
}

void CheckLabel(QLabel* label, const QWidget* window, std::vector<std::string>& cut) {
    QString full = label->text();
    if (full.isEmpty()) return;
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(full))) {
        QTextDocument document;
        document.setHtml(full);
        full = document.toPlainText();
    }
    RecordedTexts device(label->size());
    label->render(&device);
    Check(label, full, DrawnIn(device, label->rect(), label, window),
          Room(label, label->contentsRect(), window), MarkWidth(label), false, cut);
}

void CheckListItems(QListView* list, const QWidget* window, std::vector<std::string>& cut) {
    const QAbstractItemModel* model = list->model();
    if (model == nullptr) return;
    // Asking for the items' places lays out those still waiting, as the screen shows them.
    QList<std::pair<QModelIndex, QRect>> items;
    QWidget* viewport = list->viewport();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, list->modelColumn(), list->rootIndex());
        const QRect item = list->visualRect(index);
        if (!list->isRowHidden(r) && item.intersects(viewport->rect())) items.append({index, item});
    }
    RecordedTexts device(viewport->size());
    viewport->render(&device);
    for (const auto& [index, item] : items) {
        const QString full = index.data().toString();
        if (full.isEmpty()) continue;
        Check(list, full, DrawnIn(device, item, viewport, window),
              Room(viewport, item & viewport->rect(), window), MarkWidth(list), true, cut);
    }
}

}  // namespace

bool WholeOrMarked(const QString& drawn, const QString& full) {
    const QString shown = Bare(drawn), whole = Bare(full);
    if (shown == whole) return true;
    if (shown.endsWith(kEllipsis)) return whole.startsWith(shown.chopped(1));
    if (shown.startsWith(kEllipsis)) return whole.endsWith(shown.mid(1));
    return false;
}

bool CutAndMarked(const QString& drawn, const QString& full) {
    return drawn.size() > 1 && drawn.endsWith(kEllipsis) && WholeOrMarked(drawn, full);
}

std::vector<std::string> TextsCutUnmarked(const QWidget* window) {
    std::vector<std::string> cut;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window)) continue;
        if (auto* bar = qobject_cast<QTabBar*>(child)) CheckTabs(bar, window, cut);
        if (auto* label = qobject_cast<QLabel*>(child)) CheckLabel(label, window, cut);
        if (auto* list = qobject_cast<QListView*>(child)) CheckListItems(list, window, cut);
    }
    return cut;
}
