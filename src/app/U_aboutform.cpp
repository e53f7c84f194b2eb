/*
 * Shows the About dialog. Each show the program asks for copies the program name and two link
 * texts from the main window frmMaim into labels. A mouse release on either link label is caught
 * by the event filter that the constructor installs, and opens that label's text as a settings
 * link or a mail address.
 */
#include "app/U_aboutform.h"

#include <QEvent>
#include <QShowEvent>

#include "app/U_main.h"
#include "platform/gui/Application.h"

TaboutForm* aboutForm = nullptr;

TaboutForm::TaboutForm(QWidget* parent) : QDialog(parent), ui(new Ui::TaboutForm) {
    ui->setupUi(this);
    connect(ui->BitBtnOk, &QPushButton::clicked, this,
            GuardedSlot(this, &TaboutForm::BitBtnOkClick));
    ui->Label5->installEventFilter(this);
    ui->Label7->installEventFilter(this);
}

TaboutForm::~TaboutForm() { delete ui; }

void TaboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system itself do not refill the labels.
    if (!event->spontaneous()) FormShow();
}

bool TaboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->Label5) Label5Click();
        if (watched == ui->Label7) Label7Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TaboutForm::FormShow() {
    // Before the main window exists, the labels keep their designer texts.
    if (frmMaim == nullptr) return;
    ui->Label4->setText(QString::fromStdString(frmMaim->ProgramName));
    ui->Label5->setText(QString::fromStdString(frmMaim->Websiteurl));
    ui->Label7->setText(QString::fromStdString(frmMaim->Mailtourl));
}

void TaboutForm::BitBtnOkClick() { close(); }

void TaboutForm::Label5Click() { OpenSettingsLink(this, ui->Label5->text()); }

void TaboutForm::Label7Click() { OpenMailLink(this, ui->Label7->text()); }
