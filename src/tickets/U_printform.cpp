/*
 * Runs the ticket print dialog: the columns, lines per block, title, date and separator choices
 * turn the tickets file into a text file, which is previewed or printed on the program's shared
 * printer. Each showing reloads the choices from Print_Set.ini in the program folder; when the
 * dialog ends, the text file is deleted and the choices saved back. The printer dialog only
 * chooses the printer.
 */
#include "tickets/U_printform.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <filesystem>

#include "app/Globals.h"
#include "app/U_progressform.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/PrintDialog.h"
#include "platform/gui/PrintJob.h"
#include "platform/gui/ScreenReaderName.h"
#include "platform/gui/TextPrint.h"
#include "tickets/PrintLayout.h"

TprintForm* printForm = nullptr;

TprintForm::TprintForm(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Each box lists 1 up to its choice count, so a value is its index plus one; a default
    // PrintSettings gives the starting indices.
    for (int n = 1; n <= PrintSettings::kColumnChoices; ++n) ComboBox1->addItem(QString::number(n));
    for (int n = 1; n <= PrintSettings::kLineChoices; ++n) ComboBox2->addItem(QString::number(n));
    const PrintSettings designed;
    ComboBox1->setCurrentIndex(designed.columnsIndex);
    ComboBox2->setCurrentIndex(designed.linesIndex);
    // A screen reader names each field by the label or box before it.
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(bdComboBox);
    SetScreenReaderName(ComboBox2, CheckBox1->text());
    SetScreenReaderName(RzEdit1, CheckBox4->text());
    connect(CheckBox1, &QCheckBox::clicked, this, GuardedSlot(this, &TprintForm::CheckBox1Click));
    connect(RzBitBtn3, &QPushButton::clicked, this, GuardedSlot(this, &TprintForm::RzBitBtn3Click));
    connect(RzBitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &TprintForm::RzBitBtn1Click));
    connect(RzBitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &TprintForm::RzBitBtn2Click));
    connect(BitBtnOk, &QPushButton::clicked, this, GuardedSlot(this, &TprintForm::BitBtnOkClick));
}

void TprintForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TprintForm::FormShow() {
    // The program folder, not the lottery's, so every lottery shares these choices.
    RzRegIniFile.SetPath(g_sAppDir + "Print_Set.ini");
    const PrintSettings settings = ReadPrintSettings(RzRegIniFile);
    ComboBox1->setCurrentIndex(settings.columnsIndex);
    ComboBox2->setCurrentIndex(settings.linesIndex);
    RzEdit1->setText(QString::fromStdString(settings.title));
    CheckBox1->setChecked(settings.lines);
    CheckBox4->setChecked(settings.printTitle);
    CheckBox3->setChecked(settings.printDateTime);
    // setChecked emits no clicked signal, so the lines box's enabled state is synced by hand.
    CheckBox1Click();
}

void TprintForm::CheckBox1Click() { ComboBox2->setEnabled(CheckBox1->isChecked()); }

void TprintForm::RzBitBtn3Click() {
    ProgramPrinter().setDocName(JobName());
    PrintDialog dialog(&ProgramPrinter(), this);
    dialog.setObjectName("PrinterSetupDialog1");
    dialog.setWindowTitle(RzBitBtn3->text());
    // It chooses the printer for the prints that follow; it prints nothing itself.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        buttons->button(QDialogButtonBox::Ok)->setText("&Select");
    ShowModal(&dialog);
}

std::string TprintForm::PrintFilePath() const { return g_sLotteryDir + "Tickets_Print.Txt"; }

QString TprintForm::JobName() const {
    // An empty lottery name gives "Tickets"; a name X gives "X Tickets".
    return QString::fromStdString(g_sLotteryName.empty() ? "Tickets" : g_sLotteryName + " Tickets");
}

void TprintForm::BuildPrintFile() {
    PrintLayout layout;
    // The box texts are parsed as numbers; the date and time are taken at each build, in the
    // system locale's short format.
    layout.columns = StrToInt(ComboBox1->currentText().toStdString());
    layout.blankLines = CheckBox1->isChecked();
    layout.linesPerBlock = StrToInt(ComboBox2->currentText().toStdString());
    layout.printTitle = CheckBox4->isChecked();
    layout.title = RzEdit1->text().toStdString();
    layout.printDateTime = CheckBox3->isChecked();
    layout.dateTime = QLocale::system()
                          .toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
                          .toStdString();
    layout.separator = PrintSeparator(bdComboBox->currentIndex());
    layout.addIndex = indexCheckBox->isChecked();
    // Kept for the preview and print that follow.
    printLines_ = WritePrintFile(g_sTicketsFile, PrintFilePath(), layout);
}

void TprintForm::RzBitBtn1Click() {
    Guarded([this] {
        // Rebuilt on each preview, so it follows the choices as they stand.
        BuildPrintFile();
        PreviewTextLines(this, printLines_, JobName(), ProgramPrinter(), PageProgress(this));
    });
}

void TprintForm::RzBitBtn2Click() {
    // A file chosen to print to is a printer too.
    const bool toFile = ProgramPrinter().outputFormat() == QPrinter::PdfFormat &&
                        !ProgramPrinter().outputFileName().isEmpty();
    // Printers() is asked only when no PDF file is chosen; None asks for a printer, any other
    // answer but Some reports the print system as not answering, and nothing is built.
    const PrintersFound printers = toFile ? PrintersFound::Some : Printers();
    if (printers != PrintersFound::Some) {
        MessageBox(this,
                   printers == PrintersFound::None
                       ? "Please install the printer!"
                       : "The print system does not answer!\nStart the printing service (CUPS), "
                         "then print again.",
                   "Error!", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    Guarded([this] {
        BuildPrintFile();
        TellHeldJob(this,
                    PrintTextLines(printLines_, JobName(), ProgramPrinter(), PageProgress(this)));
    });
}

void TprintForm::BitBtnOkClick() { close(); }

void TprintForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TprintForm::FormClose() {
    // Drops the page and copy choices, so they last only while the window is open.
    ForgetPrintOutChoices(ProgramPrinter());
    std::error_code error;
    // The error_code form keeps a failed removal from throwing.
    std::filesystem::remove(PrintFilePath(), error);
    // Only these six choices are saved; the separator and index choices are not among them.
    PrintSettings settings;
    settings.columnsIndex = ComboBox1->currentIndex();
    settings.linesIndex = ComboBox2->currentIndex();
    settings.title = RzEdit1->text().toStdString();
    settings.lines = CheckBox1->isChecked();
    settings.printTitle = CheckBox4->isChecked();
    settings.printDateTime = CheckBox3->isChecked();
    RzRegIniFile.SetPath(g_sAppDir + "Print_Set.ini");
    WritePrintSettings(RzRegIniFile, settings);
}
