/*
 * Confirms a Split of the drawings data. Continue asks a yes/no question naming the choice in
 * SplitRzComboBox, and only a Yes sets SplitConfirmed and accepts. Cancel clears it and rejects.
 */
#include "app/U_split.h"

#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TSplitForm::TSplitForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    connect(RzBitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &TSplitForm::RzBitBtn2Click));
    connect(RzBitBtn3, &QPushButton::clicked, this, GuardedSlot(this, &TSplitForm::RzBitBtn3Click));
}

void TSplitForm::RzBitBtn2Click() {
    const QString question =
        "This operation will overwrite the original drawings data, only save the " +
        SplitRzComboBox->currentText() + " drawings\nplease export and backup first, Continue?";
    // Answering No leaves the dialog open and SplitConfirmed unchanged.
    if (MessageBox(this, question, "Tip!", MsgButtons::YesNo, MsgIcon::Information) !=
        MsgResult::Yes)
        return;
    SplitConfirmed = true;
    accept();
}

void TSplitForm::RzBitBtn3Click() {
    SplitConfirmed = false;
    reject();
}
