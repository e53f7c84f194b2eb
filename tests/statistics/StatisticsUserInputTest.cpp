#include <gtest/gtest.h>

#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "StatisticsWindowFixture.h"
#include "app/U_progressform.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/AtFirstProgress.h"
#include "support/CellPixels.h"
#include "support/KeyboardReach.h"
#include "support/UserInput.h"

namespace {

// The statistics window worked with the mouse: opened from the main menu, its page tabs,
// grid cells and position boxes clicked where they are drawn.
class StatisticsUserInput : public StatisticsWindowTest {
protected:
    TstatisticForm* OpenByMenu() {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        user::ChooseMenuItem(window->ui->MainMenu1, window->ui->ComprehensiveAnalyze1);
        if (statisticForm == nullptr) {
            ADD_FAILURE() << "the menu opened no statistics window";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        return statisticForm;
    }

    DialogScript script;
};

TEST_F(StatisticsUserInput, EveryPageTabShowsItsPageAndAValueCellItsDetail) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    QTabWidget* tabs = form->RzPageControl;
    int clicked = 0;
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page)) continue;
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        user::ClickTab(tabs, page);
        ++clicked;
        ASSERT_EQ(tabs->currentIndex(), page);
        DbGrid* grid = form->pageGrids[page];
        if (grid == nullptr) continue;
        const DbGridModel* model = grid->gridModel();
        EXPECT_GT(model->rowCount(), 0);
        if (form->charts[page] == nullptr || model->rowCount() == 0) continue;
        const int column = model->columnOfField(2);
        ASSERT_GE(column, 0);
        user::ClickCell(grid, model->index(model->rowCount() - 1, column));
        EXPECT_EQ(grid->selectedField(), 2);
        EXPECT_TRUE(form->charts[page]->title().endsWith("(" + grid->fieldTitle(2) + ")"))
            << form->charts[page]->title().toStdString();
        EXPECT_EQ(form->detailGrids[page]->fieldTitle(0), grid->fieldTitle(2));
    }
    EXPECT_GE(clicked, 10);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(StatisticsUserInput, PositionBoxesKeepTwoTicked) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    QListWidget* positions = form->seposCheckList;
    ASSERT_EQ(positions->count(), 5);
    const auto tick = [&](int item) {
        user::TickCell(positions, positions->model()->index(item, 0));
    };
    tick(0);
    tick(2);
    EXPECT_EQ(positions->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(ContainPositions, (std::vector<int>{2, 4}));
    EXPECT_EQ(ReadTable("ComprehensiveAnalyze"), Expected(BaseRows(LastRows(30), {2, 4}), 33));
    script.answer(MsgResult::Ok);
    tick(1);
    EXPECT_EQ(script.messages(), QStringList{"Contain Positions must >=2. "});
    EXPECT_EQ(positions->item(1)->checkState(), Qt::Checked);
    tick(0);
    EXPECT_EQ(ContainPositions, (std::vector<int>{1, 2, 4}));
}

// A value cell clicked keeps its value colour on the sky blue focus of the Base page (4 in
// fuchsia); on the green focus of the Odd-Even page, where its dark colour would hide it,
// the value is drawn white.
TEST_F(StatisticsUserInput, AClickedValueCellShowsItsValueReadably) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    struct Case {
        int page;
        int firstField;
        int lastField;
        QStringList values;
        QColor drawn;
    };
    // Fuchsia does not read on the focused cell's sky blue: it is drawn darker.
    const QColor fuchsiaOnSkyBlue = ReadableOn(QColor(255, 0, 255), QColor(166, 202, 240));
    ASSERT_NE(fuchsiaOnSkyBlue, QColor(255, 0, 255));
    for (const Case& c : {Case{0, 2, 32, {"4"}, fuchsiaOnSkyBlue},
                          Case{4, 4, 7, {"0", "1", "2", "3", "4", "5", "6"}, QColor(Qt::white)}}) {
        SCOPED_TRACE(c.page);
        user::ClickTab(form->RzPageControl, c.page);
        DbGrid* grid = form->pageGrids[c.page];
        const DbGridModel* model = grid->gridModel();
        QModelIndex cell;
        for (int field = c.firstField; field <= c.lastField && !cell.isValid(); ++field) {
            const int column = model->columnOfField(field);
            for (int row = 0; column >= 0 && row < model->rowCount() && !cell.isValid(); ++row)
                if (c.values.contains(grid->cellText(row, column)))
                    cell = model->index(row, column);
        }
        ASSERT_TRUE(cell.isValid());
        user::ClickCell(grid, cell);
        ASSERT_EQ(grid->currentIndex(), cell);
        EXPECT_GT(PixelsNear(CellPixels(grid, cell), c.drawn), 0)
            << grid->cellText(cell.row(), cell.column()).toStdString();
    }
    EXPECT_TRUE(script.shown().empty());
}

// The export menu's file dialog is the real one here: the window is closed in its event
// loop, as when "Exit" is clicked in the same moment the dialog is dismissed.
TEST_F(StatisticsWindowTest, ClosedWhileItsExportDialogUnwindsItGoesAfterTheMenuIsDone) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QPointer<TstatisticForm> formAlive(form);
    QPointer<QMenu> menuAlive(form->editPopupMenu);
    bool dialogShown = false;
    bool aliveWhileTheMenuRuns = false;
    QTimer whenTheDialogShows;
    QObject::connect(&whenTheDialogShows, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || QApplication::activeWindow() != dialog) return;
        whenTheDialogShows.stop();
        dialogShown = true;
        user::PressKey(Qt::Key_Escape);
        user::Click(formAlive->BtnExit);
        aliveWhileTheMenuRuns = !formAlive.isNull() && !menuAlive.isNull();
    });
    whenTheDialogShows.start(0);
    user::ChooseContextMenuItem(form->RzPageControl->currentWidget(), {},
                                form->editPopupMenu->actions().front());
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(aliveWhileTheMenuRuns);
    QApplication::processEvents();
    EXPECT_TRUE(formAlive.isNull());
    EXPECT_EQ(statisticForm, nullptr);
    EXPECT_FALSE(g_bStatisticsOpen);
}

// Another tab clicked while a page is computed: the page computed writes its own table, then
// the page clicked is computed and shown.
TEST_F(StatisticsUserInput, APageClickedWhileAnotherIsComputedFollowsIt) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    constexpr int kBase = 0, kOddEven = 4;
    user::ClickTab(form->RzPageControl, kOddEven);
    {
        const AtFirstProgress clickOddEven(
            [form] { user::ClickTab(form->RzPageControl, kOddEven); });
        user::ClickTab(form->RzPageControl, kBase);
    }
    EXPECT_TRUE(script.shown().empty()) << script.messages().join('\n').toStdString();
    EXPECT_EQ(form->RzPageControl->currentIndex(), kOddEven);
    const std::vector<int> positions{1, 2, 3, 4};
    EXPECT_EQ(ReadTable("ComprehensiveAnalyze"), Expected(BaseRows(LastRows(30), positions), 33));
    EXPECT_EQ(ReadTable("OddEven"), Expected(OddEvenRows(LastRows(30), positions), 9));
    // The page on screen shows its own table.
    EXPECT_EQ(StatTableName, "OddEven");
    EXPECT_EQ(form->pageGrids[kOddEven]->gridModel()->fieldCount(), 9);
}

// "Abort" on the progress window, or Escape, stops a page's computation: no message comes, the
// page shows no rows rather than those of an earlier range, and the window goes on computing
// its pages.
TEST_F(StatisticsUserInput, AbortOrEscapeStopsAPageAndTheWindowGoesOn) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    constexpr int kBase = 0, kOddEven = 4, kSum = 7;
    // Both pages were shown once, over the last 20 drawings.
    user::ChooseItem(form->previousComboBox, 1);
    for (const int page : {kOddEven, kSum, kBase}) user::ClickTab(form->RzPageControl, page);
    ASSERT_EQ(ReadTable("OddEven").size(), 20u);
    user::ChooseItem(form->previousComboBox, 2);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abort");
        const int page = escape ? kSum : kOddEven;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        {
            const AtFirstProgress stop(AskToStop(escape));
            user::ClickTab(form->RzPageControl, page);
        }
        EXPECT_TRUE(script.shown().empty()) << script.messages().join('\n').toStdString();
        EXPECT_EQ(progresForm, nullptr);
        EXPECT_EQ(form->RzPageControl->currentIndex(), page);
        EXPECT_EQ(StatTableName, PageTableName(page));
        EXPECT_TRUE(ReadTable(PageTableName(page)).empty());
        EXPECT_EQ(form->pageGrids[page]->gridModel()->rowCount(), 0);
    }
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    user::ClickTab(form->RzPageControl, kOddEven);
    const std::vector<int> positions{1, 2, 3, 4};
    EXPECT_EQ(ReadTable("OddEven"), Expected(OddEvenRows(LastRows(30), positions), 9));
    EXPECT_EQ(form->pageGrids[kOddEven]->gridModel()->rowCount(), 30);
}

// A key other than Escape and a click elsewhere, while a page is computed, wait for its end:
// the page is computed in full, and the click on "Exit" closes the window after it.
TEST_F(StatisticsUserInput, OtherInputWaitsForThePageComputed) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    const QPointer<TstatisticForm> watched(form);
    constexpr int kOddEven = 4;
    {
        const AtFirstProgress input([form] {
            user::QueueKey(Qt::Key_A);
            user::QueueClick(form->BtnExit);
        });
        user::ClickTab(form->RzPageControl, kOddEven);
    }
    const std::vector<int> positions{1, 2, 3, 4};
    EXPECT_EQ(ReadTable("OddEven"), Expected(OddEvenRows(LastRows(30), positions), 9));
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    EXPECT_TRUE(script.shown().empty()) << script.messages().join('\n').toStdString();
}

// By keys alone, from the focus the window opens with, Tab and Shift+Tab reach its page tabs
// and every button, through its grids and out of them.
TEST_F(StatisticsUserInput, EveryButtonAndTabIsReachedByKeys) {
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    ExpectEveryControlReachedByTab(form, 3000);
}

// A statistics window that was minimised comes back with its command, by the toolbar button
// and by its key, as it was before (a maximised one maximised), and the keys go to it.
TEST_F(StatisticsUserInput, ItsCommandBringsAMinimisedWindowBackWithTheFocus) {
    struct Case {
        const char* name;
        Qt::WindowStates before;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"toolbar", Qt::WindowMinimized, [this] { user::ClickAction(window->ui->BtnInsertImage); }},
        {"key", Qt::WindowMinimized | Qt::WindowMaximized,
         [] { user::PressKey(Qt::Key_A, Qt::ControlModifier); }},
    };
    TstatisticForm* form = OpenByMenu();
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->setWindowState(c.before);
        frmMaim->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
        c.command();
        EXPECT_EQ(statisticForm, form);
        EXPECT_EQ(form->windowState(), c.before & ~Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_EQ(QApplication::activeWindow(), form);
    }
}

}  // namespace
