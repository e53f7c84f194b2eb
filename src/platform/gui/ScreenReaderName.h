#pragma once

// Names for screen readers where Qt finds none by itself.

#include <QString>

class QComboBox;
class QWidget;

// Gives `control` the name a screen reader says for it. Qt names a combo box on Linux by its
// current value and takes its name from a label tied to it (QLabel::setBuddy) among its
// siblings; a combo box whose label is elsewhere, or that has none, gets a stand-in label
// beside it that is never shown.
void SetScreenReaderName(QWidget* control, const QString& name);

class QAbstractItemView;

// A box ticked or unticked in the view's current item, by Space or a click, is said as that
// item's new state: Qt tells a screen reader only that the model changed, which it does not
// speak. An unticked item of the list's one column says "not checked" after its text. Once
// per view: later calls do nothing.
void SayCheckChanges(QAbstractItemView* view);

class QMenu;
class QPoint;

// Pops `menu` up at `globalPos`. One asked for by the keys (the Menu key) starts on its first
// item, as a menu of the menu bar opened by the keys does: a screen reader says nothing of a
// menu in which no item is chosen.
void PopUpContextMenu(QMenu* menu, const QPoint& globalPos);
