#include "platform/gui/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

#include "platform/gui/Application.h"

namespace {

// Qt's own combo box, but for the text interface.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == combo()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The current value, read-only, with no caret of its own, and chosen whole: a value new
    // in the text that is also its selection is said as it comes.
    QString text(int startOffset, int endOffset) const override {
        return combo()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(combo()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

// A value chosen with the arrow keys is told as a change of the text, which a screen reader
// says as it comes, the text being chosen whole: Qt's own news of it reads to a screen reader
// as a focus that did not move, and is not said.
constexpr char kTold[] = "valueToldToScreenReaders";

void TellValueChanges(QComboBox* combo) {
    if (combo->property(kTold).isValid()) return;
    combo->setProperty(kTold, combo->currentText());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     GuardedSlot(combo, [combo](const QString& now) {
                         QAccessibleTextUpdateEvent changed(combo, 0,
                                                            combo->property(kTold).toString(), now);
                         combo->setProperty(kTold, now);
                         QAccessible::updateAccessibility(&changed);
                     }));
}

}  // namespace

QAccessibleInterface* AccessibleComboBoxFactory(const QString&, QObject* object) {
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo == nullptr || combo->isEditable()) return nullptr;
    TellValueChanges(combo);
    return new AccessibleComboBox(combo);
}
