/*
 * Dialog for one drawing. Each show resets the date picker to today. OK accepts only with a
 * non-empty numbers text and sets Accepted; Cancel rejects with Accepted false.
 */
#include "app/U_addinsert.h"

#include <QDate>

#include "platform/gui/Application.h"

TAddInsertForm::TAddInsertForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TAddInsertForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TAddInsertForm::RzBitBtn3Click));
}

void TAddInsertForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAddInsertForm::FormShow() { RzDateTimePicker1->setDate(QDate::currentDate()); }

void TAddInsertForm::RzBitBtn2Click() {
    // An empty text leaves the dialog open.
    if (RzEdit1->text().isEmpty()) return;
    Accepted = true;
    accept();
}

void TAddInsertForm::RzBitBtn3Click() {
    Accepted = false;
    reject();
}
