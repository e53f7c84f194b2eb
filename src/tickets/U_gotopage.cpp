/*
 * Modal page chooser: OK sets Accepted and accepts, and Cancel clears it and rejects. Pressing
 * Enter in the page combo counts as OK.
 */
#include "tickets/U_gotopage.h"

#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TgotoForm* gotoForm = nullptr;

TgotoForm::TgotoForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtnOk, &QPushButton::clicked, this, GuardedSlot(this, &TgotoForm::BitBtnOkClick));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TgotoForm::BitBtnCnacelClick));
    // Enter in ComboPage clicks BitBtnOk, so typing a page and pressing Enter takes the same path
    // as the OK button.
    ClickOnEnter(ComboPage, BitBtnOk);
}

void TgotoForm::BitBtnOkClick() {
    Accepted = true;
    accept();
}

void TgotoForm::BitBtnCnacelClick() {
    Accepted = false;
    reject();
}
