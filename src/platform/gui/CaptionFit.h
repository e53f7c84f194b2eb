#pragma once

#include <QStringList>

class QWidget;

// Window sizes are given for an 8-point Windows font; other fonts need more room. These
// make the buttons, check boxes, combo boxes and one-row lists under `root` wide enough for
// their captions, keeping the sizes they were given as the least.

// How many pixels `widget` lacks to show its caption whole: 0 when it fits or holds none.
int CaptionShortfall(const QWidget* widget);

// Gives every such widget under `root` at least the width its caption needs (and lets the
// containers that hold it grow with it). Run again after a caption changes.
void FitCaptions(QWidget* root);

// "objectName: caption" of every visible widget under `root` whose caption is cut.
QStringList CutCaptions(const QWidget* root);
