#pragma once

// Names for screen readers where Qt finds none by itself.

#include <QString>

class QWidget;

// Gives `control` the name a screen reader says for it. Qt names a combo box on Linux by its
// current value and takes its name from a label tied to it (QLabel::setBuddy) among its
// siblings; a combo box whose label is elsewhere, or that has none, gets a stand-in label
// beside it that is never shown.
void SetScreenReaderName(QWidget* control, const QString& name);
