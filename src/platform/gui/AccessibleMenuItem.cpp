/*
 * Gives each action that a menu or menu bar shows an accessible item of its own. Owner finds that
 * widget among the action's associated objects, and the item's parent, state, place and actions
 * all go through it. The name is the caption as drawn, with a trailing key mark left out; the key
 * is told as the accelerator instead. The factory gives no item to an action shown nowhere, and an
 * item whose action or owner is gone reports itself invalid.
 */
#include "platform/gui/AccessibleMenuItem.h"

#include <QAccessibleInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>

#include "platform/Text.h"

namespace {

QString SpokenCaption(const QString& text) {
    // Only a mark at the very end is taken off, with the blanks before it; WithoutMnemonics then
    // drops the remaining "&". Example: "&Lottery(&I)" becomes "&Lottery", then "Lottery".
    static const QRegularExpression keyMark(R"(\s*\(&?[A-Za-z0-9]\)$)");
    return QString::fromStdString(WithoutMnemonics(QString(text).remove(keyMark).toStdString()));
}

// The menu bar or menu that shows the action.
QWidget* Owner(QAction* action) {
    if (action == nullptr) return nullptr;
    // The first menu or menu bar among the associated objects is taken; an action shown in several
    // gets the first one's.
    for (QObject* shown : action->associatedObjects())
        if (qobject_cast<QMenu*>(shown) != nullptr || qobject_cast<QMenuBar*>(shown) != nullptr)
            return static_cast<QWidget*>(shown);
    return nullptr;
}

QAction* ActiveAction(QWidget* owner) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->activeAction();
    return nullptr;
}

QRect ActionGeometry(QWidget* owner, QAction* action) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->actionGeometry(action);
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->actionGeometry(action);
    return {};
}

// Qt's own menu item, but for its name.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessibleMenuItem(QAction* action) : action_(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // action_ is a QPointer, so a deleted action reads as null here.
    bool isValid() const override { return action_ != nullptr && Owner(action_) != nullptr; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Owner(action_));
    }
    // A submenu is the only child an item can have.
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The test on object keeps an interface that has no object from matching an action that
        // has no menu, where both would be null.
        return child != nullptr && child->object() == action_->menu() && child->object() != nullptr
                   ? 0
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* owner = Owner(action_);
        if (owner == nullptr) {
            state.invalid = true;
            return state;
        }
        if (!owner->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible())
            state.invisible = true;
        if (ActiveAction(owner) == action_) state.focused = true;
        // This is set on every item when the style tracks the mouse, not only on the one under it.
        if (owner->style()->styleHint(QStyle::SH_Menu_MouseTracking)) state.hotTracked = true;
        if (action_->isSeparator() || !action_->isEnabled()) state.disabled = true;
        if (action_->isChecked()) state.checked = true;
        return state;
    }

    QRect rect() const override {
        QWidget* owner = Owner(action_);
        if (owner == nullptr) return {};
        const QRect shown = ActionGeometry(owner, action_);
        // actionGeometry is in the owner's coordinates; adding the owner's origin on the screen
        // gives screen coordinates.
        return shown.translated(owner->mapToGlobal(QPoint(0, 0)));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return SpokenCaption(action_->text());
        if (t == QAccessible::Accelerator) {
            // With no shortcut set, the caption's mnemonic key is told, so the key left out of the
            // name is still heard.
            const QKeySequence key = action_->shortcut().isEmpty()
                                         ? QKeySequence::mnemonic(action_->text())
                                         : action_->shortcut();
            return key.toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override {
        if (action_->isSeparator()) return {};
        return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        // A disabled action, or one no menu shows any more, does nothing.
        if (!isValid() || !action_->isEnabled()) return;
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction()) {
            // Show menu works as a toggle: an open submenu is hidden; otherwise the item becomes
            // the active action of its menu or bar.
            if (action_->menu() != nullptr && action_->menu()->isVisible()) {
                action_->menu()->hide();
            } else if (auto* menu = qobject_cast<QMenu*>(Owner(action_))) {
                menu->setActiveAction(action_);
            } else if (auto* bar = qobject_cast<QMenuBar*>(Owner(action_))) {
                bar->setActiveAction(action_);
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> action_;
};

}  // namespace

QAccessibleInterface* AccessibleMenuItemFactory(const QString&, QObject* object) {
    // Only actions that some menu or menu bar shows get an item; for any other object the factory
    // returns null.
    if (auto* action = qobject_cast<QAction*>(object); action != nullptr && Owner(action))
        return new AccessibleMenuItem(action);
    return nullptr;
}
