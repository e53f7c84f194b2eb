#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

// A read-only list of texts held in one block, for combo boxes over a long history: a
// standard item costs a couple of hundred bytes, so two lists of a hundred thousand
// labels took tens of megabytes. Several combo boxes may share one.
class TextListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setTexts(const std::vector<std::string>& texts);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::string block_;
    std::vector<std::size_t> ends_;  // where each text ends in the block
};
