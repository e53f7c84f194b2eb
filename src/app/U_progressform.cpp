#include "app/U_progressform.h"

#include <QScreen>

TprogresForm* progresForm = nullptr;

TprogresForm::TprogresForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setFixedSize(401, 68);
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TprogresForm::Start(int itemCount) {
    show();
    Label->repaint();
    Panel->repaint();
    ProgressBar->setRange(0, itemCount);
    ProgressBar->setValue(0);
    ProgressBar->repaint();
}

void TprogresForm::Step() {
    ProgressBar->setValue(ProgressBar->value() + 1);
    ProgressBar->repaint();
}

void TprogresForm::ShowPleaseWait(const QString& text) {
    Panel->setGeometry(PanelClient->rect());
    Panel->setText(text);
    Panel->show();
    show();
    repaint();
}
