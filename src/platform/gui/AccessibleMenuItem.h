#pragma once

// Menu items as a screen reader hears them. Qt names an item by its text with only the first
// "&" taken out, so "&Lottery(&I)" is said "Lottery(&I)"; this one says the caption as it is
// drawn, without the "(I)" that only shows its key: the key is told as the item's shortcut.

class QAccessibleInterface;
class QObject;
class QString;

// An accessibility factory (QAccessible::installFactory) for the actions of menus and menu
// bars.
QAccessibleInterface* AccessibleMenuItemFactory(const QString& className, QObject* object);
