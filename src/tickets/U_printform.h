#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ini.h"
#include "platform/gui/PrintJob.h"
#include "ui_U_printform.h"

// "Print to Paper": lays the tickets out in columns into Tickets_Print.Txt in the lottery
// folder, then previews or prints that text on the program's printer, which "Select Printer"
// chooses for the rest of the run; the pages and copies chosen there hold while the window is
// open. Its choices are kept in Print_Set.ini.
class TprintForm : public QDialog, public Ui::TprintForm {
    Q_OBJECT
public:
    explicit TprintForm(QWidget* owner = nullptr);

    IniFile RzRegIniFile;
    // The printers the system has; a test sets its own answer.
    std::function<PrintersFound()> Printers = FindPrinters;

    // Writes Tickets_Print.Txt from the tickets file and the window's choices.
    void BuildPrintFile();

public slots:
    void FormShow();
    void CheckBox1Click();
    void RzBitBtn3Click();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void BitBtnOkClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    std::string PrintFilePath() const;
    // The name of the tickets' print jobs.
    QString JobName() const;

    std::vector<std::string> printLines_;  // the text of the last print file
};

extern TprintForm* printForm;
