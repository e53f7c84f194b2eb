#include "platform/gui/TextListModel.h"

void TextListModel::setTexts(const std::vector<std::string>& texts) {
    beginResetModel();
    block_.clear();
    ends_.clear();
    ends_.reserve(texts.size());
    for (const std::string& text : texts) {
        block_ += text;
        ends_.push_back(block_.size());
    }
    block_.shrink_to_fit();
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ends_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const std::size_t begin = index.row() == 0 ? 0 : ends_[index.row() - 1];
    return QString::fromUtf8(block_.data() + begin,
                             static_cast<qsizetype>(ends_[index.row()] - begin));
}
