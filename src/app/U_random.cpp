/*
 * Handles the one-line input dialog's two buttons. OK leaves the dialog open while the text is
 * empty. Otherwise it hands the trimmed text to ReadText when one is set, records Accepted and
 * accepts. Cancel clears Accepted and rejects, so the caller reads the outcome after the modal
 * show.
 */
#include "app/U_random.h"

#include "app/NumberList.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TrandomForm* randomForm = nullptr;

TrandomForm::TrandomForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtnOk, &QPushButton::clicked, this, GuardedSlot(this, &TrandomForm::BitBtnOkClick));
    connect(BitBtnCnacel, &QPushButton::clicked, this,
            GuardedSlot(this, &TrandomForm::BitBtnCnacelClick));
    ClickOnEnter(Edit1, BitBtnOk);
    Edit1->setFocus();
}

void TrandomForm::BitBtnOkClick() {
    const QString text = Edit1->text();
    if (text.isEmpty()) return;
    int number = 0;
    // Only a dialog captioned exactly "Random" demands a whole number: "12" passes, "12a" shows
    // the message and keeps the dialog open. Any other caption takes any non-empty text.
    if (windowTitle() == QLatin1String("Random") && !TryStrToInt(text.toStdString(), number)) {
        ShowMessage(QStringLiteral("Formate error!"));
        return;
    }
    if (ReadText) ReadText(Trim(text.toStdString()));
    Accepted = true;
    accept();
}

void TrandomForm::BitBtnCnacelClick() {
    Accepted = false;
    reject();
}
