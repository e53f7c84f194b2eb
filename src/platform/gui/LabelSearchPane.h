#pragma once

// Long lists out of a screen reader's search for a dialog's loose labels. Each time a dialog
// becomes active, Orca speaks the labels in it that belong to no control, and to find them it
// walks the dialog's whole accessibility tree, asking every object for its role and state
// across the accessibility bus. It does not enter combo boxes, tables, trees or split panes, but
// it does enter a list: over a history of thousands of drawings, seconds pass before the dialog
// is spoken, and the keys pressed meanwhile are spoken that late too.

class QWidget;

// Puts `list` into a split pane of its own, unnamed, in the list's place in its parent's
// layout, and returns the pane. The pane is not drawn, takes no focus and is passed over when
// a screen reader speaks where the focus is: the list is seen, reached and spoken as before.
QWidget* PutInLabelSearchFreePane(QWidget* list);
