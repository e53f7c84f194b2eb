#include "platform/gui/ScreenReaderName.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

#include "platform/gui/Application.h"

void SetScreenReaderName(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) == nullptr || control->parentWidget() == nullptr) return;
    auto* label = new QLabel(name, control->parentWidget());
    label->setObjectName(control->objectName() + "Name");
    label->setBuddy(control);
    label->hide();
}

namespace {

// A screen reader says "checked" for a ticked item, and nothing for an unticked one: Qt 6.4
// does not tell it that the item could be ticked. The unticked ones say it in their names.
void NameByCheck(QAbstractItemModel* model, int first, int last) {
    for (int row = first; row <= last; ++row) {
        const QModelIndex item = model->index(row, 0);
        if (!(model->flags(item) & Qt::ItemIsUserCheckable)) continue;
        const bool ticked = model->data(item, Qt::CheckStateRole).toInt() != Qt::Unchecked;
        const QString name =
            ticked ? QString() : model->data(item, Qt::DisplayRole).toString() + ", not checked";
        if (model->data(item, Qt::AccessibleTextRole).toString() == name) continue;
        // For a screen reader only: what the list does when an item changes (a tick refreshes
        // the page) is not done again for it.
        const QSignalBlocker quiet(model);
        model->setData(item, name, Qt::AccessibleTextRole);
    }
}

}  // namespace

void SayCheckChanges(QAbstractItemView* view) {
    if (view->property("saysCheckChanges").toBool()) return;
    view->setProperty("saysCheckChanges", true);
    QAbstractItemModel* model = view->model();
    const auto changed = [view, model](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QList<int>& roles) {
        if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)) return;
        NameByCheck(model, topLeft.row(), bottomRight.row());
        const QModelIndex current = view->currentIndex();
        if (!QAccessible::isActive() || !current.isValid() || current.row() < topLeft.row() ||
            current.row() > bottomRight.row())
            return;
        // A screen reader speaks only the states of a list's items when they change, and
        // nothing of an unticked one: the view's items are made anew and the current one is
        // focused again, which it says whole.
        QAccessibleTableModelChangeEvent anew(view, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&anew);
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = shown != nullptr ? shown->tableInterface() : nullptr;
        QAccessibleInterface* item =
            table != nullptr ? table->cellAt(current.row(), current.column()) : nullptr;
        if (item == nullptr) return;
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent ticked(item, state);
        QAccessible::updateAccessibility(&ticked);
        QAccessibleEvent focused(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    };
    QObject::connect(model, &QAbstractItemModel::dataChanged, view, GuardedSlot(view, changed));
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     GuardedSlot(view, [model](const QModelIndex&, int first, int last) {
                         NameByCheck(model, first, last);
                     }));
}

void PopUpContextMenu(QMenu* menu, const QPoint& globalPos) {
    menu->popup(globalPos);
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;  // a click asked for it
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            return;
        }
    }
}
