#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <algorithm>
#include <string>

#include "platform/gui/Grid.h"
#include "support/TempDatabase.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"

namespace {

// A value's summary row: its list of skips, 30 gaps long, is far wider than any other column.
std::string Skips() {
    std::string list;
    for (int gap = 0; gap < 30; ++gap) list += (gap > 0 ? "-" : "") + std::to_string(gap * 7 % 23);
    return list;
}

class GridRoomTest : public ::testing::Test {
protected:
    GridRoomTest() {
        DbQuery insert(db.connection());
        insert.SetSQL("insert into tmp values (?, ?, ?, ?, ?)");
        insert.SetParams(
            {std::string("0"), std::string("31"), Skips(), std::string("7.50"), std::string("3")});
        insert.ExecSQL();
        insert.SetParams({std::string("Total"), std::string("60"), std::string("100%"),
                          std::string(""), std::string("")});
        insert.ExecSQL();
        query.SetSQL("select * from tmp");
        query.Open();
        grid.setQuery(&query);
        grid.setFrozenColumns(2);
        grid.setWrappedField("Skips");
    }

    // The lines the grid draws of the first row's list, each checked to stand whole in its
    // cell, or in the part of it left of the view's right edge.
    QStringList DrawnListLines() {
        const QRect cell = grid.visualRect(grid.model()->index(0, kSkips));
        const int right = std::min(cell.right(), grid.viewport()->width());
        RecordedTexts drawn(grid.viewport()->size());
        grid.viewport()->render(&drawn);
        QStringList lines;
        for (qsizetype i = 0; i < drawn.texts().size(); ++i) {
            const QRectF at = drawn.rects().at(i);
            if (!cell.contains(at.center().toPoint())) continue;
            const std::string text = drawn.texts().at(i).toStdString();
            EXPECT_GE(at.left(), cell.left() - 1) << text;
            EXPECT_LE(at.right(), right + 1) << text;
            EXPECT_LE(at.bottom(), cell.bottom() + 1) << text;
            lines.append(drawn.texts().at(i));
        }
        return lines;
    }

    static constexpr int kSkips = 2;
    static constexpr int kAverageSkip = 3;
    TempDatabase db{
        "create table tmp (Value text, Hits text, Skips text, AverageSkip text, "
        "CurrentSkip text);"};
    DbQuery query{db.connection()};
    DbGrid grid;
};

// The list takes the width of the widest other scrolling column and as many lines of its row
// as it needs; the frozen columns' rows grow with it.
TEST_F(GridRoomTest, AListOfSkipsWrapsOntoTheLinesOfItsRow) {
    grid.resize(grid.roomWidth(), 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ASSERT_GT(grid.scrolledSightLeft(), 0);
    EXPECT_EQ(grid.columnWidth(kSkips), grid.columnWidth(kAverageSkip));
    EXPECT_GT(grid.rowHeight(0), 2 * grid.fontMetrics().height());
    const auto* frozen = grid.findChild<QTableView*>("FrozenColumns");
    for (const int row : {0, 1}) EXPECT_EQ(frozen->rowHeight(row), grid.rowHeight(row)) << row;

    // Every line of it drawn whole in its cell, none elided, together the whole list.
    QString lines = DrawnListLines().join("");
    lines.remove(QChar(0x200B));
    EXPECT_EQ(lines.toStdString(), Skips());
    // Copied as it is stored.
    EXPECT_EQ(grid.cellText(0, kSkips).toStdString(), Skips());
}

// A grid narrower than its room cuts the list at the view's right edge: the list keeps its
// lines, each drawn whole in sight and in its row, the last ending in "…", together a start of
// the list.
TEST_F(GridRoomTest, AListOfSkipsCutByTheViewsEdgeKeepsItsLinesAndEndsInAMark) {
    grid.resize(grid.roomWidth(), 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int room = grid.columnWidth(kSkips) * 3 / 4;
    grid.resize(grid.width() - grid.viewport()->width() + grid.scrolledSightLeft() + room, 300);
    ASSERT_GT(grid.scrolledSightLeft(), 0);
    ASSERT_EQ(grid.columnViewportPosition(kSkips), grid.scrolledSightLeft());
    ASSERT_GT(grid.visualRect(grid.model()->index(0, kSkips)).right(), grid.viewport()->width());
    const QStringList lines = DrawnListLines();
    ASSERT_GT(lines.size(), 1) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
    QString shown = lines.join("");
    shown.remove(QChar(0x200B));
    shown.remove(QChar(0x2026));
    EXPECT_TRUE(QString::fromStdString(Skips()).startsWith(shown)) << shown.toStdString();
}

// A player's click on the second column beside the frozen ones, whole at the view's right
// edge, then the grid made narrower: the column stays whole.
TEST_F(GridRoomTest, ANarrowedGridKeepsTheColumnClickedWhole) {
    grid.resize(grid.roomWidth() + 100, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    user::ClickCell(&grid, grid.model()->index(0, kAverageSkip));
    const auto whole = [&] {
        const int left = grid.columnViewportPosition(kAverageSkip);
        return left >= grid.scrolledSightLeft() &&
               left + grid.columnWidth(kAverageSkip) <= grid.viewport()->width();
    };
    ASSERT_TRUE(whole());
    ASSERT_EQ(grid.horizontalScrollBar()->value(), 0);
    grid.resize(grid.width() - 30, 300);
    ASSERT_GT(grid.scrolledSightLeft(), 0);
    EXPECT_TRUE(whole());
}

// The grid's side of a splitter opened too narrow: it gets the grid's room from the other
// side. A window made narrower narrows it; one made wide again gives the room back; once the
// player moves the splitter, a refill leaves the grid where the player put it.
TEST_F(GridRoomTest, ASplitterSideKeepsItsGridsRoomUntilThePlayerMovesIt) {
    QSplitter splitter;
    // The fixture owns the grid.
    const auto giveBack = qScopeGuard([&] { grid.setParent(nullptr); });
    auto* other = new QLabel("Filters", &splitter);
    other->setMinimumWidth(100);
    splitter.addWidget(other);
    splitter.addWidget(&grid);
    splitter.resize(700, 300);
    splitter.setSizes({600, 100});
    KeepRoomForGrid(&splitter, &grid);
    splitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    EXPECT_EQ(grid.width(), grid.roomWidth());
    EXPECT_GT(grid.scrolledSightLeft(), 0);
    EXPECT_LE(grid.columnWidth(kAverageSkip), grid.viewport()->width() - grid.scrolledSightLeft());

    splitter.resize(420, 300);
    EXPECT_LT(grid.width(), grid.roomWidth());
    EXPECT_GT(other->width(), other->minimumWidth());
    splitter.resize(700, 300);
    EXPECT_EQ(grid.width(), grid.roomWidth());

    QWidget* handle = splitter.handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(60, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(60, 0));
    const int dragged = grid.width();
    ASSERT_LT(dragged, grid.roomWidth());
    query.Close();
    query.Open();
    EXPECT_EQ(grid.width(), dragged);
}

}  // namespace
