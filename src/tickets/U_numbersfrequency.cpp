/*
 * Builds the numbers-hits dialog from its designer form with a plain title bar, and wires its only
 * button to close it.
 */
#include "tickets/U_numbersfrequency.h"

#include "platform/gui/Application.h"

TfrequencyForm* frequencyForm = nullptr;

TfrequencyForm::TfrequencyForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(RzBitBtn3, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrequencyForm::RzBitBtn3Click));
}

void TfrequencyForm::RzBitBtn3Click() { close(); }
