#pragma once

#include <QComboBox>
#include <memory>

class TextListModel;

// A combo box over a shared TextListModel, which it keeps for as long as it shows it. Sized
// to its contents, it asks the model for its widest text, measured once for each font,
// where a plain combo box measures every item each time it lays out: over a long history
// that took longer than everything else a window does when it opens.
class TextListComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void setTextList(std::shared_ptr<TextListModel> texts);
    // Its widest item, "" when it has none.
    QString widestText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    std::shared_ptr<TextListModel> texts_;
};
