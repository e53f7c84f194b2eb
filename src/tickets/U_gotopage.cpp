#include "tickets/U_gotopage.h"

#include <QKeyEvent>

TgotoForm* gotoForm = nullptr;

TgotoForm::TgotoForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtnOk, &QPushButton::clicked, this, &TgotoForm::BitBtnOkClick);
    connect(BitBtnCnacel, &QPushButton::clicked, this, &TgotoForm::BitBtnCnacelClick);
    ComboPage->installEventFilter(this);
}

void TgotoForm::BitBtnOkClick() {
    Accepted = true;
    accept();
}

void TgotoForm::BitBtnCnacelClick() {
    Accepted = false;
    reject();
}

bool TgotoForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the page list presses Ok.
    if (watched == ComboPage && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
