/*
 * Drives the focus of a shown window with simulated Tab, Shift+Tab and Ctrl+Tab key clicks and
 * checks where it lands. KeyTargets collects the visible, enabled buttons and tab bars, putting
 * the auto-exclusive radio buttons that share a parent into one target. UnreachedByTab crosses a
 * target off as soon as any of its widgets takes the focus, then reports what is left and whether
 * the focus came back to where it started. The Expect functions make the window active and wait
 * for it first, because the key clicks and QApplication::focusWidget are read against the active
 * window.
 */
#include "support/KeyboardReach.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <map>

namespace {

// Names a widget for failure messages: its object name, or its class name when it has none, then
// the text of a button in quotes when it shows one, e.g. okButton "OK".
std::string NameOf(const QWidget* widget) {
    QString name =
        widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button != nullptr && !button->text().isEmpty())
        name += " \"" + button->text() + "\"";
    return name.toStdString();
}

// A part that a control draws and works itself: a tab bar's arrows, an edit's buttons.
bool InsideAControl(const QWidget* widget, const QWidget* window) {
    // Starts at the parent and stops below the window, so only an enclosing control counts, never
    // the widget itself: a button inside a QToolBar is left out, a bare QComboBox is not.
    for (const QWidget* w = widget->parentWidget(); w != nullptr && w != window;
         w = w->parentWidget())
        if (qobject_cast<const QToolBar*>(w) || qobject_cast<const QTabBar*>(w) ||
            qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    return false;
}

// Prefers the application's focus widget when it belongs to this window, and otherwise falls back
// to the widget the window itself records as focused, which may be null.
QWidget* Focused(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && focused->window() == window ? focused : window->focusWidget();
}

}  // namespace

std::vector<std::vector<QWidget*>> KeyTargets(const QWidget* window) {
    std::vector<std::vector<QWidget*>> targets;
    // Maps a group's parent to its index in `targets`, so the first radio button of a group opens
    // a slot and the later ones join it.
    std::map<const QWidget*, std::size_t> radioGroups;  // by the buttons' parent
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || InsideAControl(widget, window))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->autoExclusive()) {
            // try_emplace leaves an existing entry untouched, so `added` is true only for the
            // group's first button.
            const auto [group, added] =
                radioGroups.try_emplace(radio->parentWidget(), targets.size());
            if (added) targets.emplace_back();
            targets[group->second].push_back(radio);
        } else if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTabBar*>(widget)) {
            targets.push_back({widget});
        }
    }
    return targets;
}

std::vector<std::string> UnreachedByTab(QWidget* window, int presses, bool forward) {
    std::vector<std::vector<QWidget*>> unreached = KeyTargets(window);
    // Erases every target holding the focused widget, so one radio button taking the focus crosses
    // off its whole group.
    const auto reach = [&unreached](const QWidget* focused) {
        std::erase_if(unreached, [focused](const std::vector<QWidget*>& target) {
            return std::find(target.begin(), target.end(), focused) != target.end();
        });
    };
    QWidget* const start = Focused(window);
    reach(start);
    bool round = false;
    // Stops as soon as the focus is back at the start. With targets A, B, C and the focus going A,
    // B, C, A, `round` turns true after three presses.
    for (int i = 0; i < presses && !round; ++i) {
        QWidget* focused = Focused(window);
        // With no focus at all there is nothing left to press the key on.
        if (focused == nullptr) break;
        QTest::keyClick(focused, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        reach(Focused(window));
        round = Focused(window) == start;
    }
    std::vector<std::string> names;
    // A group is reported by its first button.
    for (const std::vector<QWidget*>& target : unreached) names.push_back(NameOf(target.front()));
    // Says where the focus was last when it never returned, which tells a focus trap apart from a
    // cycle longer than `presses`.
    if (!round && start != nullptr)
        names.push_back("the focus never came back to " + NameOf(start) + " from " +
                        NameOf(Focused(window)));
    return names;
}

void ExpectEveryControlReachedByTab(QWidget* window, int presses) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The walk needs a focused widget as its starting point.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(UnreachedByTab(window, presses), std::vector<std::string>{});
    EXPECT_EQ(UnreachedByTab(window, presses, false), std::vector<std::string>{});
}

void ExpectCtrlTabLeavesTheGrid(QAbstractItemView* grid, const QModelIndex& from) {
    grid->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    // Puts the focus on the grid and its cursor on `cell` before the key, so each press starts
    // from a known place; returns whoever has the focus afterwards.
    const auto focusAfter = [grid](const QModelIndex& cell, Qt::Key key,
                                   Qt::KeyboardModifiers modifiers) {
        grid->setFocus();
        grid->setCurrentIndex(cell);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, key, modifiers);
        return QApplication::focusWidget();
    };
    const QAbstractItemModel* model = grid->model();
    // Tab from the bottom-right cell and Shift+Tab from the top-left cell give the controls that
    // Ctrl+Tab and Ctrl+Shift+Tab must reach in one press.
    QWidget* const next =
        focusAfter(model->index(model->rowCount() - 1, model->columnCount() - 1), Qt::Key_Tab, {});
    QWidget* const previous = focusAfter(model->index(0, 0), Qt::Key_Backtab, Qt::ShiftModifier);
    // If plain Tab stayed inside the grid, the comparisons below would prove nothing.
    ASSERT_NE(next, grid);
    ASSERT_NE(previous, grid);
    EXPECT_EQ(focusAfter(from, Qt::Key_Tab, Qt::ControlModifier), next);
    EXPECT_EQ(grid->currentIndex(), from);
    EXPECT_EQ(focusAfter(from, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), previous);
    EXPECT_EQ(grid->currentIndex(), from);
}
