#include "support/WidgetLayout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

std::vector<std::string> WidgetsCutOff(const QWidget* window) {
    std::vector<std::string> cut;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window)) continue;
        const bool showsText = qobject_cast<const QLabel*>(child) != nullptr ||
                               qobject_cast<const QAbstractButton*>(child) != nullptr;
        const bool shown = showsText || qobject_cast<const QLineEdit*>(child) != nullptr ||
                           qobject_cast<const QProgressBar*>(child) != nullptr;
        if (!shown) continue;
        const QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
        const QSize needed = child->sizeHint();
        if (!window->rect().contains(area) ||
            (showsText && (area.width() < needed.width() || area.height() < needed.height())))
            cut.push_back(child->objectName().toStdString());
    }
    return cut;
}
