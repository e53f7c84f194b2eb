#pragma once

// Reaching a window's controls by keys alone, as a player without a mouse does.

#include <string>
#include <vector>

class QAbstractItemView;
class QModelIndex;
class QWidget;

// The buttons and tab bars of a shown window that a player works with, visible and enabled:
// each alone, but the radio buttons of one exclusive group together, which Tab enters at its
// checked one and the arrows go through. Those of a tool bar are left out (the menus carry
// their commands), as are the parts a control draws itself (a tab bar's arrows, an edit's
// buttons).
std::vector<std::vector<QWidget*>> KeyTargets(const QWidget* window);

// Presses Tab (Shift+Tab when `forward` is false) on the widget that has the focus in `window`,
// from the focus it has, until the focus has come round to it again or `presses` keys have
// gone; the names of the KeyTargets that never had the focus, and when it did not come round,
// where it stayed.
std::vector<std::string> UnreachedByTab(QWidget* window, int presses, bool forward = true);

// The window made active; from the focus it opens with, Tab and then Shift+Tab go round it in
// at most `presses` presses each, every one of its KeyTargets on the way.
void ExpectEveryControlReachedByTab(QWidget* window, int presses);

// From the cell `from` of a shown grid, Ctrl+Tab takes the focus at once to the control that
// Tab from the grid's last cell goes to, and Ctrl+Shift+Tab to the one that Shift+Tab from its
// first cell goes to: neither is the grid, and its cursor stays on `from`.
void ExpectCtrlTabLeavesTheGrid(QAbstractItemView* grid, const QModelIndex& from);
