#pragma once

// Combo boxes as a screen reader hears them. Qt names a combo box on Linux by its current
// value, but a screen reader says the label tied to it in place of that name, and asks for the
// value through a selection interface that Qt 6.4 does not offer: a labelled list was said
// without its value ("Position 1: combo box"). This one offers its value as read-only text
// too, which is where the screen reader looks next.

class QAccessibleInterface;
class QObject;
class QString;

// An accessibility factory (QAccessible::installFactory) for lists that take no typing.
QAccessibleInterface* AccessibleComboBoxFactory(const QString& className, QObject* object);
