#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "app/Globals.h"
#include "platform/gui/Dialogs.h"
#include "support/PrintToFile.h"
#include "support/ScreenReaderNames.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "support/WriteFailures.h"
#include "tickets/TicketsTestData.h"
#include "tickets/U_formateexp.h"
#include "tickets/U_printform.h"

namespace fs = std::filesystem;

namespace {

class TicketsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(g_sTicketsFile, NumberedTickets(3));
        window->RefreshTicketsView();
        fs::create_directory(out.path() / "out");
    }
    // The print window, opened with its button, `act` done in it, then closed.
    void InPrintWindow(std::function<void(TprintForm*)> act) {
        Script().onModal([act = std::move(act)](QDialog* dialog) {
            auto* form = qobject_cast<TprintForm*>(dialog);
            ASSERT_NE(form, nullptr);
            act(form);
            user::Click(form->BitBtnOk);
        });
        user::Click(window->ui->RzBitBtnPrint);
    }
    // "Select Printer" answered with the PDF file `pdf`; its confirm button selects.
    void SelectFile(TprintForm* form, const std::string& pdf, const PrintChoices& choices = {}) {
        Script().onModal([pdf, choices](QDialog* printers) {
            EXPECT_EQ(printers->objectName(), "PrinterSetupDialog1");
            EXPECT_EQ(printers->windowTitle(), "Select Printer");
            auto* buttons = printers->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "&Select");
            PrintToPdfFile(printers, pdf, choices);
        });
        user::Click(form->RzBitBtn3);
    }

public:
    // The script of the dialogs that come next: a test's own, inside the fixture's.
    static DialogScript& Script() { return *DialogScript::Current(); }
    TfrmMaim* Window() { return frmMaim; }

protected:
    TestProgramFolder folder;
    TempDir out;
    DialogScript script;
    Started window;
};

// A screen reader names each field of the window by the label or box before it, not by its
// value or by the group around it alone.
TEST_F(TicketsPrint, EveryFieldIsSpokenByItsLabel) {
    InPrintWindow([](TprintForm* form) {
        const std::pair<QWidget*, const char*> fields[] = {{form->ComboBox1, "Columns:"},
                                                           {form->ComboBox2, "Lines:"},
                                                           {form->RzEdit1, "Print Title:"},
                                                           {form->bdComboBox, "Between Digit:"}};
        // The group's title, "Paper Set:", follows the label of a box inside it.
        for (const auto& [field, label] : fields)
            EXPECT_EQ(SpokenName(field).rfind(label, 0), 0u) << SpokenName(field);
    });
    EXPECT_TRUE(Script().allUsed());
}

// The window keeps its printer: every Print prints on the file chosen.
TEST_F(TicketsPrint, SelectPrinterChoosingAFileIsWhatPrintPrintsOn) {
    const std::string pdf = out.file("out/tickets.pdf");
    InPrintWindow([&](TprintForm* form) {
        form->Printers = [] { return PrintersFound::None; };  // a system without a printer
        SelectFile(form, pdf);
        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            fs::remove(pdf);
            user::Click(form->RzBitBtn2);
            const std::string text = PdfText(pdf);
            for (const char* ticket : {"1. 0 0 0 1", "2. 0 0 0 2", "3. 0 0 0 3"})
                EXPECT_NE(text.find(ticket), std::string::npos) << ticket << " in:\n" << text;
            EXPECT_EQ(FilesIn(out.path() / "out"), std::set<std::string>{"tickets.pdf"});
        }
    });
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.unexpected().empty());
}

// The pages and copies chosen with "Select Printer" are what Print prints, and what the
// print dialog of the preview chooses is what its printer button prints, under the tickets'
// name. The printer holds for the rest of the run, the pages and copies while the window is
// open.
TEST_F(TicketsPrint, PrintsThePagesAndCopiesChosen) {
    WriteBytes(g_sTicketsFile, NumberedTickets(600));
    window->RefreshTicketsView();
    const std::string all = out.file("out/all.pdf");
    const std::string some = out.file("out/some.pdf");
    std::vector<std::string> pages;
    InPrintWindow([&](TprintForm* form) {
        user::Tick(form->CheckBox3);  // no time, so that prints of the same pages are alike
        ASSERT_FALSE(form->CheckBox3->isChecked());
        SelectFile(form, all);
        user::Click(form->RzBitBtn2);
        pages = PdfPages(all);
        ASSERT_GE(pages.size(), 4u);
        EXPECT_EQ(PdfTitle(all), g_sLotteryName + " Tickets");

        Script().onModal([&](QDialog* preview) {
            Script().onModal([&](QDialog* printers) { PrintToPdfFile(printers, some, {3, 4}); });
            ClickPreviewPrintButton(preview);
            EXPECT_FALSE(preview->isVisible());
        });
        user::Click(form->RzBitBtn1);
        EXPECT_EQ(PdfPages(some), (std::vector<std::string>{pages[2], pages[3]}));

        SelectFile(form, some, {2, 3, false, 2, false});
        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            fs::remove(some);
            user::Click(form->RzBitBtn2);
            EXPECT_EQ(PdfPages(some),
                      (std::vector<std::string>{pages[1], pages[1], pages[2], pages[2]}));
        }
    });
    // Opened again: the same file, every page once.
    fs::remove(some);
    InPrintWindow([&](TprintForm* form) {
        form->Printers = [] { return PrintersFound::None; };
        user::Click(form->RzBitBtn2);
    });
    EXPECT_EQ(PdfPages(some), pages);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// Pages past the print-out's end print nothing, and say so; the file stays as it was.
TEST_F(TicketsPrint, PagesPastTheEndPrintNothingAndSaySo) {
    const std::string pdf = out.file("out/tickets.pdf");
    WriteBytes(pdf, kOldFileBytes);
    InPrintWindow([&](TprintForm* form) {
        SelectFile(form, pdf, {5, 8});
        script.answer(MsgResult::Ok);
        user::Click(form->RzBitBtn2);
    });
    EXPECT_EQ(script.messages(), QStringList{"Nothing to print: the print-out has 1 page."});
    EXPECT_EQ(ReadBytes(pdf), kOldFileBytes);
    EXPECT_EQ(FilesIn(out.path() / "out"), std::set<std::string>{"tickets.pdf"});
    EXPECT_TRUE(script.allUsed());
}

TEST_F(TicketsPrint, WithoutAPrinterAndNoneChosenPrintAsksForOne) {
    InPrintWindow([&](TprintForm* form) {
        form->Printers = [] { return PrintersFound::None; };
        script.onModal([](QDialog* printers) { printers->reject(); });
        user::Click(form->RzBitBtn3);
        script.answer(MsgResult::Ok);
        user::Click(form->RzBitBtn2);
    });
    EXPECT_EQ(script.messages(), QStringList{"Please install the printer!"});
    EXPECT_TRUE(FilesIn(out.path() / "out").empty());
    EXPECT_TRUE(script.allUsed());
}

class TicketsPrintFails : public TicketsPrint,
                          public ::testing::WithParamInterface<WriteFailure> {};

// A print to a file that cannot be written says so and why, and leaves the folder as it
// was: no empty or partial file, an old one byte for byte.
TEST_P(TicketsPrintFails, SaysWhyAndLeavesTheFolderAsItWas) {
    const fs::path folderOut = out.path() / "out";
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "over an old file" : "no old file");
        const std::string pdf = (folderOut / "tickets.pdf").string();
        if (oldFile) WriteBytes(pdf, kOldFileBytes);
        const std::set<std::string> before = FilesIn(folderOut);
        DialogScript answers;
        InPrintWindow([&](TprintForm* form) {
            SelectFile(form, pdf);
            answers.answer(MsgResult::Ok);
            const auto failing = GetParam().make(folderOut, {out.path(), folder.path()});
            user::Click(form->RzBitBtn2);
        });
        ASSERT_EQ(answers.messages().size(), 1);
        EXPECT_EQ(answers.messages()[0].toStdString(),
                  "Printer error!\nCannot create file \"" + pdf + "\"\n" + GetParam().reason);
        EXPECT_EQ(FilesIn(folderOut), before);
        if (oldFile) {
            EXPECT_EQ(ReadBytes(pdf), kOldFileBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, TicketsPrintFails, ::testing::Values(kFullDisk, kReadOnlyFolder),
                         ::testing::PrintToStringParamName());

// ---- Saving under a name that may get its extension after the save dialog

struct SaveCase {
    const char* name;
    const char* chosen;    // the name typed in the save dialog
    const char* existing;  // the file the program writes, already there
    std::string written;   // what it holds once replaced
    // The user's way to the save dialog, whose answers `answer` scripts just before.
    std::function<void(TicketsPrint&, const std::function<void()>& answer)> save;
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.name; }

class ReplaceQuestion : public TicketsPrint, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ReplaceQuestion, NoKeepsTheFileYesReplacesIt) {
    const SaveCase& c = GetParam();
    const std::string target = out.file(c.existing);
    WriteBytes(target, kOldFileBytes);
    const QString question = QString::fromUtf8("File：") + QString::fromStdString(target) +
                             QString::fromUtf8("Exists Replace ？");
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        DialogScript answers;
        c.save(*this, [&] {
            answers.chooseFile(QString::fromStdString(out.file(c.chosen))).answer(answer);
        });
        ASSERT_EQ(answers.messages(), QStringList{question});
        // One question: the save dialog, which may see the name without its extension,
        // asks none.
        const auto dialog = std::find_if(
            answers.shown().begin(), answers.shown().end(),
            [](const ShownDialog& shown) { return shown.kind == ShownDialog::Kind::SaveFile; });
        ASSERT_NE(dialog, answers.shown().end());
        EXPECT_FALSE(dialog->asksReplace);
        EXPECT_EQ(answers.shown().back().caption, "Tip!");
        EXPECT_EQ(answers.shown().back().buttons, MsgButtons::YesNo);
        EXPECT_EQ(ReadBytes(target), answer == MsgResult::Yes ? c.written : kOldFileBytes);
        EXPECT_EQ(FilesIn(out.path()), (std::set<std::string>{"out", c.existing}));
        EXPECT_TRUE(answers.allUsed());
    }
}

void FormateExport(TicketsPrint& test, const std::function<void()>& answer) {
    TicketsPrint::Script().onModal([answer](QDialog* dialog) {
        auto* form = qobject_cast<TforexpForm*>(dialog);
        ASSERT_NE(form, nullptr);
        answer();
        user::Click(form->RzBitBtn2);
        user::Click(form->RzBitBtn3);
    });
    user::Click(test.Window()->ui->RzBitBtn13);
}

void SaveToTxtFile(TicketsPrint& test, const std::function<void()>& answer) {
    answer();
    user::Click(test.Window()->ui->RzBitBtnSaveTxt);
}

void SaveTicketsFile(TicketsPrint& test, const std::function<void()>& answer) {
    answer();
    user::ClickAction(test.Window()->ui->SavetoTicketsFile2);
}

const char* const kFormateExported = "0 0 0 1\r\n0 0 0 2\r\n0 0 0 3\r\n";
const char* const kTextExported = "0 0 0 1 \r\n0 0 0 2 \r\n0 0 0 3 \r\n";

INSTANTIATE_TEST_SUITE_P(
    , ReplaceQuestion,
    ::testing::Values(
        SaveCase{"FormateExportAddsTxt", "notes", "notes.txt", kFormateExported, FormateExport},
        SaveCase{"FormateExportKeepsCapitals", "f2.TXT", "f2.TXT", kFormateExported, FormateExport},
        SaveCase{"SaveToTxtFileAddsTxt", "name", "name.Txt", kTextExported, SaveToTxtFile},
        SaveCase{"SaveToTxtFileKeepsLowerCase", "tk.txt", "tk.txt", kTextExported, SaveToTxtFile},
        SaveCase{"SaveToTxtFileKeepsCapitals", "t3.TXT", "t3.TXT", kTextExported, SaveToTxtFile},
        SaveCase{"SaveTicketsFileAddsTck", "mine", "mine.Tck", NumberedTickets(3), SaveTicketsFile},
        SaveCase{"SaveTicketsFileKeepsLowerCase", "mine.tck", "mine.tck", NumberedTickets(3),
                 SaveTicketsFile}),
    ::testing::PrintToStringParamName());

class SaveTicketsFileFails : public TicketsPrint,
                             public ::testing::WithParamInterface<WriteFailure> {};

// The tickets saved to a file that cannot be written: the message names the file and says
// why, and the folder is as it was, an old file byte for byte.
TEST_P(SaveTicketsFileFails, SaysWhyAndLeavesTheFolderAsItWas) {
    const fs::path folderOut = out.path() / "out";
    const std::string target = (folderOut / "mine.Tck").string();
    WriteBytes(g_sTicketsFile, NumberedTickets(2000));  // more than the full disk takes
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "over an old file" : "no old file");
        if (oldFile) WriteBytes(target, kOldFileBytes);
        const std::set<std::string> before = FilesIn(folderOut);
        DialogScript answers;
        answers.chooseFile(QString::fromStdString((folderOut / "mine").string()));
        if (oldFile) answers.answer(MsgResult::Yes);
        answers.answer(MsgResult::Ok);
        {
            const auto failing = GetParam().make(folderOut, {out.path(), folder.path()});
            user::ClickAction(window->ui->SavetoTicketsFile2);
        }
        EXPECT_TRUE(answers.allUsed());
        ASSERT_FALSE(answers.messages().isEmpty());
        EXPECT_EQ(answers.messages().back().toStdString(),
                  "Cannot create file \"" + target + "\"\n" + GetParam().reason);
        EXPECT_EQ(FilesIn(folderOut), before);
        if (oldFile) {
            EXPECT_EQ(ReadBytes(target), kOldFileBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, SaveTicketsFileFails, ::testing::Values(kFullDisk, kReadOnlyFolder),
                         ::testing::PrintToStringParamName());

}  // namespace
