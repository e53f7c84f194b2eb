#pragma once

// Tab bars as a screen reader sees them. Qt's own interface shows a hidden tab (one that
// QTabBar::setTabVisible hid) as a tab that is showing and can take the focus; this one says
// it is not showing, so that screen readers pass over it, as a player's eyes do.

class QAccessibleInterface;
class QObject;
class QString;

// An accessibility factory (QAccessible::installFactory) for QTabBar.
QAccessibleInterface* AccessibleTabBarFactory(const QString& className, QObject* object);

// An event filter for the application: the arrow keys in a tab bar pass over hidden tabs, as
// Qt's own keys pass only over disabled ones.
QObject* NewHiddenTabsKeyFilter(QObject* parent);
