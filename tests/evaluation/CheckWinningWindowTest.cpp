/*
 * Tests the Check Winning window, TcheckForm, as the main window opens it. It covers the drawing
 * list with the chosen drawing's numbers, the bet-type list with the chosen type's rule text, and
 * the check that compares every ticket against the chosen drawing and stores the winners in the
 * CheckWinning table and the window's grid. Each test Starts the program on a 3- or 4-position
 * game with drawing lines and tickets, then Opens the window through TfrmMaim::BtnOKClick and acts
 * in the callback while it is up. Messages a check shows are answered ahead in the script, in
 * order, and read back afterwards.
 */
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/U_progressform.h"
#include "evaluation/EvaluationFixture.h"
#include "evaluation/U_checkwinningform.h"
#include "platform/gui/Grid.h"
#include "support/AtFirstProgress.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class CheckWinningWindow : public EvaluationWindow {
protected:
    // Runs one check as a user would: chooses the drawing by its index in the list and the bet
    // type by its text, then clicks BtnPost. Any message the check shows must already be answered
    // in the script.
    void Check(TcheckForm* form, int drawing, const QString& betType) {
        Choose(form->fromComboBox, drawing);
        Choose(form->winfhRzComboBox, form->winfhRzComboBox->findText(betType));
        QTest::mouseClick(form->BtnPost, Qt::LeftButton);
    }
    // Every item text of a combo box, in list order.
    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    // Every row of the CheckWinning table as text, read from the database rather than the grid. As
    // the rows below show, a row holds a running number, the winning ticket's number and its
    // numbers, each followed by a space.
    Rows Stored() const { return TableRows("select * from CheckWinning"); }
};

TEST_F(CheckWinningWindow, OpensOnTheLatestDrawingWithTheBetTypesOfFourPositions) {
    // Three drawings of five numbers each, for a 4-position game.
    Start(4, {"1/1/2020 1 2 3 4 5", "1/2/2020 5 6 7 8 9", "1/3/2020 0 0 5 7 1"}, "1k2k3k4ktwp");
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        // While the window is up, checkForm points to it, and the window is a child of the main
        // window.
        EXPECT_EQ(checkForm, form);
        EXPECT_EQ(form->parentWidget(), frmMaim);
        EXPECT_EQ(form->windowTitle(), "Check Winning");
        EXPECT_EQ(Items(form->fromComboBox), (QStringList{"1/1/2020", "1/2/2020", "1/3/2020"}));
        // The latest drawing, the last line, is chosen at opening, and the edit shows all its
        // numbers, the fifth included.
        EXPECT_EQ(form->fromComboBox->currentIndex(), 2);
        EXPECT_EQ(form->winRzEdit->text(), "0 0 5 7 1");
        EXPECT_EQ(Items(form->winfhRzComboBox),
                  (QStringList{"Straight", "4-Way Box", "6-Way Box", "12-Way Box", "24-Way Box"}));
        // The rule text joins the chosen type's rule, example and winning combinations, one per
        // line.
        EXPECT_EQ(form->MemInfo->toPlainText(),
                  "Straight: all 4 digits in exact order, 1 way to win. Odds: 1 in 10,000\n"
                  "Example: If you play: 1234\n"
                  "You Win if any of these combinations are drawn: 1234 only exact match wins");
        // Choosing another drawing or bet type updates the edit and the rule text at once.
        Choose(form->fromComboBox, 0);
        EXPECT_EQ(form->winRzEdit->text(), "1 2 3 4 5");
        Choose(form->winfhRzComboBox, 2);
        EXPECT_TRUE(form->MemInfo->toPlainText().startsWith("6-Way Box: all 4 digits with 2 pair"));
    });
    // Once the window has closed, checkForm is reset.
    EXPECT_EQ(checkForm, nullptr);
    ExpectScriptDone();
}

// A drawing chosen in the list shows the numbers read with the list at opening: the file,
// however long, is not read again for each choice.
TEST_F(CheckWinningWindow, AChosenDrawingShowsTheNumbersListedAtOpening) {
    Start(4, {"1/1/2020 1 2 3 4 5", "1/2/2020 5 6 7 8 9", "1/3/2020 0 0 5 7 1"}, "1k2k3k4ktwp");
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        // The drawings file is rewritten while the window is open; each choice below must still
        // show the numbers read at opening.
        ASSERT_TRUE(WriteTextLines(g_sDrawingsFile, {"1/1/2020 9 9 9 9 9", "1/2/2020 8 8 8 8 8"}));
        const struct {
            int item;
            QString numbers;
        } choices[] = {{1, "5 6 7 8 9"}, {2, "0 0 5 7 1"}, {0, "1 2 3 4 5"}};
        for (const auto& choice : choices) {
            user::ChooseItem(form->fromComboBox, choice.item);
            EXPECT_EQ(form->winRzEdit->text(), choice.numbers) << "item " << choice.item;
        }
    });
    ExpectScriptDone();
}

// A history long enough for the bar: every drawing listed with its own numbers, the bar
// ending full and gone.
TEST_F(CheckWinningWindow, ALongHistoryIsListedWithTheBar) {
    // Line i is dated (i % 12 + 1)/(i % 28 + 1)/(1900 + i / 336) and carries the digits of i from
    // the lowest up. The last line, i = 59,999, is 12/24/2078 with 9 9 9 9; the first is 0 0 0 0.
    constexpr int kCount = 60'000;
    std::vector<std::string> lines;
    for (int i = 0; i < kCount; ++i)
        lines.push_back(std::to_string(i % 12 + 1) + "/" + std::to_string(i % 28 + 1) + "/" +
                        std::to_string(1900 + i / 336) + " " + std::to_string(i % 10) + " " +
                        std::to_string(i / 10 % 10) + " " + std::to_string(i / 100 % 10) + " " +
                        std::to_string(i / 1000 % 10));
    Start(4, lines, "1k2k3k4ktwp");
    // Records every value the progress bar shows from here on, the opening included.
    ProgressBarValues bar;
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        ASSERT_EQ(form->fromComboBox->count(), kCount);
        EXPECT_EQ(form->fromComboBox->itemText(kCount - 1), "12/24/2078");
        EXPECT_EQ(form->winRzEdit->text(), "9 9 9 9");
        user::ChooseItem(form->fromComboBox, 0);
        EXPECT_EQ(form->winRzEdit->text(), "0 0 0 0");
        // The bar's window is gone once the list is up.
        EXPECT_EQ(progresForm, nullptr);
    });
    ASSERT_FALSE(bar.shown.empty());
    // The bar ends full at twice the drawing count, 120,000 of 120,000.
    EXPECT_EQ(bar.shown.back(), (ProgressBarValues::Shown{2 * kCount, 2 * kCount}));
    ExpectScriptDone();
}

TEST_F(CheckWinningWindow, ThreePositionsListTheirSixBetTypes) {
    Start(3, {"1/1/2020 3 0 7"}, "3k0k7ktwp");
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        EXPECT_EQ(Items(form->winfhRzComboBox),
                  (QStringList{"Straight", "3-Way Box", "6-Way Box", "Front Pair", "Back Pair",
                               "Split Pair"}));
        // Item 4 is "Back Pair"; the second line of the rule text is its example, trailing space
        // included.
        Choose(form->winfhRzComboBox, 4);
        EXPECT_EQ(form->MemInfo->toPlainText().split('\n').value(1), "Example: If you play: X12 ");
    });
}

TEST_F(CheckWinningWindow, EveryTicketIsCheckedAndTheWinnersLandInTheTable) {
    Start(3, {"1/1/2020 3 0 7", "1/2/2020 7 3 0"}, "3k0k7ktw1k2k3kywp");
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        // One "Total Win" message per check, each answered Ok in order.
        script.answer(MsgResult::Ok).answer(MsgResult::Ok);
        Check(form, 0, "Straight");
        // Drawing 0 is 3 0 7, so "Straight" finds one winner, and the grid and the table hold the
        // same row.
        EXPECT_EQ(GridRows(form->checkDBGridEh), (Rows{{"1", "1", "3 0 7 "}}));
        EXPECT_EQ(Stored(), (Rows{{"1", "1", "3 0 7 "}}));
        // Drawing 1 is 7 3 0; "6-Way Box" wins with the same ticket 3 0 7, so the check gives the
        // same single row.
        Check(form, 1, "6-Way Box");
        EXPECT_EQ(GridRows(form->checkDBGridEh), (Rows{{"1", "1", "3 0 7 "}}));
    });
    EXPECT_EQ(script.messages(), (QStringList{"Total Win: 1 tickets.", "Total Win: 1 tickets."}));
    EXPECT_EQ(script.shown()[1].caption, "Information");
    ExpectScriptDone();
}

TEST_F(CheckWinningWindow, TheDrawingsBonusNumberTakesNoPartAndANewCheckReplacesTheRows) {
    // Ticket i holds the four digits of i; the drawing carries the bonus number 9.
    Start(4, {"1/1/2020 0 0 5 7 9", "1/2/2020 0 2 0 1 3"}, NumberedTickets(250, 4));
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        script.answer(MsgResult::Ok).answer(MsgResult::Ok);
        // Drawing 0 is 0 0 5 7 with bonus 9: only ticket 57 wins "Straight", so the 9 is not
        // compared.
        Check(form, 0, "Straight");
        EXPECT_EQ(Stored(), (Rows{{"1", "57", "0 0 5 7 "}}));
        // Drawing 1 reads 0 2 0 1 before its bonus 3. Of the twelve arrangements of 0 0 1 2, only
        // 12, 21, 102, 120, 201 and 210 fall within the 250 tickets, so six tickets win. They
        // replace the first check's row and are numbered again from 1.
        Check(form, 1, "12-Way Box");
        EXPECT_EQ(Stored(), (Rows{{"1", "12", "0 0 1 2 "},
                                  {"2", "21", "0 0 2 1 "},
                                  {"3", "102", "0 1 0 2 "},
                                  {"4", "120", "0 1 2 0 "},
                                  {"5", "201", "0 2 0 1 "},
                                  {"6", "210", "0 2 1 0 "}}));
        EXPECT_EQ(GridRows(form->checkDBGridEh).size(), 6u);
    });
    EXPECT_EQ(script.messages(), (QStringList{"Total Win: 1 tickets.", "Total Win: 6 tickets."}));
}

TEST_F(CheckWinningWindow, TheBarGoesOnOverTheWinnersWrittenAndEndsFull) {
    std::string tickets;
    for (int i = 1; i <= 3000; ++i) tickets += i % 100 == 0 ? "1k2k3k4ktwp" : "1k2k3k4ktw";
    Start(4, {"1/1/2020 1 2 3 4"}, tickets);
    // iz_Count holds the number of tickets read, 3000.
    ASSERT_EQ(iz_Count, 3000);
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        script.answer(MsgResult::Ok);
        // Made inside the window, so it records only this check's bar.
        ProgressBarValues bar;
        Check(form, 0, "Straight");
        ASSERT_FALSE(bar.shown.empty());
        // The bar's first range is the ticket count, 3000. It then runs on to end full at 6000,
        // showing values between 3000 and 6000 while the 3000 winners, one per ticket, are
        // written.
        EXPECT_EQ(bar.shown.front().maximum, 3000);
        EXPECT_EQ(bar.shown.back(), (ProgressBarValues::Shown{6000, 6000}));
        EXPECT_TRUE(bar.ShownBetween(3000, 6000));
        const Rows stored = Stored();
        ASSERT_EQ(stored.size(), 3000u);
        // The last row is the 3000th winner, ticket 3000, holding 1 2 3 4 like every ticket here.
        EXPECT_EQ(stored.back(), (std::vector<std::string>{"3000", "3000", "1 2 3 4 "}));
    });
    EXPECT_EQ(script.messages(), QStringList{"Total Win: 3000 tickets."});
}

// "Abort" or Escape during a check: no count is told and the rows of the last check stay.
TEST_F(CheckWinningWindow, AnAbortedCheckKeepsThePreviousRows) {
    Start(4, {"1/1/2020 0 0 5 7", "1/2/2020 0 2 0 1"}, NumberedTickets(250, 4));
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        // Only the first check is answered, since an aborted check shows no message.
        script.answer(MsgResult::Ok);
        Check(form, 0, "Straight");
        const Rows first = Stored();
        ASSERT_EQ(first.size(), 1u);
        // The check is stopped once by the progress window's Abort and once by Escape.
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(escape ? "Escape" : "Abort");
            // The form is made active first and waited for, so the check starts from it as the
            // active window.
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            // At the first progress shown, asks to stop in the chosen way.
            const AtFirstProgress stop(AskToStop(escape));
            Check(form, 1, "12-Way Box");
            EXPECT_EQ(Stored(), first);
            // The progress window is gone after the abort.
            EXPECT_EQ(progresForm, nullptr);
        }
        // The grid still shows the first check's single row.
        EXPECT_EQ(GridRows(form->checkDBGridEh).size(), 1u);
    });
    EXPECT_EQ(script.messages(), QStringList{"Total Win: 1 tickets."});
}

TEST_F(CheckWinningWindow, RefusalsKeepThePreviousRows) {
    // Drawing 1 holds only two numbers and drawing 2 holds x among its numbers; each refused check
    // keeps the first row.
    Start(4, {"1/1/2020 1 2 3 4", "1/2/2020 1 2", "1/3/2020 1 x 3 4"}, "1k2k3k4ktwp");
    const Rows first{{"1", "1", "1 2 3 4 "}};
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        script
            .answer(MsgResult::Ok)   // the first check
            .answer(MsgResult::Ok)   // a drawing of two numbers
            .answer(MsgResult::Ok)   // a drawing that is no number list
            .answer(MsgResult::Ok);  // no tickets on the page
        Check(form, 0, "Straight");
        ASSERT_EQ(Stored(), first);
        Check(form, 1, "Straight");
        EXPECT_EQ(Stored(), first);
        Check(form, 2, "Straight");
        EXPECT_EQ(Stored(), first);

        // An empty tickets file behind a page that still shows tickets: nothing, silently.
        WriteBytes(g_sTicketsFile, "");
        // No answer is queued for this check, since it shows no message; the four answers go to
        // the other four checks.
        Check(form, 0, "Straight");
        EXPECT_EQ(Stored(), first);
        // An empty page refuses even when the file holds tickets.
        WriteBytes(g_sTicketsFile, "1k2k3k4ktwp");
        // The tickets query is closed and opened, every row of Tickets is deleted, and the query
        // is opened again so the page shows none while the file still holds one ticket.
        DataMod->QueTickets.Close();
        DataMod->QueTickets.Open();
        DataMod->daConnect.Execute("delete from Tickets");
        DataMod->QueTickets.Open();
        Check(form, 0, "Straight");
        EXPECT_EQ(Stored(), first);
    });
    EXPECT_EQ(script.messages(), (QStringList{"Total Win: 1 tickets.", "Win number formate error!",
                                              "Win number formate error!", "Tickets is emptry!"}));
    EXPECT_EQ(script.shown()[2].caption, "Error");
    EXPECT_EQ(script.shown()[4].caption, "Information");
    ExpectScriptDone();
}

// A tickets file that cannot be mapped (here a folder in its place) is reported, and the
// rows of the last check stay.
TEST_F(CheckWinningWindow, ATicketsFileThatCannotBeMappedSaysSoAndKeepsThePreviousRows) {
    Start(4, {"1/1/2020 1 2 3 4"}, "1k2k3k4ktwp");
    const Rows first{{"1", "1", "1 2 3 4 "}};
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        script.answer(MsgResult::Ok).answer(MsgResult::Ok);
        Check(form, 0, "Straight");
        ASSERT_EQ(Stored(), first);
        // The tickets file is replaced by a folder at the same path, which cannot be mapped.
        std::filesystem::remove(g_sTicketsFile);
        std::filesystem::create_directory(g_sTicketsFile);
        Check(form, 0, "Straight");
        EXPECT_EQ(Stored(), first);
        // The grid still holds the first check's row.
        EXPECT_EQ(form->checkDBGridEh->model()->rowCount(), 1);
    });
    EXPECT_EQ(script.messages(), (QStringList{"Total Win: 1 tickets.", "File error!"}));
    ExpectScriptDone();
}

TEST_F(CheckWinningWindow, WithoutADrawingsFileTheListsStayEmptyAndTheCheckRefuses) {
    // No drawing lines, so the drawing list and the numbers edit open empty.
    Start(4, {}, "1k2k3k4ktwp");
    Open<TcheckForm>(&TfrmMaim::BtnOKClick, [&](TcheckForm* form) {
        script.answer(MsgResult::Ok);
        EXPECT_EQ(form->fromComboBox->count(), 0);
        EXPECT_EQ(form->winRzEdit->text(), "");
        // Posting with no drawing chosen gets the format error, as a drawing that is no number
        // list does.
        QTest::mouseClick(form->BtnPost, Qt::LeftButton);
    });
    EXPECT_EQ(script.messages(), QStringList{"Win number formate error!"});
}

TEST_F(CheckWinningWindow, TheMainWindowOpensItFromItsMenuToolbarAndTicketsButton) {
    Start(4, {"1/1/2020 1 2 3 4"}, "1k2k3k4ktwp");
    // Three handlers, one for each way of opening; each only checks that the dialog is a
    // TcheckForm and counts it.
    int opened = 0;
    for (int i = 0; i < 3; ++i)
        script.onModal([&](QDialog* dialog) {
            EXPECT_NE(qobject_cast<TcheckForm*>(dialog), nullptr);
            ++opened;
        });
    // The menu item and the toolbar action, each of which must be enabled, then the tickets button
    // below.
    for (const char* name : {"CheckWinning1", "BtnOK"}) {
        QAction* action = frmMaim->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
    }
    QTest::mouseClick(frmMaim->ui->RzBitBtnCheckWin, Qt::LeftButton);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(frmMaim->ui->RzBitBtnCheckWin->toolTip(), "Check Win");
}

}  // namespace
