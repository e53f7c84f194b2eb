#include "app/U_random.h"

#include <QKeyEvent>

#include "app/NumberList.h"
#include "platform/gui/Dialogs.h"

TrandomForm* randomForm = nullptr;

TrandomForm::TrandomForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtnOk, &QPushButton::clicked, this, &TrandomForm::BitBtnOkClick);
    connect(BitBtnCnacel, &QPushButton::clicked, this, &TrandomForm::BitBtnCnacelClick);
    // Enter in the edit field is taken here, so the dialog's own Enter handling does
    // not press a button a second time.
    Edit1->installEventFilter(this);
    Edit1->setFocus();
}

void TrandomForm::BitBtnOkClick() {
    const QString text = Edit1->text();
    if (text.isEmpty()) return;
    int number = 0;
    if (windowTitle() == QLatin1String("Random") && !TryStrToInt(text.toStdString(), number)) {
        ShowMessage(QStringLiteral("Formate error!"));
        return;
    }
    Accepted = true;
    accept();
}

void TrandomForm::BitBtnCnacelClick() {
    Accepted = false;
    reject();
}

bool TrandomForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        return Edit1KeyDown(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool TrandomForm::Edit1KeyDown(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    BitBtnOk->click();
    return true;
}
