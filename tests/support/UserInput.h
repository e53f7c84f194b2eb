#pragma once

// Input as a user gives it: the mouse goes to a point of a shown window and Qt decides
// which widget is there (a widget lying over the target gets the click, as it would under
// a real pointer); keys go to the widget that has the focus. Each call fails the test when
// its target is not on screen, since a user could not reach it.

#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractButton;
class QObject;
class QAction;
class QMenuBar;
class QScrollBar;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QTabBar;
class QTabWidget;
class QWidget;

namespace user {

// The pointer at `pos` of `widget` (its centre when null).
void Click(QWidget* widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void DoubleClick(QWidget* widget, QPoint pos = {});

void Click(QAbstractButton* button);
// On the box's indicator, not on its caption.
void Tick(QCheckBox* box);

// Drops the list down with a click and takes item `index` with the keys.
void ChooseItem(QComboBox* box, int index);

void ClickTab(QTabBar* bar, int tab);
void ClickTab(QTabWidget* tabs, int tab);

// Opens the menus down to `item` from the menu bar and clicks it.
void ChooseMenuItem(QMenuBar* bar, QAction* item);
// Clicks a tool bar button of `action`, else chooses it from a shown window's menu bar.
void ClickAction(QAction* action);
// Clicks a button whose menu runs until an item is clicked in it, then clicks `item` there.
void ChooseButtonMenuItem(QAbstractButton* button, QAction* item);
// Right-clicks `widget` at `pos` and clicks `item` of the menu that pops up there.
void ChooseContextMenuItem(QWidget* widget, QPoint pos, QAction* item);

// A view's cell, scrolled into sight first as a user would.
void ClickCell(QAbstractItemView* view, const QModelIndex& index,
               Qt::KeyboardModifiers modifiers = {});
void DoubleClickCell(QAbstractItemView* view, const QModelIndex& index);
// The check box drawn in a view's cell, at the place the style draws it.
void TickCell(QAbstractItemView* view, const QModelIndex& index);
// Where a view's cell draws its check box, in the view's viewport.
QRect CellCheckRect(const QAbstractItemView* view, const QModelIndex& index);

// The arrow at the end of a scroll bar (its start when not `forward`), where its style draws it.
void ClickScrollArrow(QScrollBar* bar, bool forward = true);

// The wheel turned by `angleDelta` (eighths of a degree; x across) over `pos` of `widget`
// (its centre when null), to whatever widget lies there.
void Wheel(QWidget* widget, QPoint angleDelta, QPoint pos = {});

// The player waits: every timer that `object` has running fires once, as it would when due.
void WaitForTimers(QObject* object);

// Keys and text to the widget that has the focus.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void Type(const QString& text);
// Clicks `field` to give it the focus, then types.
void TypeInto(QWidget* field, const QString& text);
// Clicks `field` to give it the focus, selects all of it with Ctrl+A and pastes `text` over
// it with Ctrl+V from the clipboard. What
// the program does once the paste is over (a field telling what it refused) is done before
// this returns, as the event loop would do it next.
void PasteInto(QWidget* field, const QString& text);
// An input method commits `text` into the widget that has the focus.
void CommitFromInputMethod(const QString& text);

// Input that comes while long work runs: queued as the window system queues it, for the
// window under the pointer or the one with the keyboard, so that it is taken when the work
// next looks at its input, not at once. Nothing is settled first: the work is under way.
void QueueClick(QWidget* widget);
void QueueKey(Qt::Key key);

}  // namespace user
