#include "platform/gui/ScreenReaderName.h"

#include <QComboBox>
#include <QLabel>

void SetScreenReaderName(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) == nullptr || control->parentWidget() == nullptr) return;
    auto* label = new QLabel(name, control->parentWidget());
    label->setObjectName(control->objectName() + "Name");
    label->setBuddy(control);
    label->hide();
}
