/*
 * Opens the number statistics window through the main window's commands and checks what it shows
 * and what it keeps. The tests cover the rows counted on opening, the only-appearing filter, the
 * sort toggled by the Appear Count title, cell colours, the pair and triple searches, the settings
 * saved on closing and every way of opening it. Each test starts the program on a fresh folder,
 * runs the window modally through Open and reads the grid through Combinations.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/DataMod.h"
#include "evaluation/EvaluationFixture.h"
#include "evaluation/U_uumberstat.h"
#include "platform/Ini.h"
#include "platform/gui/Grid.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"

namespace fs = std::filesystem;

namespace {

class NumberStatsWindow : public EvaluationWindow {
protected:
    // Column 1 (the combination) of every row on screen.
    static QStringList Combinations(const TnumstatForm* form) {
        QStringList texts;
        for (int r = 0; r < form->nsDBGridEh->gridModel()->rowCount(); ++r)
            texts << form->nsDBGridEh->cellText(r, 1);
        return texts;
    }
    // Clicks 5 pixels inside the title of column, at half the header height, as a mouse would.
    static void ClickTitle(TnumstatForm* form, int column) {
        QHeaderView* header = form->nsDBGridEh->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    std::string Settings() const { return folder.read("Test Lottery/Current_Set.ini"); }
};

// 1 2 3 (kept) and 1 1 2 (filtered out).
const std::string kTwoTickets = "1k2k3ktw1k1k2kywp";

TEST_F(NumberStatsWindow, CountsOnOpeningAndShowsOnlyTheNumbersThatAppear) {
    Start(3, {"1/1/2020 1 2 3"}, kTwoTickets);
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        // While the window is shown, the global numstatForm points at it.
        EXPECT_EQ(numstatForm, form);
        EXPECT_EQ(form->windowTitle(), "Tickets Numbers Statistics");
        // The window opens on single numbers with only appearing numbers shown, so the three
        // counted digits are the only rows.
        EXPECT_EQ(form->searchTRzCheckGroup->itemIndex(), 0);
        EXPECT_TRUE(form->onlyCheckBox->isChecked());
        // Ascending counts; equal counts in row order.
        EXPECT_EQ(Combinations(form), (QStringList{"3", "1", "2"}));
        const DbGrid* grid = form->nsDBGridEh;
        // Row 1 is digit 1, counted twice, and 2 of 5 is 40.00%; row 0 is digit 3, whose single
        // count is 20.00%.
        EXPECT_EQ(grid->cellText(1, 2), "2");
        EXPECT_EQ(grid->cellText(1, 3), "40.00%");
        EXPECT_EQ(grid->cellText(0, 3), "20.00%");
        const auto& columns = grid->gridModel()->columns();
        ASSERT_EQ(columns.size(), 4u);
        EXPECT_EQ(columns[2].title, "Appear Count");
        EXPECT_EQ(columns[0].width, 40);
        EXPECT_EQ(columns[3].width, 110);
        EXPECT_EQ(form->AppearCountMarker(), TnumstatForm::SortMarker::Up);
        // The header's own sort indicator also sits on column 2, matching the form's marker.
        EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 2);
        const auto colors = grid->cellColors(grid->model()->index(0, 2));
        // The count cell of the first, counted row is drawn in dark red.
        EXPECT_EQ(colors.foreground, QColor(128, 0, 0));

        // Unchecking lists all 10 digits: the seven uncounted ones first in digit order, then the
        // counted ones.
        QTest::mouseClick(form->onlyCheckBox, Qt::LeftButton);
        EXPECT_EQ(Combinations(form).size(), 10);
        EXPECT_EQ(Combinations(form).mid(0, 8),
                  (QStringList{"0", "4", "5", "6", "7", "8", "9", "3"}));
        // Row 0 now holds an uncounted digit, and its count cell has no foreground colour.
        EXPECT_FALSE(grid->cellColors(grid->model()->index(0, 2)).foreground.has_value());
    });
    // After closing, the shown rows are also found in the nsStat table of the database file; ID 2
    // is digit 1.
    EXPECT_EQ(TableRows("select * from nsStat where ID = 2"),
              (std::vector<std::vector<std::string>>{{"2", "1", "2", "40.00%"}}));
    ExpectScriptDone();
}

TEST_F(NumberStatsWindow, TheCellTheUserClickedIsGreen) {
    Start(3, {"1/1/2020 1 2 3"}, kTwoTickets);
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        DbGrid* grid = form->nsDBGridEh;
        // Only the clicked cell gets the green background; its dark red text stays, and row 0's
        // cell gets no background.
        const QModelIndex clicked = grid->model()->index(1, 2);
        user::ClickCell(grid, clicked);
        const GridCellColors colors = grid->cellColors(clicked);
        EXPECT_EQ(colors.background, QColor(0, 128, 0));
        EXPECT_EQ(colors.foreground, QColor(128, 0, 0));
        EXPECT_FALSE(grid->cellColors(grid->model()->index(0, 2)).background.has_value());
    });
}

TEST_F(NumberStatsWindow, TwoTitleClicksSortDescendingThenAscendingAgain) {
    Start(3, {"1/1/2020 1 2 3"}, kTwoTickets);
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        // The first click on Appear Count sorts descending, and the two count-2 digits keep their
        // row order ahead of 3.
        ClickTitle(form, 2);
        EXPECT_EQ(Combinations(form), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(form->AppearCountMarker(), TnumstatForm::SortMarker::Down);
        EXPECT_EQ(form->nsDBGridEh->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The second click goes back to ascending, which is the order shown on opening.
        ClickTitle(form, 2);
        EXPECT_EQ(Combinations(form), (QStringList{"3", "1", "2"}));
        EXPECT_EQ(form->AppearCountMarker(), TnumstatForm::SortMarker::Up);
        ClickTitle(form, 1);  // other titles do nothing
        EXPECT_EQ(Combinations(form), (QStringList{"3", "1", "2"}));
    });
}

TEST_F(NumberStatsWindow, PairsAndTriplesAtConsecutivePositions) {
    Start(4, {"1/1/2020 1 2 3 4"}, "1k2k3k4ktw1k2k1k2kywp");
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        // The search type is set directly, and the count is rerun by clicking statBitBtn.
        form->searchTRzCheckGroup->setItemIndex(1);
        QTest::mouseClick(form->statBitBtn, Qt::LeftButton);
        // 1 2 in both tickets (twice in the second, counted once), 2 3, 3 4, 2 1 once.
        EXPECT_EQ(Combinations(form), (QStringList{"2 1", "2 3", "3 4", "1 2"}));
        form->searchTRzCheckGroup->setItemIndex(2);
        QTest::mouseClick(form->statBitBtn, Qt::LeftButton);
        // Four triples with one count each, listed in combination order.
        EXPECT_EQ(Combinations(form), (QStringList{"1 2 1", "1 2 3", "2 1 2", "2 3 4"}));
    });
}

TEST_F(NumberStatsWindow, SettingsRoundTripAndNoFileLeftInTheLotteryFolder) {
    Start(3, {"1/1/2020 1 2 3"}, kTwoTickets);
    // The lottery folder is listed after Start so that the window's run can be compared against
    // it.
    const fs::path lotteryDir = g_sLotteryDir;
    const std::string before = FolderListing(lotteryDir);
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        form->searchTRzCheckGroup->setItemIndex(2);
        // These choices are saved when the window closes, and they are read back below straight
        // from the ini file.
        QTest::mouseClick(form->onlyCheckBox, Qt::LeftButton);
    });
    IniFile ini(g_sLotteryDir + "Current_Set.ini");
    EXPECT_EQ(ini.ReadInteger("Multi-Number Combination of Stat", "nsRadioButton", -1), 2);
    EXPECT_EQ(ini.ReadString("Multi-Number Combination of Stat", "onlyCheckBox", ""), "0");
    EXPECT_EQ(FolderListing(lotteryDir), before);
    // The statistics query is closed once the window has gone.
    EXPECT_FALSE(DataMod->nsADOQuery.Active());

    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        EXPECT_EQ(form->searchTRzCheckGroup->itemIndex(), 2);
        EXPECT_FALSE(form->onlyCheckBox->isChecked());
        // Reopened with triples and the filter off, the window lists every one of the 1000
        // combinations.
        EXPECT_EQ(Combinations(form).size(), 1000);
    });
}

TEST_F(NumberStatsWindow, WithoutTicketsEveryCountIsZero) {
    Start(4, {"1/1/2020 1 2 3 4"});
    Open<TnumstatForm>(&TfrmMaim::RzBitBtn11Click, [&](TnumstatForm* form) {
        // With no tickets no number appears, so the filtered grid is empty.
        EXPECT_TRUE(Combinations(form).isEmpty());
        QTest::mouseClick(form->onlyCheckBox, Qt::LeftButton);
        ASSERT_EQ(Combinations(form).size(), 10);
        EXPECT_EQ(form->nsDBGridEh->cellText(0, 3), "0.00%");
    });
}

TEST_F(NumberStatsWindow, OpensFromTheTicketsButtonAndBothMenus) {
    Start(4, {"1/1/2020 1 2 3 4"}, "1k2k3k4ktwp");
    int opened = 0;
    // One handler for each opening: the button, the menu action and the popup menu item.
    for (int i = 0; i < 3; ++i)
        script.onModal([&](QDialog* dialog) {
            EXPECT_NE(qobject_cast<TnumstatForm*>(dialog), nullptr);
            ++opened;
        });
    QTest::mouseClick(frmMaim->ui->RzBitBtn11, Qt::LeftButton);
    frmMaim->ui->TicketsNumbersStatistics1->trigger();
    ASSERT_NE(frmMaim->TicketsNumbersStatistics2, nullptr);
    EXPECT_EQ(frmMaim->TicketsNumbersStatistics2->text(), "Tickets Numbers Statistics");
    // Never disabled, whatever the page holds.
    frmMaim->PopupMenu3Popup();
    EXPECT_TRUE(frmMaim->TicketsNumbersStatistics2->isEnabled());
    frmMaim->TicketsNumbersStatistics2->trigger();
    // All three ways opened the window.
    EXPECT_EQ(opened, 3);
}

}  // namespace
