#pragma once

#include <QListView>

#include "platform/TextBlock.h"

class TextListModel;

// A list of texts in one block, with the calls of a list widget that the windows use, for
// lists as long as a drawings history: an item widget apiece costs a couple of hundred bytes
// and laying the list out measured every one. Rows are of one height.
class TextListBox : public QListView {
    Q_OBJECT
public:
    explicit TextListBox(QWidget* parent = nullptr);

    void setTexts(TextBlock texts);
    int count() const;
    QString text(int row) const;
    // -1 when no row is current.
    int currentRow() const;
    // Makes `row` the current and only selected row.
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    TextListModel* texts_;
};
