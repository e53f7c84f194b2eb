/*
 * Acts as a player on widgets: it finds the shown window under a widget's point and sends QTest
 * mouse and key events to that QWindow, so they take Qt's own delivery path. Each action first
 * lets pending events run. A hidden widget, a point outside it or a missing item is reported with
 * ADD_FAILURE, and the action is skipped rather than thrown. The helpers for combo boxes, tabs,
 * menus, cells and scroll bars come down to Click and PressKey, while the Queue functions post
 * events for an event loop that runs later.
 */
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

namespace user {

namespace {

// The user aims at what is on screen: layouts and moves still pending are done first.
void Settle() { QApplication::processEvents(); }

// Names a widget in failures by its object name, or by its class when it has none.
QString Describe(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString(widget->metaObject()->className())
                                          : widget->objectName();
}

// The shown window holding `pos` of `widget` and that point in the window, or none when a
// user could not point there.
QWindow* PointIn(QWidget* widget, QPoint& pos) {
    Settle();
    // A null point means the middle, so an explicit (0, 0) is aimed at the middle too.
    if (pos.isNull()) pos = widget->rect().center();
    if (!widget->isVisible()) {
        ADD_FAILURE() << Describe(widget).toStdString() << " is not on screen";
        return nullptr;
    }
    if (!widget->rect().contains(pos)) {
        ADD_FAILURE() << Describe(widget).toStdString() << " has no point (" << pos.x() << ", "
                      << pos.y() << ")";
        return nullptr;
    }
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr) {
        ADD_FAILURE() << Describe(top).toStdString() << " has no window";
        return nullptr;
    }
    // QTest sends to the QWindow, so the point is turned into the top window's coordinates.
    pos = widget->mapTo(top, pos);
    return window;
}

}  // namespace

void Click(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QWindow* window = PointIn(widget, pos);
    if (window == nullptr) return;
    // Moves there first, as a pointer would before pressing.
    QTest::mouseMove(window, pos);
    QTest::mouseClick(window, button, modifiers, pos);
    // The keys held for the click are let go: later clicks and selections come without them.
    if (modifiers & Qt::ShiftModifier) QTest::keyRelease(window, Qt::Key_Shift);
    if (modifiers & Qt::ControlModifier) QTest::keyRelease(window, Qt::Key_Control);
}

void DoubleClick(QWidget* widget, QPoint pos) {
    QWindow* window = PointIn(widget, pos);
    if (window == nullptr) return;
    QTest::mouseMove(window, pos);
    QTest::mouseDClick(window, Qt::LeftButton, {}, pos);
}

void Wheel(QWidget* widget, QPoint angleDelta, QPoint pos) {
    if (PointIn(widget, pos) == nullptr) return;
    QWidget* top = widget->window();
    // The wheel event goes straight to the deepest child under the point, in that child's
    // coordinates, not through the window.
    QWidget* target = top->childAt(pos);
    if (target == nullptr) target = top;
    const QPoint local = target->mapFrom(top, pos);
    // angleDelta is in eighths of a degree, so (0, -120) is one usual wheel step towards the user.
    QWheelEvent wheel(local, target->mapToGlobal(local), {}, angleDelta, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void Click(QAbstractButton* button) { Click(static_cast<QWidget*>(button)); }

void Tick(QCheckBox* box) {
    Settle();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    // The style places the indicator, so the click hits the box and not its label.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    Click(box, indicator.center());
}

void ChooseItem(QComboBox* box, int index) {
    if (index < 0 || index >= box->count()) {
        ADD_FAILURE() << Describe(box).toStdString() << " has no item " << index;
        return;
    }
    Click(box);
    if (!box->view()->isVisible()) {
        ADD_FAILURE() << Describe(box).toStdString() << " did not drop down";
        return;
    }
    // Home, then one Down per step: index 2 is Home, Down, Down, Return.
    PressKey(Qt::Key_Home);
    for (int i = 0; i < index; ++i) PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
}

void ClickTab(QTabBar* bar, int tab) {
    if (tab < 0 || tab >= bar->count()) {
        ADD_FAILURE() << Describe(bar).toStdString() << " has no tab " << tab;
        return;
    }
    Settle();
    // A tab may lie behind the bar's scroll arrows or past its end: the user scrolls first.
    for (int step = 0; step <= bar->count(); ++step) {
        // The bar's area less its visible arrows is where a tab can be clicked.
        QRegion free(bar->rect());
        QToolButton* towards = nullptr;
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
            if (!arrow->isVisible()) continue;
            free -= arrow->geometry();
            const bool right = arrow->objectName() == "ScrollRightButton";
            // The arrow to press is the one on the side of the bar's middle where the tab lies: in
            // a bar 300 wide, a tab centred at 250 calls for the right arrow.
            if (right == (bar->tabRect(tab).center().x() > bar->width() / 2)) towards = arrow;
        }
        // Done once the whole tab lies in the free area, or when no arrow points its way.
        if ((QRegion(bar->tabRect(tab)) - free).isEmpty() || towards == nullptr) break;
        Click(towards);
    }
    // After at most count + 1 rounds of scrolling, the tab is clicked where it stands.
    Click(bar, bar->tabRect(tab).center());
}

void ClickTab(QTabWidget* tabs, int tab) { ClickTab(tabs->tabBar(), tab); }

namespace {

// The menu actions leading from `menu` to `item`, `item` last; empty when it is not there.
QList<QAction*> MenuPath(const QList<QAction*>& actions, QAction* item) {
    // Depth first: the first path found wins, with the action that opens each submenu before its
    // items.
    for (QAction* action : actions) {
        if (action == item) return {item};
        if (QMenu* sub = action->menu()) {
            QList<QAction*> path = MenuPath(sub->actions(), item);
            if (!path.isEmpty()) {
                path.prepend(action);
                return path;
            }
        }
    }
    return {};
}

}  // namespace

void ChooseMenuItem(QMenuBar* bar, QAction* item) {
    const QList<QAction*> path = MenuPath(bar->actions(), item);
    if (path.isEmpty()) {
        ADD_FAILURE() << "no menu holds " << item->text().toStdString();
        return;
    }
    if (!item->isVisible() || !item->isEnabled()) {
        ADD_FAILURE() << item->text().toStdString() << " cannot be chosen";
        return;
    }
    Settle();
    // Clicks the menu bar's title, then in each opened menu the action leading on.
    Click(bar, bar->actionGeometry(path.front()).center());
    for (qsizetype i = 1; i < path.size(); ++i) {
        QMenu* menu = path[i - 1]->menu();
        if (!menu->isVisible()) {
            ADD_FAILURE() << path[i - 1]->text().toStdString() << " did not open";
            return;
        }
        Settle();
        Click(menu, menu->actionGeometry(path[i]).center());
    }
}

void ClickAction(QAction* action) {
    for (QObject* user : action->associatedObjects()) {
        auto* button = qobject_cast<QToolButton*>(user);
        // A visible tool button carrying the action is preferred to any menu.
        if (button != nullptr && button->isVisible()) return Click(button);
    }
    // Otherwise, the first visible menu bar of a visible top window that holds the action is used.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QMenuBar* bar : top->findChildren<QMenuBar*>())
            if (bar->isVisible() && !MenuPath(bar->actions(), action).isEmpty())
                return ChooseMenuItem(bar, action);
    }
    ADD_FAILURE() << action->text().toStdString() << " is on no button or menu in sight";
}

namespace {

// The menu that holds `item`; nullptr, the test failed, when none does.
QMenu* MenuHolding(QAction* item) {
    // The first menu among the action's users, whichever menu that is.
    for (QObject* user : item->associatedObjects())
        if (auto* holder = qobject_cast<QMenu*>(user)) return holder;
    ADD_FAILURE() << "no menu holds " << item->text().toStdString();
    return nullptr;
}

}  // namespace

void ChooseButtonMenuItem(QAbstractButton* button, QAction* item) {
    QMenu* menu = MenuHolding(item);
    if (menu == nullptr) return;
    // The menu's own loop runs from the click on: the item is clicked from within it.
    QTimer whenTheMenuShows;
    bool chosen = false;
    QObject::connect(&whenTheMenuShows, &QTimer::timeout, [&] {
        if (!menu->isVisible()) return;
        whenTheMenuShows.stop();
        chosen = true;
        Click(menu, menu->actionGeometry(item).center());
    });
    // Click(button) returns only once the menu's loop ends, so this zero timer fires inside that
    // loop and clicks the item, which closes the menu and lets Click return.
    whenTheMenuShows.start(0);
    Click(button);
    // Stopped in case the menu never showed and the timer kept firing.
    whenTheMenuShows.stop();
    if (!chosen) ADD_FAILURE() << Describe(button).toStdString() << " showed no menu";
}

void ChooseContextMenuItem(QWidget* widget, QPoint pos, QAction* item) {
    QMenu* menu = MenuHolding(item);
    if (menu == nullptr) return;
    // A right click; the menu must be showing when the click returns, or the action fails.
    Click(widget, pos, Qt::RightButton);
    if (!menu->isVisible()) {
        ADD_FAILURE() << Describe(widget).toStdString() << " showed no menu";
        return;
    }
    Click(menu, menu->actionGeometry(item).center());
}

namespace {

// The cell's place in the viewport, scrolled into sight; empty when the view has no such cell.
QRect CellRect(QAbstractItemView* view, const QModelIndex& index) {
    Settle();
    // An index of another model is refused as well as an invalid one.
    if (!index.isValid() || index.model() != view->model()) {
        ADD_FAILURE() << Describe(view).toStdString() << " has no cell (" << index.row() << ", "
                      << index.column() << ")";
        return {};
    }
    // Scrolled into sight first, so the rectangle lies in the viewport and the click lands on it.
    view->scrollTo(index);
    return view->visualRect(index);
}

// The item delegate's own reading of a cell, which places its check box.
class CellOption : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

}  // namespace

void ClickCell(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    const QRect cell = CellRect(view, index);
    if (!cell.isEmpty()) Click(view->viewport(), cell.center(), Qt::LeftButton, modifiers);
}

void DoubleClickCell(QAbstractItemView* view, const QModelIndex& index) {
    const QRect cell = CellRect(view, index);
    if (!cell.isEmpty()) DoubleClick(view->viewport(), cell.center());
}

QRect CellCheckRect(const QAbstractItemView* view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = view->visualRect(index);
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    // The decoration size falls back to the style's small icon size when the view has none set.
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The delegate then adds the cell's own data, check state among it, to the option the style
    // measures.
    CellOption().initStyleOption(&option, index);
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}

void ClickScrollArrow(QScrollBar* bar, bool forward) {
    Settle();
    QStyleOptionSlider option;
    option.initFrom(bar);
    // The option mirrors the bar's state, from which the style places the arrows.
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    // Forward presses the add-line arrow, towards larger values.
    const QRect arrow = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option,
        forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
    Click(bar, arrow.center());
}

void TickCell(QAbstractItemView* view, const QModelIndex& index) {
    if (CellRect(view, index).isEmpty()) return;
    // Only a cell flagged user-checkable has a check box to tick.
    if (!(index.flags() & Qt::ItemIsUserCheckable)) {
        ADD_FAILURE() << Describe(view).toStdString() << " cell (" << index.row() << ", "
                      << index.column() << ") has no check box";
        return;
    }
    Click(view->viewport(), CellCheckRect(view, index).center());
}

namespace {

QWidget* FocusTarget() {
    QWidget* target = QApplication::focusWidget();
    // Without a focus widget, keys go to the active window.
    if (target == nullptr) target = QApplication::activeWindow();
    if (target == nullptr) ADD_FAILURE() << "no window has the focus";
    return target;
}

}  // namespace

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* target = FocusTarget()) QTest::keyClick(target, key, modifiers);
}

void Type(const QString& text) {
    if (QWidget* target = FocusTarget()) QTest::keyClicks(target, text);
}

void TypeInto(QWidget* field, const QString& text) {
    Click(field);
    // A focused child of the field, such as an editor inside it, counts as the field.
    if (QApplication::focusWidget() != field && !field->isAncestorOf(QApplication::focusWidget()))
        ADD_FAILURE() << Describe(field).toStdString() << " took no focus from a click";
    Type(text);
}

void PasteInto(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Click(field);
    // Selects all first, so the pasted text replaces what the field held.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    // Queued slot calls the paste set off are delivered before returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void CommitFromInputMethod(const QString& text) {
    QWidget* target = FocusTarget();
    if (target == nullptr) return;
    QInputMethodEvent commit;
    // Text committed as an input method would commit it, without key events.
    commit.setCommitString(text);
    QCoreApplication::sendEvent(target, &commit);
}

void WaitForTimers(QObject* object) {
    // Each timer of the object fires once, now, whatever its interval; the timers stay registered.
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
        QTimerEvent due(timer.timerId);
        QCoreApplication::sendEvent(object, &due);
    }
}

void QueueClick(QWidget* widget) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!widget->isVisible() || window == nullptr) {
        ADD_FAILURE() << Describe(widget).toStdString() << " is not on screen";
        return;
    }
    const QPoint at = widget->mapTo(top, widget->rect().center());
    const QPoint global = window->mapToGlobal(at);
    // Posted, not sent: the press and release reach the window only when an event loop next runs,
    // such as one started after this call.
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, at, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    // The release carries no buttons held, as after a real release.
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, at, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

void QueueKey(Qt::Key key) {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    // Sent to the window holding the keyboard, and delivered like the click when a loop next runs.
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, {}));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, {}));
}

}  // namespace user
