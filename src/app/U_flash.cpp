/*
 * Shows the splash window during start-up, with the program name and web address read from the
 * program folder's Current_Set.ini. StartWithSplash creates the single instance in frmflash, waits
 * until it has been painted, runs the start-up work and then closes it. The window deletes itself
 * on close, and its destructor clears frmflash.
 */
#include "app/U_flash.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>

#include "app/LotterySettings.h"
#include "app/U_main.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/WindowPlacement.h"

Tfrmflash* frmflash = nullptr;

Tfrmflash::Tfrmflash(QWidget* parent) : QWidget(parent), ui(new Ui::Tfrmflash) {
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(442, 296);
    ui->Image1->setPixmap(QPixmap(":/pictures/splash.jpg", "JPG"));
    CentreOnScreen(this);
}

Tfrmflash::~Tfrmflash() {
    if (frmflash == this) frmflash = nullptr;
    delete ui;
}

void Tfrmflash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show requested by the program reads the ini file; a show from the window system, such
    // as a restore, does not.
    if (!event->spontaneous()) FormShow();
}

void Tfrmflash::FormShow() {
    RzRegIniFile.SetPath(
        ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString()) +
        "Current_Set.ini");
    // Without the ini file the labels keep their designed text.
    if (!RzRegIniFile.FileExists()) return;
    const std::string programName = RzRegIniFile.ReadString("LotteryParam", "ProgramName", "");
    const std::string website = RzRegIniFile.ReadString("LotteryParam", "Websiteurl", "");
    ui->LMDLabel2->setText(QString::fromStdString(website));
    ui->LMDLabel1->setText(QString::fromStdString(programName));
}

void Tfrmflash::mousePressEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == ui->LMDLabel2)
        LMDLabel2Click();
    else
        Image1Click();
}

void Tfrmflash::Image1Click() { close(); }

void Tfrmflash::LMDLabel2Click() { OpenSettingsLink(this, ui->LMDLabel2->text()); }

void Tfrmflash::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    painted_ = true;
    if (waitingForPaint_ != nullptr) waitingForPaint_->quit();
}

void Tfrmflash::ShowPainted() {
    show();
    if (painted_) return;
    QEventLoop loop;
    waitingForPaint_ = &loop;
    // The timer ends the wait after 2000 ms if no paint arrives; user input stays queued in the
    // meantime.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waitingForPaint_ = nullptr;
}

void StartWithSplash(const std::function<void()>& startupWork) {
    frmflash = new Tfrmflash();
    frmflash->ShowPainted();
    {
        // The splash is drawn again as the start goes, when it is uncovered or asked to.
        const LongWork work;
        startupWork();
    }
    // frmflash is null here if the splash was closed by a click during the work.
    if (frmflash != nullptr) frmflash->close();
}
