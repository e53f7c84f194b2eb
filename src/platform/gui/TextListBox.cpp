/*
 * A list view that creates a TextListModel as its child and shows it; texts and counts are read
 * from that model, while the current row is read and set through the view's selection model.
 */
#include "platform/gui/TextListBox.h"

#include "platform/gui/Application.h"
#include "platform/gui/TextListModel.h"

TextListBox::TextListBox(QWidget* parent) : QListView(parent), texts_(new TextListModel({}, this)) {
    setUniformItemSizes(true);
    setModel(texts_);
    // The selection model is the one setModel just made, so it is connected only after the model
    // is set.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            GuardedSlot(this, [this](const QModelIndex& current) {
                emit currentRowChanged(current.row());
            }));
}

void TextListBox::setTexts(TextBlock texts) { texts_->setTexts(std::move(texts)); }

int TextListBox::count() const { return texts_->rowCount(); }

QString TextListBox::text(int row) const { return texts_->index(row).data().toString(); }

int TextListBox::currentRow() const { return currentIndex().row(); }

void TextListBox::setCurrentRow(int row) {
    selectionModel()->setCurrentIndex(texts_->index(row), QItemSelectionModel::ClearAndSelect);
}
