#pragma once

#include <QStringList>

class QLineEdit;
class QMenu;
class QString;
class QToolButton;
class QWidget;

// Window sizes are given for an 8-point Windows font; other fonts need more room. These
// make the buttons, check boxes, combo boxes and one-row lists under `root` wide enough for
// their captions, keeping the sizes they were given as the least.

// How many pixels `widget` lacks to show its caption whole: 0 when it fits or holds none.
int CaptionShortfall(const QWidget* widget);

// Gives every such widget under `root` at least the width its caption needs (and lets the
// containers that hold it grow with it). Run again after a caption changes.
void FitCaptions(QWidget* root);

// Gives `button` its `menu` and the width its caption needs beside the menu's arrow.
void SetButtonMenu(QToolButton* button, QMenu* menu);

// The width at which `field` shows `text` whole.
int FieldWidth(const QLineEdit* field, const QString& text);

// Gives `field` at least the width its longest possible text needs, at every size of its
// window.
void FitField(QLineEdit* field, const QString& longest);

// "objectName: caption" of every visible widget under `root` whose caption is cut.
QStringList CutCaptions(const QWidget* root);
