/*
 * Finds focusable controls of a window that a screen reader would announce without a name, by
 * walking its accessibility tree. Invisible nodes are skipped with their children. Widgets that
 * proxy their focus are not counted. Tables, lists, trees and combo boxes are checked themselves,
 * but their children are not. Each nameless control is described by the nearest object name and
 * its role.
 */
#include "support/ScreenReaderNames.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

namespace {

std::string Described(QAccessibleInterface* node) {
    // Takes the nearest object name found going up, since nodes such as cells have no object of
    // their own.
    QString where;
    for (QAccessibleInterface* up = node; up != nullptr && where.isEmpty(); up = up->parent())
        if (up->object() != nullptr) where = up->object()->objectName();
    const QAccessibleInterface* parent = node->parent();
    // A node without an object gets its index in its parent. For example, "grid child 3 (role …)".
    if (node->object() == nullptr && parent != nullptr)
        where += QString(" child %1").arg(parent->indexOfChild(node));
    return (where + " (role " + QString::number(node->role()) + ")").toStdString();
}

// The cells of these are named by what they show.
bool NamesItsOwnItems(QAccessible::Role role) {
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree ||
           role == QAccessible::ComboBox;
}

// A widget that hands the focus on to another (a tab widget to its tab bar) never holds it.
bool HandsTheFocusOn(const QAccessibleInterface* node) {
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    return widget != nullptr && widget->focusProxy() != nullptr;
}

void Walk(QAccessibleInterface* node, std::vector<std::string>& nameless) {
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    // A node is listed when it takes focus, keeps that focus itself, and speaks an empty name.
    if (state.focusable && !HandsTheFocusOn(node) && SpokenName(node).empty())
        nameless.push_back(Described(node));
    // Checked before the children are walked, so the container is still tested but its items are
    // not.
    if (NamesItsOwnItems(node->role())) return;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child != nullptr) Walk(child, nameless);
}

}  // namespace

std::string SpokenName(QAccessibleInterface* control) {
    if (control == nullptr) return {};
    // Any control but a combo box speaks its own trimmed Name.
    if (control->role() != QAccessible::ComboBox)
        return control->text(QAccessible::Name).trimmed().toStdString();
    QString labels;
    // A combo box speaks only the names of its Label relations, joined without a separator. For
    // example, "State" and "Lottery" give "StateLottery". A combo box with no label gives "".
    for (const auto& [label, relation] : control->relations(QAccessible::Label))
        labels += label->text(QAccessible::Name).trimmed();
    return labels.toStdString();
}

std::string SpokenName(QObject* control) {
    return SpokenName(QAccessible::queryAccessibleInterface(control));
}

std::vector<std::string> NamelessControls(QWidget* window) {
    std::vector<std::string> nameless;
    // A window without an accessible interface gives an empty list.
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        Walk(root, nameless);
    return nameless;
}

void ExpectEveryControlNamed(QWidget* window) {
    // Without this check, a window lacking an accessible interface would pass with an empty list.
    // The failure message names the window by its object name.
    ASSERT_NE(QAccessible::queryAccessibleInterface(window), nullptr);
    EXPECT_EQ(NamelessControls(window), std::vector<std::string>{})
        << window->objectName().toStdString();
}
