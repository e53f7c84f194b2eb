#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "app/U_main.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "prediction/U_predictionform.h"
#include "statistics/U_statisticform.h"
#include "support/GridSight.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "support/WidgetLayout.h"

namespace {

// A pick-4 history of 2,000 drawings, every fifth day from 1999 on into 2026.
std::string Pick4History() {
    std::string text;
    QDate day(1999, 1, 2);
    for (int i = 0; i < 2000; ++i, day = day.addDays(5)) {
        const int n = (i * 7919 + 4879) % 10000;
        text += day.toString("M/d/yyyy").toStdString();
        for (const int d : {n / 1000, n / 100 % 10, n / 10 % 10, n % 10})
            text += " " + std::to_string(d);
        text += "\r\n";
    }
    return text;
}

// 150 pick-4 tickets, "0 0 0 0" first, 100 a page.
std::string Pick4Tickets() {
    std::string text;
    for (int i = 0; i < 150; ++i) {
        const int n = i * 37 % 10000;
        for (const int d : {n / 1000, n / 100 % 10, n / 10 % 10, n % 10})
            text += std::to_string(d) + "k";
        text += i % 3 ? "tw" : "yw";
        if (i == 99 || i == 149) text += 'p';
    }
    return text;
}

const QTableView* FrozenView(const DbGrid* grid) {
    return grid->findChild<QTableView*>("FrozenColumns");
}

bool FrozenShown(const DbGrid* grid) { return FrozenView(grid)->isVisible(); }

int FrozenEdge(const DbGrid* grid) { return FrozenShown(grid) ? FrozenView(grid)->width() : 0; }

// Where the grid shows a column now, in the grid's own coordinates: within the frozen
// view for a frozen column, else within the part of the viewport beside it.
QRect ShownPart(const DbGrid* grid, int column) {
    const QWidget* viewport = grid->viewport();
    const int edge = FrozenEdge(grid);
    const bool inFrozen = FrozenShown(grid) && column < grid->frozenColumns();
    // The frozen view does not scroll.
    const int left = inFrozen ? FrozenView(grid)->columnViewportPosition(column)
                              : grid->columnViewportPosition(column);
    const QRect cell(left, 0, grid->columnWidth(column), viewport->height());
    const QRect area = inFrozen ? QRect(0, 0, edge, viewport->height())
                                : QRect(edge, 0, viewport->width() - edge, viewport->height());
    return (cell & area).translated(viewport->geometry().topLeft());
}

bool WhollyShown(const DbGrid* grid, int column) {
    return ShownPart(grid, column).width() == grid->columnWidth(column);
}

// The columns that lie partly under the frozen ones, by title.
std::vector<std::string> PartlyHidden(const DbGrid* grid) {
    std::vector<std::string> partly;
    const int edge = FrozenEdge(grid);
    for (int c = grid->frozenColumns(); c < grid->model()->columnCount() && edge > 0; ++c) {
        const int left = grid->columnViewportPosition(c);
        if (left < edge && left + grid->columnWidth(c) > edge)
            partly.push_back(grid->gridModel()->column(c).title.toStdString());
    }
    return partly;
}

// Clicks the right arrow of the grid's horizontal scroll bar until the grid scrolls no
// further; the columns wholly shown on the way, by title. No column may lie partly under
// the frozen ones at any step.
std::set<std::string> ScrollAlongByTheArrow(DbGrid* grid) {
    std::set<std::string> seen;
    QScrollBar* bar = grid->horizontalScrollBar();
    const auto look = [&] {
        EXPECT_EQ(PartlyHidden(grid), std::vector<std::string>{}) << "scrolled to " << bar->value();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (WhollyShown(grid, c)) seen.insert(grid->gridModel()->column(c).title.toStdString());
    };
    look();
    if (!bar->isVisible()) return seen;
    for (int clicks = 0; clicks < 200; ++clicks) {
        const int before = bar->value();
        user::ClickScrollArrow(bar);
        if (bar->value() == before) break;
        look();
    }
    return seen;
}

std::set<std::string> Titles(const DbGrid* grid) {
    std::set<std::string> titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles.insert(grid->gridModel()->column(c).title.toStdString());
    return titles;
}

// How many pixels of the grid's picture inside `part` are drawn darker than the cells'
// backgrounds: a text's glyphs.
int TextPixels(DbGrid* grid, const QRect& part) {
    const QImage image = grid->grab().toImage();
    int dark = 0;
    for (int y = part.top() + 2; y < part.bottom() - 1; ++y)
        for (int x = part.left() + 2; x < part.right() - 1; ++x)
            if (qGray(image.pixel(x, y)) < 110) ++dark;
    return dark;
}

// How far each scrolling column has come into sight: wholly, with its title whole, beside the
// frozen columns; its start at their edge; its end at the view's right edge.
struct Reach {
    bool whole = false;
    bool start = false;
    bool end = false;
};

void Look(DbGrid* grid, std::map<int, Reach>& reached) {
    const int sight = grid->scrolledSightLeft();
    const int view = grid->viewport()->width();
    const int first = sight > 0 ? grid->frozenColumns() : 0;
    for (int c = first; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int left = grid->columnViewportPosition(c);
        const int right = left + grid->columnWidth(c);
        Reach& reach = reached[c];
        reach.whole = reach.whole || (left >= sight && right <= view && TitleWholeInSight(grid, c));
        reach.start = reach.start || left == sight;
        reach.end = reach.end || right == view;
    }
}

// The columns of `reached` a user has not read: one that fits beside the frozen columns
// never wholly in sight with its title, a wider one without its start or its end.
std::vector<std::string> Unread(DbGrid* grid, const std::map<int, Reach>& reached) {
    std::vector<std::string> unread;
    const int room = grid->viewport()->width() - grid->scrolledSightLeft();
    for (const auto& [c, reach] : reached)
        if (grid->columnWidth(c) <= room ? !reach.whole : !(reach.start && reach.end))
            unread.push_back(grid->gridModel()->column(c).title.toStdString());
    return unread;
}

// Every scrolling column comes into sight by the scroll bar's right arrow from the start, and
// the last one by End pressed on the first row (again for a column wider than the view).
void ExpectEveryColumnRead(DbGrid* grid) {
    QScrollBar* bar = grid->horizontalScrollBar();
    bar->setValue(0);
    std::map<int, Reach> byArrow;
    Look(grid, byArrow);
    for (int clicks = 0; clicks < 200 && bar->isVisible(); ++clicks) {
        const int before = bar->value();
        user::ClickScrollArrow(bar);
        if (bar->value() == before) break;
        Look(grid, byArrow);
    }
    EXPECT_EQ(Unread(grid, byArrow), std::vector<std::string>{}) << "by the arrow";

    const int sight = grid->scrolledSightLeft();
    bar->setValue(0);
    int first = sight > 0 ? grid->frozenColumns() : 0;
    while (grid->isColumnHidden(first)) ++first;
    grid->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    user::ClickCell(grid, grid->model()->index(0, first));
    std::map<int, Reach> byEnd;
    for (int presses = 0; presses < 2; ++presses) {
        user::PressKey(Qt::Key_End);
        Look(grid, byEnd);
    }
    int last = grid->model()->columnCount() - 1;
    while (grid->isColumnHidden(last)) --last;
    EXPECT_EQ(Unread(grid, {{last, byEnd[last]}}), std::vector<std::string>{}) << "by End";
}

// Steps right by the scroll bar's arrow, then back by the wheel: after each the screen
// shows the grid as it is drawn afresh, no cell or title keeping what stood there before.
void ExpectStepsToLeaveNoOldPixels(DbGrid* grid) {
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(0);
    int steps = 0;
    for (int clicks = 0; clicks < 200; ++clicks, ++steps) {
        const int before = bar->value();
        user::ClickScrollArrow(bar);
        if (bar->value() == before) break;
        EXPECT_EQ(PixelsUnlikeAFreshDrawing(grid), 0) << "after the arrow to " << bar->value();
    }
    EXPECT_GT(steps, 1);
    const QPoint middle = grid->viewport()->rect().center();
    for (int turns = 0; turns < 200 && bar->value() > 0; ++turns) {
        user::Wheel(grid->viewport(), QPoint(120, 0), middle);
        EXPECT_EQ(PixelsUnlikeAFreshDrawing(grid), 0) << "after the wheel to " << bar->value();
    }
    EXPECT_EQ(bar->value(), 0);
}

// The tickets grid showing the first page of the tickets file.
DbGrid* TicketsGrid() {
    frmMaim->RefreshTicketsView();
    return frmMaim->findChild<DbGrid*>("DBGridEhTickets");
}

class FrozenColumns : public ::testing::Test {
protected:
    TestProgramFolder folder;
    // Opens the prediction window, runs `act` on its verification summary at the window's
    // default size, and closes it; the test fails when that never came.
    void OnVerificationSummary(const std::function<void(DbGrid*)>& act) {
        DialogScript script;
        bool acted = false;
        script.onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<TPredictionForm*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            user::ClickTab(form->RzPageControl, 2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            DbGrid* grid = form->DBGridEh1;
            ASSERT_EQ(grid->fieldTitle(0), "Correct Count");
            ASSERT_GT(grid->model()->rowCount(), 0);
            act(grid);
            acted = true;
            dialog->close();
        });
        user::ClickAction(frmMaim->findChild<QAction*>("BttPrediction"));
        EXPECT_TRUE(acted);
    }

    bool written = (folder.write("Drawings/Delaware_Midday_Pick-4.dat", Pick4History()),
                    folder.write("Data/Tickets.Txt", Pick4Tickets()), true);
    Started window;
};

// The Odd-Even and High-Low pages at their default size: the odd (low) numbers stand whole
// beside the frozen drawing and numbers, title and values; scrolling and clicking cells
// never leaves a column partly under them.
TEST_F(FrozenColumns, TheStatisticsThirdColumnStandsWholeBesideTheFrozenOnes) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    for (const auto& [command, page, title] : {std::tuple{"BigSmallAnalyze1", 5, "LowNumbers"},
                                               std::tuple{"OddEvenAnalyze1", 4, "OddNumbers"}}) {
        SCOPED_TRACE(command);
        user::ClickAction(frmMaim->findChild<QAction*>(command));
        ASSERT_NE(statisticForm, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        DbGrid* grid = statisticForm->pageGrids[page];
        ASSERT_TRUE(grid->isVisible());
        ASSERT_GT(grid->model()->rowCount(), 0);
        ASSERT_EQ(grid->gridModel()->column(2).title, title);
        ASSERT_TRUE(FrozenShown(grid));
        EXPECT_TRUE(WhollyShown(grid, 2));
        // The title and the first row's value are drawn beside the frozen columns.
        const QRect column = ShownPart(grid, 2);
        const QRect titleRect(column.left(), grid->horizontalHeader()->geometry().top(),
                              column.width(), grid->horizontalHeader()->height());
        EXPECT_GT(TextPixels(grid, titleRect), 0);
        int row = 0;
        while (row < grid->model()->rowCount() && grid->cellText(row, 2).trimmed().isEmpty()) ++row;
        ASSERT_LT(row, grid->model()->rowCount());
        const QRect cell = grid->visualRect(grid->model()->index(row, 2))
                               .translated(grid->viewport()->geometry().topLeft());
        EXPECT_GT(TextPixels(grid, cell & column), 0) << grid->cellText(row, 2).toStdString();

        EXPECT_EQ(ScrollAlongByTheArrow(grid), Titles(grid));
        // A click on a cell of each column, from the last back to the first.
        for (int c = grid->model()->columnCount() - 1; c >= 0; --c) {
            user::ClickCell(grid, grid->model()->index(row, c));
            EXPECT_EQ(grid->currentIndex().column(), c);
            EXPECT_TRUE(WhollyShown(grid, c)) << c;
            EXPECT_EQ(PartlyHidden(grid), std::vector<std::string>{}) << "after column " << c;
        }
        statisticForm->close();
    }
}

// The titles of the frozen columns read on screen, in the tickets grid and the statistics
// Base page at their windows' default sizes.
TEST_F(FrozenColumns, TheFrozenColumnsTitlesArePainted) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    const auto expectTitlesPainted = [](DbGrid* grid) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_TRUE(FrozenShown(grid));
        ASSERT_GT(grid->frozenColumns(), 0);
        for (int c = 0; c < grid->frozenColumns(); ++c)
            EXPECT_TRUE(TitleWholeInSight(grid, c))
                << grid->gridModel()->column(c).title.toStdString();
    };
    expectTitlesPainted(TicketsGrid());
    user::ClickAction(frmMaim->findChild<QAction*>("ComprehensiveAnalyze1"));
    ASSERT_NE(statisticForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
    expectTitlesPainted(statisticForm->pageGrids[0]);
    statisticForm->close();
}

// The Drawings Distributing page at its default size and 480 pixels wide: a sideways wheel
// over the frozen drawing and numbers moves the other columns, the up-down wheel the rows.
TEST_F(FrozenColumns, ASidewaysWheelOverTheFrozenColumnsMovesTheOthers) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ClickAction(frmMaim->findChild<QAction*>("DrawingsDistributing1"));
    ASSERT_NE(statisticForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
    DbGrid* grid = statisticForm->pageGrids[1];
    for (const int width : {statisticForm->width(), 480}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        statisticForm->resize(width, statisticForm->height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_TRUE(FrozenShown(grid));
        QScrollBar* across = grid->horizontalScrollBar();
        QScrollBar* down = grid->verticalScrollBar();
        across->setValue(0);
        down->setValue(0);
        const QPoint overFrozen = FrozenView(grid)->geometry().center();
        user::Wheel(grid, QPoint(-120, 0), overFrozen);
        EXPECT_GT(across->value(), 0);
        EXPECT_EQ(down->value(), 0);
        user::Wheel(grid, QPoint(120, 0), overFrozen);
        EXPECT_EQ(across->value(), 0);
        user::Wheel(grid, QPoint(0, -120), overFrozen);
        EXPECT_GT(down->value(), 0);
        EXPECT_EQ(across->value(), 0);
    }
    statisticForm->close();
}

// The verification summary at the window's default size: frozen columns that would leave
// no room scroll with the others, and each of its columns comes into sight.
TEST_F(FrozenColumns, EveryVerificationSummaryColumnComesIntoSight) {
    std::set<std::string> seen, titles;
    OnVerificationSummary([&](DbGrid* grid) {
        titles = Titles(grid);
        seen = ScrollAlongByTheArrow(grid);
    });
    EXPECT_EQ(seen, titles);
}

// The tickets grid at the main window's size when not maximised and at its least size.
TEST_F(FrozenColumns, EveryTicketsColumnIsReadAtTheDefaultAndLeastSize) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    ASSERT_EQ(frmMaim->size(), QSize(946, 669));
    DbGrid* grid = TicketsGrid();
    ASSERT_GT(grid->model()->rowCount(), 0);
    {
        SCOPED_TRACE("default size");
        ExpectEveryColumnRead(grid);
    }
    frmMaim->resize(LeastSizeUnscrolled(frmMaim));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SCOPED_TRACE("least size");
    ExpectEveryColumnRead(grid);
}

// The Odd-Even and High-Low pages in a window 520 pixels wide, where the frozen columns leave
// less room than the "Pattern" column needs.
TEST_F(FrozenColumns, EveryOddEvenAndHighLowColumnIsReadInANarrowWindow) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    for (const auto& [command, page] :
         {std::pair{"OddEvenAnalyze1", 4}, std::pair{"BigSmallAnalyze1", 5}}) {
        SCOPED_TRACE(command);
        user::ClickAction(frmMaim->findChild<QAction*>(command));
        ASSERT_NE(statisticForm, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
        statisticForm->resize(520, statisticForm->height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        DbGrid* grid = statisticForm->pageGrids[page];
        ASSERT_GT(grid->model()->rowCount(), 0);
        ASSERT_TRUE(FrozenShown(grid));
        ExpectEveryColumnRead(grid);
        statisticForm->close();
    }
}

// Grids whose columns all scroll: the Odd-Even page in a window 480 pixels wide and the
// tickets grid at the main window's least size.
TEST_F(FrozenColumns, AStepAcrossLeavesNoOldTextOnScreen) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    user::ClickAction(frmMaim->findChild<QAction*>("OddEvenAnalyze1"));
    ASSERT_NE(statisticForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
    statisticForm->resize(480, statisticForm->height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    {
        SCOPED_TRACE("statistics at 480 pixels");
        DbGrid* grid = statisticForm->pageGrids[4];
        ASSERT_FALSE(FrozenShown(grid));
        ExpectStepsToLeaveNoOldPixels(grid);
    }
    statisticForm->close();

    frmMaim->resize(LeastSizeUnscrolled(frmMaim));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SCOPED_TRACE("tickets at the least size");
    ExpectStepsToLeaveNoOldPixels(TicketsGrid());
}

TEST_F(FrozenColumns, AStepAcrossTheVerificationSummaryLeavesNoOldTextOnScreen) {
    OnVerificationSummary(ExpectStepsToLeaveNoOldPixels);
}

}  // namespace
