// Start Filtering at the end of a player's own path through the windows, on the filter rows
// the program ships with: every step is a click, a key or a file chosen in a dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <set>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_editdrawings.h"
#include "filtering/U_filterrepform.h"
#include "filters/U_adv3form.h"
#include "filters/U_basefilters.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/GridCells.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "tickets/TicketsFile.h"
#include "tickets/U_addbonus.h"

namespace {

struct Ticket {
    std::vector<int> numbers;
    bool kept = false;
};

std::vector<Ticket> TicketsOnDisk() {
    std::vector<Ticket> tickets;
    ScanTickets(ReadBytes(g_sTicketsFile), [&](const ScannedTicket& t) {
        tickets.push_back({{t.numbers.begin(), t.numbers.end()}, t.kept});
    });
    return tickets;
}

// How many of the numbers at the 1-based positions are even; a position past the ticket's
// numbers gives none.
int EvenAt(const std::vector<int>& numbers, std::initializer_list<int> positions) {
    int even = 0;
    for (const int p : positions)
        if (p <= static_cast<int>(numbers.size()) && numbers[p - 1] % 2 == 0) ++even;
    return even;
}

// The field clicked, its text selected and typed over.
void ReplaceText(QWidget* field, const QString& text) {
    user::TypeInto(field, "");
    user::PressKey(Qt::Key_A, Qt::ControlModifier);
    user::Type(text);
}

class PlayerPath : public ::testing::Test {
protected:
    PlayerPath() { EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim)); }

    // The editor of the filter on tab `tab` opened from its condition cell with the mouse;
    // `act` works in it.
    template <typename Form>
    void EditFilter(int tab, const QString& filterName, std::function<void(Form*)> act) {
        user::ClickTab(window->ui->RzPageControl2, tab);
        DbGrid* grid = tab == 0 ? window->ui->DBGridEhFBase : window->ui->DBGridEhAdv1;
        user::ClickCell(grid, GridCell(grid, 2, filterName, "Condition"));
        QToolButton* ellipsis = nullptr;
        for (QToolButton* button : window->condDBEditEh->findChildren<QToolButton*>())
            if (button->defaultAction() == window->condDBEditEhEditButtons0) ellipsis = button;
        ASSERT_NE(ellipsis, nullptr);
        script.onModal([act](QDialog* dialog) {
            auto* form = qobject_cast<Form*>(dialog);
            ASSERT_NE(form, nullptr);
            act(form);
        });
        user::Click(ellipsis);
    }
    void EditBaseFilter(const QString& filterName, std::function<void(TbasefiltersForm*)> act) {
        EditFilter(0, filterName, std::move(act));
    }

    void ImportHistory(const std::string& lines) {
        WriteBytes(history.file("history.Txt"), lines);
        script.onModal([this](QDialog* dialog) {
            auto* form = qobject_cast<TDrawingsForm*>(dialog);
            ASSERT_NE(form, nullptr);
            script.chooseFile(QString::fromStdString(history.file("history.Txt")));
            user::Click(form->findChild<QPushButton*>("RzBitBtn6"));  // "Import(&I)"
            user::Click(form->findChild<QPushButton*>("RzBitBtn3"));  // "Close(&C)"
        });
        user::ChooseMenuItem(window->menuBar(), window->ui->EditDraings);
    }

    // After a run without a word of its own: every ticket on disk of `numbers` numbers,
    // marked as `keeps` judges it, some kept and some not, as the report counted.
    void ExpectTheTicketsJudged(std::size_t tickets, std::size_t numbers,
                                const std::function<bool(const std::vector<int>&)>& keeps) const {
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_EQ(script.messages().back().toStdString(), "Delete all Filtered out lines ?");
        const std::vector<Ticket> onDisk = TicketsOnDisk();
        ASSERT_EQ(onDisk.size(), tickets);
        int kept = 0;
        for (const Ticket& ticket : onDisk) {
            ASSERT_EQ(ticket.numbers.size(), numbers);
            EXPECT_EQ(ticket.kept, keeps(ticket.numbers)) << testing::PrintToString(ticket.numbers);
            kept += ticket.kept ? 1 : 0;
        }
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, static_cast<int>(tickets));
        EXPECT_EQ(passedOnReport, kept);
    }

    TestProgramFolder folder;
    TempDir history;
    DialogScript script;
    Started window;
    int passedOnReport = -1;
};

// The shipped rows read positions 1 2 3 4, and a condition set under a pick-4 lottery stays
// so: in a pick-3 lottery the fourth position is simply past every ticket.
TEST_F(PlayerPath, FilteringInAPickThreeLotteryJudgesTheNumbersThereAre) {
    EditBaseFilter("Even", [](TbasefiltersForm* form) {
        ReplaceText(form->filterEdit, "1");
        user::Click(form->BitBtnOk);
    });
    ChooseLottery(script, "California", "California Daily 3 Midday");
    ASSERT_EQ(g_iMatch, 3);
    ImportHistory("1/1/2024 1 2 3\r\n1/2/2024 4 0 8\r\n1/3/2024 9 9 1\r\n");
    ASSERT_EQ(window->ui->ComboDrawndata->count(), 3);
    BuildTickets(script, {{1, 2}, {0, 3, 4}, {5, 6, 8}});
    TickBaseFilter("Even");
    DbQuery row(DataMod->daConnect,
                "select IncludePos from Filters where Condition_Caption='Even'");
    row.Open();
    ASSERT_EQ(row.Fields(0).AsString(), "1 2 3 4");
    ASSERT_EQ(window->ui->ComboRight->currentText(), "AND");
    passedOnReport = StartFiltering(script);

    ExpectTheTicketsJudged(18, 3, [](const std::vector<int>& numbers) {
        return EvenAt(numbers, {1, 2, 3, 4}) == 1;
    });
}

// Bonus numbers added twice over the lottery's one: the tickets hold six numbers, the
// editors offer positions 1 to 5, and every ticket is judged on the numbers at its filter's
// positions.
TEST_F(PlayerPath, TicketsWithMoreBonusNumbersThanTheLotteryAreFiltered) {
    ASSERT_EQ(g_iMatch, 4);
    ASSERT_EQ(g_iBouns, 1);
    EditBaseFilter("Even", [](TbasefiltersForm* form) {
        ASSERT_EQ(form->seposCheckList->count(), 5);
        user::TickCell(form->seposCheckList, form->seposCheckList->model()->index(4, 0));
        ReplaceText(form->filterEdit, "2");
        user::Click(form->BitBtnOk);
    });
    BuildTickets(script, {{1, 2}, {0, 3, 4}, {5, 6}, {7, 8}});
    script.onModal([](QDialog* dialog) {
        auto* form = qobject_cast<TbounsForm*>(dialog);
        ASSERT_NE(form, nullptr);
        user::ChooseItem(form->RzComboBox1, 1);  // Count 2
        ReplaceText(form->RzEdit1, "0-9");
        ASSERT_TRUE(form->RzCheckBox1->isChecked());
        user::Click(form->RzBitBtn1);
    });
    user::ChooseButtonMenuItem(window->ui->MenuButtonThree, window->AddBonusNumber1);
    TickBaseFilter("Even");
    ASSERT_EQ(window->ui->ComboRight->currentText(), "AND");
    passedOnReport = StartFiltering(script);

    ExpectTheTicketsJudged(24, 6, [](const std::vector<int>& numbers) {
        return EvenAt(numbers, {1, 2, 3, 4, 5}) == 2;
    });
}

// The drawings filter over a long history, from its first drawing to its last: its memo is
// longer than any other filter's text, and a filter set and a project bring it back byte for
// byte; Start Filtering then keeps the tickets that are none of those drawings.
TEST_F(PlayerPath, ALongHistoryMemoIsSavedLoadedBackAndJudgedWith) {
    static constexpr int kDrawings = 12000;
    std::string lines, memo;
    std::set<std::vector<int>> drawn;
    unsigned seed = 12345;
    for (int i = 0; i < kDrawings; ++i) {
        std::vector<int> numbers;
        std::string text;
        for (int p = 0; p < 4; ++p) {
            seed = seed * 1103515245u + 12345u;
            numbers.push_back(static_cast<int>((seed >> 16) % 10));
            text += (p > 0 ? " " : "") + std::to_string(numbers.back());
        }
        lines += std::to_string(i / 28 % 12 + 1) + "/" + std::to_string(i % 28 + 1) + "/" +
                 std::to_string(1950 + i / 336) + " " + text + "\r\n";
        memo += text + "|";
        drawn.insert(numbers);
    }
    memo += "1 2 3 4";
    ASSERT_GT(memo.size(), 65536u);  // longer than a caption may be
    WriteBytes(g_sDrawingsFile, lines);
    window->FillDrawingsList();
    // Tickets to judge, which a project carries along.
    BuildTickets(script, {{0, 1}, {0, 1}, {0, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});

    EditFilter<Tadv3Form>(1, "Delete History Drawings", [](Tadv3Form* form) {
        user::ChooseItem(form->fromComboBox, 0);
        user::Click(form->toComboBox);
        user::PressKey(Qt::Key_End);
        user::PressKey(Qt::Key_Return);
        ASSERT_EQ(form->toComboBox->currentIndex(), kDrawings - 1);
        ASSERT_EQ(form->conListBox->count(), kDrawings);
        user::Click(form->BitBtnOk);
    });
    const auto storedMemo = [] {
        DbQuery row(DataMod->daConnect,
                    "select Condition_Memo from Filters where Condition_Tag = 38");
        row.Open();
        return row.Fields(0).AsString();
    };
    ASSERT_EQ(storedMemo(), memo);

    // Saved as a filter set and loaded back from the grid's menu.
    QWidget* grid = window->ui->DBGridEhAdv1->viewport();
    const QPoint beside(5, grid->height() / 2);
    script.chooseFile(QString::fromStdString(history.file("Set1")));
    user::ChooseContextMenuItem(grid, beside, window->SaveFilters1);
    DataMod->daConnect.Execute("update Filters set Condition_Memo = '' where Condition_Tag = 38");
    script.chooseFile(QString::fromStdString(history.file("Set1.FLT")));
    user::ChooseContextMenuItem(grid, beside, window->LoadFilters1);
    EXPECT_EQ(storedMemo(), memo);

    // Saved as a project and opened again from the tool bar.
    script.chooseFile(QString::fromStdString(history.file("week"))).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnSave);
    DataMod->daConnect.Execute("update Filters set Condition_Memo = '' where Condition_Tag = 38");
    script.chooseFile(QString::fromStdString(history.file("week.pr2"))).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnOpen);
    EXPECT_EQ(storedMemo(), memo);
    ASSERT_TRUE(script.allUsed());
    ASSERT_TRUE(script.unexpected().empty());

    user::ClickTab(window->ui->RzPageControl2, 1);
    user::TickCell(window->ui->DBGridEhAdv1,
                   GridCell(window->ui->DBGridEhAdv1, 2, "Delete History Drawings", "Checked"));
    passedOnReport = StartFiltering(script);
    ExpectTheTicketsJudged(
        80, 4, [&](const std::vector<int>& numbers) { return !drawn.contains(numbers); });
}

// The report of the last run, opened from its menu item, is the window the keys go to: also
// when it was open already and minimised.
TEST_F(PlayerPath, TheFiltersReportFromItsMenuItemComesForwardWithTheFocus) {
    QAction* item = window->findChild<QAction*>("ShowLastFilteringReport1");
    ASSERT_NE(item, nullptr);
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "closed");
        if (minimised) filterrepForm->setWindowState(Qt::WindowMinimized);
        frmMaim->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
        user::ChooseButtonMenuItem(window->ui->MenuButtonTwo, item);
        EXPECT_TRUE(filterrepForm->isVisible());
        EXPECT_EQ(filterrepForm->windowState(), Qt::WindowNoState);
        EXPECT_TRUE(QTest::qWaitForWindowActive(filterrepForm));
        EXPECT_EQ(QApplication::activeWindow(), filterrepForm);
    }
    filterrepForm->close();
}

}  // namespace
