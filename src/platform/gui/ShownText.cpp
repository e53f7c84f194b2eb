#include "platform/gui/ShownText.h"

#include <QListView>
#include <QStyledItemDelegate>

namespace {

class ShownTextDelegate : public QStyledItemDelegate {
public:
    explicit ShownTextDelegate(QListView* list) : QStyledItemDelegate(list), list_(list) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        // A text is cut before the base class goes over all of it.
        if (value.typeId() == QMetaType::QString)
            return QStyledItemDelegate::displayText(ShownText(value.toString()), locale);
        return QStyledItemDelegate::displayText(value, locale);
    }

    // An item as wide as its text would run past the view's edge, which cuts it unmarked; one
    // as wide as the view is drawn with "…" where its text is cut.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::min(size.width(), list_->viewport()->width() - 2 * list_->spacing()));
        return size;
    }

private:
    QListView* list_;
};

}  // namespace

QString ShownText(const QString& text) {
    if (text.size() <= static_cast<qsizetype>(kShownChars)) return text;
    // Twice as many UTF-16 units as characters shown hold them even when each is a pair, so
    // only that much is converted.
    return QString::fromStdString(
        ShownText(std::string_view(text.left(2 * (kShownChars + 1)).toStdString())));
}

void ShowItemsWithinView(QListView* list) {
    list->setItemDelegate(new ShownTextDelegate(list));
    list->setTextElideMode(Qt::ElideRight);
    list->setWordWrap(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Laid out again as the view's width changes.
    list->setResizeMode(QListView::Adjust);
}
