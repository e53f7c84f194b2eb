#pragma once

// ShownText for the texts of Qt's views: a list item of megabytes is drawn and measured
// from its first characters while the item keeps its whole text.

#include <QString>
#include <QStyledItemDelegate>

#include "platform/Text.h"

// What a view shows of a text (ShownText of platform/Text.h).
QString ShownText(const QString& text);

// Draws and sizes a view's items from ShownText of their texts.
class ShownTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
