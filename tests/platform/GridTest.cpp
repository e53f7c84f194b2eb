#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Text.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/CellPixels.h"
#include "support/CutTexts.h"
#include "support/GridSight.h"
#include "support/TempDatabase.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"

namespace {

const char* const kSchema = R"(
    create table Stat (ID integer, Name text, Secret text, Share real);
    insert into Stat values (1, 'one', 's1', 0.5), (2, 'two & "2"', 's2', 2), (3, 'drei', 's3', null);
)";

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        query.SetSQL("select * from Stat");
        query.Open();
        grid.resize(400, 300);
        grid.setQuery(&query);
    }

    // The grid shown with `columns`, the first `frozen` of them frozen, `width` pixels wide.
    void Show(std::vector<GridColumn> columns, int frozen, int width) {
        grid.setColumns(std::move(columns));
        grid.setFrozenColumns(frozen);
        grid.resize(width, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    std::vector<QString> Column(int column) {
        std::vector<QString> texts;
        for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
            texts.push_back(grid.cellText(r, column));
        return texts;
    }

    TempDatabase db{kSchema};
    DbQuery query{db.connection()};
    DbGrid grid;
};

TEST_F(GridTest, ShowsEveryFieldTitledByNameWithoutColumnsOfItsOwn) {
    DbGridModel* model = grid.gridModel();
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(Column(1), (std::vector<QString>{"one", "two & \"2\"", "drei"}));
    // Whole numbers without decimals; NULL shows nothing.
    EXPECT_EQ(Column(3), (std::vector<QString>{"0.5", "2", ""}));
}

TEST_F(GridTest, ConfiguredColumnsGiveTitlesWidthsAndHideFields) {
    grid.setColumns({{"name", "Name title", 120}, {"Secret", "S", 0, false}, {"ID", "No.", 45}});
    ASSERT_EQ(grid.gridModel()->columnCount(), 2);
    EXPECT_EQ(grid.gridModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Name title");
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_EQ(grid.columnWidth(1), 45);
    EXPECT_EQ(Column(1), (std::vector<QString>{"1", "2", "3"}));

    const ExportTable table = grid.exportTable(true);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"Name title", "No."}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1][0].text, "two & \"2\"");
    EXPECT_FALSE(table.rows[1][0].number.has_value());
    EXPECT_EQ(table.rows[1][1].number, 2.0);
    EXPECT_EQ(TableToText(table).find("s1"), std::string::npos);

    grid.setColumnVisible("Secret", true);
    EXPECT_EQ(grid.exportTable(true).titles, (std::vector<std::string>{"Name title", "S", "No."}));
}

TEST_F(GridTest, RefreshesOnEnableControlsAndNotBetween) {
    QSignalSpy resets(grid.gridModel(), &QAbstractItemModel::modelReset);
    query.DisableControls();
    for (const char* name : {"four", "five"}) {
        query.Append();
        query.FieldByName("ID").SetAsInteger(query.RecordCount() + 1);
        query.FieldByName("Name").SetAsString(name);
        query.Post();
    }
    query.First();
    query.Edit();
    query.FieldByName("Name").SetAsString("uno");
    query.Post();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid.gridModel()->rowCount(), 3);

    query.EnableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Column(1), (std::vector<QString>{"uno", "two & \"2\"", "drei", "four", "five"}));
}

TEST_F(GridTest, AGridOnAPageNotShownFollowsTheQueryOnceShownOrRead) {
    QWidget window;
    auto* onHiddenPage = new DbGrid(&window);
    onHiddenPage->setQuery(&query);
    onHiddenPage->hide();
    window.show();
    QSignalSpy resets(onHiddenPage->model(), &QAbstractItemModel::modelReset);
    const auto reopen = [&](const char* sql) {
        query.Close();
        query.SetSQL(sql);
        query.Open();
    };
    reopen("select Name from Stat where ID > 1");
    reopen("select Name, ID from Stat where ID > 1");
    EXPECT_EQ(resets.count(), 0);  // no view reset for every change while hidden
    onHiddenPage->show();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(onHiddenPage->gridModel()->columnCount(), 2);
    EXPECT_EQ(onHiddenPage->cellText(1, 1), "3");

    // Read through the grid while still hidden, it is up to date as well.
    onHiddenPage->hide();
    reopen("select ID from Stat");
    EXPECT_EQ(onHiddenPage->gridModel()->rowCount(), 3);
    EXPECT_EQ(onHiddenPage->cellText(2, 0), "3");
}

// A grid over a long result put out of sight in a window that stays gives up its rows, and
// has them again, the right ones and its row headers as hidden as before, once shown or read.
TEST_F(GridTest, AGridOverALongResultOutOfSightHasItsRowsAgainOnceShownOrRead) {
    constexpr int kRows = 70000;  // more than a grid keeps out of sight
    query.Close();
    query.SetSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                 std::to_string(kRows) + ") select i, 'row ' || i from n");
    query.Open();
    QWidget window;
    auto* onPage = new DbGrid(&window);
    onPage->setFrozenColumns(1);
    onPage->setQuery(&query);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(onPage->model()->rowCount(), kRows);

    onPage->hide();
    EXPECT_EQ(onPage->model()->rowCount(), 0);
    onPage->show();
    EXPECT_EQ(onPage->model()->rowCount(), kRows);
    EXPECT_EQ(onPage->cellText(kRows - 1, 1), "row 70000");
    EXPECT_TRUE(onPage->verticalHeader()->isHidden());

    onPage->hide();
    EXPECT_EQ(onPage->gridModel()->rowCount(), kRows);
    EXPECT_EQ(onPage->cellText(12345, 0), "12346");
}

TEST_F(GridTest, FollowsCloseReopenAndPosts) {
    query.Close();
    EXPECT_EQ(grid.gridModel()->rowCount(), 0);
    query.SetSQL("select Name from Stat where ID > 1");
    query.Open();
    EXPECT_EQ(grid.gridModel()->columnCount(), 1);
    EXPECT_EQ(Column(0), (std::vector<QString>{"two & \"2\"", "drei"}));
    query.Last();
    query.Delete();
    EXPECT_EQ(Column(0), (std::vector<QString>{"two & \"2\""}));
}

TEST_F(GridTest, CurrentRowFollowsTheQueryAndTheQueryFollowsTheGrid) {
    query.SetRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.gridModel()->index(1, 0));
    EXPECT_EQ(query.RecNo(), 2);
    query.Open();  // read again: the first row is current
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(GridTest, AValueStaysReadableOnADarkBackground) {
    // A dark focus colour with no text colour of its own, and one with dark text.
    for (const std::optional<QColor> foreground :
         {std::optional<QColor>{}, std::optional<QColor>{QColor(0, 0, 128)}}) {
        grid.setCellColorHook([&](const GridCellInfo& cell) {
            GridCellColors colors;
            if (cell.row == 0 && cell.column == 1) {
                colors.background = QColor(0, 128, 0);
                colors.foreground = foreground;
            }
            return colors;
        });
        grid.show();
        const auto pixels = CellPixels(&grid, grid.gridModel()->index(0, 1));
        int light = 0;
        for (const auto& [rgb, count] : pixels)
            if (QColor(rgb).lightness() > 200) light += count;
        EXPECT_GT(light, 5) << "the value \"one\" is not drawn in a light colour";
    }
}

TEST_F(GridTest, ColumnsGrowToShowTheirTitlesAndValuesWhole) {
    grid.setColumns({{"name", "A rather long title", 10}, {"ID", "No.", 200}});
    EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("two & \"2\""));
    EXPECT_EQ(grid.columnWidth(1), 200);  // wide enough already: kept
    grid.setFieldWidth(1, 5);
    EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
    EXPECT_GE(grid.columnWidth(1), grid.horizontalHeader()->sectionSizeHint(1));
}

// A column given no width is as wide as its title and values need, at every font size, and
// narrows again with a smaller font; a separator rule widens nothing.
TEST(GridFitTest, ColumnsWithoutAWidthFitTheirTextsExactlyAtEveryFontSize) {
    TempDatabase db{R"(
        create table Report (Drawing text, Skips text, Name text);
        insert into Report values ('12/31/2025', '0-0-0-0-0-0', 'The Unit Number Different'),
            ('4/15/2025', '11-3', 'Odd'), ('======', '==========', '==========================================');
    )"};
    DbQuery query{db.connection()};
    query.SetSQL("select * from Report");
    query.Open();
    DbGrid grid;
    grid.resize(900, 200);
    grid.setQuery(&query);
    grid.show();
    const auto widths = [&] {
        std::vector<int> out;
        for (int c = 0; c < 3; ++c) out.push_back(grid.columnWidth(c));
        return out;
    };
    const std::vector<int> first = widths();
    // The rule is drawn in less room than its own width.
    EXPECT_LT(first[2], grid.fontMetrics().horizontalAdvance(QString(42, '=')));
    for (const int size : {7, 8, 9, 10, 11, 12, 14, 9}) {
        SCOPED_TRACE(size);
        QFont font = grid.font();
        font.setPointSize(size);
        grid.setFont(font);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The rules may end in an ellipsis here; nothing else may.
        for (const QString& text : DrawnTexts(&grid))
            EXPECT_TRUE(!text.contains(QChar(0x2026)) || text.startsWith("=="))
                << text.toStdString();
    }
    EXPECT_EQ(widths(), first);  // back at the first size, back at the first widths
}

TEST_F(GridTest, ZoomedRowsAndTitlesStayLevelWithTheFrozenColumns) {
    grid.setFrozenColumns(1);
    grid.show();
    QFont font = grid.font();
    font.setPointSize(font.pointSize() * 3);
    grid.setFont(font);
    for (int field = 0; field < grid.gridModel()->fieldCount(); ++field)
        grid.gridModel()->setTitleFont(field, font);
    QCoreApplication::sendPostedEvents();
    const auto* frozen = grid.findChild<QTableView*>("FrozenColumns");
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_GE(grid.rowHeight(0), QFontMetrics(font).height());
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(frozen->rowViewportPosition(row), grid.rowViewportPosition(row)) << row;
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid.horizontalHeader()->height());
    EXPECT_GE(grid.horizontalHeader()->height(), QFontMetrics(font).height());
    EXPECT_GE(grid.columnWidth(1), QFontMetrics(font).horizontalAdvance("two & \"2\""));
}

TEST_F(GridTest, ColourHookSeesTextFieldAndFocus) {
    std::vector<GridCellInfo> seen;
    grid.setCellColorHook([&](const GridCellInfo& cell) {
        seen.push_back(cell);
        GridCellColors colors;
        if (cell.focused) colors.background = QColor(166, 202, 240);
        if (cell.text == "2") colors.foreground = QColor(0, 0, 128);
        return colors;
    });
    grid.setCurrentIndex(grid.gridModel()->index(1, 0));
    const GridCellColors focused = grid.cellColors(grid.gridModel()->index(1, 0));
    EXPECT_EQ(focused.background, QColor(166, 202, 240));
    EXPECT_EQ(focused.foreground, QColor(0, 0, 128));
    const GridCellColors other = grid.cellColors(grid.gridModel()->index(2, 1));
    EXPECT_FALSE(other.background.has_value());
    EXPECT_FALSE(other.foreground.has_value());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().row, 2);
    EXPECT_EQ(seen.back().field, 1);
    EXPECT_EQ(seen.back().text, "drei");
}

TEST_F(GridTest, TitleAndCellClicksAreSignalled) {
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy titles(&grid, &DbGrid::titleClicked);
    QSignalSpy cells(&grid, &DbGrid::cellClicked);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 2);
    const QRect cell = grid.visualRect(grid.gridModel()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toInt(), 1);
    EXPECT_EQ(query.RecNo(), 2);
}

// The owner stores a tick and reads the rows anew before the view reports the click.
TEST_F(GridTest, ATickThatReopensTheRowsReportsNoClickOnACellGone) {
    grid.setColumns({{"ID", "No."}, {"Secret", "Tick", 40, true, true}});
    int ticks = 0;
    QObject::connect(grid.gridModel(), &DbGridModel::checkChanged, [&] {
        ++ticks;
        query.Close();
        query.Open();
    });
    QSignalSpy clicks(&grid, &DbGrid::cellClicked);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    user::TickCell(&grid, grid.gridModel()->index(1, 1));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clicks.count(), 0);
    user::ClickCell(&grid, grid.gridModel()->index(2, 0));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
}

// Space on a check cell ticks it and clears it again, the owner storing each change: the
// cursor stays on the box, wherever the last click was.
TEST_F(GridTest, SpaceTicksAndClearsACheckCellAndTheCursorStaysOnIt) {
    grid.setColumns({{"ID", "No."}, {"Secret", "Tick", 40, true, true}, {"Name", "Name"}});
    QObject::connect(grid.gridModel(), &DbGridModel::checkChanged, [&](int row, int, bool checked) {
        query.SetRecNo(row + 1);
        query.Edit();
        query.FieldByName("Secret").SetAsString(checked ? "1" : "0");
        query.Post();
    });
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    const QModelIndex tick = grid.gridModel()->index(1, 1);
    user::ClickCell(&grid, grid.gridModel()->index(1, 2));
    user::PressKey(Qt::Key_Left);
    ASSERT_EQ(grid.currentIndex(), tick);
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(grid.gridModel()->index(1, 1).data(Qt::CheckStateRole), state);
        EXPECT_EQ(grid.currentIndex(), tick);
    }
}

TEST_F(GridTest, FrozenColumnsStayOverTheLeftEdge) {
    grid.setFrozenColumns(2);
    grid.show();
    auto* frozen = grid.findChild<QTableView*>("FrozenColumns");
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    EXPECT_EQ(frozen->width(), grid.columnWidth(0) + grid.columnWidth(1));
    // A new result keeps the frozen count.
    query.Open();
    EXPECT_TRUE(frozen->isColumnHidden(3));
    grid.setFrozenColumns(0);
    EXPECT_FALSE(frozen->isVisible());
}

TEST_F(GridTest, ACellScrolledToIsNeverLeftUnderTheFrozenColumns) {
    Show({{"ID", "No.", 100}, {"Name", "Name", 100}, {"Secret", "S", 100}, {"Share", "Share", 100}},
         1, 220);
    QSignalSpy clicks(&grid, &DbGrid::cellClicked);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    user::ClickCell(&grid, grid.gridModel()->index(2, 1));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 1);
    EXPECT_EQ(grid.selectedField(), 1);
    user::ClickCell(&grid, grid.gridModel()->index(1, 3));
    user::PressKey(Qt::Key_Left);
    user::PressKey(Qt::Key_Left);
    EXPECT_EQ(grid.currentIndex().column(), 1);
    EXPECT_GE(grid.visualRect(grid.currentIndex()).left(), grid.columnWidth(0));
    // A frozen cell scrolls its row into sight and leaves the other columns where they are.
    const int across = grid.horizontalScrollBar()->value();
    static_cast<QAbstractItemView&>(grid).scrollTo(grid.gridModel()->index(0, 0));
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across);
}

// Beside frozen columns the grid scrolls by whole columns, by the scroll bar's arrows as by
// a chosen cell: each that fits beside them comes wholly into sight and none lies partly
// under them; a wider one shows its start at their edge, then its end at the view's right
// edge. Where they leave less than half the widest column, every column scrolls.
TEST_F(GridTest, BesideFrozenColumnsTheGridScrollsByWholeColumns) {
    grid.setColumns(
        {{"ID", "No.", 90}, {"Name", "Name", 130}, {"Secret", "S", 70}, {"Share", "Share", 110}});
    const struct {
        int frozen, width;
        bool inUse;
    } cases[] = {{1, 260, true}, {2, 400, true}, {2, 300, true}, {2, 260, false}};
    for (const auto& [frozen, width, inUse] : cases) {
        SCOPED_TRACE(std::to_string(frozen) + " frozen, " + std::to_string(width) + " wide");
        grid.setFrozenColumns(frozen);
        grid.resize(width, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        const auto* view = grid.findChild<QTableView*>("FrozenColumns");
        ASSERT_EQ(view->isVisible(), inUse);
        const int edge = inUse ? view->width() : 0;
        const int first = inUse ? frozen : 0;
        const auto fits = [&](int c) {
            return grid.columnWidth(c) <= grid.viewport()->width() - edge;
        };
        std::set<int> seen, starts, ends;
        const auto look = [&] {
            for (int c = first; c < 4; ++c) {
                const int left = grid.columnViewportPosition(c);
                const int right = left + grid.columnWidth(c);
                EXPECT_FALSE(inUse && fits(c) && left < edge && right > edge)
                    << "column " << c << " at " << left;
                if (left >= edge && right <= grid.viewport()->width()) seen.insert(c);
                if (left == edge) starts.insert(c);
                if (right == grid.viewport()->width()) ends.insert(c);
            }
        };
        QScrollBar* bar = grid.horizontalScrollBar();
        for (const bool forward : {true, false}) {
            for (int clicks = 0; clicks < 50; ++clicks) {
                const int before = bar->value();
                user::ClickScrollArrow(bar, forward);
                if (bar->value() == before) break;
                look();
            }
        }
        EXPECT_EQ(bar->value(), 0);
        for (int c = first; c < 4; ++c)
            if (fits(c)) {
                EXPECT_EQ(seen.count(c), 1u) << "column " << c;
            } else {
                EXPECT_EQ(starts.count(c) + ends.count(c), 2u) << "column " << c;
            }
        // A chosen cell comes wholly beside the frozen columns, from either side.
        for (const int c : {3, first}) {
            user::ClickCell(&grid, grid.gridModel()->index(0, c));
            EXPECT_GE(grid.columnViewportPosition(c), edge) << "column " << c;
            if (fits(c)) {
                EXPECT_LE(grid.columnViewportPosition(c) + grid.columnWidth(c),
                          grid.viewport()->width());
            }
        }
        grid.hide();
    }
}

const std::vector<GridColumn> kWideBesideFrozen{
    {"ID", "No.", 90}, {"Name", "Name", 400}, {"Secret", "S", 60}, {"Share", "Share", 60}};

// A column wider than the view beside the frozen ones: the right arrow steps to its end, then
// on to the next column; on it the right key brings its end into sight before moving on and
// the left key its start; coming back to it from the right shows its start.
TEST_F(GridTest, AColumnWiderThanTheViewBesideTheFrozenOnesIsReadInTwoSteps) {
    Show(kWideBesideFrozen, 1, 450);
    ASSERT_TRUE(grid.findChild<QTableView*>("FrozenColumns")->isVisible());
    const int room = grid.viewport()->width() - 90;
    ASSERT_LT(room, 400);
    QScrollBar* bar = grid.horizontalScrollBar();
    // From the wide column's end a step alone falls nearer to it than to the next column.
    ASSERT_LT(2 * bar->singleStep(), room);
    std::vector<int> byArrow{bar->value()};
    for (int clicks = 0; clicks < 10; ++clicks) {
        user::ClickScrollArrow(bar);
        if (bar->value() == byArrow.back()) break;
        byArrow.push_back(bar->value());
    }
    EXPECT_EQ(byArrow, (std::vector<int>{0, 400 - room, 400}));

    bar->setValue(0);
    user::ClickCell(&grid, grid.gridModel()->index(0, 1));
    const struct {
        Qt::Key key;
        int column, across;
    } steps[] = {{Qt::Key_Right, 1, 400 - room}, {Qt::Key_Left, 1, 0},
                 {Qt::Key_Right, 1, 400 - room}, {Qt::Key_Right, 2, 400},
                 {Qt::Key_Left, 1, 0},           {Qt::Key_Left, 0, 0},
                 {Qt::Key_End, 3, 400}};
    for (const auto& [key, column, across] : steps) {
        user::PressKey(key);
        EXPECT_EQ(grid.currentIndex().column(), column) << "key " << key;
        EXPECT_EQ(bar->value(), across) << "key " << key;
    }
}

// With the wide column's end brought into sight by the arrow, a click on another of its rows
// and Down keep that end in sight.
TEST_F(GridTest, AClickOrDownInAWideColumnKeepsItsEndInSight) {
    Show(kWideBesideFrozen, 1, 450);
    const int room = grid.viewport()->width() - 90;
    QScrollBar* bar = grid.horizontalScrollBar();
    user::ClickCell(&grid, grid.gridModel()->index(0, 1));
    ASSERT_EQ(bar->value(), 0);
    user::ClickScrollArrow(bar);
    ASSERT_EQ(bar->value(), 400 - room);
    user::ClickCell(&grid, grid.gridModel()->index(1, 1));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(bar->value(), 400 - room) << "after the click";
    user::PressKey(Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(bar->value(), 400 - room) << "after Down";
}

// The places a step across may stop, from the columns as the grid lays them out: beside frozen
// columns where a column starts at their edge or a wider one than the room beside them ends at
// the view's right edge; where every column scrolls, where any starts at the left edge or ends
// at the right one.
std::vector<int> StopsOf(DbGrid& grid) {
    QScrollBar* bar = grid.horizontalScrollBar();
    const int sight = grid.scrolledSightLeft();
    const int view = grid.viewport()->width();
    std::set<int> stops;
    for (int c = sight > 0 ? grid.frozenColumns() : 0; c < grid.gridModel()->columnCount(); ++c) {
        const int start = grid.horizontalHeader()->sectionPosition(c) - sight;
        const int end = start + sight + grid.columnWidth(c) - view;
        stops.insert(start);
        if (sight == 0 || end > start) stops.insert(end);
    }
    std::vector<int> inRange;
    for (const int stop : stops)
        if (stop >= bar->minimum() && stop <= bar->maximum()) inRange.push_back(stop);
    return inRange;
}

// The wheel and both arrows of the scroll bar stop at each of those places in turn, and
// nowhere else, beside frozen columns and where every column scrolls.
TEST_F(GridTest, TheWheelAndTheArrowsStopWhereAColumnStartsOrEnds) {
    const struct { int frozen, width; } cases[] = {{1, 450}, {0, 250}};
    for (const auto& [frozen, width] : cases) {
        SCOPED_TRACE(std::to_string(frozen) + " frozen, " + std::to_string(width) + " wide");
        Show(kWideBesideFrozen, frozen, width);
        QScrollBar* bar = grid.horizontalScrollBar();
        const std::vector<int> stops = StopsOf(grid);
        ASSERT_GE(stops.size(), 3u);
        const std::vector<int> backwards(stops.rbegin(), stops.rend());
        const auto walk = [&](const std::function<void()>& step) {
            std::vector<int> visited{bar->value()};
            for (int steps = 0; steps < 50; ++steps) {
                step();
                if (bar->value() == visited.back()) break;
                visited.push_back(bar->value());
            }
            return visited;
        };
        const QPoint middle = grid.viewport()->rect().center();
        bar->setValue(0);
        EXPECT_EQ(walk([&] { user::ClickScrollArrow(bar); }), stops) << "right arrow";
        EXPECT_EQ(walk([&] { user::ClickScrollArrow(bar, false); }), backwards) << "left arrow";
        EXPECT_EQ(walk([&] { user::Wheel(grid.viewport(), QPoint(-120, 0), middle); }), stops)
            << "wheel across";
        EXPECT_EQ(walk([&] { user::Wheel(grid.viewport(), QPoint(120, 0), middle); }), backwards)
            << "wheel back";
        grid.hide();
    }
}

// A title the user narrows by dragging its edge, down to the least width a title takes, reads
// whole or as its start ending in "…" inside its column, bold as the current column's title is
// or not.
TEST_F(GridTest, ATitleNarrowedByDraggingItsEdgeReadsWholeOrMarked) {
    Show({{"ID", "No.", 40}, {"Name", "OE Pattern", 0}, {"Share", "Odd", 0}}, 0, 500);
    QHeaderView* header = grid.horizontalHeader();
    QWidget* titles = header->viewport();
    for (const int column : {1, 2}) {
        const QString title = grid.gridModel()->column(column).title;
        for (const bool current : {false, true}) {
            grid.setCurrentIndex(grid.gridModel()->index(0, current ? column : 0));
            for (int width = grid.columnWidth(column); width > header->minimumSectionSize();
                 width -= 3) {
                SCOPED_TRACE(title.toStdString() + (current ? ", current, " : ", ") +
                             std::to_string(width) + " wide");
                const int edge =
                    header->sectionViewportPosition(column) + grid.columnWidth(column) - 1;
                const int y = header->height() / 2;
                QTest::mousePress(titles, Qt::LeftButton, {}, QPoint(edge, y));
                QTest::mouseMove(titles, QPoint(edge - (grid.columnWidth(column) - width), y));
                QTest::mouseRelease(titles, Qt::LeftButton, {},
                                    QPoint(edge - (grid.columnWidth(column) - width), y));
                ASSERT_EQ(grid.columnWidth(column), width);
                const int left = header->sectionViewportPosition(column);
                QString drawn;
                for (const auto& [text, at] : TitleTexts(&grid)) {
                    if (at.center().x() < left || at.center().x() >= left + width) continue;
                    drawn += text;
                    EXPECT_GE(at.left(), left - 1) << text.toStdString();
                    EXPECT_LE(at.right(), left + width + 1) << text.toStdString();
                }
                EXPECT_TRUE(WholeOrMarked(drawn, title)) << drawn.toStdString();
            }
        }
    }
}

// A column wider than the room beside the frozen columns shows its title's start at its first
// stop and its end at its second, each elided where the view's edge cuts it.
TEST_F(GridTest, AWideColumnShowsItsTitlesStartThenItsEnd) {
    const QString title = "Average Distance";
    Show({{"ID", "No.", 90}, {"Name", title, 0}, {"Secret", "S", 60}}, 1, 180);
    const int sight = grid.scrolledSightLeft();
    ASSERT_GT(sight, 0);
    ASSERT_GT(grid.columnWidth(1), grid.viewport()->width() - sight);
    QScrollBar* bar = grid.horizontalScrollBar();
    const auto shownTitle = [&] {
        QString shown;
        for (const auto& [text, at] : TitleTexts(&grid)) {
            if (at.right() > sight && at.left() < grid.viewport()->width()) {
                EXPECT_GE(at.left(), sight) << text.toStdString();
                EXPECT_LE(at.right(), grid.viewport()->width()) << text.toStdString();
                shown = text;
            }
        }
        return shown;
    };
    bar->setValue(0);
    const QString first = shownTitle();
    EXPECT_TRUE(title.startsWith(ElidedStart(first)) && first.size() > 3) << first.toStdString();
    user::ClickScrollArrow(bar);
    ASSERT_EQ(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());
    QString second = shownTitle();
    ASSERT_TRUE(second.startsWith(QChar(0x2026))) << second.toStdString();
    second.remove(0, 1);
    EXPECT_TRUE(title.endsWith(second) && second.size() > 3) << second.toStdString();
}

// A date column wider than its room, beside a frozen column and where every column scrolls:
// at every stop of the arrow each date in sight reads whole, or with "…" where an edge of the
// view cuts it, never cut without that mark; its start shows at the column's first stop and
// its end at its last, as its title does. So too in a grid that elides nothing. A report's
// rule of "=" ends at its cell's edges unmarked, whatever the grid's eliding.
TEST_F(GridTest, ADateWiderThanItsRoomIsNeverShownCutWithoutAMark) {
    const QString date = "7/20/2024";
    const QString rule(30, '=');
    const QChar ellipsis(0x2026);
    db.connection().Execute("update Stat set Name = '7/20/2024' where ID < 3");
    db.connection().Execute("update Stat set Name = ? where ID = 3", {rule.toStdString()});
    query.Open();
    const struct {
        int frozen;
        Qt::TextElideMode elide;
    } cases[] = {{1, Qt::ElideRight}, {0, Qt::ElideRight}, {1, Qt::ElideNone}};
    for (const auto& [frozen, elide] : cases) {
        SCOPED_TRACE(std::to_string(frozen) + " frozen, eliding " + std::to_string(elide));
        grid.setTextElideMode(elide);
        Show({{"ID", "No.", 90}, {"Name", "Drawing", 0}, {"Secret", "S", 60}}, frozen, 600);
        // The room for the scrolling columns three quarters of the date column's width.
        const int room = grid.columnWidth(1) * 3 / 4;
        grid.resize(grid.width() - grid.viewport()->width() + 90 * frozen + room, 200);
        ASSERT_EQ(grid.scrolledSightLeft(), 90 * frozen);
        ASSERT_EQ(grid.viewport()->width() - grid.scrolledSightLeft(), room);
        QScrollBar* bar = grid.horizontalScrollBar();
        bar->setValue(0);
        QStringList starts, ends;  // the first row's date where the column starts or ends in sight
        for (int steps = 0; steps < 20; ++steps) {
            const int sight = grid.scrolledSightLeft();
            const int view = grid.viewport()->width();
            const int left = grid.columnViewportPosition(1);
            const int right = left + grid.columnWidth(1);
            const QString at = "at " + QString::number(bar->value());
            RecordedTexts drawn(grid.viewport()->size());
            grid.viewport()->render(&drawn);
            for (int r = 0; r < grid.gridModel()->rowCount() && right > sight && left < view; ++r) {
                const QRect row = grid.visualRect(grid.gridModel()->index(r, 1));
                QStringList inCell;
                for (qsizetype i = 0; i < drawn.texts().size(); ++i) {
                    const QRectF whole = drawn.rects().at(i);
                    const QString text = drawn.texts().at(i);
                    if (whole.center().y() < row.top() || whole.center().y() > row.bottom() ||
                        whole.right() <= std::max(left, sight) || whole.left() >= right)
                        continue;
                    inCell.append(text);
                    if (r == 2) {
                        EXPECT_FALSE(text.contains(ellipsis)) << (at + " " + text).toStdString();
                        continue;
                    }
                    EXPECT_GE(whole.left(), std::max(left, sight) - 1)
                        << (at + " " + text).toStdString();
                    EXPECT_LE(whole.right(), std::min(right, view) + 1)
                        << (at + " " + text).toStdString();
                    const QString start = ElidedStart(text);
                    const bool wholeDate = text == date;
                    const bool aStart = text.endsWith(ellipsis) && date.startsWith(start);
                    const bool anEnd = text.startsWith(ellipsis) && date.endsWith(text.mid(1));
                    EXPECT_TRUE(wholeDate || aStart || anEnd) << (at + " " + text).toStdString();
                    if (r == 0 && left == sight) starts.append(text);
                    if (r == 0 && right == view) ends.append(text);
                }
                EXPECT_LE(inCell.size(), 1) << (at + " " + inCell.join(" | ")).toStdString();
            }
            const int before = bar->value();
            user::ClickScrollArrow(bar);
            if (bar->value() == before) break;
        }
        ASSERT_EQ(starts.size(), 1) << starts.join(" | ").toStdString();
        EXPECT_TRUE(starts.front().endsWith(ellipsis) && starts.front().size() > 4)
            << starts.front().toStdString();
        ASSERT_EQ(ends.size(), 1) << ends.join(" | ").toStdString();
        EXPECT_TRUE(ends.front().startsWith(ellipsis) && ends.front().size() > 4)
            << ends.front().toStdString();
        grid.hide();
    }
}

// A dragged slider follows the pointer and settles on the column start nearest to it.
TEST_F(GridTest, ADraggedSliderSettlesOnTheNearestColumn) {
    Show(kWideBesideFrozen, 1, 450);
    QScrollBar* bar = grid.horizontalScrollBar();
    ASSERT_EQ(bar->maximum(), 400);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    // Nine tenths of the way: nearer the last stop than the one at the wide column's end.
    const int travel = (groove.width() - handle.width()) * 9 / 10;
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    for (int x = 0; x <= travel; x += 4) QTest::mouseMove(bar, handle.center() + QPoint(x, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center() + QPoint(travel, 0));
    EXPECT_EQ(bar->value(), 400);
}

TEST_F(GridTest, SelectedRowsAloneAreCopied) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.selectRow(2);
    grid.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ID\tName\tSecret\tShare\r\n3\tdrei\ts3\t\r\n");
    EXPECT_EQ(grid.exportTable(true).rows.size(), 3u);
}

// Ctrl+C on rows picked with the mouse copies those rows, not the cell under the cursor.
TEST_F(GridTest, CtrlCCopiesTheRowsClickedNotTheCurrentCell) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    user::ClickCell(&grid, grid.gridModel()->index(0, 1));
    user::ClickCell(&grid, grid.gridModel()->index(2, 1), Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // Ctrl let go where the application keeps the keys held, for the tests that follow.
    QTest::keyRelease(grid.windowHandle(), Qt::Key_Control);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "ID\tName\tSecret\tShare\r\n1\tone\ts1\t0.5\r\n3\tdrei\ts3\t\r\n");
}

// A value of tens of thousands of characters (a ticket of many numbers): the cell shows
// what a screen can, and is fitted to that, while copies and exports keep the whole value.
TEST_F(GridTest, ALongValueIsShownCutAndCopiedWhole) {
    std::string numbers;
    for (int n = 0; n < 20'000; ++n) numbers += std::to_string(n) + ' ';
    db.connection().Execute("update Stat set Name = ? where ID = 2", {numbers});
    query.Open();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.selectRow(1);
    DbGridModel* model = grid.gridModel();
    const QString shown = QString::fromStdString(numbers.substr(0, kShownChars)) + "…";
    EXPECT_EQ(model->data(model->index(1, 1), Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), "one");
    EXPECT_EQ(grid.cellText(1, 1).toStdString(), numbers);
    EXPECT_EQ(grid.exportTable(true).rows[1][1].text, numbers);
    grid.copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromStdString("ID\tName\tSecret\tShare\r\n2\t" + numbers + "\ts2\t2\r\n"));
    // Fitted to what it shows, never to the whole value.
    EXPECT_LE(grid.columnWidth(1), QFontMetrics(grid.font()).horizontalAdvance(shown) + 20);
}

// A column partly scrolled out at the left shows its values and title from their start in
// the part still in sight, elided where that part is short, instead of cut from their start.
TEST_F(GridTest, AColumnPartlyScrolledOutShowsItsValuesFromTheirStart) {
    db.connection().Execute("update Stat set Name = 'a name of some length' where ID = 1");
    query.Open();
    grid.setColumns({{"ID", "No.", 80}, {"Name", "Name", 0}, {"Secret", "S", 300}});
    grid.resize(250, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const int name = grid.columnWidth(1);
    for (const int inSight : {name, name / 2, 20}) {
        SCOPED_TRACE(std::to_string(inSight) + " px in sight");
        grid.horizontalScrollBar()->setValue(grid.columnWidth(0) + name - inSight);
        ASSERT_EQ(grid.columnViewportPosition(2), inSight);
        for (int r = 0; r < grid.gridModel()->rowCount(); ++r) {
            const auto drawn = RowTextsBefore(&grid, grid.gridModel()->index(r, 1), inSight);
            ASSERT_EQ(drawn.size(), 1);
            const auto& [text, at] = drawn.front();
            EXPECT_GE(at.left(), 0) << text.toStdString();
            EXPECT_LE(at.right(), inSight) << text.toStdString();
            EXPECT_TRUE(grid.cellText(r, 1).startsWith(ElidedStart(text))) << text.toStdString();
        }
        // Its title reads the same way where the part holds more than an ellipsis.
        if (inSight < name / 2) continue;
        int titles = 0;
        for (const auto& [text, at] : TitleTexts(&grid)) {
            if (at.center().x() >= inSight) continue;
            ++titles;
            EXPECT_GE(at.left(), 0) << text.toStdString();
            EXPECT_TRUE(QString("Name").startsWith(ElidedStart(text))) << text.toStdString();
        }
        EXPECT_EQ(titles, 1);
    }
}

// Frozen columns stay in sight whatever they hold: a long value must not push the other
// columns out from under them.
TEST_F(GridTest, AFrozenColumnWithALongValueLeavesTheOthersInSight) {
    std::string numbers;
    for (int n = 0; n < 2'000; ++n) numbers += std::to_string(n) + ' ';
    db.connection().Execute("update Stat set Name = ? where ID = 2", {numbers});
    grid.resize(800, 300);
    grid.setFrozenColumns(2);
    grid.show();
    query.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto* frozen = grid.findChild<QAbstractItemView*>("FrozenColumns");
    ASSERT_NE(frozen, nullptr);
    EXPECT_LT(frozen->width(), grid.viewport()->width() / 2);
    const QRect next = grid.visualRect(grid.gridModel()->index(1, 2));
    EXPECT_GE(next.left(), frozen->width() - 1);
    EXPECT_LT(next.left(), grid.viewport()->width());
    // What the column cannot show ends in the usual ellipsis; the value stays whole.
    EXPECT_EQ(grid.cellText(1, 1).toStdString(), numbers);
}

// The dark pixels of a cell's text, cut to where they lie: what a reader sees of it, wherever
// the cell aligns it.
QImage TextInk(DbGrid& grid, const QModelIndex& cell) {
    const QImage drawn =
        grid.viewport()->grab().toImage().copy(grid.visualRect(cell).adjusted(2, 2, -2, -2));
    QImage ink(drawn.size(), QImage::Format_Mono);
    ink.fill(0);
    QRect inked;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < 128) {
                ink.setPixel(x, y, 1);
                inked |= QRect(x, y, 1, 1);
            }
    return ink.copy(inked);
}

// Laid out right to left, a list of numbers still reads from its first number: the cell
// shows the same text as laid out left to right, only placed at its other side.
TEST_F(GridTest, LaidOutRightToLeftNumbersKeepTheirOrder) {
    db.connection().Execute("update Stat set Name = '1 2 3 4' where ID = 1");
    db.connection().Execute("update Stat set Name = '12 7 30 5' where ID = 2");
    query.Open();
    Show({{"ID", "No.", 60}, {"Name", "Name", 200}}, 0, 400);
    for (const int row : {0, 1}) {
        SCOPED_TRACE(grid.cellText(row, 1).toStdString());
        const QModelIndex cell = grid.gridModel()->index(row, 1);
        grid.setLayoutDirection(Qt::LeftToRight);
        const QImage leftToRight = TextInk(grid, cell);
        grid.setLayoutDirection(Qt::RightToLeft);
        const QImage rightToLeft = TextInk(grid, cell);
        ASSERT_FALSE(leftToRight.isNull());
        ASSERT_EQ(rightToLeft.size(), leftToRight.size());
        // Glyphs placed a fraction of a pixel apart differ only beside their edges.
        const auto inkNear = [](const QImage& ink, int x, int y) {
            for (int at = std::max(0, x - 1); at <= std::min(ink.width() - 1, x + 1); ++at)
                if (ink.pixelIndex(at, y) == 1) return true;
            return false;
        };
        int unlike = 0;
        for (int y = 0; y < leftToRight.height(); ++y)
            for (int x = 0; x < leftToRight.width(); ++x)
                unlike += (leftToRight.pixelIndex(x, y) == 1 && !inkNear(rightToLeft, x, y)) ||
                          (rightToLeft.pixelIndex(x, y) == 1 && !inkNear(leftToRight, x, y));
        EXPECT_LE(unlike, 4);
    }
    // What is copied keeps the value as it is.
    EXPECT_EQ(grid.cellText(0, 1), "1 2 3 4");
}

// Laid out right to left, the frozen columns stand once at the right, where the first
// columns start, and the others scroll beside them at their left without passing under them.
TEST_F(GridTest, LaidOutRightToLeftFrozenColumnsStandAtTheRight) {
    db.connection().Execute("update Stat set Secret = 'a secret of some length'");
    query.Open();
    grid.setLayoutDirection(Qt::RightToLeft);
    Show({{"ID", "No.", 100}, {"Name", "Name", 100}, {"Secret", "S", 100}, {"Share", "Share", 100}},
         1, 260);
    auto* frozen = grid.findChild<QTableView*>("FrozenColumns");
    ASSERT_TRUE(frozen->isVisible());
    const QRect rows = grid.viewport()->geometry();
    EXPECT_EQ(frozen->geometry().right(), rows.right());
    EXPECT_EQ(frozen->width(), grid.columnWidth(0));
    const int besideFrozen = rows.width() - frozen->width();
    QScrollBar* across = grid.horizontalScrollBar();
    for (const int value : {across->minimum(), across->maximum()}) {
        across->setValue(value);
        SCOPED_TRACE("scrolled to " + std::to_string(across->value()));
        for (int c = 1; c < grid.gridModel()->columnCount(); ++c) {
            const QRect at = grid.visualRect(grid.gridModel()->index(0, c));
            // None lies partly under the frozen ones; only the view's far edge cuts one.
            if (at.right() >= 0 && at.left() < besideFrozen) {
                EXPECT_LE(at.right(), besideFrozen) << c;
            }
        }
    }
    // The last column comes into sight at the far end.
    const QRect last = grid.visualRect(grid.gridModel()->index(0, 3));
    EXPECT_GE(last.left(), 0);
    EXPECT_LE(last.right(), besideFrozen);
    // A column the view's far edge cuts shows its texts in the part in sight, marked.
    EXPECT_EQ(GridTextsCutUnmarked(&grid), std::vector<std::string>{});
}

TEST_F(GridTest, PrintsToAPdfFileOverSeveralPages) {
    query.DisableControls();
    for (int i = 0; i < 200; ++i) {
        query.Append();
        query.FieldByName("ID").SetAsInteger(100 + i);
        query.FieldByName("Name").SetAsString("row " + std::to_string(i));
        query.Post();
    }
    query.EnableControls();
    TempDir out;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.file("grid.pdf")));
    Print(LayOutGrid(grid, printer, {"Ardeval - Lottery Software", "Report", "left", "right"}),
          printer);
    const std::string pdf = ReadBytes(out.file("grid.pdf"));
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // 203 rows do not fit on one page.
    const size_t count = pdf.find("/Count ");
    ASSERT_NE(count, std::string::npos);
    EXPECT_GT(std::stoi(pdf.substr(count + 7)), 1);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 2.0, 0.01);
    EXPECT_NEAR(margins.top(), 2.0, 0.01);
}

TEST_F(GridTest, PreviewGoesThroughTheModalDialogs) {
    DialogScript script;
    bool shown = false;
    script.onModal([&](QDialog* dialog) { shown = dialog->objectName() == "PrintPreview"; });
    PreviewGrid(grid, {});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(script.unexpected().empty());
}

}  // namespace

namespace {

TEST_F(GridTest, FieldSettingsLastUntilTheQueryOpensAgain) {
    grid.setFieldTitle(1, "Who");
    grid.setFieldVisible(2, false);
    grid.setFieldWidth(3, 77);
    grid.setTitleFontSize(14);
    DbGridModel* model = grid.gridModel();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole), "Who");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole), "Share");
    EXPECT_EQ(grid.columnWidth(2), 77);
    EXPECT_EQ(grid.titleFont(0).pointSize(), 14);

    // Rows changing behind disabled controls keep the settings ...
    query.DisableControls();
    query.Edit();
    query.Fields(1).SetAsString("uno");
    query.Post();
    query.EnableControls();
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(grid.fieldTitle(1), "Who");

    // ... and the next opening takes the fields anew.
    query.Close();
    query.Open();
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(grid.fieldTitle(1), "Name");
    EXPECT_NE(grid.titleFont(0).pointSize(), 14);
}

TEST_F(GridTest, SelectedFieldSurvivesReopeningAndFollowsClicks) {
    grid.setSelectedField(2);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    query.Close();
    query.Open();
    EXPECT_EQ(grid.selectedField(), 2);
    EXPECT_EQ(grid.currentIndex().column(), 2);

    // Hiding a column before it shifts the view, not the field.
    grid.setFieldVisible(1, false);
    grid.setSelectedField(2);
    EXPECT_EQ(grid.currentIndex().column(), 1);

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.gridModel()->index(0, 2)).center());
    EXPECT_EQ(grid.selectedField(), 3);
}

TEST_F(GridTest, ResultTableWithNullCellsKeepsTheRowsItWrote) {
    db.connection().Execute("create table Result (A text, B text, C text)");
    FillResultTableCells(query, "Result",
                         std::vector<std::vector<ResultCell>>{{"1", std::nullopt, "x"}, {"2"}, {}});
    ASSERT_EQ(query.RecordCount(), 3);
    EXPECT_TRUE(query.ValueAt(0, 1) == DbValue{});
    EXPECT_TRUE(query.ValueAt(1, 2) == DbValue{});
    EXPECT_EQ(DbValueText(query.ValueAt(0, 2)), "x");
    EXPECT_EQ(grid.gridModel()->columnCount(), 3);
    // The kept rows are the table's: an edit writes through to the right row.
    query.SetRecNo(2);
    query.Edit();
    query.Fields(2).SetAsString("y");
    query.Post();
    query.Close();
    query.Open();
    EXPECT_EQ(DbValueText(query.ValueAt(1, 2)), "y");
    EXPECT_TRUE(query.ValueAt(0, 1) == DbValue{});
}

}  // namespace

namespace {

// Tab goes through the cells and on out of the grid after the last one, Shift+Tab back and
// out before the first: a grid never keeps the focus from the controls beside it. Ctrl+Tab and
// Ctrl+Shift+Tab leave it from any cell at once.
TEST_F(GridTest, TabAndShiftTabLeaveTheGridAtItsEndsAndWithCtrlFromAnyCell) {
    QWidget window;
    auto* before = new QPushButton("Before", &window);
    auto* cells = new DbGrid(&window);
    auto* after = new QPushButton("After", &window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(cells),
                       static_cast<QWidget*>(after)})
        layout->addWidget(w);
    cells->setQuery(&query);  // 3 rows of 4 columns
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const auto at = [cells](int row, int column) { return cells->model()->index(row, column); };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        std::string what;
        QModelIndex from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focused;
        QModelIndex current;
    } cases[] = {
        {"Tab on the last cell goes on to the next control", at(2, 3), Qt::Key_Tab, Qt::NoModifier,
         after, at(2, 3)},
        {"Shift+Tab on the first cell goes back to the one before", at(0, 0), Qt::Key_Backtab,
         Qt::ShiftModifier, before, at(0, 0)},
        {"Tab in a row goes to the next cell", at(0, 1), Qt::Key_Tab, Qt::NoModifier, cells,
         at(0, 2)},
        {"Tab at a row's end goes to the next row", at(1, 3), Qt::Key_Tab, Qt::NoModifier, cells,
         at(2, 0)},
        {"Shift+Tab at a row's start goes to the row before", at(2, 0), Qt::Key_Backtab,
         Qt::ShiftModifier, cells, at(1, 3)},
        {"Ctrl+Tab in a middle cell goes on to the next control", at(1, 1), Qt::Key_Tab, ctrl,
         after, at(1, 1)},
        {"Ctrl+Tab on the first cell goes on to the next control", at(0, 0), Qt::Key_Tab, ctrl,
         after, at(0, 0)},
        // The keyboard's Shift+Tab comes as Backtab, a test's as Tab with Shift.
        {"Ctrl+Shift+Tab in a middle cell goes back to the one before", at(1, 2), Qt::Key_Backtab,
         ctrlShift, before, at(1, 2)},
        {"Ctrl+Shift+Tab on the last cell goes back to the one before", at(2, 3), Qt::Key_Tab,
         ctrlShift, before, at(2, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cells->setFocus();
        cells->setCurrentIndex(c.from);
        ASSERT_EQ(QApplication::focusWidget(), cells);
        user::PressKey(c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
        EXPECT_EQ(cells->currentIndex(), c.current);
    }
    // From the controls beside it the keys come back into the grid.
    before->setFocus();
    user::PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cells);
    after->setFocus();
    user::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cells);
}

// F2 asks for the current cell's editor, as the owner of the grid opens it.
TEST_F(GridTest, F2AsksForTheCurrentCellsEditor) {
    Show({}, 0, 400);
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QSignalSpy asked(&grid, &DbGrid::cellEditKeyPressed);
    user::ClickCell(&grid, grid.gridModel()->index(1, 2));
    user::PressKey(Qt::Key_F2);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QList<QVariant>{1, 2}));
}

// A click leaves the view where it stands, also once no double-click can follow it any more:
// a partly shown cell clicked does not move under the pointer, nor the cells beside it.
TEST_F(GridTest, AClickNeverScrollsTheGrid) {
    for (const int frozen : {0, 1}) {
        SCOPED_TRACE(frozen);
        Show({{"ID", "ID", 90}, {"Name", "Name", 400}, {"Secret", "Secret", 60}}, frozen, 300);
        QScrollBar* across = grid.horizontalScrollBar();
        QScrollBar* down = grid.verticalScrollBar();
        across->setValue(0);
        const QModelIndex name = grid.gridModel()->index(0, 1);
        const QRect shown = grid.visualRect(name) & grid.viewport()->rect();
        ASSERT_LT(shown.width(), grid.columnWidth(1)) << "the name is partly shown";
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, shown.center());
        user::WaitForTimers(&grid);
        EXPECT_EQ(grid.currentIndex(), name);
        EXPECT_EQ(across->value(), 0);
        EXPECT_EQ(down->value(), 0);
        // The ID seen before is still where it was.
        const QRect id = grid.visualRect(grid.gridModel()->index(1, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, id.center());
        user::WaitForTimers(&grid);
        EXPECT_EQ(grid.currentIndex(), grid.gridModel()->index(1, 0));
    }
}

}  // namespace
