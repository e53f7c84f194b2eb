#pragma once

// ShownText for the texts of Qt's views: a list item of megabytes is drawn and measured
// from its first characters while the item keeps its whole text.

#include <QString>

#include "platform/Text.h"

class QListView;

// What a view shows of a text (ShownText of platform/Text.h).
QString ShownText(const QString& text);

// Draws and sizes the items of `list`, one a line, from ShownText of their texts, each no wider
// than the list's view: an item reads whole or its start ends in "…" where the view cuts it,
// never cut at the view's edge unmarked. The list does not scroll sideways.
void ShowItemsWithinView(QListView* list);
