#pragma once

// Whether the texts of a shown window outside its grids read whole or end in "…" where they
// are cut, compared as drawn against their full texts and the room they are drawn in.

#include <QString>
#include <string>
#include <vector>

class QWidget;

// Whether `drawn` shows `full` whole, or its start with "…" where the rest is cut (or its end
// after "…"). Mnemonic marks and blanks do not count.
bool WholeOrMarked(const QString& drawn, const QString& full);

// Whether `drawn` is the start of `full` ending in "…": a text cut and marked.
bool CutAndMarked(const QString& drawn, const QString& full);

// The tab captions, label texts and list items of a shown window that it draws neither whole
// nor marked (WholeOrMarked), that reach past the room they are shown in (their tab, label,
// list item, an enclosing panel or the window, a tab bar's scroll buttons), or that are not
// drawn at all though their tab or label has room for the mark, as
// "<widget>: <full text> drawn as <drawn>".
std::vector<std::string> TextsCutUnmarked(const QWidget* window);
