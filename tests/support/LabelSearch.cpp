/*
 * Walks a window's accessibility tree depth-first as a loose-label search does, counting list
 * items and collecting the names of static texts that have no relations.
 */
#include "support/LabelSearch.h"

#include <QAccessible>
#include <QWidget>

namespace {

bool PassedOver(QAccessible::Role role) {
    switch (role) {
        case QAccessible::ComboBox:
        case QAccessible::MenuBar:
        case QAccessible::Splitter:
        case QAccessible::Table:
        case QAccessible::Tree:
            return true;
        default:
            return false;
    }
}

void Search(QAccessibleInterface* node, LabelSearch& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) continue;
        const QAccessible::Role role = child->role();
        // Counted before the skip below, so hidden list items are counted too, although their
        // children are not visited.
        if (role == QAccessible::ListItem) ++found.listItemsMet;
        if (PassedOver(role) || child->state().invisible) continue;
        if (role == QAccessible::StaticText && child->relations().isEmpty())
            found.labels.push_back(child->text(QAccessible::Name).toStdString());
        Search(child, found);
    }
}

}  // namespace

LabelSearch SearchForLooseLabels(QWidget* window) {
    LabelSearch found;
    // With no accessible interface for the window, the result stays empty.
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        Search(root, found);
    return found;
}
