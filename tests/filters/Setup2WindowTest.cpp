/*
 * Drives the second setup window's filter grids through its menus, grid cells and modal editors,
 * and checks what each action leaves in the Filters table, the ini files, the terms files and the
 * record of message boxes and file choices. Most tests use the Setup2 fixture, which provides the
 * started window, a DialogScript of queued answers, file choices and modal callbacks, and helpers
 * that move to a filter by its tag, tick, set or edit it and read the stored row back. Each test
 * queues an answer or callback on the script before the action that raises the dialog. Two tests
 * start the program themselves over a fresh program folder to check the conditions a new lottery
 * gets at startup.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <map>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_progressform.h"
#include "filters/Setup2Fixture.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv2form.h"
#include "filters/U_adv3form.h"
#include "filters/U_basefilters.h"
#include "filters/U_filtertextediter.h"
#include "filters/U_numberpanel.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "statistics/U_statisticform.h"
#include "support/FileSizeLimit.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Sends a real left-button press and release to the button's centre, so its clicked signal fires
// through the same event path a user's click takes, rather than calling click() directly.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The pages are checked by object name; the third page stays in the page control but its tab is
// hidden. The base grid starts with 37 rows, four columns and every tick clear.
TEST_F(Setup2, TabsColumnsAndTheHiddenThirdTab) {
    auto* tabs = window->ui->RzPageControl2;
    EXPECT_EQ(tabs->widget(0)->objectName(), "TabSheet4");
    EXPECT_EQ(tabs->widget(1)->objectName(), "TabSheet5");
    EXPECT_EQ(tabs->widget(2)->objectName(), "TabSheet6");
    EXPECT_FALSE(tabs->isTabVisible(2));
    DbGrid* grid = window->ui->DBGridEhFBase;
    EXPECT_EQ(grid->gridModel()->rowCount(), 37);  // the base rows
    EXPECT_EQ(grid->gridModel()->columnCount(), 4);
    EXPECT_EQ(grid->gridModel()->column(2).title, "Filter Name");
    EXPECT_EQ(grid->gridModel()->data(grid->gridModel()->index(0, 1), Qt::CheckStateRole),
              Qt::Unchecked);
    // The advanced grids are only filled once a tag on the second tab is reached, which GoTo(22)
    // does.
    GoTo(22);
    EXPECT_EQ(window->ui->DBGridEhAdv1->gridModel()->rowCount(), 18);
    EXPECT_EQ(window->ui->DBGridEhAdv2->gridModel()->column(1).title, "Check");
}

// Each tick is stored on its row at once. The grid tooltip counts ticks on both tabs together:
// tags 1, 6 and 20 give 3, tag 25 on the advanced tab makes 4, and unticking 6 brings the count
// back to 3.
TEST_F(Setup2, TickingStoresTheRowAndCountsBothTabs) {
    Tick(1, true);
    Tick(6, true);
    Tick(20, true);
    EXPECT_EQ(window->ui->DBGridEhFBase->toolTip(), "Total Selected: 3 Filters");
    Tick(25, true);
    EXPECT_EQ(window->ui->DBGridEhAdv1->toolTip(), "Total Selected: 4 Filters");
    EXPECT_EQ(Row(25).checked, "1");
    Tick(6, false);
    EXPECT_EQ(Row(6).checked, "0");
    EXPECT_EQ(window->ui->DBGridEhFBase->toolTip(), "Total Selected: 3 Filters");
}

// With g_iMatch at 3, tag 41 refuses a tick both by hand and through Select All, while Select All
// still ticks tag 42. Raising g_iMatch to 4 lets the same tick through.
TEST_F(Setup2, TheThousandPlaceCannotBeTickedWithThreePositions) {
    g_iMatch = 3;
    Tick(41, true);
    EXPECT_EQ(Row(41).checked, "0");
    // Select All works on the active tab only, so the advanced tag 22 stays unticked.
    window->SelectAllFilters1->trigger();
    EXPECT_EQ(Row(41).checked, "0");
    EXPECT_EQ(Row(42).checked, "1");
    EXPECT_EQ(Row(22).checked, "0");  // only the active tab
    g_iMatch = 4;
    Tick(41, true);
    EXPECT_EQ(Row(41).checked, "1");
}

// Ticks are written straight into the table on both tabs before the action. Afterwards both are
// cleared, the query is rebuilt in ascending ID order, and the first cell of the base grid shows
// ID 1.
TEST_F(Setup2, UnselectAllUnticksBothTabsAndOrdersById) {
    Set(3, "Checked = '1'");
    Set(30, "Checked = '1'");
    GoTo(3);
    window->ui->UnselectAllFilters2->trigger();  // the main menu's twin
    EXPECT_EQ(Row(3).checked, "0");
    EXPECT_EQ(Row(30).checked, "0");
    EXPECT_NE(DataMod->QueFilters.SQL().find("order by ID asc"), std::string::npos);
    EXPECT_EQ(window->ui->DBGridEhFBase->cellText(0, 0), "1");
}

// Clearing asks first, and a No answer leaves tag 1 at its default 0-4. A Yes resets every row of
// the active tab only, so tags 1 and 56 are cleared while the advanced tag 30 keeps its memo until
// its own tab is active.
TEST_F(Setup2, ClearingAskesAndClearsTheActiveTabOnly) {
    Set(30, "Condition = '......', Condition_Memo = '0[1 ][1]|$0AND', IncludePos = '1'");
    GoTo(1);
    script.answer(MsgResult::No);
    window->ClearFiltersValue1->trigger();
    EXPECT_EQ(Row(1).condition, "0-4");

    script.answer(MsgResult::Yes);
    window->ClearFiltersValue1->trigger();
    EXPECT_EQ(script.shown().back().caption, "Clear ?");
    EXPECT_EQ(script.messages().back(), "Really clear filters value ?");
    // A cleared row has its tick off, an empty condition and memo, and a single space in the
    // positions field.
    EXPECT_EQ(Row(1), (StoredFilter{"0", "", "", " "}));
    EXPECT_EQ(Row(56), (StoredFilter{"0", "", "", " "}));
    EXPECT_EQ(Row(30).memo, "0[1 ][1]|$0AND");

    // Repeats the clear with tag 30's tab active, which reaches the advanced row the first clear
    // left alone; unexpected() being empty shows that every dialog had a queued answer.
    GoTo(30);
    script.answer(MsgResult::Yes);
    window->ClearFiltersValue1->trigger();
    EXPECT_EQ(Row(30), (StoredFilter{"0", "", "", " "}));
    EXPECT_TRUE(script.unexpected().empty());
}

// Making column 3 of row 2 current raises the condDBEditEh overlay over that cell, showing 0-4.
// Entering a column of the tickets grid hides the overlay, and the base grid's current column
// moves back to 2.
TEST_F(Setup2, TheOverlayFollowsTheConditionCell) {
    DbGrid* grid = window->ui->DBGridEhFBase;
    grid->setCurrentIndex(grid->gridModel()->index(2, 3));
    EXPECT_TRUE(window->condDBEditEh->isVisibleTo(window->ui->TabSheet4));
    EXPECT_EQ(window->condDBEditEh->text(), "0-4");
    window->ui->DBGridEhTickets->setCurrentIndex(window->ui->DBGridEhTickets->model()->index(0, 1));
    window->DBGridEhTicketsColEnter();
    EXPECT_FALSE(window->condDBEditEh->isVisibleTo(window->ui->TabSheet4));
    EXPECT_EQ(grid->currentIndex().column(), 2);
}

// After "Ok(&O)" in any editor the overlay stands again over the row's Condition cell and
// shows the condition just stored; the grid's current cell stays on that column.
TEST_F(Setup2, TheOverlayShowsTheNewConditionAfterOk) {
    // The tag-38 case picks an entry from the drawings list, so the history file is written first.
    WriteHistory();
    // Each case holds a filter tag, the actions done inside its modal editor, and the Condition
    // text expected afterwards. The advanced editors store a fixed row of dots rather than their
    // terms, so three cases expect that text.
    struct Case {
        int tag;
        std::function<void(QDialog*)> act;
        QString shown;
    };
    const Case cases[] = {
        {6,
         [](QDialog* d) {
             auto* form = static_cast<TbasefiltersForm*>(d);
             form->filterEdit->setText("3-9");
             Click(form->BitBtnOk);
         },
         "3-9"},
        {22,
         [](QDialog* d) {
             auto* form = static_cast<Tadv1Form*>(d);
             form->fconditionEdit->setText("1");
             Click(form->addBitBtn);
             Click(form->BitBtnOk);
         },
         "......"},
        {29,
         [](QDialog* d) {
             auto* form = static_cast<Tadv2Form*>(d);
             form->ResidueBoxes()[0]->setChecked(true);
             form->fconditionEdit->setText("1");
             Click(form->addBitBtn);
             Click(form->BitBtnOk);
         },
         "......"},
        {38,
         [](QDialog* d) {
             auto* form = static_cast<Tadv3Form*>(d);
             form->fromComboBox->setCurrentIndex(3);
             Click(form->BitBtnOk);
         },
         "......"},
    };
    // Every case opens its editor the way a user does: a click on the row's Condition cell, then a
    // click on the overlay's ellipsis.
    for (const Case& c : cases) {
        GoTo(c.tag);
        // Takes the grid of the tab that GoTo made current. RecNo is one-based, so subtracting one
        // gives the record's grid row.
        DbGrid* grid = Grid(window->ui->RzPageControl2->currentIndex());
        const int row = DataMod->QueFilters.RecNo() - 1;
        // The Condition column is found by field name, so the same loop serves every grid whatever
        // its column layout.
        int conditionColumn = -1;
        for (int column = 0; column < grid->gridModel()->columnCount(); ++column)
            if (grid->gridModel()->column(column).fieldName == "Condition")
                conditionColumn = column;
        const QModelIndex cell = grid->gridModel()->index(row, conditionColumn);
        // Scrolls the cell into view before clicking, so the click at visualRect's centre lands on
        // the cell inside the viewport.
        static_cast<QAbstractItemView*>(grid)->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(cell).center());
        ASSERT_TRUE(window->condDBEditEh->isVisible()) << c.tag;
        // Takes the first tool-button child of the overlay as its ellipsis; clicking it opens the
        // current row's editor, where the queued callback runs.
        QToolButton* ellipsis = window->condDBEditEh->findChild<QToolButton*>();
        ASSERT_NE(ellipsis, nullptr);
        script.onModal(c.act);
        QTest::mouseClick(ellipsis, Qt::LeftButton);
        // allUsed confirms that the editor opened and took the callback; the checks after it show
        // that Ok put the overlay back on the same cell, read-only, showing the stored text.
        EXPECT_TRUE(script.allUsed()) << c.tag;
        EXPECT_EQ(Row(c.tag).condition, c.shown.toStdString());
        EXPECT_EQ(grid->currentIndex(), cell) << c.tag;
        EXPECT_TRUE(window->condDBEditEh->isVisible()) << c.tag;
        EXPECT_TRUE(window->condDBEditEh->isReadOnly());
        EXPECT_EQ(window->condDBEditEh->text(), c.shown) << c.tag;
    }
}

// The statistics window opened from the editor's "Statistic" is consulted while the editor
// is still up: the editor's modality leaves it usable, and it opens above the editor.
TEST_F(Setup2, TheStatisticsWindowFromTheEditorTakesInputWhileTheEditorIsUp) {
    WriteHistory();
    // The callback runs inside the tag-30 editor while it is open.
    Edit(30, [this](QDialog* d) {
        auto* form = static_cast<Tadv2Form*>(d);
        // Modal to the whole program, as the editor runs.
        form->hide();
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        Click(form->StatisticBitBtn);
        ASSERT_NE(statisticForm, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 11);  // Divided
        // The statistics window is made transient for the editor, so the window system keeps it
        // above the editor.
        EXPECT_EQ(statisticForm->windowHandle()->transientParent(), form->windowHandle());

        // A click on another tab in view, through the window system as a user's click comes
        // (a click given to the widget itself would pass by the modality).
        QTabBar* tabs = statisticForm->RzPageControl->tabBar();
        // Picks the first tab other than 11 that is visible and lies wholly inside the tab bar, so
        // the click hits a real tab; ASSERT_LT ends the test if no such tab exists.
        int other = 0;
        while (other == 11 || !tabs->isTabVisible(other) ||
               !tabs->rect().contains(tabs->tabRect(other)))
            ASSERT_LT(++other, tabs->count());
        // The tab's centre is mapped into statisticForm's coordinates because the click goes to
        // the form's QWindow, which uses the top-level widget's coordinates.
        const QPoint at = tabs->mapTo(statisticForm, tabs->tabRect(other).center());
        QTest::mouseClick(statisticForm->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), other);
        // Cancel closes only the editor; the statistics window stays open, as the checks after
        // Edit show.
        Click(form->BitBtnCnacel);
    });
    EXPECT_TRUE(script.allUsed());
    // g_bStatisticsOpen still being set shows the statistics window outlived the editor.
    ASSERT_TRUE(g_bStatisticsOpen);
    // The editor gone, the window belongs to the main window again.
    EXPECT_EQ(statisticForm->windowHandle()->transientParent(), window->windowHandle());
    statisticForm->close();
}

// IncludePos '2 4' shows as ticks on list items 1 and 3, so item n stands for position n+1. The
// test ticks items 0 and 2 and unticks 1 and 3, so Ok stores 1 3. The condition is stored as
// typed, and basefiltersForm is null once the editor closes.
TEST_F(Setup2, BaseEditorStoresConditionAndPositionsOnOk) {
    Set(6, "IncludePos = '2 4'");
    Edit(6, [](QDialog* dialog) {
        auto* form = static_cast<TbasefiltersForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), "Base Filters: Number Sum");
        EXPECT_EQ(form->filterEdit->text(), "0-36");
        ASSERT_EQ(form->seposCheckList->count(), 5);  // four positions and a bonus
        EXPECT_EQ(form->seposCheckList->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(form->seposCheckList->item(0)->checkState(), Qt::Unchecked);
        // The ticks are changed out of order; the stored positions come out ascending all the
        // same.
        form->seposCheckList->item(0)->setCheckState(Qt::Checked);
        form->seposCheckList->item(1)->setCheckState(Qt::Unchecked);
        form->seposCheckList->item(3)->setCheckState(Qt::Unchecked);
        form->seposCheckList->item(2)->setCheckState(Qt::Checked);
        form->filterEdit->setText("10-20 x");
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(6).condition, "10-20 x");  // checked when filtering starts
    EXPECT_EQ(Row(6).includePos, "1 3");
    EXPECT_EQ(basefiltersForm, nullptr);
}

// Enter in the condition box stores the row as "Ok(&O)" does; the items of the box's menu
// copy, paste or put in a range.
TEST_F(Setup2, BaseEditorTakesEnterAndItsMenuItems) {
    // conditionsTMenuItem takes a menu caption: a range caption replaces the text, Copy puts the
    // text on the clipboard, and Past replaces the text with the clipboard's. Backspace then 8
    // turns 2 4 6 into 2 4 8, and Return closes the editor just as Ok would, storing that text.
    Edit(6, [](QDialog* d) {
        auto* form = static_cast<TbasefiltersForm*>(d);
        form->conditionsTMenuItem("0-3");
        EXPECT_EQ(form->filterEdit->text(), "0-3");
        form->conditionsTMenuItem("Copy");
        EXPECT_EQ(QApplication::clipboard()->text(), "0-3");
        QApplication::clipboard()->setText("2 4 6");
        form->conditionsTMenuItem("Past");
        EXPECT_EQ(form->filterEdit->text(), "2 4 6");
        form->filterEdit->setFocus();
        QTest::keyClick(form->filterEdit, Qt::Key_Backspace);
        QTest::keyClicks(form->filterEdit, "8");
        QTest::keyClick(form->filterEdit, Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(Row(6).condition, "2 4 8");
}

// Each editor gets an edit and is then closed with BitBtnCnacel. All three rows equal the
// snapshots taken before, the drawings editor writes no ini file, and adv1Form is null once its
// editor has closed.
TEST_F(Setup2, EditorsClosedWithCloselChangeNothing) {
    const StoredFilter base = Row(6), adv = Row(22), history = Row(38);
    Edit(6, [](QDialog* d) {
        static_cast<TbasefiltersForm*>(d)->filterEdit->setText("1");
        Click(static_cast<TbasefiltersForm*>(d)->BitBtnCnacel);
    });
    Edit(22, [](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        form->fconditionEdit->setText("1");
        Click(form->addBitBtn);
        Click(form->BitBtnCnacel);
    });
    Edit(38, [](QDialog* d) { Click(static_cast<Tadv3Form*>(d)->BitBtnCnacel); });
    EXPECT_EQ(Row(6), base);
    EXPECT_EQ(Row(22), adv);
    EXPECT_EQ(Row(38), history);
    EXPECT_FALSE(fs::exists(g_sLotteryDir + "Delete History Drawings.ini"));
    EXPECT_EQ(adv1Form, nullptr);
}

// Tag 43's base editor opens with its positions list disabled, so the stored positions cannot be
// changed there.
TEST_F(Setup2, DigitPlaceEditorsKeepTheirPositionsFixed) {
    Edit(43, [](QDialog* d) {
        auto* form = static_cast<TbasefiltersForm*>(d);
        EXPECT_FALSE(form->seposCheckList->isEnabled());
        Click(form->BitBtnCnacel);
    });
}

// With g_iMatch at 3 the ellipsis action for tag 41 opens no dialog at all, as the empty shown()
// list confirms.
TEST_F(Setup2, TheThousandPlaceEditorDoesNotOpenWithThreePositions) {
    g_iMatch = 3;
    GoTo(41);
    window->condDBEditEhEditButtons0->trigger();
    EXPECT_TRUE(script.shown().empty());
}

// The Ok answer is taken by the message the refused empty add raises. The memo gets one term per
// add, each holding name, ticked positions and condition: Odd with all four positions and 1-2,
// then Prime without position 1 and 0. A double-click only loads the first term back into the
// inputs, since the memo still holds both. The ticked CheckRight and the choice OR give the tail
// $1OR.
TEST_F(Setup2, CountEditorBuildsTermsAndWritesTheMemo) {
    Edit(22, [this](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        script.answer(MsgResult::Ok);
        EXPECT_EQ(adv1Form, form);
        EXPECT_EQ(form->windowTitle(), "Adv Number Count");
        EXPECT_EQ(form->fnameRzComboBox->count(), 5);
        EXPECT_TRUE(form->RzEdit1->isHidden());
        // An empty condition is refused.
        Click(form->addBitBtn);
        EXPECT_EQ(form->conListBox->count(), 0);
        form->fconditionEdit->setText("1-2");
        Click(form->addBitBtn);
        form->fnameRzComboBox->setCurrentText("Prime");
        form->seposCheckList->item(0)->setCheckState(Qt::Unchecked);
        form->fconditionEdit->setText("0");
        Click(form->addBitBtn);
        EXPECT_EQ(form->totalLabel->text(), "Total: 2");
        // A double-click puts the first term back.
        form->conListBox->setCurrentRow(0);
        form->conListBoxDblClick();
        EXPECT_EQ(form->fnameRzComboBox->currentText(), "Odd");
        EXPECT_EQ(form->fconditionEdit->text(), "1-2");
        EXPECT_EQ(form->seposCheckList->item(0)->checkState(), Qt::Checked);
        form->CheckRight->click();
        form->ComboRight->setCurrentText("OR");
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(script.messages(), QStringList{"[Condition] can't empty!"});
    EXPECT_EQ(Row(22),
              (StoredFilter{"0", "......", "Odd[1 2 3 4 ][1-2]|Prime[2 3 4 ][0]|$1OR", "1 2 3 4"}));
}

// The stored one-term memo is loaded into the list. After delallBitBtn empties it, Ok clears both
// Condition and Condition_Memo.
TEST_F(Setup2, AnEditorWithoutTermsStoresNoCondition) {
    Set(23, "Condition = '......', Condition_Memo = 'Number Sum[1 ][1]|$0AND'");
    Edit(23, [](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        EXPECT_EQ(form->conListBox->count(), 1);
        Click(form->delallBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(23).condition, "");
    EXPECT_EQ(Row(23).memo, "");
}

// The flag after $ is x, which is neither 0 nor 1. The editor reports a format error naming the
// filter, then still opens with the one term, CheckRight unticked and AND chosen, and Cancel
// leaves the stored memo as it was.
TEST_F(Setup2, AMemoWithABadFlagOpensAfterTheMessageWithItsTerms) {
    Set(24, "Condition = '......', Condition_Memo = 'Successive[1 ][1]|$xOR'");
    script.answer(MsgResult::Ok);
    Edit(24, [](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        EXPECT_EQ(form->conListBox->count(), 1);
        EXPECT_FALSE(form->CheckRight->isChecked());
        EXPECT_EQ(form->ComboRight->currentText(), "AND");
        Click(form->BitBtnCnacel);
    });
    EXPECT_EQ(script.messages(),
              QStringList{"Filter Name: [Successive Number Filter] condition formate error!"});
    EXPECT_EQ(Row(24).memo, "Successive[1 ][1]|$xOR");
}

// The range editor's two combos list ten numbers and start at 0 and 4. Double-clicking the term
// 3-7[1 2 3 ][1-2] puts 3 and 7 into the combos and unticks position 4, which that term's list
// leaves out.
TEST_F(Setup2, RangeEditorOffersTheNumbersAndReadsATermBack) {
    Edit(25, [](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        EXPECT_EQ(form->Intervalt1ComboBox->count(), 10);
        EXPECT_EQ(form->Intervalt1ComboBox->currentText(), "0");
        EXPECT_EQ(form->Intervalt2ComboBox->currentText(), "4");
        form->conListBox->addItem("3-7[1 2 3 ][1-2]");
        form->conListBox->setCurrentRow(0);
        form->conListBoxDblClick();
        EXPECT_EQ(form->Intervalt1ComboBox->currentText(), "3");
        EXPECT_EQ(form->Intervalt2ComboBox->currentText(), "7");
        EXPECT_EQ(form->seposCheckList->item(3)->checkState(), Qt::Unchecked);
        Click(form->BitBtnCnacel);
    });
}

// The group editor hides the condition box and takes its numbers in RzEdit1.
TEST_F(Setup2, NumberPanelFillsTheNumbersOfTheGroupEditor) {
    Edit(27, [this](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        EXPECT_TRUE(form->fconditionEdit->isHidden());
        form->RzEdit1->setText("2 12");
        // The panel opens with 2 pressed and shown in its selection, read from the text 2 12,
        // while its button 10 is hidden; pressing 5 and Ok writes 2 5 back. The term is added with
        // an empty condition, so its last brackets are empty in the memo.
        script.onModal([](QDialog* p) {
            auto* panel = static_cast<TnumPanelForm*>(p);
            EXPECT_EQ(panel->ButtonOf(0)->text(), "0");
            EXPECT_TRUE(panel->ButtonOf(10)->isHidden());
            EXPECT_TRUE(TnumPanelForm::IsPressed(panel->ButtonOf(2)));
            EXPECT_EQ(panel->RzEditSel->text(), "2 ");
            Click(panel->ButtonOf(5));
            Click(panel->BitBtnOk);
        });
        Click(form->senumberRzBitBtn);
        EXPECT_EQ(form->RzEdit1->text(), "2 5 ");
        Click(form->addBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(27).memo, "2 5[1 2 3 4 ][]|$0AND");
}

// Ticking remainders 0 and 2 of division by 3 lists every digit 0 to 9 with one of those
// remainders, 0 3 6 9 and 2 5 8, merged into ascending order as 0 2 3 5 6 8 9.
TEST_F(Setup2, ResidueEditorBuildsTheNumbersFromTheTicks) {
    Edit(29, [](QDialog* d) {
        auto* form = static_cast<Tadv2Form*>(d);
        EXPECT_EQ(form->windowTitle(), "Divided by 3");
        EXPECT_EQ(form->residueCheckGroup->title(), "Select Divided by 3: ");
        ASSERT_EQ(form->ResidueBoxes().size(), 3u);
        form->ResidueBoxes()[0]->setChecked(true);
        form->ResidueBoxes()[2]->setChecked(true);
        EXPECT_EQ(form->RzEdit1->text(), "0 2 3 5 6 8 9");
        form->fconditionEdit->setText("1-2");
        Click(form->addBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(29).memo, "0 2 3 5 6 8 9[1 2 3 4 ][1-2]|$0AND");
}

// The multiple editor hides the partner combo and shows five boxes, the first labelled 7. Ticking
// boxes 0 and 3 lists 0 2 4 7 8, and unticking both empties the list, so the numbers are rebuilt
// from the ticks each time. Its Statistic button opens page 12 of the statistics window.
TEST_F(Setup2, MultipleEditorDealsTheNumbersIntoClasses) {
    Edit(37, [](QDialog* d) {
        auto* form = static_cast<Tadv2Form*>(d);
        EXPECT_EQ(form->windowTitle(), "Multiple Filter");
        EXPECT_TRUE(form->lockedComboBox->isHidden());
        ASSERT_EQ(form->ResidueBoxes().size(), 5u);
        EXPECT_EQ(form->ResidueBoxes()[0]->text(), "7");
        form->ResidueBoxes()[0]->setChecked(true);
        form->ResidueBoxes()[3]->setChecked(true);
        EXPECT_EQ(form->RzEdit1->text(), "0 2 4 7 8");
        form->ResidueBoxes()[0]->setChecked(false);
        form->ResidueBoxes()[3]->setChecked(false);
        EXPECT_EQ(form->RzEdit1->text(), "");
        Click(form->StatisticBitBtn);  // the statistics page of the multiples
        ASSERT_NE(statisticForm, nullptr);
        EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 12);
        Click(form->BitBtnCnacel);
    });
}

// The partner combo lists nine entries starting at 01. Adding with a condition but no numbers
// raises the [Number] message; once partner 03 and numbers 1 5 are set, the stored term puts the
// partner first, then the numbers in brackets, the positions and the condition.
TEST_F(Setup2, LockedEditorWritesThePartnerGroup) {
    Edit(28, [this](QDialog* d) {
        auto* form = static_cast<Tadv2Form*>(d);
        script.answer(MsgResult::Ok);
        EXPECT_EQ(form->lockedComboBox->count(), 9);
        EXPECT_EQ(form->lockedComboBox->itemText(0), "01");
        form->fconditionEdit->setText("0-1");
        Click(form->addBitBtn);  // no numbers yet
        form->lockedComboBox->setCurrentText("03");
        form->RzEdit1->setText("1 5");
        Click(form->addBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(script.messages(), QStringList{"[Number] can't empty!"});
    EXPECT_EQ(Row(28).memo, "03[1 5][1 2 3 4 ][0-1]|$0AND");
}

// The text editor's lines replace the list of terms. The blank line and the trailing newline give
// no term, so two terms remain and are joined with | in the memo under the default tail $0AND.
TEST_F(Setup2, TextEditorReplacesTheTermsAndDropsBlankLines) {
    Edit(26, [this](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        script.onModal([](QDialog* e) {
            auto* editor = static_cast<TftexteditForm*>(e);
            editor->textMemo->setPlainText("1 2[1 ][1]\n\n3[2 ][0]\n");
            Click(editor->BitBtnOk);
        });
        Click(form->editBitBtn);
        EXPECT_EQ(form->conListBox->count(), 2);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(26).memo, "1 2[1 ][1]|3[2 ][0]|$0AND");
}

// Saving to a name without extension writes terms.Ffl with CRLF line ends: a first line of ticked
// positions (item 1 unticked, so 1 3 4), a second of flag and joiner, then one line per term.
// Loading it restores both the list and the unticked position.
TEST_F(Setup2, TermsFilesSaveAndLoadThroughTheEditor) {
    TempDir dir;
    Edit(22, [&](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        form->conListBox->addItem("Odd[1 ][1]");
        form->seposCheckList->item(1)->setCheckState(Qt::Unchecked);
        // The file choice is queued before the button that opens the file dialog.
        script.chooseFile(QString::fromStdString(dir.file("terms")));
        Click(form->saveBitBtn);
        Click(form->delallBitBtn);
        Click(form->selallBitBtn);
        script.chooseFile(QString::fromStdString(dir.file("terms.Ffl")));
        Click(form->loadBitBtn);
        EXPECT_EQ(form->conListBox->count(), 1);
        EXPECT_EQ(form->seposCheckList->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(form->seposCheckList->item(2)->checkState(), Qt::Checked);
        WriteBytes(dir.file("bad.Ffl"), "1 9\r\n1AND\r\nOdd[1 ][1]\r\n");
        script.chooseFile(QString::fromStdString(dir.file("bad.Ffl"))).answer(MsgResult::Ok);
        Click(form->loadBitBtn);
        EXPECT_EQ(form->conListBox->count(), 1);
        Click(form->BitBtnCnacel);
    });
    EXPECT_EQ(ReadBytes(dir.file("terms.Ffl")), "1 3 4\r\n0AND\r\nOdd[1 ][1]\r\n");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("Line 1")) << script.messages()[0].toStdString();
}

// A terms file that cannot be written (a full disk) is reported and the old file stays,
// from the term editors and from the drawings filter editor.
TEST_F(Setup2, ATermsFileThatCannotBeWrittenKeepsTheOldOne) {
    WriteHistory();
    TempDir dir;
    const std::string path = dir.file("terms.Ffl");
    const std::string old = "1 2\r\n0AND\r\nEven[1 ][0]\r\n";
    WriteBytes(path, old);
    // Each failing save answers Yes to the replace question and Ok to the error message.
    // FileSizeLimit(8) stays in force during the click, so the write fails with File too large.
    const auto saveFailing = [&](QPushButton* save) {
        script.chooseFile(QString::fromStdString(path))
            .answer(MsgResult::Yes)
            .answer(MsgResult::Ok);
        FileSizeLimit limit(8);
        Click(save);
    };
    Edit(22, [&](QDialog* d) {
        auto* form = static_cast<Tadv1Form*>(d);
        form->conListBox->addItem("Odd[1 2 3 ][1-2]");
        saveFailing(form->saveBitBtn);
        Click(form->BitBtnCnacel);
    });
    EXPECT_EQ(ReadBytes(path), old);
    Edit(38, [&](QDialog* d) {
        auto* form = static_cast<Tadv3Form*>(d);
        form->fromComboBox->setCurrentIndex(3);
        saveFailing(form->saveBitBtn);
        Click(form->BitBtnCnacel);
    });
    EXPECT_EQ(ReadBytes(path), old);
    const QString question = QString::fromStdString("File：" + path + "Exists Replace ？");
    const QString message = QString::fromStdString("File error! " + path + "\nFile too large");
    EXPECT_EQ(script.messages(), (QStringList{question, message, question, message}));
    // The folder holds only the old file, so no partial or extra file is left behind either time.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The from combo lists six entries and starts unset. Picking entry 3 lists three drawings up to
// the last, and picking entry 4 as the end leaves two. Unticking list item 3 is saved as pos3
// false in the DHD section of the editor's own ini file, with fromdate 3 and todate 4; no hot-cold
// ini is created, and the positions field stays empty.
TEST_F(Setup2, DrawingsFilterStoresTheRangeAndItsOwnIniFileOnly) {
    WriteHistory();
    Edit(38, [](QDialog* d) {
        auto* form = static_cast<Tadv3Form*>(d);
        EXPECT_EQ(form->windowTitle(), "Delete History Drawings");
        EXPECT_EQ(form->fromComboBox->count(), 6);
        EXPECT_EQ(form->fromComboBox->currentIndex(), -1);  // fewer than 20 drawings
        EXPECT_EQ(form->conListBox->count(), 0);
        form->fromComboBox->setCurrentIndex(3);
        EXPECT_EQ(form->conListBox->count(), 3);  // to the last drawing
        form->toComboBox->setCurrentIndex(4);
        EXPECT_EQ(form->totalLabel->text(), "Total: 2");
        form->seposCheckList->item(3)->setCheckState(Qt::Unchecked);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(38), (StoredFilter{"0", "......", "3 3 2 4|0 4 7 1|1 2 3", ""}));
    IniFile ini(g_sLotteryDir + "Delete History Drawings.ini");
    EXPECT_EQ(ini.ReadInteger("DHD", "fromdate", -9), 3);
    EXPECT_EQ(ini.ReadInteger("DHD", "todate", -9), 4);
    EXPECT_FALSE(ini.ReadBool("DHD", "pos3", true));
    EXPECT_FALSE(fs::exists(g_sLotteryDir + "Hot-Cold Filter.ini"));
}

// After clearBitBtn, Ok stores no condition or memo for tag 38.
TEST_F(Setup2, DrawingsFilterWithNothingListedStoresNoCondition) {
    Edit(38, [](QDialog* d) {
        auto* form = static_cast<Tadv3Form*>(d);
        Click(form->clearBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(38), (StoredFilter{"0", "", "", ""}));
    // The reopened editor comes back with item 0 unticked, as remembered from the first session;
    // after selallBitBtn the list is filled again and Ok stores it.
    Edit(38, [](QDialog* d) {
        auto* form = static_cast<Tadv3Form*>(d);
        EXPECT_EQ(form->seposCheckList->item(0)->checkState(), Qt::Unchecked);  // remembered
        Click(form->selallBitBtn);
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(Row(38), (StoredFilter{"0", "......", "1 2 3 4 5", ""}));
}

// The stored memo supplies the first term's numbers 01 02 to RzEdit1 and the second condition 0 to
// fconditionEdit2. Picking entry 2 recomputes the numbers as 00 02 03, the 0 counted too.
TEST_F(Setup2, HotColdFilterNeedsBothConditionsAndWritesTwoTerms) {
    WriteHistory();
    Set(39, "Condition = '......', Condition_Memo = '01 02[1 ][1]|09 08[1 ][0]|$1AND'");
    Edit(39, [this](QDialog* d) {
        auto* form = static_cast<Tadv3Form*>(d);
        EXPECT_FALSE(form->RzEdit1->isHidden());
        EXPECT_TRUE(form->deleteLabel->isHidden());
        EXPECT_EQ(form->RzEdit1->text(), "01 02");  // kept from the stored filter at show
        EXPECT_EQ(form->fconditionEdit2->text(), "0");
        form->fromComboBox->setCurrentIndex(2);
        EXPECT_EQ(form->conListBox->count(), 4);
        EXPECT_EQ(form->RzEdit1->text(), "00 02 03");  // 0 counts too
        // With the second condition cleared, Ok shows the [Condition] message and keeps the editor
        // open; once 0-1 is entered, Ok writes both terms with the stored $1AND tail and creates
        // only the hot-cold ini file.
        form->fconditionEdit2->clear();
        script.answer(MsgResult::Ok);
        Click(form->BitBtnOk);
        EXPECT_TRUE(form->isVisible());
        form->fconditionEdit2->setText("0-1");
        Click(form->BitBtnOk);
    });
    EXPECT_EQ(script.messages(), QStringList{"[Condition] can't empty!"});
    const StoredFilter row = Row(39);
    EXPECT_EQ(row.memo, "00 02 03[1 2 3 4 ][1]|08 06 05[1 2 3 4 ][0-1]|$1AND");
    EXPECT_TRUE(fs::exists(g_sLotteryDir + "Hot-Cold Filter.ini"));
    EXPECT_FALSE(fs::exists(g_sLotteryDir + "Delete History Drawings.ini"));
}

TEST_F(Setup2, AFilterSetIsSavedChangedAndLoadedBack) {
    TempDir dir;
    Set(5, "Checked = '1', Condition = '2'");
    Set(30, "Condition = '......', Condition_Memo = '0[1 ][1]|$0AND'");
    script.chooseFile(QString::fromStdString(dir.file("Set1")));
    window->SaveFilters1->trigger();
    EXPECT_TRUE(fs::exists(dir.file("Set1.FLT")));
    EXPECT_TRUE(script.messages().isEmpty());
    Set(5, "Checked = '0', Condition = ''");
    Set(30, "Condition_Memo = ''");
    script.chooseFile(QString::fromStdString(dir.file("Set1.FLT")));
    window->LoadFilters1->trigger();
    EXPECT_EQ(Row(5).checked, "1");
    EXPECT_EQ(Row(5).condition, "2");
    EXPECT_EQ(Row(30).memo, "0[1 ][1]|$0AND");
    EXPECT_EQ(window->ui->DBGridEhFBase->gridModel()->rowCount(), 37);

    // With the Set1 folder removed, loading names the missing Filters_Data.mdb in one message and
    // leaves the rows and the grid as they were.
    fs::remove_all(dir.file("Set1"));
    script.chooseFile(QString::fromStdString(dir.file("Set1.FLT")));
    window->LoadFilters1->trigger();
    EXPECT_EQ(script.messages(), QStringList{QString::fromStdString(
                                     "Cannot find file:  " + dir.file("Set1/Filters_Data.mdb"))});
    EXPECT_EQ(Row(5).checked, "1");
    EXPECT_EQ(window->ui->DBGridEhFBase->gridModel()->rowCount(), 37);
}

// Run from the advanced tab, the action switches to the base tab and fills base rows from the
// history, e.g. tag 6 gets 12 and tag 43 gets 0 2 7. The advanced tag 25 keeps an empty positions
// field, and no progress form is left afterwards.
TEST_F(Setup2, DefaultConditionsFromThePopupSwitchToTheBaseRows) {
    WriteHistory();
    GoTo(25);
    window->GenerateDefaultConditionLeast3Drawings1->trigger();
    EXPECT_EQ(window->ui->RzPageControl2->currentIndex(), 0);
    EXPECT_EQ(Row(6), (StoredFilter{"0", "12", "", "1 2 3 4"}));
    EXPECT_EQ(Row(43).condition, "0 2 7");
    EXPECT_EQ(Row(25).includePos, "");  // advanced rows were not visited
    EXPECT_EQ(progresForm, nullptr);
}

// A lottery played for the first time gets default conditions from its last five drawings
// on every row, the advanced rows' positions included.
TEST(Setup2Start, ANewLotteryFolderGetsDefaultConditions) {
    // A fresh program folder holding only a drawings file for the lottery makes the started
    // program treat that lottery as new.
    TestProgramFolder folder;
    fs::create_directories(folder.file("Drawings"));
    fs::copy_file(FixturePath("filters/history.dat"),
                  folder.file("Drawings/Delaware_Midday_Pick-4.dat"));
    DialogScript script;
    Started window;
    // Reads the Filters table directly, not through a grid, for the base tag 6, the advanced tag
    // 25 and the digit-place tag 41.
    DbQuery rows(DataMod->daConnect,
                 "select Condition_Tag, Condition, IncludePos from Filters where Condition_Tag in "
                 "(6, 25, 41)");
    rows.Open();
    // Keyed by tag; a tag the query misses reads back from operator[] as a pair of empty strings,
    // which fails the checks below.
    std::map<int, std::pair<std::string, std::string>> got;
    for (rows.First(); !rows.Eof(); rows.Next())
        got[rows.Fields(0).AsInteger()] = {rows.Fields(1).AsString(), rows.Fields(2).AsString()};
    EXPECT_EQ(got[6], std::make_pair(std::string("12-18"), std::string("1 2 3 4")));
    EXPECT_EQ(got[25], std::make_pair(std::string(""), std::string("1 2 3 4")));
    EXPECT_EQ(got[41].first, "0 1 3 5 9");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(Setup2Start, ABadDrawingOfANewLotteryLeavesTheCatalogueQuietly) {
    TestProgramFolder folder;
    fs::create_directories(folder.file("Drawings"));
    // The history gets a malformed last line. Startup shows no dialog, and tag 6 keeps its 0-36
    // instead of a generated range.
    WriteBytes(folder.file("Drawings/Delaware_Midday_Pick-4.dat"),
               ReadFixture("filters/history.dat") + "01/07/2005 9 x 0 1\r\n");
    DialogScript script;
    Started window;
    EXPECT_TRUE(script.shown().empty());
    DbQuery row(DataMod->daConnect, "select Condition from Filters where Condition_Tag = 6");
    row.Open();
    EXPECT_EQ(row.Fields(0).AsString(), "0-36");
}

TEST_F(Setup2, ABadDrawingInTheWindowIsNamedAndChangesNothing) {
    WriteHistory();
    std::string history = ReadBytes(g_sDrawingsFile) + "01/07/2005 9 x 0 1\r\n";
    WriteBytes(g_sDrawingsFile, history);
    // The drawings list is reloaded so the window sees the changed file before the action runs.
    window->FillDrawingsList();
    script.answer(MsgResult::Ok);
    window->Default1->trigger();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("Line 7 ")) << script.messages()[0].toStdString();
    EXPECT_EQ(Row(6), (StoredFilter{"0", "0-36", "", "1 2 3 4"}));
}

// Opening the popup puts the current drawing's date into the current-drawing item, enables
// filtering, the last report and the build-default item, and hides Select All.
TEST_F(Setup2, PopupNamesTheCurrentDrawing) {
    WriteHistory();
    window->PopupMenu2Popup();
    EXPECT_EQ(window->GenerateCurrentDrawingsCondition1->text(),
              "Generate Current Drawings Conditions(01/06/2005)");
    EXPECT_TRUE(window->FilteringNow1->isEnabled());
    EXPECT_TRUE(window->ShowLastFilteringReport1->isEnabled());
    EXPECT_FALSE(window->SelectAllFilters1->isVisible());
    EXPECT_TRUE(window->ui->BuildDefaultValue1->isEnabled());
}

}  // namespace
