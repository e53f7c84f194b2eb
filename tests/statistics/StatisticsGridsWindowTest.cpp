#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <optional>

#include "ProgressWatch.h"
#include "StatisticsWindowFixture.h"
#include "app/U_progressform.h"
#include "platform/Contrast.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/GridSight.h"
#include "support/LongHistory.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"
#include "support/WidgetLayout.h"
#include "support/XlsReader.h"

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kSkyBlue(166, 202, 240);
const QColor kValueColours[] = {
    kMaroon, kGreen, kNavy, kTeal, QColor(255, 0, 255), QColor(128, 0, 128), QColor(128, 128, 0)};

// The colours a grid draws a cell in, by row and field.
GridCellColors CellColours(DbGrid* grid, int row, int field) {
    const int column = grid->gridModel()->columnOfField(field);
    EXPECT_GE(column, 0) << "field " << field;
    return grid->cellColors(grid->model()->index(row, column));
}

// The first row whose field holds `text`, -1 when none does.
int RowHolding(DbGrid* grid, int field, const QString& text) {
    const int column = grid->gridModel()->columnOfField(field);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->cellText(row, column) == text) return row;
    return -1;
}

TEST_F(StatisticsWindowTest, OddEvenAndHighLowColourTheirCountsAndSumsOnly) {
    TstatisticForm* form = Open(window->ui->OddEvenAnalyze1);
    for (const int page : {4, 5}) {
        SCOPED_TRACE(page);
        form->SetActivePage(page);
        DbGrid* grid = form->pageGrids[page];
        ASSERT_GT(grid->model()->rowCount(), 0);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            // Members and the pattern ("EOOO", "LHHL") are texts, drawn in the grid's colour.
            for (const int field : {2, 3, 8})
                EXPECT_EQ(CellColours(grid, row, field).foreground, std::nullopt)
                    << "row " << row << " field " << field;
            // Counts and sums from 0 to 6 in their value's colour; larger sums as the grid.
            for (int field = 4; field <= 7; ++field) {
                const int value =
                    grid->cellText(row, grid->gridModel()->columnOfField(field)).toInt();
                const std::optional<QColor> expected =
                    value <= 6 ? std::optional<QColor>(kValueColours[value]) : std::nullopt;
                EXPECT_EQ(CellColours(grid, row, field).foreground, expected)
                    << "row " << row << " field " << field;
            }
        }
        // The focused cell of these grids is green.
        grid->setCurrentIndex(grid->model()->index(0, grid->gridModel()->columnOfField(6)));
        EXPECT_EQ(CellColours(grid, 0, 6).background, kGreen);
    }
}

TEST_F(StatisticsWindowTest, OtherGridsColourByTheirOwnRules) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    // Base: from column 2 on, focus sky blue.
    DbGrid* base = form->comDBGridEh;
    const int zero = RowHolding(base, 2, "0");
    ASSERT_GE(zero, 0);
    EXPECT_EQ(CellColours(base, zero, 2).foreground, kMaroon);
    EXPECT_EQ(CellColours(base, zero, 1).foreground, std::nullopt);
    base->setCurrentIndex(base->model()->index(zero, base->gridModel()->columnOfField(2)));
    EXPECT_EQ(CellColours(base, zero, 2).background, kSkyBlue);
    // Detail grids: shares and skip lists count as 0, so they are maroon.
    DbGrid* detail = form->detailGrids[0];
    ASSERT_GT(detail->model()->rowCount(), 0);
    EXPECT_EQ(CellColours(detail, 0, 2).foreground, kMaroon);
    EXPECT_EQ(CellColours(detail, 0, 0).foreground, std::nullopt);

    // Drawings Distributing: each position's digits in its block's colour, filled or not.
    form->SetActivePage(1);
    DbGrid* spread = form->pageGrids[1];
    EXPECT_EQ(CellColours(spread, 0, 2).foreground, kMaroon);
    EXPECT_EQ(CellColours(spread, 0, 12).foreground, kGreen);
    EXPECT_EQ(CellColours(spread, 0, 31).foreground, kNavy);
    EXPECT_EQ(CellColours(spread, 0, 41).foreground, kTeal);

    // Drawings: the grid's own look.
    form->SetActivePage(2);
    DbGrid* drawings = form->pageGrids[2];
    const int zeros = RowHolding(drawings, 2, "0");
    ASSERT_GE(zeros, 0);
    EXPECT_EQ(CellColours(drawings, zeros, 2).foreground, std::nullopt);
}

struct PageProgress {
    int page;
    int maximum;
    int position;
};

// The bar runs over the rows computed, then over the rows written (Hot & Cold writes one row
// more), and ends full; the Locked Number page computes and writes one row per number, the
// Hits & Skip report moves once per digit of its hits line.
TEST_F(StatisticsWindowTest, EachPageStepsItsProgressWindowAndFreesIt) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    const std::vector<PageProgress> cases = {{1, 60, 60}, {2, 60, 60},  {3, 61, 61},  {4, 60, 60},
                                             {5, 60, 60}, {6, 60, 60},  {7, 60, 60},  {8, 60, 60},
                                             {9, 60, 60}, {10, 60, 60}, {11, 60, 60}, {12, 60, 60},
                                             {13, 18, 18}, {14, 60, 60}, {15, 30, 10}, {0, 60, 60}};
    for (const PageProgress& c : cases) {
        SCOPED_TRACE(c.page);
        ProgressWatch watch;
        form->SetActivePage(c.page);
        ASSERT_EQ(watch.bars().size(), 1u);
        EXPECT_EQ(watch.bars()[0].maximum, c.maximum);
        EXPECT_EQ(watch.bars()[0].position, c.position);
        EXPECT_TRUE(watch.bars()[0].form.isNull());
        EXPECT_EQ(progresForm, nullptr);
    }
}

TEST_F(StatisticsWindowTest, AFailedPageClosesItsProgressWindow) {
    TstatisticForm* form = Open(window->ui->OddEvenAnalyze1);
    DialogScript script;
    script.answer(MsgResult::Ok);
    ProgressWatch watch;
    form->seposCheckList->item(4)->setCheckState(Qt::Checked);  // no drawing has a bonus
    ASSERT_EQ(script.messages().size(), 1);
    ASSERT_EQ(watch.bars().size(), 1u);
    EXPECT_TRUE(watch.bars()[0].form.isNull());
    EXPECT_EQ(progresForm, nullptr);
    EXPECT_FALSE(statisticForm->DataSource.ControlsDisabled());
}

// Zoomed grids keep their frozen columns level with the rows beside them, and every column
// wide enough for its values.
TEST_F(StatisticsWindowTest, ZoomInKeepsTheFrozenColumnsOnTheirRows) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Wide enough that the zoomed frozen columns leave room for the others and stay frozen.
    form->resize(1600, 1000);
    auto* zoomIn = Part<QToolButton>("BtnInsertRecord");
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    for (DbGrid* grid : {form->comDBGridEh, form->detailGrids[0]}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        auto* frozen = grid->findChild<QTableView*>("FrozenColumns");
        ASSERT_NE(frozen, nullptr);
        ASSERT_TRUE(frozen->isVisible());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        EXPECT_EQ(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
        EXPECT_EQ(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());
        EXPECT_EQ(frozen->width(), grid->columnWidth(0) + grid->columnWidth(1));
        const int lineHeight = grid->fontMetrics().height();
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            EXPECT_EQ(frozen->rowHeight(row), grid->rowHeight(row)) << row;
            EXPECT_GE(grid->rowHeight(row), lineHeight) << row;
            // Row tops at the same height on the screen.
            const auto top = [row](QTableView* view, int column) {
                return view->viewport()
                    ->mapToGlobal(view->visualRect(view->model()->index(row, column)).topLeft())
                    .y();
            };
            EXPECT_EQ(top(frozen, 0), top(grid, 2)) << row;
            // A wrapped list of skips reads whole on the lines of its grown row.
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (grid->wrapsColumn(column))
                    EXPECT_TRUE(ValueFitsItsCell(grid, grid->model()->index(row, column)))
                        << row << "," << column;
                else
                    EXPECT_GE(grid->columnWidth(column),
                              grid->fontMetrics().horizontalAdvance(grid->cellText(row, column)))
                        << row << "," << column;
        }
    }
}

TEST_F(StatisticsWindowTest, LockedNumberOpensOnItsNumberColumn) {
    TstatisticForm* form = Open(window->ui->SameTheTimeAppearCountAnalyze1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    DbGrid* grid = form->pageGrids[kLockedNumberPage];
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->fieldTitle(0), "Number");
    const QRect number = grid->visualRect(grid->model()->index(0, 0));
    EXPECT_GE(number.left(), 0);
    EXPECT_LE(number.right(), grid->viewport()->width());
    // The tab bar draws its current tab even when hidden: such a tab shows no text.
    for (int page = 0; page < kStatisticsPages; ++page) {
        if (!form->RzPageControl->isTabVisible(page)) {
            EXPECT_EQ(form->RzPageControl->tabText(page), "") << page;
        }
    }
}

// The colour most pixels of `area` of `image` show (its edges, where grid lines run, left out):
// what a cell's text is drawn on.
QColor Background(const QImage& image, const QRect& area) {
    std::map<QRgb, int> pixels;
    const QRect inner = area.adjusted(2, 2, -2, -2) & image.rect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) ++pixels[image.pixel(x, y)];
    return QColor(std::max_element(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                  })->first);
}

// The first row is selected on every page: each value of it in sight reads on the selection
// (or on the focused cell's colour), whatever colour its value is given.
TEST_F(StatisticsWindowTest, TheSelectedRowsValuesReadOnEveryPage) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    int checked = 0;
    for (int page = 0; page < kStatisticsPages; ++page) {
        if (!form->RzPageControl->isTabVisible(page) || page == kHitsSkipPage) continue;
        user::ClickTab(form->RzPageControl, page);
        for (DbGrid* grid : {form->pageGrids[page], form->detailGrids[page]}) {
            if (grid == nullptr) continue;
            SCOPED_TRACE(grid->objectName().toStdString());
            RecordedTexts drawn(grid->viewport()->size());
            grid->viewport()->render(&drawn);
            const QImage shown = grid->viewport()->grab().toImage();
            for (const QModelIndex& index : grid->selectionModel()->selectedIndexes()) {
                const QRect cell = grid->visualRect(index) & grid->viewport()->rect();
                if (cell.width() < 5 || cell.height() < 5) continue;
                const QColor background = Background(shown, cell);
                for (qsizetype i = 0; i < drawn.texts().size(); ++i) {
                    if (!cell.contains(drawn.rects().at(i).center().toPoint())) continue;
                    const QColor text = drawn.colours().at(i);
                    const double ratio =
                        ContrastRatio({text.red(), text.green(), text.blue()},
                                      {background.red(), background.green(), background.blue()});
                    EXPECT_GE(ratio, kReadableContrast)
                        << drawn.texts().at(i).toStdString() << " in " << text.name().toStdString()
                        << " on " << background.name().toStdString();
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

QAction* PopupItem(TstatisticForm* form, const QString& text) {
    for (QAction* item : form->editPopupMenu->actions())
        if (item->text() == text) return item;
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

// Saves `grid` by "Save To Excel" from its pop-up menu and reads the file back with xlrd:
// numbers, with decimals or without, and percentages are number cells shown as the screen
// shows them, so a spreadsheet's sum of a column is the screen's (a percentage counting a
// hundredth of what it shows); every other cell is the text the grid shows. Returns how many
// columns hold numbers only, and counts the numbers with decimals.
int ExpectSavedSheetReadsAsTheScreen(TstatisticForm* form, DbGrid* grid, int& decimals) {
    const int rows = grid->gridModel()->rowCount();
    EXPECT_GT(rows, 0);
    // The grid saved is the one the player clicked in last.
    user::ClickCell(grid, grid->gridModel()->index(0, 1));
    TempDir dir;
    DialogScript script;
    script.chooseFile(QString::fromStdString(dir.file("sheet.xls")));
    user::ChooseContextMenuItem(grid->viewport(), grid->viewport()->rect().center(),
                                PopupItem(form, "Save To Excel"));
    EXPECT_TRUE(script.allUsed());
    const std::string xls = ReadBytes(dir.file("sheet.xls"));
    const SheetCells cells = ReadSheetWithXlrd(xls);
    const ShownCells shown = ShownSheetWithXlrd(xls);
    const QRegularExpression number("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?%?$");
    int numberColumns = 0;
    for (int column = 0; column < grid->gridModel()->columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(cells.at({0, column}),
                  SheetCell(grid->gridModel()->column(column).title.toStdString()));
        double screenSum = 0, sheetSum = 0;
        int numbers = 0;
        for (int row = 0; row < rows; ++row) {
            const QString text = grid->cellText(row, column);
            const std::pair<unsigned, unsigned> at{row + 1, column};
            if (text.isEmpty()) {
                EXPECT_EQ(cells.count(at), 0u);
                continue;
            }
            const bool isNumber = number.match(text).hasMatch() && text != "-0";
            EXPECT_EQ(shown.at(at), (ShownCell{isNumber, text.toStdString()}));
            const double* value = std::get_if<double>(&cells.at(at));
            if (!isNumber || value == nullptr) continue;
            screenSum += text.endsWith('%') ? text.chopped(1).toDouble() / 100 : text.toDouble();
            sheetSum += *value;
            ++numbers;
            decimals += text.contains('.');
        }
        EXPECT_DOUBLE_EQ(sheetSum, screenSum);
        if (numbers == rows) ++numberColumns;
    }
    return numberColumns;
}

// The Sum page and its detail of one sum (counts, shares, average skips with two decimals).
TEST_F(StatisticsWindowTest, TheSumPageSavedToExcelHoldsItsNumbersAsNumbers) {
    constexpr int kSumPage = 7;
    TstatisticForm* form = OpenOnPage(kSumPage);
    int decimals = 0;
    EXPECT_GE(ExpectSavedSheetReadsAsTheScreen(form, form->pageGrids[kSumPage], decimals), 2);
    EXPECT_GE(ExpectSavedSheetReadsAsTheScreen(form, form->detailGrids[kSumPage], decimals), 1);
    EXPECT_GT(decimals, 0) << "no number with decimals was saved";
    form->close();
}

// Cells of rows 2 to 4 chosen with the mouse: Ctrl+C copies those rows whole, titles first.
TEST_F(StatisticsWindowTest, CtrlCCopiesTheRowsOfTheCellsChosen) {
    constexpr int kSumPage = 7;
    TstatisticForm* form = OpenOnPage(kSumPage);
    DbGrid* grid = form->pageGrids[kSumPage];
    ASSERT_GT(grid->gridModel()->rowCount(), 4);
    user::ClickCell(grid, grid->gridModel()->index(1, 1));
    user::ClickCell(grid, grid->gridModel()->index(3, 1), Qt::ShiftModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Ctrl let go where the application keeps the keys held, for the tests that follow.
    QTest::keyRelease(form->windowHandle(), Qt::Key_Control);
    QStringList expected;
    for (int row = -1; row <= 3; row = row < 0 ? 1 : row + 1) {
        QStringList cells;
        for (int column = 0; column < grid->gridModel()->columnCount(); ++column)
            cells << (row < 0 ? grid->gridModel()->column(column).title
                              : grid->cellText(row, column));
        expected << cells.join('\t') + "\r\n";
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected.join("").toStdString());
    form->close();
}

// The statistics window over 2,000 drawings, started.
class LongHistoryStatistics : public ::testing::Test {
protected:
    TestProgramFolder folder;
    bool written = (folder.write(kDrawings, DrawingLines(DriftingHistory(2'000, 4, 9))), true);
    Started window;
};

// The Sum page's detail over the whole history: a sum's list of skips needs more lines than
// the grid has room for. Each row stays within the view, its list cut with "…", whole in its
// tool tip and in what "Save To Txt" writes.
TEST_F(LongHistoryStatistics, TheSumDetailKeepsEachRowInSightAndSavesWholeLists) {
    constexpr int kSumPage = 7;
    user::ClickAction(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    user::ClickTab(form->RzPageControl, kSumPage);
    user::ChooseItem(form->previousComboBox, kCustomRangeItem);
    user::ChooseItem(form->fromComboBox, 0);
    user::ChooseItem(form->toComboBox, form->toComboBox->count() - 1);
    ASSERT_EQ(form->totalLabel->text(), "Total: 2000 Drawings");
    DbGrid* detail = form->detailGrids[kSumPage];
    const std::vector<int> cut = RowsWithListsTallerThanTheView(detail);
    ASSERT_FALSE(cut.empty());
    const auto found = RowsNotReadInTheirView(detail);
    EXPECT_TRUE(found.empty()) << found.front();

    TempDir dir;
    DialogScript script;
    script.chooseFile(QString::fromStdString(dir.file("sums.txt")));
    QAction* saveToTxt = nullptr;
    for (QAction* item : form->editPopupMenu->actions())
        if (item->text() == "Save To Txt") saveToTxt = item;
    ASSERT_NE(saveToTxt, nullptr);
    user::ChooseContextMenuItem(detail->viewport(), detail->viewport()->rect().center(), saveToTxt);
    EXPECT_TRUE(script.allUsed());
    const std::string saved = ReadBytes(dir.file("sums.txt"));
    int skips = 0;
    while (!detail->wrapsColumn(skips)) ++skips;
    for (const int row : cut) {
        const std::string list = detail->cellText(row, skips).toStdString();
        EXPECT_NE(saved.find("\t" + list), std::string::npos) << list;
    }
    form->close();
}

}  // namespace
