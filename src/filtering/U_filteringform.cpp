#include "filtering/U_filteringform.h"

#include <QShowEvent>
#include <QTimer>

#include "app/Globals.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"

TfilteringForm* filteringForm = nullptr;

namespace {

const QColor kCaptionColour(255, 69, 0);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace

TfilteringForm::TfilteringForm(FilteringRun run, QWidget* owner)
    : QDialog(owner), Timer1(new QTimer(this)), Timer2(new QTimer(this)), run_(std::move(run)) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    QFont captionFont = LabelCaption->font();
    captionFont.setPixelSize(12);
    captionFont.setBold(true);
    LabelCaption->setFont(captionFont);
    SetTextColour(LabelCaption, kCaptionColour);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(500);
    connect(BitBtnBuild, &QPushButton::clicked, this,
            GuardedSlot(this, &TfilteringForm::BitBtnBuildClick));
    connect(Timer1, &QTimer::timeout, this, GuardedSlot(this, &TfilteringForm::Timer1Timer));
    connect(Timer2, &QTimer::timeout, this, GuardedSlot(this, &TfilteringForm::Timer2Timer));
}

TfilteringForm::~TfilteringForm() { WaitForRun(); }

void TfilteringForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && worker_ == nullptr) FormShow();
}

void TfilteringForm::FormShow() {
    Timer2->start();
    Timer1->start();
    g_bAbortFiltering = false;
    // The worker touches no widget: it only asks the event loop to look at the done flag
    // now, so that a short run does not keep the dialog up for the rest of a second.
    worker_ = std::make_unique<TBeginFiltering>(std::move(run_), [this] {
        QMetaObject::invokeMethod(this, GuardedSlot(this, &TfilteringForm::Timer1Timer),
                                  Qt::QueuedConnection);
    });
}

void TfilteringForm::BitBtnBuildClick() { close(); }

void TfilteringForm::Timer1Timer() {
    // While the abort question is up its answer decides; a "No" leaves the close to a tick.
    if (TBeginFiltering::Finished && isVisible() && !asking_) close();
}

void TfilteringForm::Timer2Timer() {
    const QColor colour = LabelCaption->palette().color(QPalette::WindowText);
    if (colour == kNavy) {
        SetTextColour(LabelCaption, kGreen);
    } else if (colour == kGreen) {
        SetTextColour(LabelCaption, kNavy);
    }
}

bool TfilteringForm::FormClose() {
    if (worker_ != nullptr && !TBeginFiltering::Finished) {
        asking_ = true;
        const MsgResult answer =
            MessageBox(this, QString::fromUtf8("Abort filtering？"), QString::fromUtf8("Tip！"),
                       MsgButtons::YesNo, MsgIcon::Question, true);
        asking_ = false;
        if (answer != MsgResult::Yes) return false;
        g_bAbortFiltering = true;
    }
    // The run stops at its next ticket; the dialog goes only once its thread is joined.
    WaitForRun();
    Timer1->stop();
    Timer2->stop();
    return true;
}

void TfilteringForm::reject() {
    if (FormClose()) QDialog::reject();
}

void TfilteringForm::WaitForRun() {
    if (worker_ != nullptr) worker_->Join();
}

const FilteringResult& TfilteringForm::Result() const {
    return worker_ != nullptr ? worker_->Result() : noRun_;
}
