#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "app/U_main.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "prediction/U_predictionform.h"
#include "statistics/U_statisticform.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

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

class FrozenColumns : public ::testing::Test {
protected:
    TestProgramFolder folder;
    bool written = (folder.write("Drawings/Delaware_Midday_Pick-4.dat", Pick4History()), true);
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

// The verification summary at the window's default size: frozen columns that would leave
// no room scroll with the others, and each of its columns comes into sight.
TEST_F(FrozenColumns, EveryVerificationSummaryColumnComesIntoSight) {
    DialogScript script;
    std::set<std::string> seen, titles;
    script.onModal([&](QDialog* dialog) {
        auto* form = qobject_cast<TPredictionForm*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ClickTab(form->RzPageControl, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        DbGrid* grid = form->DBGridEh1;
        ASSERT_EQ(grid->fieldTitle(0), "Correct Count");
        ASSERT_GT(grid->model()->rowCount(), 0);
        titles = Titles(grid);
        seen = ScrollAlongByTheArrow(grid);
        dialog->close();
    });
    user::ClickAction(frmMaim->findChild<QAction*>("BttPrediction"));
    EXPECT_EQ(seen, titles);
}

}  // namespace
