/*
 * Keeps the radio buttons in a QButtonGroup whose ids are the item indexes, so checkedId() and
 * button(index) work by index, while a grid layout places the buttons in columns.
 */
#include "platform/gui/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

#include "platform/gui/Application.h"

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    setLayout(new QGridLayout);
    connect(&buttons_, &QButtonGroup::idClicked, this,
            GuardedSlot(this, &RadioGroup::itemIndexChanged));
}

void RadioGroup::setItems(const QStringList& items, int columns) {
    for (QAbstractButton* old : buttons_.buttons()) {
        buttons_.removeButton(old);
        delete old;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rows are the item count over the columns, rounded up: 7 items in 3 columns give 3 rows, so
    // items 0-2 fill column 0, items 3-5 column 1, and item 6 column 2.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + "_" + QString::number(i));
        buttons_.addButton(button, i);
        // Items run down the first column, then the next, as in a column-major list.
        grid->addWidget(button, i % rows, i / rows);
    }
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked, so exclusivity is lifted while every button is
    // unchecked.
    buttons_.setExclusive(false);
    for (QAbstractButton* button : buttons_.buttons()) button->setChecked(false);
    buttons_.setExclusive(true);
}

QString RadioGroup::itemText() const {
    const QAbstractButton* button = buttons_.checkedButton();
    return button ? button->text() : QString();
}
