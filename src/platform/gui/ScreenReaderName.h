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

// Orca (43) finds no value in a Qt combo box that a label names: it says the label alone. It
// says a control's description after its label, so a combo box that is not edited in place and
// has no description or hint of its own is described by its value, kept as the value changes.
void DescribeByItsValue(QComboBox* box);
