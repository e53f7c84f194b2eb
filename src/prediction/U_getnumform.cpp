/*
 * Builds the fixed-size dialog that shows the chosen numbers in a bold, coloured memo. Its one
 * button accepts and closes the dialog.
 */
#include "prediction/U_getnumform.h"

#include "platform/gui/Application.h"

TgetmnuForm* getmnuForm = nullptr;

TgetmnuForm::TgetmnuForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    // The dialog keeps the size it was designed with, so the user cannot resize it.
    setFixedSize(size());
    QFont font = Memo->font();
    font.setBold(true);
    Memo->setFont(font);
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Text, QColor(255, 69, 0));
    Memo->setPalette(palette);
    connect(RzBitBtn2, &QPushButton::clicked, this,
            GuardedSlot(this, &TgetmnuForm::RzBitBtn2Click));
}

void TgetmnuForm::RzBitBtn2Click() { accept(); }
