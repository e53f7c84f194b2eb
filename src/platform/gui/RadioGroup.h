#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

// A captioned group of radio buttons laid out in columns, read and set by item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    // Replaces the items; the buttons are named <group name>_<index>.
    void setItems(const QStringList& items, int columns);
    int count() const { return static_cast<int>(buttons_.buttons().size()); }
    // -1 when no item is selected.
    int itemIndex() const { return buttons_.checkedId(); }
    // An index outside the items selects none.
    void setItemIndex(int index);
    QString itemText() const;
    QAbstractButton* button(int index) const { return buttons_.button(index); }

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup buttons_;
};
