#include "platform/gui/TextListModel.h"

#include <QFontMetrics>

TextListModel::TextListModel(TextBlock texts, QObject* parent)
    : QAbstractListModel(parent), texts_(std::move(texts)) {
    texts_.ShrinkToFit();
}

void TextListModel::setTexts(TextBlock texts) {
    beginResetModel();
    texts_ = std::move(texts);
    texts_.ShrinkToFit();
    widest_.clear();
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(static_cast<std::size_t>(index.row()));
}

QString TextListModel::widestText(const QFont& font) const {
    if (texts_.empty()) return {};
    const QString key = font.key();
    auto found = widest_.constFind(key);
    if (found == widest_.cend()) {
        const QFontMetrics metrics(font);
        std::size_t widest = 0;
        int widestWidth = -1;
        for (std::size_t row = 0; row < texts_.size(); ++row) {
            if (const int width = metrics.boundingRect(text(row)).width(); width > widestWidth) {
                widest = row;
                widestWidth = width;
            }
        }
        found = widest_.insert(key, widest);
    }
    return text(*found);
}

QString TextListModel::text(std::size_t row) const {
    const std::string_view text = texts_[row];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
