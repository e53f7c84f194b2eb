/*
 * Gives a tab bar an accessible interface whose children are one item per tab, then its two scroll
 * arrows. Each tab item holds only the bar and an index, so its state, place, name and press are
 * read from the bar at each call. Tab items are made on first request, registered with Qt and kept
 * by index; deleting the bar's interface deletes them as well. A hidden tab is said to be
 * invisible and unfocusable, and a key filter makes the arrow keys pass over hidden and disabled
 * tabs.
 */
#include "platform/gui/AccessibleTabBar.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

namespace {

// The tab's text as said: "&&" is a shown "&", a single "&" marks the key.
QString Said(QString text) {
    // 0x1 holds each shown "&" while the single marks are removed. Example: "Save && &Load"
    // becomes "Save \x1 &Load", then "Save \x1 Load", then "Save & Load".
    text.replace("&&", QChar(0x1));
    text.remove('&');
    return text.replace(QChar(0x1), "&");
}

QString TabName(const QTabBar* bar, int index) {
    // A name set for the tab wins over its text.
    const QString name = bar->accessibleTabName(index);
    return name.isEmpty() ? Said(bar->tabText(index)) : name;
}

class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // The index is fixed when the item is made: after tabs are removed, an index at or past the
    // count makes the item invalid, while a lower index names whatever tab stands there now.
    bool isValid() const override { return bar_ != nullptr && index_ < bar_->count(); }
    // A tab has no QObject of its own; the bar's indexOfChild relies on this null to tell tabs
    // from arrows.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The bar's state is the base. Only the current tab of a focused bar is focused.
        state = parent()->state();
        state.focused = state.focused && index_ == bar_->currentIndex();
        state.selectable = true;
        state.selected = index_ == bar_->currentIndex();
        if (!bar_->isTabEnabled(index_)) state.disabled = true;
        // A hidden tab is never focusable or focused, even when it is the current one.
        if (!bar_->isTabVisible(index_)) {
            state.invisible = true;
            state.focusable = false;
            state.focused = false;
        }
        return state;
    }

    QRect rect() const override {
        // A hidden tab has no place on the screen: the rectangle is empty.
        if (!isValid() || !bar_->isTabVisible(index_)) return {};
        const QRect tab = bar_->tabRect(index_);
        // tabRect is in the bar's coordinates; its mapped top-left corner gives the screen place.
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return TabName(bar_, index_);
        if (t == QAccessible::Description) return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Pressing a hidden tab does nothing; any other tab of a valid item becomes current.
        if (isValid() && action == pressAction() && bar_->isTabVisible(index_))
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// The tabs, then the bar's two scroll arrows, as Qt's own interface orders them.
class AccessibleTabBar : public QAccessibleWidget {
public:
    explicit AccessibleTabBar(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // The tab interfaces were registered with Qt, so they are deleted by id, together with the
    // bar's interface.
    ~AccessibleTabBar() override {
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }

    // The two scroll arrows are counted whether they are shown or not.
    int childCount() const override { return bar()->count() + 2; }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < bar()->count()) {
            // QHash::value gives 0 for an index that has no interface yet, so 0 means one must be
            // made.
            if (const QAccessible::Id id = tabs_.value(index))
                return QAccessible::accessibleInterface(id);
            auto* tab = new AccessibleTab(bar(), index);
            // tabs_ is mutable so that a const lookup can make and remember the interface.
            tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        // Index count is the left arrow and count + 1 the right one, each found by its object name
        // among the bar's direct children.
        const char* arrow = index == bar()->count() ? "ScrollLeftButton" : "ScrollRightButton";
        return QAccessible::queryAccessibleInterface(
            bar()->findChild<QToolButton*>(arrow, Qt::FindDirectChildrenOnly));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        // Only the arrows have an object; tabs are looked for among the interfaces already made.
        if (child->object() != nullptr) {
            if (child->object()->objectName() == "ScrollLeftButton") return bar()->count();
            if (child->object()->objectName() == "ScrollRightButton") return bar()->count() + 1;
            return -1;
        }
        for (auto tab = tabs_.cbegin(); tab != tabs_.cend(); ++tab)
            if (QAccessible::accessibleInterface(tab.value()) == child) return tab.key();
        return -1;
    }

    QString text(QAccessible::Text t) const override {
        // The bar takes the name of its current tab.
        if (t == QAccessible::Name) return TabName(bar(), bar()->currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

class HiddenTabsKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Left and Right presses on a tab bar are handled; every other event goes on.
        if (event->type() != QEvent::KeyPress) return false;
        auto* bar = qobject_cast<QTabBar*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (bar == nullptr || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
        // Left steps back unless the bar is right to left, where it steps forward. Example: Left
        // on a right-to-left bar gives true != true, which is false, so step is 1.
        const int step = (key == Qt::Key_Left) != bar->isRightToLeft() ? -1 : 1;
        // The first tab in that direction that is both visible and enabled becomes current; if
        // none is found before the end, nothing changes.
        for (int tab = bar->currentIndex() + step; tab >= 0 && tab < bar->count(); tab += step) {
            if (bar->isTabVisible(tab) && bar->isTabEnabled(tab)) {
                bar->setCurrentIndex(tab);
                break;
            }
        }
        // The key is taken even when no tab was found, so Qt's own arrow handling, which would
        // land on hidden tabs, never runs.
        return true;
    }
};

}  // namespace

// The filter is owned by `parent`.
QObject* NewHiddenTabsKeyFilter(QObject* parent) { return new HiddenTabsKeyFilter(parent); }

QAccessibleInterface* AccessibleTabBarFactory(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<QTabBar*>(object); bar != nullptr && object->isWidgetType())
        return new AccessibleTabBar(bar);
    return nullptr;
}
