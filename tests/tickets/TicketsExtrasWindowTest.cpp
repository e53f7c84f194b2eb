/*
 * Drives the main window's ticket extras through the widgets a user touches: printing and its
 * settings file, formate export, bonus numbers and the optimization window. Each test writes the
 * tickets file and refreshes the view with Show. It queues on the DialogScript one handler for
 * each modal window and one answer for each message box, in the order they will appear, and then
 * clicks the button or menu item that opens them. The script records the messages shown, whether
 * every handler was used, and any window that nothing expected, for checks afterwards. Tests that
 * change globals such as g_iMatch or g_iBouns set them back before they end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <map>
#include <regex>

#include "app/Globals.h"
#include "app/U_progressform.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/PrintJob.h"
#include "platform/gui/TextPrint.h"
#include "support/PdfWords.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"
#include "tickets/BonusNumbers.h"
#include "tickets/Optimization.h"
#include "tickets/TicketsTestData.h"
#include "tickets/U_addbonus.h"
#include "tickets/U_formateexp.h"
#include "tickets/U_op.h"
#include "tickets/U_printform.h"

namespace fs = std::filesystem;

namespace {

// A left mouse click through QTest, for buttons on the modal forms.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

class TicketsExtras : public ::testing::Test {
protected:
    // The tickets file is written first, so that the refresh reads these bytes into the grid and
    // the labels.
    void Show(const std::string& bytes) {
        WriteBytes(g_sTicketsFile, bytes);
        window->RefreshTicketsView();
    }
    std::string File() const { return ReadBytes(g_sTicketsFile); }
    QString Pages() const { return window->ui->LabelPage->text(); }
    QString Total() const { return window->ui->LabelTotal->text(); }
    // Joins the lottery folder and the name by plain concatenation.
    std::string LotteryFile(const std::string& name) const { return g_sLotteryDir + name; }
    // "Optimization" with type 1, one ticket of every ten, answering its message.
    void OptimizeOneOfTen() {
        // The handler has to be queued before the click that opens the modal window, because it is
        // the script that acts inside that window.
        script.onModal([](QDialog* dialog) {
            auto* form = static_cast<TTopForm*>(dialog);
            Click(form->searchType1);
            form->eachRzComboBox->setCurrentIndex(0);
            Click(form->opRzBitBtn);
        });
        // Answers the message that reports the ticket counts before and after.
        script.answer(MsgResult::Ok);
        window->ui->opRzBitBtn->click();
    }

    // Right-clicks the tickets grid and clicks `item` of the pop-up menu, as a user does.
    void ChooseFromPopup(QAction* item) {
        // Waits until the main window is on screen, so that the right-click lands on the grid.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        user::ChooseContextMenuItem(window->ui->DBGridEhTickets->viewport(), {}, item);
    }
    QMenu* OpenPopup() {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        user::Click(window->ui->DBGridEhTickets->viewport(), {}, Qt::RightButton);
        // Returns the menu while it is still open, so the caller can point at its items.
        EXPECT_TRUE(window->PopupMenu3->isVisible()) << "the pop-up menu did not open";
        return window->PopupMenu3;
    }
    // The next modal window, once a user can see it.
    template <class Form>
    void OnForm(std::function<void(Form*)> act) {
        script.onModal([act = std::move(act)](QDialog* dialog) {
            // qobject_cast gives null for a window of another class. An ASSERT here ends only the
            // handler, not the test.
            auto* form = qobject_cast<Form*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            act(form);
        });
    }

    TestProgramFolder folder;
    DialogScript script;
    Started window;
};

// ---- Print

TEST_F(TicketsExtras, PrintRefusesAnEmptyPage) {
    // With an empty tickets file, printing stops at a single message, and no print window opens.
    Show("");
    script.answer(MsgResult::Ok);
    window->PrintTickets2->trigger();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Tickets is emptry!");
    EXPECT_EQ(script.shown()[0].caption, "Information");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, PrintSettingsFromNoFileNoKeysAndOutOfRange) {
    Show(NumberedTickets(7));
    // What the print window showed each time it opened.
    struct Seen {
        QString columns, lines;
        bool linesChecked, titleChecked, dateChecked, linesEnabled;
    };
    std::vector<Seen> seen;
    // Each call queues one handler and clicks Print, and the window reads Print_Set.ini again
    // every time it opens.
    const auto open = [&] {
        script.onModal([&](QDialog* dialog) {
            auto* form = static_cast<TprintForm*>(dialog);
            EXPECT_EQ(form->windowTitle(), "Print to Paper");
            EXPECT_EQ(form->bdComboBox->currentText(), "Space");
            EXPECT_TRUE(form->indexCheckBox->isChecked());
            seen.push_back({form->ComboBox1->currentText(), form->ComboBox2->currentText(),
                            form->CheckBox1->isChecked(), form->CheckBox4->isChecked(),
                            form->CheckBox3->isChecked(), form->ComboBox2->isEnabled()});
            Click(form->BitBtnOk);
        });
        window->ui->RzBitBtnPrint->click();
    };
    const fs::path ini = folder.file("Print_Set.ini");
    // The first open starts with no settings file at all.
    fs::remove(ini);
    open();
    WriteBytes(ini, "[Print_Set]\n");
    open();
    WriteBytes(ini, "[Print_Set]\nComboBox1=16\nComboBox2=-1\nCheckBox1=1\n");
    open();
    ASSERT_EQ(seen.size(), 3u);
    // Worked through: with no file, the window shows 3 columns and 5 lines, all three boxes ticked
    // and the lines box enabled. An empty section keeps 3 and 5 but leaves every box unticked and
    // the lines box greyed. ComboBox1=16 and ComboBox2=-1 are out of range and fall back to 3 and
    // 5, while CheckBox1=1 enables the lines box again.
    EXPECT_EQ(seen[0].columns, "3");
    EXPECT_EQ(seen[0].lines, "5");
    EXPECT_TRUE(seen[0].linesChecked && seen[0].titleChecked && seen[0].dateChecked);
    EXPECT_TRUE(seen[0].linesEnabled);
    EXPECT_EQ(seen[1].columns, "3");
    EXPECT_EQ(seen[1].lines, "5");
    EXPECT_FALSE(seen[1].linesChecked || seen[1].titleChecked || seen[1].dateChecked);
    EXPECT_FALSE(seen[1].linesEnabled);
    EXPECT_EQ(seen[2].columns, "3");
    EXPECT_EQ(seen[2].lines, "5");
    EXPECT_TRUE(seen[2].linesEnabled);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, PreviewWritesThePrintFileAndCloseRemovesItAndSavesTheChoices) {
    Show(NumberedTickets(7));
    std::string printed;
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<TprintForm*>(dialog);
        // Index 1 prints two tickets to a line, as the expected text below shows.
        form->ComboBox1->setCurrentIndex(1);
        // Unticking CheckBox1 greys the lines box; ticking it again brings the box back.
        Click(form->CheckBox1);
        EXPECT_FALSE(form->ComboBox2->isEnabled());
        Click(form->CheckBox1);
        form->ComboBox2->setCurrentIndex(0);
        form->RzEdit1->setText("Week 50");
        form->CheckBox3->setChecked(false);
        // Index 2 of the separator box gives the dashes between the numbers printed below.
        form->bdComboBox->setCurrentIndex(2);
        // RzBitBtn1 opens the preview, and the next queued handler takes it.
        Click(form->RzBitBtn1);
        Click(form->BitBtnOk);
    });
    script.onModal([&](QDialog* preview) {
        EXPECT_EQ(preview->objectName(), "PrintPreview");
        // The print file is read while the preview is open, because it is removed once the preview
        // closes.
        printed = ReadBytes(LotteryFile("Tickets_Print.Txt"));
    });
    window->PrintTickets2->trigger();
    // The title comes first, then two tickets to a line with a blank line after each. With seven
    // tickets, the last line holds one.
    EXPECT_EQ(printed,
              "\r\n           Week 50\r\n\r\n\r\n"
              "    1. 0-0-0-1       2. 0-0-0-2   \r\n\r\n"
              "    3. 0-0-0-3       4. 0-0-0-4   \r\n\r\n"
              "    5. 0-0-0-5       6. 0-0-0-6   \r\n\r\n"
              "    7. 0-0-0-7   \r\n\r\n");
    EXPECT_FALSE(fs::exists(LotteryFile("Tickets_Print.Txt")));
    // Closing saves the choices made above, CheckBox3=0 among them.
    EXPECT_EQ(folder.read("Print_Set.ini"),
              "[Print_Set]\nComboBox1=1\nComboBox2=0\nRzEdit1=Week 50\nCheckBox1=1\n"
              "CheckBox4=1\nCheckBox3=0\n");
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, PrintWithoutAPrinterAsksForOne) {
    Show(NumberedTickets(3));
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TprintForm*>(dialog);
        // Replacing the printer lookup makes the window believe that no printer is installed.
        form->Printers = [] { return PrintersFound::None; };
        Click(form->RzBitBtn2);
    });
    script.answer(MsgResult::Ok);
    window->ui->PrintTickets1->trigger();
    ASSERT_EQ(script.messages(), QStringList{"Please install the printer!"});
    EXPECT_EQ(script.shown().back().caption, "Error!");
    EXPECT_EQ(script.shown().back().icon, MsgIcon::Error);
}

TEST_F(TicketsExtras, PrintWithAPrinterPrintsTheTickets) {
    Show(NumberedTickets(3));
    const std::string pdf = folder.file("printed.pdf").string();
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<TprintForm*>(dialog);
        form->Printers = [] { return PrintersFound::Some; };
        // The program's printer writes to a PDF file, so no printer device is needed.
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
        Click(form->RzBitBtn2);
    });
    window->ui->PrintTickets1->trigger();
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(ReadBytes(pdf).substr(0, 4), "%PDF");
}

TEST_F(TicketsExtras, SelectPrinterIsTheScriptablePrintDialog) {
    Show(NumberedTickets(3));
    // RzBitBtn3 opens the printer setup window, which the next handler rejects.
    script.onModal([](QDialog* dialog) { Click(static_cast<TprintForm*>(dialog)->RzBitBtn3); });
    script.onModal([](QDialog* printers) {
        EXPECT_EQ(printers->objectName(), "PrinterSetupDialog1");
        printers->reject();
    });
    window->ui->RzBitBtnPrint->click();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// Sixteen tickets to a line are printed as a text viewer prints the print file: at the
// font's own size, a line wider than the paper wrapped between tickets, so that every
// ticket stands on the paper once, whole on one line.
TEST_F(TicketsExtras, SixteenColumnsPrintReadablyEveryTicketWholeOnce) {
    constexpr int kTickets = 40;
    Show(NumberedTickets(kTickets));
    TempDir dir;
    const std::string pdf = dir.file("tickets.pdf");
    OnForm<TprintForm>([&](TprintForm* form) {
        // Index 15 chooses sixteen columns, as the test's name says.
        user::ChooseItem(form->ComboBox1, 15);
        user::Click(form->RzBitBtn1);
        user::Click(form->BitBtnOk);
    });
    script.onModal([&](QDialog* preview) { PrintPreviewToPdf(preview, pdf); });
    ChooseFromPopup(window->PrintTickets2);
    ASSERT_TRUE(script.allUsed());

    const PdfWords read = ReadPdfWords(pdf);
    ASSERT_FALSE(read.words.empty());
    // A height of at least 8 for every word shows that the text was not shrunk to fit the paper.
    for (const PdfWord& word : read.words)
        EXPECT_GE(word.height(), 8.0) << word.text.toStdString() << " " << word.height();
    EXPECT_TRUE(read.outsidePages().empty());
    std::map<int, int> seen;  // ticket: times printed whole
    for (const PdfLine& line : read.lines()) {
        const QStringList words = line.texts();
        for (int i = 0; i < words.size(); ++i) {
            // A ticket begins at a word such as "12." that ends in a dot; a lone "." is skipped.
            if (!words[i].endsWith('.') || words[i].size() < 2) continue;
            const int ticket = words[i].chopped(1).toInt();
            // Worked example: ticket 7 gives "0007", so the four words after "7." must be 0, 0, 0
            // and 7.
            const QString digits = QString("%1").arg(ticket, 4, 10, QChar('0'));
            // All four digits must stand on the same line as the label, so a wrap inside a ticket
            // fails here.
            ASSERT_LE(i + 4, words.size() - 1) << "ticket " << ticket << " goes on past its line";
            EXPECT_EQ(words.mid(i + 1, 4).join(""), digits) << ticket;
            ++seen[ticket];
        }
    }
    // Forty different labels, each printed exactly once.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kTickets));
    for (const auto& [ticket, times] : seen) {
        EXPECT_GE(ticket, 1);
        EXPECT_LE(ticket, kTickets);
        EXPECT_EQ(times, 1) << ticket;
    }
}

TEST(TextPrint, LinesGoToPdfPagesInAFixedPitchFont) {
    TempDir dir;
    // Prints lineCount copies of a two-ticket line through a high-resolution printer into a PDF,
    // and counts the page objects in it.
    const auto pages = [&](int lineCount) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string path = dir.file("out" + std::to_string(lineCount) + ".pdf");
        printer.setOutputFileName(QString::fromStdString(path));
        std::vector<std::string> lines(lineCount, "    1. 1 2 3 4       2. 5 6 7 8   ");
        PrintTextLines(lines, "Tickets", printer);
        const std::string pdf = ReadBytes(path);
        EXPECT_EQ(pdf.substr(0, 4), "%PDF");
        // Requiring a character other than 's' after /Page leaves out the /Pages node of the page
        // tree.
        const std::regex page("/Type\\s*/Page[^s]");
        return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                             std::sregex_iterator());
    };
    EXPECT_EQ(pages(10), 1);
    EXPECT_GT(pages(400), 3);
}

// ---- Formate Export

// Chosen from the pop-up, a layout clicked, Export: the file is written and nothing is said.
TEST_F(TicketsExtras, FormateExportFromThePopupToDiskSaysNothing) {
    // Two tickets, the second of them tagged.
    Show("1k2k3k4ktw5k6k7k8kywp");
    const std::string target = (folder.path() / "export").string();
    OnForm<TforexpForm>([&](TforexpForm* form) {
        EXPECT_EQ(form->windowTitle(), "Formate Export...");
        // The first layout starts selected, out of four. Row 3 is the layout that writes "1.
        // 1-2-3-4".
        EXPECT_EQ(form->RzListBox->currentRow(), 0);
        EXPECT_EQ(form->RzListBox->count(), 4);
        user::ClickCell(form->RzListBox, form->RzListBox->model()->index(3, 0));
        // The file choice is queued before RzBitBtn2 opens the save window.
        script.chooseFile(QString::fromStdString(target));
        user::Click(form->RzBitBtn2);
        // The form stays open after exporting; RzBitBtn3 closes it.
        EXPECT_TRUE(form->isVisible());
        user::Click(form->RzBitBtn3);
    });
    ChooseFromPopup(window->FormateExport1);
    EXPECT_EQ(script.shown()[1].text, "Txt File(*.txt)|*.txt");
    // ".txt" is added to the chosen name, and the tag is not written.
    EXPECT_EQ(ReadBytes(target + ".txt"), "1. 1-2-3-4\r\n2. 5-6-7-8\r\n");
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(window->ui->RzBitBtn13->toolTip() == "Formate Export");
}

// ---- Bonus numbers

void FillBonus(QDialog* dialog, const QString& numbers, int countIndex, bool random) {
    auto* form = static_cast<TbounsForm*>(dialog);
    form->RzEdit1->setText(numbers);
    form->RzComboBox1->setCurrentIndex(countIndex);
    form->RzCheckBox1->setChecked(random);
    Click(form->RzBitBtn1);
}

TEST_F(TicketsExtras, BonusItemIsEnabledWithTicketsAndBonusNumbers) {
    // The global is saved here and restored after the loop.
    const int bouns = g_iBouns;
    for (const auto& [tickets, bonus, enabled] :
         {std::tuple{3, 1, true}, {0, 1, false}, {3, 0, false}}) {
        Show(tickets > 0 ? NumberedTickets(tickets) : "");
        g_iBouns = bonus;
        // Emitting aboutToShow updates the items without opening the menu.
        emit window->PopupMenu3->aboutToShow();
        // The item is enabled only when there are tickets and g_iBouns is non-zero; the other two
        // items are enabled in every case.
        EXPECT_EQ(window->AddBonusNumber1->isEnabled(), enabled) << tickets << " " << bonus;
        EXPECT_TRUE(window->FormateExport1->isEnabled());
        EXPECT_TRUE(window->PrintTickets2->isEnabled());
    }
    g_iBouns = bouns;
    EXPECT_FALSE(window->ui->AddBounsNumber1->isVisible());
    EXPECT_TRUE(window->ui->PrintTickets1->isEnabled());
}

// The greyed item, pointed at long enough for a tip, shows none.
TEST_F(TicketsExtras, TheGreyedBonusItemShowsNoTip) {
    const int bouns = g_iBouns;
    for (const auto& [tickets, bonus] : {std::pair{0, 1}, {3, 0}}) {
        Show(tickets > 0 ? NumberedTickets(tickets) : "");
        g_iBouns = bonus;
        QMenu* menu = OpenPopup();
        ASSERT_TRUE(menu->isVisible());
        ASSERT_FALSE(window->AddBonusNumber1->isEnabled());
        const QPoint at = menu->actionGeometry(window->AddBonusNumber1).center();
        QTest::mouseMove(menu->windowHandle(), at);
        // The help event is sent directly, in place of waiting for the tip delay.
        QHelpEvent pause(QEvent::ToolTip, at, menu->mapToGlobal(at));
        QApplication::sendEvent(menu, &pause);
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        // Hides any tip, so the next pass starts without one.
        QToolTip::hideText();
        menu->close();
    }
    g_iBouns = bouns;
}

TEST_F(TicketsExtras, BonusNumbersFromThePopupToTheFileAndTheView) {
    Show(NumberedTickets(250, 2));
    script.onModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Bouns Numbers");
        // The list "5", a count of 1, random picks.
        FillBonus(dialog, "5", 0, true);
    });
    window->AddBonusNumber1->trigger();
    std::string expected;
    // Worked example: ticket 1 becomes "00k00k00k01k05ktw". Each number is written with two
    // digits, and every ticket ends in "tw", the tagged ones included. A mark follows every
    // hundredth ticket, and one closes the file.
    for (int i = 1; i <= 250; ++i) {
        const int v = i % 10000;
        for (const int d : {v / 1000, v / 100 % 10, v / 10 % 10, v % 10})
            expected += "0" + std::to_string(d) + "k";
        expected += "05ktw";
        if (i % 100 == 0) expected += 'p';
    }
    EXPECT_EQ(File(), expected + 'p');
    EXPECT_EQ(Pages(), "Total 3 Pages.");
    EXPECT_EQ(Total(), "Total 250 Tickets.");
    EXPECT_EQ(window->ui->DBGridEhTickets->toolTip(), "Current Page: 1");
    // Row 0 shows the ticket with its bonus 5, and row 1 shows a blank tag.
    EXPECT_EQ(window->ui->DBGridEhTickets->cellText(0, 1), "0 0 0 1 5");
    EXPECT_EQ(window->ui->DBGridEhTickets->cellText(1, 2), " ");
    // The choices are saved in the lottery's Current_Set.ini: count index 0, "5", random.
    EXPECT_EQ(ReadBonusSettings(IniFile(LotteryFile("Current_Set.ini"))),
              (BonusSettings{0, "5", true}));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, BonusSettingsAreRememberedPerLotteryAndCloseChangesNothing) {
    Show(NumberedTickets(3));
    // The first window shows the defaults, is changed, and is then closed with RzBitBtn3, so no
    // ticket is added.
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TbounsForm*>(dialog);
        EXPECT_EQ(form->RzComboBox1->currentText(), "1");
        EXPECT_EQ(form->RzEdit1->text(), "");
        EXPECT_TRUE(form->RzCheckBox1->isChecked());
        form->RzEdit1->setText("01 02 10-12");
        form->RzComboBox1->setCurrentIndex(2);
        form->RzCheckBox1->setChecked(false);
        Click(form->RzBitBtn3);
    });
    // The second window shows what the closed window held.
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TbounsForm*>(dialog);
        EXPECT_EQ(form->RzComboBox1->currentText(), "3");
        EXPECT_EQ(form->RzEdit1->text(), "01 02 10-12");
        EXPECT_FALSE(form->RzCheckBox1->isChecked());
    });
    window->AddBonusNumber1->trigger();
    window->AddBonusNumber1->trigger();
    EXPECT_EQ(File(), NumberedTickets(3));

    // Another lottery has its own, or none.
    const std::string other = g_sLotteryDir;
    // Points the lottery globals at another lottery, whose folder is created before the window
    // opens.
    SetLotteryPaths(g_sAppDir, "Other Lottery", "Other.dat");
    fs::create_directories(g_sLotteryDir);
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TbounsForm*>(dialog);
        EXPECT_EQ(form->RzComboBox1->currentText(), "1");
        EXPECT_EQ(form->RzEdit1->text(), "");
        EXPECT_TRUE(form->RzCheckBox1->isChecked());
    });
    window->AddBonusNumber1->trigger();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    // Confirms that the switch really changed the folder.
    EXPECT_NE(other, g_sLotteryDir);
}

// Numbers typed, a count chosen and OK clicked: too few numbers for the count leave the
// dialog open without a word; random picks without enough different numbers say why.
TEST_F(TicketsExtras, BonusOkStaysOpenWhenTheListCannotServeTheCount) {
    Show(NumberedTickets(3));
    const QString notDifferent =
        "Random picks of 2 numbers need 2 different bonus numbers. "
        "Please enter more numbers or a smaller count.";
    // Worked through: "1 2" with a count of 3 is too few, random or not. An empty list is too few
    // for a count of 1. "5 5" with a count of 2 holds only one different number, so random picks
    // say why.
    for (const auto& [numbers, countIndex, random, said] :
         {std::tuple{"1 2", 2, true, QStringList()},
          {"1 2", 2, false, QStringList()},
          {"", 0, true, QStringList()},
          {"5 5", 1, true, QStringList{notDifferent}}}) {
        // Only the messages from this pass are compared.
        const qsizetype before = script.messages().size();
        bool stayedOpen = false;
        // The init-captures copy the bound values into the handler.
        OnForm<TbounsForm>([&, numbers = numbers, countIndex = countIndex, random = random,
                            said = said](TbounsForm* form) {
            // The numbers remembered from the last time are replaced.
            user::Click(form->RzEdit1);
            user::PressKey(Qt::Key_A, Qt::ControlModifier);
            user::PressKey(Qt::Key_Delete);
            user::Type(numbers);
            user::ChooseItem(form->RzComboBox1, countIndex);
            if (form->RzCheckBox1->isChecked() != random) user::Tick(form->RzCheckBox1);
            // An answer is queued only when a message is expected, so any other message counts as
            // unexpected.
            if (!said.isEmpty()) script.answer(MsgResult::Ok);
            user::Click(form->RzBitBtn1);
            // Checked inside the handler, while the window is still up.
            stayedOpen = form->isVisible() && !form->Accepted;
        });
        ChooseFromPopup(window->AddBonusNumber1);
        EXPECT_TRUE(stayedOpen) << numbers;
        EXPECT_EQ(script.messages().mid(before), said) << numbers;
        EXPECT_TRUE(script.allUsed()) << numbers;
        EXPECT_TRUE(script.unexpected().empty()) << numbers;
    }
    EXPECT_EQ(File(), NumberedTickets(3));
}

TEST_F(TicketsExtras, BonusEveryCombinationAboveTheBoundChangesNothing) {
    Show(NumberedTickets(3));
    // "0-99" is 100 numbers and index 4 is a count of 5; C(100,5) = 75,287,520 is already past
    // 10,000,000.
    script.onModal([](QDialog* dialog) { FillBonus(dialog, "0-99", 4, false); });
    script.answer(MsgResult::Ok);
    window->AddBonusNumber1->trigger();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0],
              "Every combination of 100 bonus numbers, 5 at a time, would make more than "
              "10000000 tickets. Please enter fewer numbers or a smaller count.");
    EXPECT_EQ(File(), NumberedTickets(3));

    // "1 2 3" taken two at a time gives 3 pairs, which for 3 tickets makes 9 tickets. Row 2 is
    // ticket 1 with its third pair, 2 3.
    script.onModal([](QDialog* dialog) { FillBonus(dialog, "1 2 3", 1, false); });
    window->AddBonusNumber1->trigger();
    EXPECT_EQ(Total(), "Total 9 Tickets.");
    EXPECT_EQ(window->ui->DBGridEhTickets->cellText(2, 1), "0 0 0 1 2 3");
}

// ---- Optimization

TEST_F(TicketsExtras, OptimizationThroughItsWindowToTheFileLabelsAndMessage) {
    Show(NumberedTickets(25, 2));
    OptimizeOneOfTen();
    // Keeping one of every ten leaves tickets 1, 11 and 21.
    EXPECT_EQ(File(), TicketBytes(1, true) + TicketBytes(11, true) + TicketBytes(21, true) + "p");
    EXPECT_EQ(Total(), "Total: 3 Tickets.");
    // After optimizing, both labels read "Total:" with a colon.
    EXPECT_EQ(Pages(), "Total: 1 Pages.");
    EXPECT_EQ(window->ui->DBGridEhTickets->cellText(1, 1), "0 0 1 1");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0],
              "Before Optimization: 25 Tickets. \nAfter Optimization: 3 Tickets.");
    EXPECT_EQ(script.shown().back().caption, "Tip");
    // The progress window has been deleted by the time the pass ends.
    EXPECT_EQ(progresForm, nullptr);
}

TEST_F(TicketsExtras, OptimizationKeepsThePageWithinTheNewLastPage) {
    // From page 3 of 250 tickets: the 25 tickets left fit on one page, so the shown page falls
    // back to 1.
    Show(NumberedTickets(250));
    window->ui->BitBtnNext->click();
    window->ui->BitBtnNext->click();
    OptimizeOneOfTen();
    EXPECT_EQ(g_iCurrentPage, 1);
    EXPECT_EQ(window->ui->DBGridEhTickets->cellText(0, 0), "1");
}

TEST_F(TicketsExtras, OptimizationRefusesTooFewTicketsAndCloseChangesNothing) {
    Show(NumberedTickets(9));
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TTopForm*>(dialog);
        Click(form->searchType1);
        Click(form->opRzBitBtn);
    });
    script.answer(MsgResult::Ok);
    window->ui->opRzBitBtn->click();
    EXPECT_EQ(script.messages(), QStringList{"Tickets Line Must >= 10"});

    // The empty lowest box is read only after "Optimization Now".
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TTopForm*>(dialog);
        form->toRzComboBox->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would emit it.
        emit form->toRzComboBox->activated(0);
        EXPECT_EQ(form->fromRzComboBox->currentIndex(), -1);
        Click(form->RzBitBtn1);
    });
    window->ui->opRzBitBtn->click();
    // Leaving with RzBitBtn1 adds no message and leaves the file as it was.
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(File(), NumberedTickets(9));
    EXPECT_EQ(Total(), "Total: 9 Tickets.");
    EXPECT_TRUE(script.unexpected().empty());
}

// ---- The optimisation window

struct ShownTopForm {
    int type, reserved;
    QString from, to, each;
    QStringList fromItems, toItems;
    bool samePanel, eachPanel, reservedEnabled, patterns;
};

ShownTopForm Read(TTopForm* form) {
    QStringList from, to;
    for (int i = 0; i < form->fromRzComboBox->count(); ++i)
        from << form->fromRzComboBox->itemText(i);
    for (int i = 0; i < form->toRzComboBox->count(); ++i) to << form->toRzComboBox->itemText(i);
    // isVisibleTo(form) judges each panel against the form itself.
    return {form->SearchIndex(),
            form->ReservedIndex(),
            form->fromRzComboBox->currentText(),
            form->toRzComboBox->currentText(),
            form->eachRzComboBox->currentText(),
            from,
            to,
            form->samePanel->isVisibleTo(form),
            form->eachPanel->isVisibleTo(form),
            form->ReservedRzRadioGroup->isEnabled(),
            form->oelhRzPanel->isVisibleTo(form)};
}

// The texts of the checked patterns, in list order.
QStringList Checked(const QListWidget* list) {
    QStringList checked;
    for (const std::string& p : TTopForm::CheckedPatterns(list))
        checked << QString::fromStdString(p);
    return checked;
}

TEST_F(TicketsExtras, TopFormDefaultsForPickThreeAndPickFour) {
    // Restoring the file before each pass means that no keys of this window are stored yet.
    const std::string remembered = ReadBytes(LotteryFile("Current_Set.ini"));
    for (const int match : {3, 4}) {
        WriteBytes(LotteryFile("Current_Set.ini"), remembered);  // no keys of the window yet
        g_iMatch = match;
        script.onModal([match](QDialog* dialog) {
            auto* form = static_cast<TTopForm*>(dialog);
            const ShownTopForm shown = Read(form);
            EXPECT_EQ(shown.type, 0);
            EXPECT_EQ(shown.reserved, 0);
            // Worked example: for four positions, the window shows from "2" and to "3", with 3 and
            // 4 items, and 16 patterns. For three positions it shows "1" and "2", with 8 patterns.
            EXPECT_EQ(shown.from, QString::number(match - 2));
            EXPECT_EQ(shown.to, QString::number(match - 1));
            EXPECT_EQ(shown.each, "2");
            EXPECT_EQ(shown.fromItems.size(), match - 1);
            EXPECT_EQ(shown.toItems.size(), match);
            EXPECT_TRUE(shown.samePanel && !shown.eachPanel && shown.reservedEnabled);
            EXPECT_FALSE(shown.patterns);
            EXPECT_EQ(form->oeRzCheckList->count(), 1 << match);
            // No drawings: every pattern stays checked.
            EXPECT_EQ(Checked(form->lhRzCheckList).size(), 1 << match);
            EXPECT_FALSE(form->Image1->pixmap().isNull());
        });
        window->ui->opRzBitBtn->click();
    }
    // Puts the global back to 4 for the tests that follow.
    g_iMatch = 4;
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, TopFormBoundBoxesAndTypes) {
    g_iMatch = 4;
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TTopForm*>(dialog);
        form->fromRzComboBox->setCurrentIndex(2);  // 3 while the to box shows 3
        emit form->fromRzComboBox->activated(2);
        // Choosing a from value equal to to pushes to up, and choosing a to value equal to from
        // pulls from down, so from always stays below to.
        EXPECT_EQ(form->toRzComboBox->currentText(), "4");
        form->fromRzComboBox->setCurrentIndex(1);
        form->toRzComboBox->setCurrentIndex(1);  // 2 while the from box shows 2
        emit form->toRzComboBox->activated(1);
        EXPECT_EQ(form->fromRzComboBox->currentText(), "1");

        // Type 1 swaps the same panel for the each panel and greys the reserved choice. Type 2
        // shows the patterns and their tip. Type 0 restores the first layout.
        Click(form->searchType1);
        ShownTopForm shown = Read(form);
        EXPECT_TRUE(!shown.samePanel && shown.eachPanel && !shown.reservedEnabled);
        EXPECT_FALSE(form->oelhTipLabel->isVisibleTo(form));
        Click(form->searchType2);
        shown = Read(form);
        EXPECT_TRUE(shown.patterns);
        EXPECT_TRUE(form->oelhTipLabel->isVisibleTo(form));
        EXPECT_EQ(form->oelhTipLabel->text(), "All uncheked pattern will be deleted.");
        Click(form->searchType0);
        shown = Read(form);
        EXPECT_TRUE(shown.samePanel && !shown.eachPanel && shown.reservedEnabled);
    });
    window->ui->opRzBitBtn->click();
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, TopFormChecksThePatternsOfRecentDrawings) {
    g_iMatch = 4;
    std::string drawings;
    // Thirty drawings of 1 3 5 7 come first, then one of 0 9 0 9. The checked patterns are OOOO
    // and LLHH for the first kind, and EOEO and LHLH for the last.
    for (int i = 0; i < 30; ++i) drawings += "1/" + std::to_string(i + 1) + "/2020 1 3 5 7\r\n";
    drawings += "2/1/2020 0 9 0 9\r\n";
    WriteBytes(g_sDrawingsFile, drawings);
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TTopForm*>(dialog);
        EXPECT_EQ(Checked(form->oeRzCheckList), (QStringList{"EOEO", "OOOO"}));
        EXPECT_EQ(Checked(form->lhRzCheckList), (QStringList{"LLHH", "LHLH"}));
        // A menu rechecks its own list only.
        form->oeRzCheckList->item(0)->setCheckState(Qt::Checked);
        form->lhRzCheckList->item(0)->setCheckState(Qt::Checked);
        // MenuItem4 resets the lh list to the drawings' patterns, while the EEEE ticked by hand
        // stays in the oe list until Previous10Drawings1 rechecks it.
        form->PopupMenu2->findChild<QAction*>("MenuItem4")->trigger();
        EXPECT_EQ(Checked(form->lhRzCheckList), (QStringList{"LLHH", "LHLH"}));
        EXPECT_EQ(Checked(form->oeRzCheckList), (QStringList{"EEEE", "EOEO", "OOOO"}));
        form->PopupMenu1->findChild<QAction*>("Previous10Drawings1")->trigger();
        EXPECT_EQ(Checked(form->oeRzCheckList), (QStringList{"EOEO", "OOOO"}));
    });
    window->ui->opRzBitBtn->click();
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsExtras, TopFormKeysAreSavedAndRestored) {
    g_iMatch = 4;
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TTopForm*>(dialog);
        // The choices made here are reserved 2, each index 5 ("6"), from index 0 ("1") and type 2,
        // and the window is then left by RzBitBtn1.
        Click(form->reserved2);
        form->eachRzComboBox->setCurrentIndex(5);
        form->fromRzComboBox->setCurrentIndex(0);
        Click(form->searchType2);
        Click(form->RzBitBtn1);
    });
    script.onModal([](QDialog* dialog) {
        const ShownTopForm shown = Read(static_cast<TTopForm*>(dialog));
        EXPECT_EQ(shown.type, 2);
        EXPECT_EQ(shown.reserved, 2);
        EXPECT_EQ(shown.from, "1");
        EXPECT_EQ(shown.to, "3");
        EXPECT_EQ(shown.each, "6");
        EXPECT_TRUE(shown.patterns);
    });
    window->ui->opRzBitBtn->click();
    window->ui->opRzBitBtn->click();
    // Read back for four positions, the stored values match the choices above: type 2, reserved 2,
    // and the box indexes 0, 2 and 5.
    EXPECT_EQ(ReadOptimizationSettings(IniFile(LotteryFile("Current_Set.ini")), 4),
              (OptimizationSettings{2, 2, 0, 2, 5}));
    EXPECT_TRUE(script.unexpected().empty());
}

}  // namespace
