#include "platform/gui/TextListModel.h"

TextListModel::TextListModel(TextBlock texts, QObject* parent)
    : QAbstractListModel(parent), texts_(std::move(texts)) {
    texts_.ShrinkToFit();
}

void TextListModel::setTexts(TextBlock texts) {
    beginResetModel();
    texts_ = std::move(texts);
    texts_.ShrinkToFit();
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const std::string_view text = texts_[static_cast<std::size_t>(index.row())];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
