/*
 * Tests of the main window's tickets view: the page of tickets shown in a grid, the page and total
 * labels, paging, the pop-up menu, and the commands that edit, load, save and count tickets. The
 * fixture writes the tickets file directly, refreshes the view, and then reads back the grid
 * cells, the labels and the raw file bytes. A `DialogScript` is given its answers before each
 * command runs: handlers for modal dialogs, message results and chosen file names. Afterwards the
 * test checks what was shown, which messages appeared, and that every answer was used and nothing
 * unexpected opened. The expected file bytes come from `TicketsTestData.h`: each number is
 * followed by `k`, then `tw` for a kept ticket or `yw` for a filtered one, and `p` ends each
 * hundred tickets and the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_random.h"
#include "platform/Text.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/CellPixels.h"
#include "support/GridSight.h"
#include "support/KeyboardReach.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"
#include "tickets/U_gotopage.h"
#include "tickets/U_numbersfrequency.h"

namespace fs = std::filesystem;

namespace {

// Members are built in declaration order and torn down in reverse: the program folder first, then
// the dialog script, then the started window.
class TicketsView : public ::testing::Test {
protected:
    // The file on disk and page 1 of it on screen.
    void Show(const std::string& bytes) {
        // The view is refreshed right after the write, so what is on screen is page 1 of exactly
        // these bytes.
        WriteBytes(g_sTicketsFile, bytes);
        window->RefreshTicketsView();
    }
    // The raw bytes are returned, so tests compare the exact file format, page marks included.
    std::string File() const { return ReadBytes(g_sTicketsFile); }
    DbGrid* Grid() const { return window->ui->DBGridEhTickets; }
    // Counts only the rows of the page shown: 250 tickets give 100, 100 and then 50 rows.
    int Rows() const { return Grid()->gridModel()->rowCount(); }
    QString Cell(int row, int column) const { return Grid()->cellText(row, column); }
    QString Pages() const { return window->ui->LabelPage->text(); }
    QString Total() const { return window->ui->LabelTotal->text(); }
    // The grid's tool tip carries the page number, as "Current Page: n".
    QString Hint() const { return Grid()->toolTip(); }
    // A name that is not found fails the test with the name in the message, and the null is still
    // returned.
    QAction* Item(const char* name) const {
        QAction* action = window->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    void Click(QToolButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // The handler is queued before the click because the button opens the dialog modally, and the
    // click returns only after the dialog has closed.
    void AddTicket(const QString& text) {
        script.onModal([text](QDialog* dialog) {
            // The static cast assumes the modal is the add dialog; the title check that follows
            // confirms it.
            auto* form = static_cast<TrandomForm*>(dialog);
            EXPECT_EQ(form->windowTitle(), "Add a Ticket");
            EXPECT_EQ(form->Label1->text(), "Please entry your numbers:");
            EXPECT_EQ(form->Label2->text(), "Formate: 4 7 1 2");
            form->Edit1->setText(text);
            QTest::mouseClick(form->BitBtnOk, Qt::LeftButton);
        });
        Click(window->ui->RzBitBtn12);
    }

    TestProgramFolder folder;
    DialogScript script;
    Started window;
};

// With 250 tickets and every 7th filtered out there are 3 pages: 100, 100 and 50 rows. Page 1
// shows tickets 1 to 100.
TEST_F(TicketsView, FirstPageShowsTicketsTagsAndStatisticsAndTheTotals) {
    Show(NumberedTickets(250, 7));
    EXPECT_EQ(Pages(), "Total: 3 Pages.");
    EXPECT_EQ(Total(), "Total: 250 Tickets.");
    EXPECT_EQ(Hint(), "Current Page: 1");
    ASSERT_EQ(Rows(), 100);
    EXPECT_EQ(Grid()->frozenColumns(), 3);
    const auto& columns = Grid()->gridModel()->columns();
    ASSERT_EQ(columns.size(), 16u);
    EXPECT_EQ(columns[0].width, 45);
    EXPECT_EQ(columns[1].width, 50);
    EXPECT_EQ(columns[2].width, 26);
    EXPECT_EQ(columns[15].title, "Average Distance");
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(99, 0), "100");
    // Ticket 12 is 0 0 1 2; ticket 14 is the second one filtered out.
    const QStringList twelfth = {"12", "0 0 1 2", " ", "EEOE", "LLLL", "1", "3", "3"};
    // Row 11 is ticket 12, whose number cells read "0 0 1 2". Its blank tag cell marks it as kept,
    // while row 13 (ticket 14, with 14 % 7 == 0) shows "x".
    for (int column = 0; column < twelfth.size(); ++column)
        EXPECT_EQ(Cell(11, column), twelfth[column]) << column;
    EXPECT_EQ(Cell(11, 14), "2");
    EXPECT_EQ(Cell(13, 2), "x");
    EXPECT_TRUE(script.shown().empty());
}

// With 250 tickets, two Nexts reach page 3. A third Next leaves `g_iCurrentPage` at 3, so paging
// stops at the last page.
TEST_F(TicketsView, NextPreviousAndGoToStayWithinThePages) {
    Show(NumberedTickets(250));
    Click(window->ui->BitBtnNext);
    EXPECT_EQ(Cell(0, 0), "101");
    EXPECT_EQ(Hint(), "Current Page: 2");
    Click(window->ui->BitBtnNext);
    Click(window->ui->BitBtnNext);
    EXPECT_EQ(g_iCurrentPage, 3);
    ASSERT_EQ(Rows(), 50);
    EXPECT_EQ(Cell(49, 0), "250");
    Click(window->ui->BitBtnPrior);
    EXPECT_EQ(Cell(0, 0), "101");

    // The combo lists the 3 pages with the current one, "2", chosen. Index 2 is page 3, and Return
    // accepts it.
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TgotoForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), "Goto Specify Page");
        EXPECT_EQ(form->ComboPage->count(), 3);
        EXPECT_EQ(form->ComboPage->currentText(), "2");
        form->ComboPage->setCurrentIndex(2);
        QTest::keyClick(form->ComboPage, Qt::Key_Return);
    });
    window->Goto1->trigger();
    EXPECT_EQ(Cell(0, 0), "201");
    EXPECT_EQ(Hint(), "Current Page: 3");

    // Cancel discards the choice of page 1, so page 3 stays on screen.
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TgotoForm*>(dialog);
        form->ComboPage->setCurrentIndex(0);
        QTest::mouseClick(form->BitBtnCnacel, Qt::LeftButton);
    });
    window->Goto1->trigger();
    EXPECT_EQ(Cell(0, 0), "201");

    // Four Priors from page 3 stop at page 1, one step more than needed.
    for (int i = 0; i < 4; ++i) Click(window->ui->BitBtnPrior);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Hint(), "Current Page: 1");
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TicketsView, PopupDisablesThePageCommandsOnAnEmptyPage) {
    const char* pageItems[] = {"SaveToTxtFile1", "DeleteaTicket1",   "ArraySmallBig1",
                               "CopySelected1",  "StatNumbersCont1", "DeleteTagX1",
                               "DeleteTag1",     "ClearTickets1"};
    const char* alwaysItems[] = {"AddaTicket1", "RemoveDuplicates1", "LoadFromTxtFile1",
                                 "Last10Drawings1"};
    // These three items are hidden in the pop-up, whatever the tickets file holds.
    for (const char* name : {"Goto1", "SavetoTicketsFile1", "LoadTicketsFile1"})
        EXPECT_FALSE(Item(name)->isVisible()) << name;
    for (const bool empty : {true, false}) {
        // An empty string writes an empty tickets file, which leaves no rows on the page.
        Show(empty ? "" : NumberedTickets(3));
        // The menu's enabling code is run by emitting `aboutToShow` without opening the menu.
        emit window->PopupMenu3->aboutToShow();
        for (const char* name : pageItems) EXPECT_EQ(Item(name)->isEnabled(), !empty) << name;
        for (const char* name : alwaysItems) EXPECT_TRUE(Item(name)->isEnabled()) << name;
        EXPECT_TRUE(window->LoadDrawings1->isEnabled());
    }
}

// After Yes, the file is removed rather than emptied. The add that follows then writes a
// one-ticket file, "5k6k7k8ktwp", with its closing page mark.
TEST_F(TicketsView, AddAfterClearAllStartsANewList) {
    Show(NumberedTickets(5));
    script.answer(MsgResult::Yes);
    window->ui->ClearTickets2->trigger();
    EXPECT_EQ(script.shown().back().text, "Clear All Tickets? ");
    EXPECT_EQ(script.shown().back().caption, "Information");
    EXPECT_FALSE(fs::exists(g_sTicketsFile));
    EXPECT_EQ(Pages(), "Total: 0 Pages.");
    EXPECT_EQ(Total(), "Total: 0 Tickets.");
    EXPECT_EQ(Rows(), 0);

    AddTicket("5 6 7 8");
    EXPECT_EQ(File(), "5k6k7k8ktwp");
    EXPECT_EQ(Pages(), "Total: 1 Pages.");
    EXPECT_EQ(Total(), "Total: 1 Tickets.");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 1), "5 6 7 8");
    EXPECT_TRUE(script.unexpected().empty());
}

// 100 tickets fill page 1 exactly. The range "1-3" adds the ticket 1 2 3 as ticket 101, which is
// alone on a new page 2.
TEST_F(TicketsView, NextReachesThePageAnAddOpened) {
    Show(NumberedTickets(100));
    AddTicket("1-3");
    EXPECT_EQ(Pages(), "Total: 2 Pages.");
    EXPECT_EQ(Total(), "Total: 101 Tickets.");
    Click(window->ui->BitBtnNext);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "101");
    EXPECT_EQ(Cell(0, 1), "1 2 3");
}

// 201 tickets put ticket 201 alone on page 3. Deleting it leaves 200 and moves the view to page 2.
TEST_F(TicketsView, DeleteCurrentTicketRemovesTheRowUnderTheCursor) {
    Show(NumberedTickets(201));
    Click(window->ui->BitBtnNext);
    Click(window->ui->BitBtnNext);
    ASSERT_EQ(Rows(), 1);  // ticket 201, alone on page 3
    script.answer(MsgResult::Yes);
    Click(window->ui->RzBitBtn9);
    EXPECT_EQ(script.shown().back().text, "Delete current line?");
    EXPECT_EQ(script.shown().back().caption, "Delete ?");
    EXPECT_EQ(File(), NumberedTickets(200));
    // The emptied page gives way to the last one.
    EXPECT_EQ(Pages(), "Total: 2 Pages.");
    EXPECT_EQ(Hint(), "Current Page: 2");
    // Record 5 of page 2 is ticket 105. After it is deleted, row 4 shows the next ticket's
    // numbers, 0 1 0 6, under ID 105, so IDs count positions rather than staying with their
    // tickets.
    DataMod->QueTickets.SetRecNo(5);
    script.answer(MsgResult::Yes);
    window->DeleteaTicket1->trigger();
    EXPECT_EQ(Total(), "Total: 199 Tickets.");
    EXPECT_EQ(Cell(4, 0), "105");
    EXPECT_EQ(Cell(4, 1), "0 1 0 6");
    // Answering No leaves the count at 199.
    script.answer(MsgResult::No);
    window->DeleteaTicket1->trigger();
    EXPECT_EQ(Total(), "Total: 199 Tickets.");
}

struct EditCase {
    const char* name;
    const char* item;
    std::string before;
    std::string after;
    // The numbers of row 0 after the edit, spaced as the grid shows them.
    const char* firstTicket;  // the first row's numbers afterwards
    int total;                // tickets afterwards
    // The message text; an empty string means no message is expected, which the test checks
    // through its first character.
    const char* message;      // "" when none
};
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

class TicketsEdit : public TicketsView, public ::testing::WithParamInterface<EditCase> {};

// Each case writes `before`, triggers the named action, and checks the rewritten file, the first
// row, the total and the message. A case that expects a message also checks the caption "Tip".
TEST_P(TicketsEdit, RewritesTheFileAndRedraws) {
    const EditCase& c = GetParam();
    Show(c.before);
    Item(c.item)->trigger();
    EXPECT_EQ(File(), c.after);
    EXPECT_EQ(Cell(0, 1), c.firstTicket);
    EXPECT_EQ(Total(), QString("Total: %1 Tickets.").arg(c.total));
    EXPECT_EQ(script.messages(), c.message[0] ? QStringList{c.message} : QStringList{});
    if (c.message[0]) {
        EXPECT_EQ(script.shown().back().caption, "Tip");
    }
}

// DeleteTag2 drops the filtered (`yw`) tickets and DeleteTag3 drops the kept ones. Deleting the
// only ticket leaves an empty file with no page mark. Sorting orders each ticket's numbers by
// value (9 10 2 becomes 2 9 10) and keeps its tag. Of the four tickets holding 1, 2 and 3, the
// first of each tag survives with its own number order, so two are reported removed. In both
// duplicate cases the lines come out in a different order than they went in.
INSTANTIATE_TEST_SUITE_P(
    Edits, TicketsEdit,
    ::testing::Values(
        EditCase{"DeleteFilteredOut", "DeleteTag2", "1k2k3ktw4k5k6kyw7k8k9ktwp",
                 "1k2k3ktw7k8k9ktwp", "1 2 3", 2, ""},
        EditCase{"DeleteKept", "DeleteTag3", "1k2k3ktw4k5k6kyw7k8k9ktwp", "4k5k6ktwp", "4 5 6", 1,
                 ""},
        EditCase{"DeleteFilteredOutButton", "DeleteTagX1", "1k2k3kywp", "", "", 0, ""},
        EditCase{"SortNumbers", "ArraySmallBig2", "3k1k2ktw9k10k2kywp", "1k2k3ktw2k9k10kywp",
                 "1 2 3", 2, ""},
        EditCase{"RemoveDuplicatesKeepsBonusAndTag", "RemoveDuplicates1",
                 "3k2k1ktw1k2k3kyw3k2k1kyw1k2k3ktw10k2ktwp", "1k2k3kyw10k2ktw3k2k1ktwp", "1 2 3", 3,
                 "Total Remove Duplicates: 2 lines!"},
        EditCase{"RemoveDuplicatesWithoutAny", "RemoveDuplicates1", "2k1ktw1k2kywp",
                 "1k2kyw2k1ktwp", "1 2", 2, "Total Remove Duplicates: 0 lines!"}),
    CaseName());

// With no tickets file, sorting says nothing, and removing duplicates reports 0 lines; the total
// shows an empty list.
TEST_F(TicketsView, EditOfAMissingFileIsAnEmptyList) {
    fs::remove(g_sTicketsFile);
    window->ui->ArraySmallBig2->trigger();
    window->RemoveDuplicates1->trigger();
    EXPECT_EQ(script.messages(), QStringList{"Total Remove Duplicates: 0 lines!"});
    EXPECT_EQ(Total(), "Total: 0 Tickets.");
}

// "1234" is split into the four numbers 1 2 3 4, and the empty line becomes a ticket with no
// numbers (`tw`), which makes 3 tickets. The loaded lines replace the 3 tickets that were shown,
// and the last dialog shown is the file dialog with its filter.
TEST_F(TicketsView, LoadFromTxtReadsSeparatedAndPackedLines) {
    TempDir dir;
    WriteBytes(dir.file("mine.Txt"), "9 3 4 5\r\n1234\r\n\r\n");
    Show(NumberedTickets(3));
    script.chooseFile(QString::fromStdString(dir.file("mine.Txt")));
    window->ui->LoadFromTxtFile2->trigger();
    EXPECT_EQ(script.shown().back().text, "Txt file(*.Txt)|*.Txt");
    EXPECT_EQ(File(), "9k3k4k5ktw1k2k3k4ktwtwp");
    EXPECT_EQ(Cell(0, 1), "9 3 4 5");
    EXPECT_EQ(Cell(1, 1), "1 2 3 4");
    EXPECT_EQ(Pages(), "Total: 1 Pages.");
    EXPECT_EQ(Total(), "Total: 3 Tickets.");
}

// Records the cursor the main window is painted under.
class CursorAtPaint : public QObject {
public:
    // One entry per paint of the watched widget: the override cursor's shape, or the arrow when no
    // override is set.
    std::vector<Qt::CursorShape> shapes;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            shapes.push_back(QApplication::overrideCursor() != nullptr
                                 ? QApplication::overrideCursor()->shape()
                                 : Qt::ArrowCursor);
        // Returning false lets every paint go on as usual.
        return false;
    }
};

// A load shows the busy cursor, drawn with the windows painted under it, and puts it back
// whether the file loads or not.
TEST_F(TicketsView, LoadShowsTheBusyCursorAndPutsItBackOnEveryWayOut) {
    TempDir dir;
    WriteBytes(dir.file("good.Txt"), "9 3 4 5\r\n");
    WriteBytes(dir.file("bad.Txt"), "9 3 4 5\r\nnine\r\n");
    Show(NumberedTickets(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    for (const char* name : {"good.Txt", "bad.Txt"}) {
        SCOPED_TRACE(name);
        CursorAtPaint cursors;
        Grid()->viewport()->installEventFilter(&cursors);
        // The repaint scheduled here happens while the load runs, so the wait cursor is recorded
        // only if it is set and the events are processed under it.
        Grid()->viewport()->update();  // the grid waits to be painted, as under a closed dialog
        script.chooseFile(QString::fromStdString(dir.file(name)));
        window->ui->LoadFromTxtFile2->trigger();
        EXPECT_THAT(cursors.shapes, testing::Contains(Qt::WaitCursor));
        // No override cursor remains once the load has finished, on either path.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        Grid()->viewport()->removeEventFilter(&cursors);
    }
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("Line 2")) << script.messages()[0].toStdString();
}

TEST_F(TicketsView, LoadFromAMissingTxtKeepsTheTickets) {
    Show(NumberedTickets(3));
    // The path cannot exist, so the load fails. The tickets file stays unchanged, and the message
    // names the path.
    script.chooseFile("/nonexistent/mine.Txt");
    Click(window->ui->RzBitBtnLoadTxt);
    EXPECT_EQ(File(), NumberedTickets(3));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("/nonexistent/mine.Txt"));
}

TEST_F(TicketsView, LoadDrawingsTakesTheLastLinesBonusIncluded) {
    std::string drawings;
    // Drawing i holds i % 10 followed by 0 7 2 11. The last 10 drawings are i = 3 to 12, so the
    // first row starts with 3 and the last with 2, the bonus number included.
    for (int i = 1; i <= 12; ++i)
        drawings += "1/" + std::to_string(i) + "/2010 " + std::to_string(i % 10) + " 0 7 2 11\r\n";
    WriteBytes(g_sDrawingsFile, drawings);
    Show(NumberedTickets(150));
    Item("Last10Drawings1")->trigger();
    ASSERT_EQ(Rows(), 10);
    EXPECT_EQ(Cell(0, 1), "3 0 7 2 11");
    EXPECT_EQ(Cell(9, 1), "2 0 7 2 11");
    EXPECT_EQ(Pages(), "Total: 1 Pages.");
    EXPECT_EQ(Total(), "Total: 10 Tickets.");
    Item("AllDrawings1")->trigger();
    EXPECT_EQ(Total(), "Total: 12 Tickets.");

    // With the drawings file gone, Last20 leaves the 12 tickets already loaded and opens no dialog
    // or message.
    fs::remove(g_sDrawingsFile);
    Item("Last20Drawings1")->trigger();
    EXPECT_EQ(Total(), "Total: 12 Tickets.");
    EXPECT_TRUE(script.shown().empty());
}

struct SaveCase {
    const char* name;
    const char* item;
    const char* chosen;
    const char* written;
    const char* filter;
    std::string content;
};
std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.name; }

class TicketsSave : public TicketsView, public ::testing::WithParamInterface<SaveCase> {};

// The listing must hold the written file alone, so a second file or a stray temporary file fails
// the case.
TEST_P(TicketsSave, AppendsTheExtensionUnlessItIsThere) {
    const SaveCase& c = GetParam();
    TempDir dir;
    Show("1k2k3ktw4k5k6kywp");
    script.chooseFile(QString::fromStdString(dir.file(c.chosen)));
    Item(c.item)->trigger();
    EXPECT_EQ(script.shown().back().text, c.filter);
    EXPECT_EQ(FolderListing(dir.path()), std::string(c.written) + ";");
    EXPECT_EQ(ReadBytes(dir.file(c.written)), c.content);
    EXPECT_TRUE(script.messages().isEmpty());
}

// A name without an extension gets ".Tck" or ".Txt", and a name that already ends in that
// extension in any letter case is kept as typed. The text export writes every ticket, kept or
// filtered, as numbers each followed by a space, with a CRLF at the end of each line.
INSTANTIATE_TEST_SUITE_P(
    Names, TicketsSave,
    ::testing::Values(SaveCase{"TckAdded", "SavetoTicketsFile2", "tickets", "tickets.Tck",
                               "Tickets file(*.Tck)|*.Tck", "1k2k3ktw4k5k6kywp"},
                      SaveCase{"TckKept", "SavetoTicketsFile2", "tickets.Tck", "tickets.Tck",
                               "Tickets file(*.Tck)|*.Tck", "1k2k3ktw4k5k6kywp"},
                      SaveCase{"TckInAnyCaseKept", "SavetoTicketsFile2", "tickets.tck",
                               "tickets.tck", "Tickets file(*.Tck)|*.Tck", "1k2k3ktw4k5k6kywp"},
                      SaveCase{"TxtAdded", "SaveToTxtFile1", "out", "out.Txt",
                               "Txt file(*.Txt)|*.Txt", "1 2 3 \r\n4 5 6 \r\n"},
                      SaveCase{"TxtInAnyCaseKept", "SaveToTxtFile2", "out.txt", "out.txt",
                               "Txt file(*.Txt)|*.Txt", "1 2 3 \r\n4 5 6 \r\n"}),
    CaseName());

// 120 tickets with every 2nd filtered out make 2 pages. Row 1, ticket 2, shows "x", and no
// temporary file is left in the program's Data folder.
TEST_F(TicketsView, LoadTicketsFileCopiesItOverAndRedraws) {
    TempDir dir;
    WriteBytes(dir.file("old.Tck"), NumberedTickets(120, 2));
    Show(NumberedTickets(3));
    script.chooseFile(QString::fromStdString(dir.file("old.Tck")));
    window->ui->LoadTicketsFile2->trigger();
    EXPECT_EQ(File(), NumberedTickets(120, 2));
    EXPECT_EQ(Pages(), "Total: 2 Pages.");
    EXPECT_EQ(Total(), "Total: 120 Tickets.");
    EXPECT_EQ(Cell(1, 2), "x");
    EXPECT_EQ(FolderListing(folder.file("Data")).find("tmp"), std::string::npos);
}

// With no tickets file there is nothing to save: no name is asked for, nothing is said.
TEST_F(TicketsView, SavesWithoutATicketsFileAskNothing) {
    // Neither save command shows any dialog when there is no tickets file.
    fs::remove(g_sTicketsFile);
    for (QAction* save : {window->ui->SaveToTxtFile2, window->ui->SavetoTicketsFile2}) {
        SCOPED_TRACE(save->objectName().toStdString());
        save->trigger();
        EXPECT_TRUE(script.shown().empty());
    }
}

TEST_F(TicketsView, NumbersHitsListsTheDigitsHotToCold) {
    Show("1k1k2ktw12ktwp");
    QString memo;
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<TfrequencyForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), "Numbers Hits");
        memo = form->Memo->toPlainText();
        // The memo opens with its text cursor at the start.
        EXPECT_EQ(form->Memo->textCursor().position(), 0);
        QTest::mouseClick(form->RzBitBtn3, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    });
    window->StatNumbersCont1->trigger();
    const QStringList lines = memo.split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], "Tickets Store Numbers Hits: ");
    // Digits with equal counts follow in ascending order, as the zero-count digits 0, 3, 4 … 9
    // show.
    EXPECT_EQ(lines[2], "Numbers (Hot->Cold): 1 2 0 3 4 5 6 7 8 9 ");
    EXPECT_EQ(lines[3], QString(77, '='));
    EXPECT_EQ(lines[4], "1: 2 times ");
    EXPECT_EQ(lines[6], "0: 0 times ");
}

// Pages turned with the buttons, a row chosen with the mouse and the keys, and that row
// deleted: the file loses exactly the ticket under the cursor.
TEST_F(TicketsView, PagingAndDeletingTheRowUnderTheCursorByMouseAndKeys) {
    Show(NumberedTickets(250));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::Click(window->ui->BitBtnNext);
    user::Click(window->ui->BitBtnNext);
    EXPECT_EQ(Hint(), "Current Page: 3");
    EXPECT_EQ(Cell(0, 0), "201");
    user::Click(window->ui->BitBtnPrior);
    EXPECT_EQ(Hint(), "Current Page: 2");
    // Row 40 is clicked on page 2, and two Downs move the cursor to row 42, which is record 43 of
    // the page and ticket 143.
    user::ClickCell(Grid(), Grid()->gridModel()->index(40, 1));
    user::PressKey(Qt::Key_Down);
    user::PressKey(Qt::Key_Down);
    EXPECT_EQ(Grid()->currentIndex().row(), 42);
    EXPECT_EQ(DataMod->QueTickets.RecNo(), 43);
    script.answer(MsgResult::Yes);
    user::Click(window->ui->RzBitBtn9);
    EXPECT_EQ(Total(), "Total: 249 Tickets.");
    const std::string deleted = TicketBytes(143, true);
    // The file shrinks by exactly one ticket's bytes, and the following ticket, 144, is still
    // there.
    EXPECT_EQ(File().size(), NumberedTickets(250).size() - deleted.size());
    EXPECT_EQ(File().find(deleted), std::string::npos);
    EXPECT_NE(File().find(TicketBytes(144, true)), std::string::npos);
    // The row the cursor was on now shows ticket 144's numbers, 0 1 4 4.
    EXPECT_EQ(Cell(42, 1), "0 1 4 4");
    EXPECT_TRUE(script.allUsed());
}

// Rows 3 to 7 chosen with the mouse: Ctrl+C copies them, titles first, as "Copy Selected..."
// does, not the one cell under the cursor.
TEST_F(TicketsView, CtrlCCopiesTheSelectedRowsAsCopySelectedDoes) {
    Show(NumberedTickets(20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    // A click and then a shift-click on rows 2 and 6 select five rows.
    user::ClickCell(Grid(), Grid()->gridModel()->index(2, 4));
    user::ClickCell(Grid(), Grid()->gridModel()->index(6, 4), Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl let go where the application keeps the keys held, for the tests that follow.
    QTest::keyRelease(frmMaim->windowHandle(), Qt::Key_Control);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split("\r\n", Qt::SkipEmptyParts);
    // A title line and the five selected rows make 6 lines, separated by CRLF.
    ASSERT_EQ(lines.size(), 6) << copied.toStdString();
    EXPECT_TRUE(lines[0].startsWith("ID\t")) << lines[0].toStdString();
    // Each copied row is every column's cell text, joined by tabs.
    for (int row = 2; row <= 6; ++row) {
        QStringList cells;
        for (int column = 0; column < Grid()->gridModel()->columnCount(); ++column)
            cells << Cell(row, column);
        EXPECT_EQ(lines[row - 1], cells.join('\t'));
    }
    QGuiApplication::clipboard()->clear();
    // The same selection copied through the menu item must give the same clipboard text.
    Item("CopySelected1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
}

// Ctrl+Tab and Ctrl+Shift+Tab leave the grid from a middle cell, where Tab walks on through
// its hundreds of cells.
TEST_F(TicketsView, CtrlTabLeavesTheGridFromAMiddleCell) {
    Show(NumberedTickets(100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    ExpectCtrlTabLeavesTheGrid(Grid(), Grid()->gridModel()->index(50, 6));
}

// Rows 3 to 7 chosen with the mouse: the cursor's cell among them stands out from the selected
// cells around it, wherever the keys take it, the frozen columns included.
TEST_F(TicketsView, TheCursorStandsOutAmongSelectedRows) {
    // Control-modified arrows move only the current cell, so the five selected rows stay as they
    // were.
    Show(NumberedTickets(20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ClickCell(Grid(), Grid()->gridModel()->index(2, 4));
    user::ClickCell(Grid(), Grid()->gridModel()->index(6, 4), Qt::ShiftModifier);
    ASSERT_EQ(Grid()->selectionModel()->selectedRows().size(), 5);
    EXPECT_GE(CursorMarkContrast(Grid(), Grid()->gridModel()->index(5, 4)), 3.0);
    user::PressKey(Qt::Key_Up, Qt::ControlModifier);  // the cursor alone moves
    user::PressKey(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(Grid()->currentIndex(), Grid()->gridModel()->index(5, 5));
    ASSERT_EQ(Grid()->selectionModel()->selectedRows().size(), 5);
    EXPECT_GE(CursorMarkContrast(Grid(), Grid()->gridModel()->index(4, 5)), 3.0);
    // Into the frozen columns, which never take the focus themselves.
    for (int step = 0; step < 4; ++step) user::PressKey(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(Grid()->currentIndex(), Grid()->gridModel()->index(5, 1));
    auto* frozen = Grid()->findChild<QAbstractItemView*>("FrozenColumns");
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_GE(CursorMarkContrast(frozen, Grid()->gridModel()->index(4, 1)), 3.0);
    // The mark goes with the focus and comes back with it, on screen as drawn afresh.
    user::PressKey(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_NE(QApplication::focusWidget(), Grid());
    EXPECT_EQ(PixelsUnlikeAFreshDrawing(Grid()), 0);
    user::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Grid());
    EXPECT_EQ(PixelsUnlikeAFreshDrawing(Grid()), 0);
}

// The frozen columns on the left take a right click as the rest of the grid does.
TEST_F(TicketsView, RightClickOnAFrozenColumnOpensThePopup) {
    Show(NumberedTickets(5));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    auto* frozen = Grid()->findChild<QAbstractItemView*>("FrozenColumns");
    ASSERT_NE(frozen, nullptr);
    // The index is taken from the frozen view's own model, and the click point comes from that
    // view's own geometry.
    const QModelIndex cell = frozen->model()->index(1, 0);
    user::Click(frozen->viewport(), frozen->visualRect(cell).center(), Qt::RightButton);
    EXPECT_TRUE(window->PopupMenu3->isVisible());
    // The menu is hidden again so it is not left open when the test ends.
    window->PopupMenu3->hide();
}

// A wrong entry is named and the dialog stays open with the text as typed, to be mended;
// full-width digits from an input method are the digits they are.
TEST_F(TicketsView, AddATicketKeepsAWrongEntryToMendAndTakesFullWidthDigits) {
    Show(NumberedTickets(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script
        .onModal([](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Add a Ticket");
            // The wrong entry is mended in the same dialog with full-width digits, which must be
            // read as 5 6 7 8.
            MendAWrongEntry(dialog, "5 6 x 8", "５ ６ ７ ８");
        })
        .answer(MsgResult::Ok);
    user::ChooseContextMenuItem(Grid()->viewport(), {}, window->AddaTicket1);
    EXPECT_EQ(script.messages(), QStringList{"'x' is not a valid integer value"});
    EXPECT_TRUE(script.allUsed());
    const std::string before = NumberedTickets(3);
    // The new ticket goes before the list's closing page mark, on the same page as the three
    // tickets already there.
    EXPECT_EQ(File(), before.substr(0, before.size() - 1) + "5k6k7k8ktwp");
    EXPECT_EQ(Total(), "Total: 4 Tickets.");
}

// "Add Ticket..." from the grid's pop-up menu with the range 0-999999 typed in: the file
// holds the whole ticket, and its row shows only as much of it as a screen can.
TEST_F(TicketsView, AMillionNumbersTypedInAreStoredWholeAndShownCut) {
    Show(NumberedTickets(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TrandomForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), "Add a Ticket");
        user::Click(form->Edit1);
        user::PressKey(Qt::Key_A, Qt::ControlModifier);
        user::Type("0-999999");
        user::PressKey(Qt::Key_Return);
    });
    user::ChooseContextMenuItem(Grid()->viewport(), {}, window->AddaTicket1);
    EXPECT_TRUE(script.allUsed());

    const std::string before = NumberedTickets(3);
    // Compared without printing megabytes on a failure.
    EXPECT_TRUE(File() ==
                before.substr(0, before.size() - 1) + CountingTicketBytes(1'000'000) + "p");
    EXPECT_EQ(Total(), "Total: 4 Tickets.");
    ASSERT_EQ(Rows(), 4);
    user::ClickCell(Grid(), Grid()->gridModel()->index(3, 0));
    // Clicking row 3 makes it record 4, because record numbers count from 1.
    EXPECT_EQ(DataMod->QueTickets.RecNo(), 4);
    const std::string text = CountingTicketText(1'000'000);
    // The cell text holds every number, while the model's display data below is cut to
    // `kShownChars` characters followed by an ellipsis.
    EXPECT_TRUE(Cell(3, 1).toStdString() == text);
    const QModelIndex cell = Grid()->gridModel()->index(3, 1);
    EXPECT_EQ(cell.data().toString(), QString::fromStdString(text.substr(0, kShownChars)) + "…");
}

}  // namespace
