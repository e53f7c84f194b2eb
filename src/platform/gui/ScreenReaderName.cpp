#include "platform/gui/ScreenReaderName.h"

#include <QComboBox>
#include <QLabel>

#include "platform/gui/Application.h"

void SetScreenReaderName(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) == nullptr || control->parentWidget() == nullptr) return;
    auto* label = new QLabel(name, control->parentWidget());
    label->setObjectName(control->objectName() + "Name");
    label->setBuddy(control);
    label->hide();
}

void DescribeByItsValue(QComboBox* box) {
    if (box->isEditable() || !box->accessibleDescription().isEmpty() || !box->toolTip().isEmpty())
        return;
    box->setAccessibleDescription(box->currentText());
    QObject::connect(
        box, &QComboBox::currentTextChanged, box,
        GuardedSlot(box, [box](const QString& text) { box->setAccessibleDescription(text); }));
}
