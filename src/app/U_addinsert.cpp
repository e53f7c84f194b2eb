#include "app/U_addinsert.h"

#include <QDate>
#include <algorithm>

#include "app/Globals.h"

namespace {

// A drawing's numbers for the hint, as many as the played game has positions.
QString DrawnNumbersExample(int positions) {
    const QString digits = "1 0 7 3 5 8 2 6 4 9";
    return digits.left(std::clamp(positions, 1, 10) * 2 - 1);
}

}  // namespace

TAddInsertForm::TAddInsertForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TAddInsertForm::RzBitBtn2Click);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TAddInsertForm::RzBitBtn3Click);
}

void TAddInsertForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAddInsertForm::FormShow() {
    RzDateTimePicker1->setDate(QDate::currentDate());
    Label2->setText("Formate: " + DrawnNumbersExample(g_iMatch));
}

void TAddInsertForm::RzBitBtn2Click() {
    if (RzEdit1->text().isEmpty()) return;
    Accepted = true;
    accept();
}

void TAddInsertForm::RzBitBtn3Click() {
    Accepted = false;
    reject();
}
