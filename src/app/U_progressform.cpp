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
    done_ = 0;
}

void TprogresForm::Step() {
    const long long maximum = ProgressBar->maximum();
    if (done_ >= maximum) return;
    ++done_;
    if (done_ < maximum && done_ * 100 / maximum == ProgressBar->value() * 100 / maximum) return;
    ProgressBar->setValue(done_);
    ProgressBar->repaint();
}

ProgressRun::ProgressRun(QWidget* owner, int itemCount) : form_(new TprogresForm(owner)) {
    progresForm = form_;
    form_->Start(itemCount);
}

ProgressRun::~ProgressRun() { Finish(); }

void ProgressRun::Finish() {
    if (progresForm == form_) progresForm = nullptr;
    delete form_;
    form_ = nullptr;
}
