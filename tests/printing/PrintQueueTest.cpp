#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include "app/Globals.h"
#include "platform/TableExport.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/PrintDialog.h"
#include "platform/gui/PrintJob.h"
#include "support/PdfWords.h"
#include "support/PrintSystem.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"
#include "tickets/U_printform.h"

namespace {

// The texts of each page of a job's document, as they would come out of the printer: the
// pages the print system is told to print of it, when it is told.
std::vector<QStringList> PagesOnPaper(const QueuedJob& job) {
    TempDir dir;
    const std::string file = dir.file("job.pdf");
    WriteBytes(file, job.document);
    std::vector<QStringList> pages;
    for (const std::vector<PdfLine>& page : ReadPdfWords(file).linesByPage()) {
        QStringList texts;
        for (const PdfLine& line : page) texts += line.texts();
        pages.push_back(texts);
    }
    QString ranges;
    for (const QString& option : QString::fromStdString(job.options).split(' '))
        if (option.startsWith("page-ranges=")) ranges = option.section('=', 1);
    if (ranges.isEmpty()) return pages;
    std::vector<QStringList> chosen;
    for (const QString& range : ranges.split(',')) {
        const QStringList ends = range.split('-');
        const int first = ends.front().toInt();
        const int last =
            ends.back().isEmpty() ? static_cast<int>(pages.size()) : ends.back().toInt();
        for (int page = first; page <= last && page <= static_cast<int>(pages.size()); ++page)
            chosen.push_back(pages[page - 1]);
    }
    return chosen;
}

template <typename T>
T* Named(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Confirms a print dialog with its OK button, whatever it is called.
void Confirm(QDialog* printers) {
    auto* buttons = printers->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    user::Click(buttons->button(QDialogButtonBox::Ok));
}

// Opens the part of a print dialog with the pages and copies, as its "Options >>" button does.
void ShowOptions(QDialog* printers) {
    for (QPushButton* button : printers->findChildren<QPushButton*>())
        if (button->text().contains("Options") && button->text().contains(">>"))
            return user::Click(button);
}

// Presses the print button of a print preview.
void PressPrintIn(QDialog* preview) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    // Wide enough for its whole tool bar, as a player makes it to reach the print button.
    preview->resize(1000, preview->height());
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == printText) return user::ClickAction(action);
    ADD_FAILURE() << "the preview has no print button";
}

void SetNumber(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    user::Type(QString::number(value));
}

class PrintQueue : public ::testing::Test {
protected:
    PrintQueue() {
        TestPrintSystem().addQueue("Office", true);
        TestPrintSystem().addQueue("Cellar");
        TestPrintSystem().forgetJobs();
    }
    ~PrintQueue() override {
        TestPrintSystem().removeQueue("Office");
        TestPrintSystem().removeQueue("Cellar");
        TestPrintSystem().forgetJobs();
    }

    void Show(const std::string& tickets) {
        WriteBytes(g_sTicketsFile, tickets);
        window->RefreshTicketsView();
    }
    QString JobName() const { return QString::fromStdString(g_sLotteryName + " Tickets"); }
    // "Print to Paper", where `act` presses its buttons.
    void OnPrintToPaper(std::function<void(TprintForm*)> act) {
        script.onModal([act = std::move(act)](QDialog* dialog) {
            auto* form = qobject_cast<TprintForm*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            act(form);
            user::Click(form->BitBtnOk);
        });
    }
    // The preview of "Print to Paper", where its print button asks for the printer and
    // `choose` makes the choices of that print dialog.
    void PrintFromPreview(std::function<void(QDialog*)> choose) {
        OnPrintToPaper([](TprintForm* form) {
            // Without the time of printing, two print-outs of the same pages are the same.
            if (form->CheckBox3->isChecked()) user::Tick(form->CheckBox3);
            user::Click(form->RzBitBtn1);
        });
        script.onModal([](QDialog* preview) {
            ASSERT_EQ(preview->objectName(), "PrintPreview");
            PressPrintIn(preview);
        });
        script.onModal([choose = std::move(choose)](QDialog* printers) {
            ASSERT_EQ(printers->objectName(), "PrintDialog");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
            ShowOptions(printers);
            choose(printers);
            Confirm(printers);
        });
        window->ui->RzBitBtnPrint->click();
        ASSERT_TRUE(script.allUsed());
    }

    // The preview that opens next: its pages counted into `previewed`, then printed by its
    // print button to the printer its print dialog shows, `queue`.
    void PrintPreviewOn(const QString& queue, int& previewed) {
        script.onModal([&previewed](QDialog* preview) {
            previewed = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            PressPrintIn(preview);
        });
        script.onModal([queue](QDialog* printers) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
            EXPECT_EQ(Named<QComboBox>(printers, "printers")->currentText(), queue);
            Confirm(printers);
        });
    }

    TestProgramFolder folder;
    DialogScript script;
    Started window;
};

// "Select Printer" chooses the queue and the copies; "Print" sends the tickets there once,
// named as the lottery's tickets, and leaves the copies to the print system.
TEST_F(PrintQueue, TicketsGoToTheQueueChosenInSelectPrinter) {
    Show(NumberedTickets(3));
    OnPrintToPaper([](TprintForm* form) {
        user::Click(form->RzBitBtn3);
        user::Click(form->RzBitBtn2);
    });
    script.onModal([](QDialog* printers) {
        ASSERT_EQ(printers->objectName(), "PrinterSetupDialog1");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        auto* queues = Named<QComboBox>(printers, "printers");
        const int cellar = queues->findText("Cellar");
        ASSERT_GE(cellar, 0);
        user::ChooseItem(queues, cellar);
        ShowOptions(printers);
        SetNumber(Named<QSpinBox>(printers, "copies"), 2);
        Confirm(printers);
    });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();

    const std::vector<QueuedJob> jobs = TestPrintSystem().jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "Cellar");
    EXPECT_EQ(jobs[0].title, JobName().toStdString());
    EXPECT_EQ(jobs[0].copies, 2);
    const std::vector<QStringList> pages = PagesOnPaper(jobs[0]);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* ticket : {"1.", "2.", "3."}) EXPECT_EQ(pages[0].count(ticket), 1) << ticket;
}

// Every button of the print dialog says what it does to a screen reader, as its caption does.
TEST_F(PrintQueue, ThePrintDialogsButtonsSayWhatTheyDo) {
    PrintDialog printers(&ProgramPrinter(), frmMaim);
    printers.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&printers));
    ShowOptions(&printers);
    for (QAbstractButton* button : printers.findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QRegularExpression("\\w"))) << button->objectName().toStdString();
    }
}

// A queue that takes no jobs is told with the print system's own reason, and nothing is sent.
TEST_F(PrintQueue, AQueueThatTakesNoJobsIsTold) {
    Show(NumberedTickets(3));
    TestPrintSystem().refuseJobs("Office", "Out of paper");
    OnPrintToPaper([](TprintForm* form) { user::Click(form->RzBitBtn2); });
    script.answer(MsgResult::Ok);
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    ASSERT_EQ(script.messages().size(), 1);
    const QString told = script.messages().front();
    EXPECT_TRUE(told.startsWith("Printer error!\nThe printer \"Office\" did not take the job \"" +
                                JobName() + "\"\n"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("not accepting jobs")) << told.toStdString();
    EXPECT_TRUE(TestPrintSystem().jobs(0).empty());
}

// Pages chosen in the print dialog, from one to another or as a list, come out once, in the
// copies asked for: the program prints only those pages, and the print system is not told to
// pick them again.
TEST_F(PrintQueue, PagesChosenInThePrintDialogComeOutOnce) {
    Show(NumberedTickets(600));
    PrintFromPreview([](QDialog*) {});
    std::vector<QueuedJob> jobs = TestPrintSystem().jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const std::vector<QStringList> whole = PagesOnPaper(jobs[0]);
    ASSERT_GE(whole.size(), 4u) << "the tickets need more pages";
    TestPrintSystem().forgetJobs();

    PrintFromPreview([](QDialog* printers) {
        user::Click(Named<QRadioButton>(printers, "printRange"));
        SetNumber(Named<QSpinBox>(printers, "to"), 3);
        SetNumber(Named<QSpinBox>(printers, "from"), 2);
        SetNumber(Named<QSpinBox>(printers, "copies"), 2);
    });
    jobs = TestPrintSystem().jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].copies, 2);
    const std::vector<QStringList> printed = PagesOnPaper(jobs[0]);
    ASSERT_EQ(printed.size(), 2u) << jobs[0].options;
    EXPECT_EQ(printed[0], whole[1]);
    EXPECT_EQ(printed[1], whole[2]);
    TestPrintSystem().forgetJobs();

    PrintFromPreview([](QDialog* printers) {
        user::Click(Named<QRadioButton>(printers, "pagesRadioButton"));
        user::TypeInto(Named<QLineEdit>(printers, "pagesLineEdit"), "1,3-4");
    });
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
    jobs = TestPrintSystem().jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const std::vector<QStringList> listed = PagesOnPaper(jobs[0]);
    ASSERT_EQ(listed.size(), 3u) << jobs[0].options;
    EXPECT_EQ(listed[0], whole[0]);
    EXPECT_EQ(listed[1], whole[2]);
    EXPECT_EQ(listed[2], whole[3]);
}

// The pages and the copies of a tickets print with the dialog's choices, pages as on paper.
struct TicketsPrinted {
    std::vector<QStringList> pages;
    int copies = 0;
};

class PrintChoices : public PrintQueue {
protected:
    // The tickets printed once, whole, as "Print" sends them without a choice.
    void PrintWhole() {
        Show(NumberedTickets(600));
        OnPrintToPaper([](TprintForm* form) {
            if (form->CheckBox3->isChecked()) user::Tick(form->CheckBox3);
            user::Click(form->RzBitBtn2);
        });
        window->ui->RzBitBtnPrint->click();
        ASSERT_TRUE(script.allUsed());
        whole = Printed();
        ASSERT_GE(whole.pages.size(), 4u) << "the tickets need more pages";
    }
    // The one job delivered since the last, as it came out.
    TicketsPrinted Printed() {
        const std::vector<QueuedJob> jobs = TestPrintSystem().jobs(1);
        TestPrintSystem().forgetJobs();
        if (jobs.size() != 1) {
            ADD_FAILURE() << jobs.size() << " jobs";
            return {};
        }
        return {PagesOnPaper(jobs[0]), jobs[0].copies};
    }
    std::vector<QStringList> Whole(std::initializer_list<int> numbers) const {
        std::vector<QStringList> pages;
        for (int page : numbers) pages.push_back(whole.pages[page - 1]);
        return pages;
    }

    TicketsPrinted whole;
};

// A list of pages typed in the print dialog is shown as that list when the dialog opens
// again, and the next print gives the same pages: the tickets' own print and their preview's.
TEST_F(PrintChoices, AListOfPagesIsKeptAsAList) {
    PrintWhole();
    auto listIsShown = [](QDialog* printers) {
        ShowOptions(printers);
        EXPECT_TRUE(Named<QRadioButton>(printers, "pagesRadioButton")->isChecked());
        EXPECT_EQ(Named<QLineEdit>(printers, "pagesLineEdit")->text(), "1,3");
    };
    std::vector<TicketsPrinted> prints;
    OnPrintToPaper([&](TprintForm* form) {
        user::Click(form->RzBitBtn3);
        user::Click(form->RzBitBtn2);
        prints.push_back(Printed());
        user::Click(form->RzBitBtn3);
        user::Click(form->RzBitBtn2);
        prints.push_back(Printed());
        user::Click(form->RzBitBtn1);
    });
    script.onModal([](QDialog* printers) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        ShowOptions(printers);
        user::Click(Named<QRadioButton>(printers, "pagesRadioButton"));
        user::TypeInto(Named<QLineEdit>(printers, "pagesLineEdit"), "1,3");
        Confirm(printers);
    });
    script.onModal([&](QDialog* printers) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        listIsShown(printers);
        Confirm(printers);
    });
    script.onModal([](QDialog* preview) {
        ASSERT_EQ(preview->objectName(), "PrintPreview");
        PressPrintIn(preview);
    });
    script.onModal([&](QDialog* printers) {
        ASSERT_EQ(printers->objectName(), "PrintDialog");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        listIsShown(printers);
        Confirm(printers);
    });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
    prints.push_back(Printed());
    ASSERT_EQ(prints.size(), 3u);
    for (const TicketsPrinted& print : prints) EXPECT_EQ(print.pages, Whole({1, 3}));
}

// The pages, copies, order and collation chosen for a print from the preview hold for that
// print alone: the next print, with no dialog, gives every page once in order, and the
// print dialog opened after it offers them as for a new print-out. The printer stays.
TEST_F(PrintChoices, APreviewsChoicesEndWithItsPrint) {
    TestPrintSystem().addQueue("Attic");
    PrintWhole();
    TicketsPrinted chosen, next;
    OnPrintToPaper([&](TprintForm* form) {
        user::Click(form->RzBitBtn1);
        chosen = Printed();
        user::Click(form->RzBitBtn2);
        next = Printed();
        user::Click(form->RzBitBtn3);
    });
    script.onModal([](QDialog* preview) { PressPrintIn(preview); });
    script.onModal([](QDialog* printers) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        ShowOptions(printers);
        auto* queues = Named<QComboBox>(printers, "printers");
        user::ChooseItem(queues, queues->findText("Attic"));
        user::Click(Named<QRadioButton>(printers, "printRange"));
        SetNumber(Named<QSpinBox>(printers, "to"), 3);
        SetNumber(Named<QSpinBox>(printers, "from"), 2);
        SetNumber(Named<QSpinBox>(printers, "copies"), 2);
        user::Tick(Named<QCheckBox>(printers, "reverse"));
        if (Named<QCheckBox>(printers, "collate")->isChecked())
            user::Tick(Named<QCheckBox>(printers, "collate"));
        Confirm(printers);
    });
    script.onModal([](QDialog* printers) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        ShowOptions(printers);
        EXPECT_EQ(Named<QComboBox>(printers, "printers")->currentText(), "Attic");
        EXPECT_TRUE(Named<QRadioButton>(printers, "printAll")->isChecked());
        EXPECT_EQ(Named<QSpinBox>(printers, "copies")->value(), 1);
        EXPECT_FALSE(Named<QCheckBox>(printers, "reverse")->isChecked());
        EXPECT_TRUE(Named<QCheckBox>(printers, "collate")->isChecked());
        Confirm(printers);
    });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
    EXPECT_EQ(chosen.pages, Whole({3, 2}));
    EXPECT_EQ(next.copies, 1);
    EXPECT_EQ(next.pages, whole.pages);
    TestPrintSystem().removeQueue("Attic");
}

// The preview is titled after the print-out it shows, not the one printed before it.
TEST_F(PrintChoices, ThePreviewIsNamedAfterItsPrintOut) {
    ProgramPrinter().setDocName("Base Analysis Report");
    Show(NumberedTickets(3));
    OnPrintToPaper([](TprintForm* form) { user::Click(form->RzBitBtn1); });
    script.onModal([this](QDialog* preview) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        EXPECT_EQ(preview->windowTitle().toStdString(),
                  ("Print Preview: " + JobName()).toStdString());
        preview->reject();
    });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
}

// A print system that is stopped, a queue gone since it was chosen and a paused queue are each
// told for what they are.
class PrintTrouble : public PrintQueue {
protected:
    // "Print" pressed in "Print to Paper" after `before`: what the program said.
    QStringList PrintAfter(const std::function<void()>& before) {
        OnPrintToPaper([&](TprintForm* form) {
            before();
            user::Click(form->RzBitBtn2);
        });
        script.answer(MsgResult::Ok);
        window->ui->RzBitBtnPrint->click();
        EXPECT_TRUE(script.allUsed());
        return script.messages();
    }
};

TEST_F(PrintTrouble, AStoppedPrintSystemIsToldAsSuch) {
    Show(NumberedTickets(3));
    const QStringList told = PrintAfter([] { TestPrintSystem().stop(); });
    TestPrintSystem().start();
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(told.front().contains("install")) << told.front().toStdString();
    EXPECT_TRUE(told.front().startsWith("The print system does not answer"))
        << told.front().toStdString();
}

TEST_F(PrintTrouble, AQueueGoneSinceItWasChosenIsToldWithThePrintSystemsReason) {
    TestPrintSystem().addQueue("Shed");
    Show(NumberedTickets(3));
    OnPrintToPaper([](TprintForm* form) { user::Click(form->RzBitBtn3); });
    script.onModal([](QDialog* printers) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(printers));
        auto* queues = Named<QComboBox>(printers, "printers");
        user::ChooseItem(queues, queues->findText("Shed"));
        Confirm(printers);
    });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    const QStringList told = PrintAfter([] { TestPrintSystem().removeQueue("Shed"); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told.front().startsWith("Printer error!\nThe printer \"Shed\" did not take the job"))
        << told.front().toStdString();
    EXPECT_TRUE(told.front().endsWith("\nThe printer or class does not exist."))
        << told.front().toStdString();
    EXPECT_TRUE(TestPrintSystem().jobs(0).empty());
}

TEST_F(PrintTrouble, APausedQueueIsToldToHoldTheJob) {
    Show(NumberedTickets(3));
    const QStringList told = PrintAfter([] { TestPrintSystem().pause("Office"); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front().toStdString(),
              "The printer \"Office\" is paused: the job \"" + JobName().toStdString() +
                  "\" waits in its queue until the printer is resumed.");
}

// A preview shows the pages of the queue's paper, as the print that follows gives them: the
// first preview of the run already lays out on the printer's own page and margins.
TEST_F(PrintQueue, TheFirstPreviewHasThePagesOfItsPrint) {
    TestPrintSystem().addQueue("A4Office", true, kA4Printer);
    ForgetProgramPrinter();
    Show(NumberedTickets(600));
    int previewed = 0;
    OnPrintToPaper([](TprintForm* form) {
        if (form->CheckBox3->isChecked()) user::Tick(form->CheckBox3);
        user::Click(form->RzBitBtn1);
    });
    PrintPreviewOn("A4Office", previewed);
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    const std::vector<QueuedJob> jobs = TestPrintSystem().jobs(1);
    TestPrintSystem().removeQueue("A4Office");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "A4Office");
    EXPECT_GT(previewed, 1);
    EXPECT_EQ(static_cast<int>(PagesOnPaper(jobs[0]).size()), previewed);
}

// A table's preview lays out on the margins of its own print-out, not on those a print-out
// before it left on the printer (the tickets' are wider than the table's, narrower than the
// queue's unprintable edge): the print from the preview has the pages previewed.
TEST_F(PrintQueue, ATablesPreviewHasThePagesOfItsPrintAfterOtherPrintOuts) {
    TestPrintSystem().addQueue("A4Office", true, kA4Printer);
    ForgetProgramPrinter();
    Show(NumberedTickets(3));
    OnPrintToPaper([](TprintForm* form) { user::Click(form->RzBitBtn2); });
    window->ui->RzBitBtnPrint->click();
    ASSERT_TRUE(script.allUsed());
    ASSERT_EQ(TestPrintSystem().jobs(1).size(), 1u);
    TestPrintSystem().forgetJobs();

    // Long enough that one row more or less on a page changes the number of pages.
    ExportTable table{{"Drawing"}, {}};
    for (int row = 1; row <= 2000; ++row) table.rows.push_back({"row " + std::to_string(row)});
    const std::function<PrintOut(QPrinter&)> layOut = [&table](QPrinter& printer) {
        return LayOutTable(table, {}, printer);
    };
    int previewed = 0;
    PrintPreviewOn("A4Office", previewed);
    ShowPrintPreview(frmMaim, ProgramPrinter(), "Table", layOut);
    ASSERT_TRUE(script.allUsed());
    const std::vector<QueuedJob> jobs = TestPrintSystem().jobs(1);
    TestPrintSystem().removeQueue("A4Office");
    ASSERT_EQ(jobs.size(), 1u);
    const std::vector<QStringList> pages = PagesOnPaper(jobs[0]);
    EXPECT_EQ(static_cast<int>(pages.size()), previewed);
}

}  // namespace
