#include "platform/gui/ShownText.h"

QString ShownText(const QString& text) {
    if (text.size() <= static_cast<qsizetype>(kShownChars)) return text;
    // Twice as many UTF-16 units as characters shown hold them even when each is a pair, so
    // only that much is converted.
    return QString::fromStdString(
        ShownText(std::string_view(text.left(2 * (kShownChars + 1)).toStdString())));
}

QString ShownTextDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    // A text is cut before the base class goes over all of it.
    if (value.typeId() == QMetaType::QString)
        return QStyledItemDelegate::displayText(ShownText(value.toString()), locale);
    return QStyledItemDelegate::displayText(value, locale);
}
