#include "platform/gui/LabelSearchPane.h"

#include <QLayout>
#include <QSplitter>

QWidget* PutInLabelSearchFreePane(QWidget* list) {
    QWidget* parent = list->parentWidget();
    auto* pane = new QSplitter(parent);
    pane->setObjectName(list->objectName() + "Pane");
    pane->setSizePolicy(list->sizePolicy());
    pane->setChildrenCollapsible(false);
    // The layout hands the list's place and stretch to the pane before the pane takes the list.
    if (parent != nullptr && parent->layout() != nullptr)
        delete parent->layout()->replaceWidget(list, pane);
    pane->addWidget(list);
    return pane;
}
