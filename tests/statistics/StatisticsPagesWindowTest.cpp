/*
 * Drives the statistics window through its fixture. It opens pages with main-window commands,
 * changes ranges, divisors and positions, and clicks tabs and cells. It then checks that each
 * page's table, grid columns, detail chart and report agree with the row builders run on the same
 * last drawings. ReadTable reads what a page wrote to its table and Expected puts builder rows in
 * that form, so any mismatch shows the window and the builders disagree. statisticForm is the open
 * form that every step shares, and combo-box changes are followed here by a direct call to their
 * change handler.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "StatisticsWindowFixture.h"
#include "app/U_progressform.h"
#include "measures/ValueSummary.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "statistics/AppearCountPage.h"
#include "statistics/BeforeDrawingsPage.h"
#include "statistics/ClassCountPages.h"
#include "statistics/HitsSkipPage.h"
#include "statistics/HotColdPage.h"

namespace {

// All four positions, used to build the expected tables that pick positions.
const std::vector<int> kAll{1, 2, 3, 4};

// The titles of the grid's visible columns from column 2 on.
QStringList ValueTitles(DbGrid* grid) {
    QStringList titles;
    // Model columns are first mapped to fields, because hidden fields leave no column, so the
    // titles follow what is shown.
    for (int c = 2; c < grid->gridModel()->columnCount(); ++c) {
        titles.append(grid->fieldTitle(grid->gridModel()->fieldIndex(c)));
    }
    return titles;
}

void Choose(QComboBox* box, const QString& text) {
    // The one handler, IntervalRzComboBoxChange, is run for either box, for interval groups and
    // for the divisor alike, and it rebuilds the page from the new choice.
    box->setCurrentText(text);
    statisticForm->IntervalRzComboBoxChange();
}

TEST_F(StatisticsWindowTest, RangeTitlesItsGroupsAndHidesTheRest) {
    TstatisticForm* form = Open(window->ui->IntervalAnalyze1);
    // Interval opens on page 9 with its two default groups, 0-4 and 5-9.
    EXPECT_EQ(form->RzPageControl->currentIndex(), 9);
    DbGrid* grid = form->pageGrids[9];
    EXPECT_EQ(ValueTitles(grid), (QStringList{"0-4", "5-9"}));

    // Four groups split the digits 0 to 9 unevenly, with the last group, 6-9, taking four digits.
    Choose(form->IntervalRzComboBox, "4");
    EXPECT_EQ(ValueTitles(grid), (QStringList{"0-1", "2-3", "4-5", "6-9"}));
    EXPECT_EQ(ReadTable("IntervalA"), Expected(IntervalRows(LastRows(30), kAll, "4").rows, 6));

    Choose(form->IntervalRzComboBox, "2");
    EXPECT_EQ(ValueTitles(grid), (QStringList{"0-4", "5-9"}));
    EXPECT_GE(grid->columnWidth(1), 60);  // or wider, to show its texts whole
    // Back at two groups, the table is rebuilt from the same last 30 drawings.
    EXPECT_EQ(ReadTable("IntervalA"), Expected(IntervalRows(LastRows(30), kAll, "2").rows, 6));
    // The detail follows the first group.
    EXPECT_EQ(form->charts[9]->title(), "Interval Analyze (0-4)");
    EXPECT_EQ(form->detailGrids[9]->fieldTitle(0), "0-4");
}

// A column the page hides after it was clicked gives way to the page's first value column.
TEST_F(StatisticsWindowTest, TheDetailLeavesAColumnThePageHides) {
    // Each case widens a page so that clickedField is shown, clicks that field, then narrows the
    // page so the field is hidden.
    struct Case {
        QAction* command;
        int page;
        std::function<void(TstatisticForm*)> widen, narrow;
        int clickedField;
    };
    const Case cases[] = {
        {window->ui->IntervalAnalyze1, 9,
         [](TstatisticForm* form) { Choose(form->IntervalRzComboBox, "4"); },
         [](TstatisticForm* form) { Choose(form->IntervalRzComboBox, "2"); }, 5},
        {window->ui->ResidueAnalyze1, 11,
         [](TstatisticForm* form) { Choose(form->divRzComboBox, "10"); },
         [](TstatisticForm* form) { Choose(form->divRzComboBox, "3"); }, 12},
        {window->ui->DrawingsNumber1, 2, [](TstatisticForm*) {},
         [](TstatisticForm* form) { form->seposCheckList->item(3)->setCheckState(Qt::Unchecked); },
         5},
    };
    for (const Case& c : cases) {
        TstatisticForm* form = Open(c.command);
        ASSERT_EQ(form->RzPageControl->currentIndex(), c.page);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        c.widen(form);
        DbGrid* grid = form->pageGrids[c.page];
        const int column = grid->gridModel()->columnOfField(c.clickedField);
        ASSERT_GE(column, 0) << c.page;
        // The click lands in row 2 of the field's column, which selects that field for the detail.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->gridModel()->index(2, column)).center());
        ASSERT_EQ(grid->selectedField(), c.clickedField);
        c.narrow(form);
        EXPECT_EQ(grid->gridModel()->columnOfField(c.clickedField), -1) << c.page;
        // Field 2, the page's first value column, takes over, and the chart is retitled and
        // refilled with 30 points.
        EXPECT_EQ(grid->selectedField(), 2) << c.page;
        EXPECT_TRUE(form->charts[c.page]->title().endsWith("(" + grid->fieldTitle(2) + ")"))
            << form->charts[c.page]->title().toStdString();
        EXPECT_EQ(form->charts[c.page]->points().size(), 30u) << c.page;
        EXPECT_GT(ReadTable("tmp").size(), 1u) << c.page;  // more than the "Total" row
    }
}

TEST_F(StatisticsWindowTest, DividedHidesTheRemaindersPastTheDivisor) {
    TstatisticForm* form = Open(window->ui->ResidueAnalyze1);
    DbGrid* grid = form->pageGrids[11];
    // With the default divisor of 3 the grid has 6 columns; remainder r sits in field 3 + r.
    EXPECT_EQ(grid->gridModel()->columnCount(), 6);  // label, numbers, pattern, 3 counts
    Choose(form->divRzComboBox, "5");
    EXPECT_EQ(ReadTable("Residue"), Expected(ResidueRows(LastRows(30), kAll, 5), 13));
    // With divisor 5, fields 3 to 7 (remainders 0 to 4) are shown and fields 8 to 12 are hidden.
    for (int field = 3; field < 8; ++field) EXPECT_NE(grid->gridModel()->columnOfField(field), -1);
    for (int field = 8; field <= 12; ++field) {
        EXPECT_EQ(grid->gridModel()->columnOfField(field), -1) << field;
    }
    Choose(form->divRzComboBox, "10");
    // Divisor 10 shows all ten remainders, giving 3 + 10 = 13 columns.
    EXPECT_EQ(grid->gridModel()->columnCount(), 13);
    EXPECT_EQ(ReadTable("Residue"), Expected(ResidueRows(LastRows(30), kAll, 10), 13));
}

TEST_F(StatisticsWindowTest, MultipleAndPreviousDrawingsFillTheirTables) {
    Open(window->ui->MultipleAnalyze1);
    EXPECT_EQ(ReadTable("Multiple"), Expected(MultipleRows(LastRows(30), kAll), 8));
    Open(window->ui->DraingsAnalyze1);
    // The previous drawings page is page 14, and its chart has one point per drawing.
    EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 14);
    EXPECT_EQ(ReadTable("BeforeDrawings"), Expected(BeforeDrawingsRows(LastRows(30), kAll), 10));
    EXPECT_EQ(statisticForm->charts[14]->points().size(), 30u);
}

void ClickTab(TstatisticForm* form, int page) {
    // Clicking the tab, rather than setting the index, goes through the tab bar as a user would.
    QTabBar* tabs = form->RzPageControl->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

TEST_F(StatisticsWindowTest, APageLeftLetsGoOfItsChartAndGetsItBackWhenShownAgain) {
    TstatisticForm* form = Open(window->ui->MultipleAnalyze1);
    // Page 12 starts with its chart filled.
    ASSERT_EQ(form->charts[12]->points().size(), 30u);
    ClickTab(form, 7);
    ASSERT_EQ(form->RzPageControl->currentIndex(), 7);
    EXPECT_EQ(form->charts[7]->points().size(), 30u);
    // The pointer is read again after the switch, because charts[12] now holds the widget that
    // took the old chart's place.
    PointChart* left = form->charts[12];
    EXPECT_TRUE(left->points().empty());
    // It stands where the old one stood, under the same name.
    EXPECT_EQ(left->objectName(), "muChart2");
    EXPECT_EQ(qobject_cast<QSplitter*>(left->parentWidget())->indexOf(left), 0);
    EXPECT_EQ(form->findChildren<PointChart*>("muChart2").size(), 1);

    // Back on page 12, its chart is filled and retitled again, while page 7 lets go of its own
    // chart.
    ClickTab(form, 12);
    ASSERT_EQ(form->RzPageControl->currentIndex(), 12);
    EXPECT_EQ(form->charts[12]->points().size(), 30u);
    EXPECT_TRUE(form->charts[12]->title().startsWith("Multiple Analyze ("));
    EXPECT_TRUE(form->charts[7]->points().empty());
}

// A page's rows are built in the memory of the rows shown before, whatever page and range
// those were: the grid shows the page's own rows, as written to its table, and the chart the
// detailed column of those, each point at its row under its row's label.
TEST_F(StatisticsWindowTest, EveryPageShowsItsOwnRowsWhateverWasShownBefore) {
    struct Step {
        int page;
        int previousItem;  // the "Previous" range: 10, 20, 30, 50 or 100 drawings
        std::size_t rows;
    };
    // The steps go back and forth between pages and ranges. Item 4 asks for 100 drawings but gives
    // 40, because the history holds 40; item 0 gives 10.
    const Step steps[] = {{0, 2, 30}, {7, 2, 30}, {0, 2, 30}, {0, 0, 10}, {14, 0, 10},
                          {0, 4, 40}, {0, 0, 10}, {4, 4, 40}, {0, 1, 20}};
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    for (const Step& step : steps) {
        // A step changes only what differs from the current state, so each step tests arriving at
        // a page or range from the one before it.
        if (form->RzPageControl->currentIndex() != step.page) ClickTab(form, step.page);
        if (form->previousComboBox->currentIndex() != step.previousItem) {
            form->previousComboBox->setCurrentIndex(step.previousItem);
            form->previousComboBoxChange();
        }
        ASSERT_EQ(form->RzPageControl->currentIndex(), step.page);
        const std::string where = "page " + std::to_string(step.page) + ", " +
                                  std::to_string(step.rows) + " drawings";
        const Table table = ReadTable(PageTableName(step.page));
        ASSERT_EQ(table.size(), step.rows) << where;
        // The grid's query must return exactly the rows in the page's table.
        EXPECT_EQ(QueryRows(form->DataSource), table) << where;
        const int field = form->pageGrids[step.page]->selectedField();
        std::vector<std::string> column, labels;
        for (const auto& row : table) {
            // A "null" cell is passed to ColumnPoints as an empty text.
            column.push_back(row.at(field) == "null" ? "" : row.at(field));
            labels.push_back(row.at(0));
        }
        EXPECT_EQ(form->charts[step.page]->points(), ColumnPoints(column, labels)) << where;
    }
}

TEST_F(StatisticsWindowTest, TheEditorOpenerComputesLockedNumberBehindItsHiddenTab) {
    // The filter name picks the page: "Locked Numbers" opens the hidden page 13 and sets
    // g_bStatisticsOpen.
    OpenStatisticsForFilterEditor("Locked Numbers");
    ASSERT_TRUE(g_bStatisticsOpen);
    TstatisticForm* form = statisticForm;
    EXPECT_EQ(form->RzPageControl->currentIndex(), 13);
    EXPECT_FALSE(form->RzPageControl->isTabVisible(13));
    EXPECT_EQ(ReadTable("AppearCount"), Expected(AppearCountRows(LastRows(30), kAll), 9));
    DbGrid* grid = form->pageGrids[13];
    EXPECT_EQ(grid->gridModel()->columnCount(), 6);
    // It opens at its left edge: the Number column in sight.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->columnViewportPosition(0), 0);
    EXPECT_GE(grid->columnWidth(1), 300);
    EXPECT_GE(grid->columnWidth(5), 200);

    // A second call reuses the open form instead of making another.
    OpenStatisticsForFilterEditor("Multiple Filter");
    EXPECT_EQ(statisticForm, form);
    EXPECT_EQ(form->RzPageControl->currentIndex(), 12);
    OpenStatisticsForFilterEditor("Divided by 4");
    EXPECT_EQ(form->RzPageControl->currentIndex(), 11);
    EXPECT_EQ(form->divRzComboBox->currentText(), "4");
    EXPECT_EQ(ReadTable("Residue"), Expected(ResidueRows(LastRows(30), kAll, 4), 13));
    // Already on the page: the table follows the new divisor.
    OpenStatisticsForFilterEditor("Divided by 9");
    EXPECT_EQ(form->divRzComboBox->currentText(), "9");
    EXPECT_EQ(ReadTable("Residue"), Expected(ResidueRows(LastRows(30), kAll, 9), 13));
    // Divisor 9 gives 3 + 9 = 12 columns.
    EXPECT_EQ(form->pageGrids[11]->gridModel()->columnCount(), 12);

    // "Odd Numbers" leaves the form on page 11.
    OpenStatisticsForFilterEditor("Odd Numbers");
    EXPECT_EQ(form->RzPageControl->currentIndex(), 11);
}

TEST_F(StatisticsWindowTest, HotColdAddsTheNextDrawing) {
    TstatisticForm* form = Open(window->ui->HotColdAnalyze1);
    // Hot-cold lives on page 3, whose tab is hidden.
    EXPECT_EQ(form->RzPageControl->currentIndex(), 3);
    EXPECT_FALSE(form->RzPageControl->isTabVisible(3));
    const Table table = ReadTable("hotcold");
    EXPECT_EQ(table, Expected(HotColdRows(LastRows(30), kAll), 8));
    // The table holds 30 drawings plus one more row, labelled "Next Drawing".
    ASSERT_EQ(table.size(), 31u);
    EXPECT_EQ(table.back()[0], "Next Drawing");
    EXPECT_GE(form->pageGrids[3]->columnWidth(1), 60);
    EXPECT_GE(form->pageGrids[3]->columnWidth(3), 270);
}

TEST_F(StatisticsWindowTest, AMissingPositionStopsLockedNumberBeforeItsTableIsRebuilt) {
    TstatisticForm* form = Open(window->ui->SameTheTimeAppearCountAnalyze1);
    DialogScript script;
    // The message box is answered with Ok.
    script.answer(MsgResult::Ok);
    // Ticking item 4 asks for position 5, which four-number drawings lack, so the first of the 30
    // drawings is named.
    form->seposCheckList->item(4)->setCheckState(Qt::Checked);
    const auto rows = LastRows(30);
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Drawing " + rows[0].label +
                                                 " has no number at position 5.")});
    // The drawings as the refresh copied them, not number rows.
    EXPECT_EQ(ReadTable("AppearCount"), Expected(CopiedRows(rows), 9));
    // After the failure, no progress form remains and the data source's controls are enabled
    // again.
    EXPECT_EQ(progresForm, nullptr);
    EXPECT_FALSE(statisticForm->DataSource.ControlsDisabled());
}

// The page refreshed first, Base, keeps its table: Hits & Skip prints and saves it.
TEST_F(StatisticsWindowTest, HitsAndSkipFirstLeavesTheBaseTableAsComputedAndWritesTheReport) {
    TstatisticForm* form = Open(window->ui->HitsSkip1);
    EXPECT_EQ(form->RzPageControl->currentIndex(), 15);
    // The Hits & Skip page has no table name of its own, so the base table and its grid stand in
    // for it when printing and saving.
    EXPECT_EQ(StatTableName, "ComprehensiveAnalyze");
    EXPECT_EQ(ReadTable("ComprehensiveAnalyze"), Expected(BaseRows(LastRows(30), kAll), 33));
    EXPECT_EQ(form->PrintedGrid(), form->comDBGridEh);
    EXPECT_EQ(form->SavedGrid(), form->comDBGridEh);

    const std::vector<std::string> report = HitsSkipReport(LastRows(30), kAll);
    QStringList expected;
    for (const std::string& line : report) expected.append(QString::fromStdString(line));
    // The memo holds the report line for line; it is read-only, with the cursor at its start.
    EXPECT_EQ(form->HitsMemo->toPlainText().split('\n'), expected);
    EXPECT_TRUE(form->HitsMemo->isReadOnly());
    EXPECT_EQ(form->HitsMemo->textCursor().position(), 0);

    EXPECT_TRUE(form->PrintTexts().title.endsWith(": Hits & Skip Analysis Report"));
    DialogScript script;
    bool previewed = false;
    // The print step is seen through the modal dialog it opens, which must be named
    // "PrintPreview".
    script.onModal([&](QDialog* dialog) { previewed = dialog->objectName() == "PrintPreview"; });
    form->BtnPrintClick();
    EXPECT_TRUE(previewed);
}

TEST_F(StatisticsWindowTest, HitsAndSkipCountsItsOwnCustomRange) {
    TstatisticForm* form = Open(window->ui->HitsSkip1);
    form->previousComboBox->setCurrentIndex(kCustomRangeItem);
    form->previousComboBoxChange();
    form->fromComboBox->setCurrentIndex(30);
    form->toComboBox->setCurrentIndex(34);
    form->fromComboBoxChange();
    EXPECT_EQ(form->totalLabel->text(), "Total: 5 Drawings");
    const auto lines = ReadTextLines(g_sDrawingsFile);
    const auto drawings =
        HitsSkipDrawings(lines, kCustomRangeItem, SplitDrawingRow(lines[30]).label,
                         SplitDrawingRow(lines[34]).label);
    // Only the report's line at index 14 is compared with the builder's report for the same
    // drawings.
    EXPECT_EQ(form->HitsMemo->toPlainText().split('\n')[14],
              QString::fromStdString(HitsSkipReport(drawings, kAll)[14]));
}

TEST_F(StatisticsWindowTest, SaveToTxtWithNoGridFocusedWritesThePreviousDrawingsDetail) {
    TstatisticForm* form = Open(window->ui->DraingsAnalyze1);
    TempDir dir;
    DialogScript script;
    // The save dialog is answered with a file in a temporary folder, and allUsed then shows that
    // the dialog was asked.
    script.chooseFile(QString::fromStdString(dir.file("detail.txt")));
    form->SaveGridToTxtT1Click();
    EXPECT_TRUE(script.allUsed());
    const std::string saved = ReadBytes(dir.file("detail.txt"));
    // The detail of the first count column, titled by it.
    EXPECT_EQ(saved.rfind(form->pageGrids[14]->fieldTitle(2).toStdString(), 0), 0u);
    EXPECT_NE(saved.find("Total"), std::string::npos);
}

// A history of 29 drawings: the main window's two hidden commands still open their pages.
class ShortHistoryTest : public ::testing::Test {
protected:
    static std::string First29() {
        const std::string all = ReadFixture("statistics/drawings40.dat");
        std::size_t end = 0;
        // Each find moves past the next newline, so end stops just after the 29th line.
        for (int i = 0; i < 29; ++i) end = all.find('\n', end) + 1;
        return all.substr(0, end);
    }
    TestProgramFolder folder;
    // Members are built in order: first the folder, then the 29 lines written into it, then the
    // window, which therefore starts on the short history.
    bool written = (folder.write(kDrawings, First29()), true);
    Started window;
};

TEST_F(ShortHistoryTest, HotColdAndLockedNumberStillOpen) {
    DialogScript script;
    // Hot-cold and Locked Number both open on 29 drawings without any message.
    window->ui->HotColdAnalyze1->trigger();
    ASSERT_TRUE(g_bStatisticsOpen);
    EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 3);
    // Hot-cold holds 29 drawings plus the next one.
    EXPECT_EQ(ReadTable("hotcold").size(), 30u);  // 29 drawings and the next one
    window->ui->SameTheTimeAppearCountAnalyze1->trigger();
    EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 13);
    EXPECT_EQ(ReadTable("AppearCount").size(), 9u);
    // Neither command showed a dialog.
    EXPECT_TRUE(script.shown().empty());
}

}  // namespace
