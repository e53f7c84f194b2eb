#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QHash>

#include "platform/TextBlock.h"

// A read-only list of texts held in one block, for combo boxes and lists over a long
// history: a standard item costs a couple of hundred bytes, so two lists of a hundred
// thousand labels took tens of megabytes. Several views may share one.
class TextListModel : public QAbstractListModel {
public:
    explicit TextListModel(TextBlock texts = {}, QObject* parent = nullptr);

    const TextBlock& texts() const { return texts_; }
    void setTexts(TextBlock texts);
    // The text widest in `font` (by its bounding rectangle), "" when there is none; the
    // texts are measured once per font, only those whose characters make them the widest.
    QString widestText(const QFont& font) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    TextBlock texts_;
    QString text(std::size_t row) const;
    std::size_t widestRow(const QFont& font) const;

    mutable QHash<QString, std::size_t> widest_;  // the widest text's row by font key
};
