/*
 * Drives the statistics window through the main window's menu commands, over the 40-drawing
 * history that the fixture writes before the program starts. Each test opens the window with
 * `Open`, which triggers a command and returns the global `statisticForm`. It then works the
 * window's combo boxes, position list, grids and popup menus, and reads the tables back from the
 * database with `ReadTable`. Expected tables are rebuilt independently from the drawings file with
 * `LastRows` or `DrawingsBetween`, and `Expected` pads them to the table width with "null". A
 * `DialogScript` made before an action answers the message boxes and file dialogs that the action
 * raises.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "StatisticsWindowFixture.h"
#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "measures/ValueSummary.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "statistics/ClassCountPages.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_statisticform.h"
#include "support/ChartTexts.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

// The default range is the last 30 drawings with all four positions. Both the base table (33
// columns) and the odd-even page table (9 columns) are written, so both are compared.
TEST_F(StatisticsWindowTest, OddEvenOpensOnBaseThenComputesItsPage) {
    DialogScript script;
    TstatisticForm* form = Open(window->ui->OddEvenAnalyze1);
    EXPECT_EQ(form->RzPageControl->currentIndex(), 4);
    EXPECT_EQ(form->windowTitle(), "Statistics");
    EXPECT_EQ(form->previousComboBox->currentText(), "Previous 30 Drawings");
    // `ContainPositions` holds the chosen positions counted from 1, and `StatTableName` holds the
    // table of the page on screen.
    EXPECT_EQ(ContainPositions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(StatTableName, "OddEven");
    const auto rows = LastRows(30);
    EXPECT_EQ(ReadTable("ComprehensiveAnalyze"), Expected(BaseRows(rows, {1, 2, 3, 4}), 33));
    EXPECT_EQ(ReadTable("OddEven"), Expected(OddEvenRows(rows, {1, 2, 3, 4}), 9));
    // The detail follows column 4 on this page: the odd counts.
    EXPECT_TRUE(form->charts[4]->title().startsWith("Odd-Even Analyze ("));
    // The chart has one point per drawing in the range, so 30 points here.
    EXPECT_EQ(form->charts[4]->points().size(), 30u);
    EXPECT_EQ(form->detailGrids[4]->fieldTitle(0), form->pageGrids[4]->fieldTitle(4));
    // The script exists before the window opened, so any message box from opening or computing
    // would show up here.
    EXPECT_TRUE(script.shown().empty());

    // A second command on the page on screen only raises the one window.
    Open(window->ui->OddEvenAnalyze1);
    // The same pointer comes back, and the main window holds exactly one `TstatisticForm` child,
    // so no second window was built.
    EXPECT_EQ(statisticForm, form);
    EXPECT_EQ(window->findChildren<TstatisticForm*>().size(), 1);
    // Another command switches the same window to its page and writes that page's table over the
    // same 30 rows.
    Open(window->ui->SumAnalyze1);
    EXPECT_EQ(statisticForm, form);
    EXPECT_EQ(ReadTable("SumA"), Expected(SumRows(rows, {1, 2, 3, 4}, 9), 9));
}

TEST_F(StatisticsWindowTest, PositionsNeverGoBelowTwo) {
    Open(window->ui->ACAnalyze1);
    QListWidget* positions = statisticForm->seposCheckList;
    // Five positions are listed for four-number drawings, and the fifth starts unchecked.
    ASSERT_EQ(positions->count(), 5);
    EXPECT_EQ(positions->item(4)->checkState(), Qt::Unchecked);
    positions->item(0)->setCheckState(Qt::Unchecked);
    positions->item(2)->setCheckState(Qt::Unchecked);
    // Unchecking the first and third items leaves positions 2 and 4, and the AC table is
    // recomputed over just those.
    EXPECT_EQ(ContainPositions, (std::vector<int>{2, 4}));
    EXPECT_EQ(ReadTable("ACA"), Expected(ACRows(LastRows(30), {2, 4}), 3));

    // The Ok answer is scripted before the uncheck that would leave one position, so the tip box
    // does not wait for a user.
    DialogScript script;
    script.answer(MsgResult::Ok);
    positions->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(script.messages(), QStringList{"Contain Positions must >=2. "});
    EXPECT_EQ(script.shown()[0].caption, "Tip");
    // The refused uncheck is undone: the item shows checked again and the chosen positions stay
    // {2, 4}.
    EXPECT_EQ(positions->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ContainPositions, (std::vector<int>{2, 4}));
}

TEST_F(StatisticsWindowTest, APositionTheDrawingsLackIsNamedAndTheDrawingsStay) {
    Open(window->ui->ComprehensiveAnalyze1);
    DialogScript script;
    script.answer(MsgResult::Ok);
    statisticForm->seposCheckList->item(4)->setCheckState(Qt::Checked);
    const auto rows = LastRows(30);
    // The message names the first drawing of the 30, the first one found without a fifth number.
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Drawing " + rows[0].label +
                                                 " has no number at position 5.")});
    const Table table = ReadTable("ComprehensiveAnalyze");
    ASSERT_EQ(table.size(), 30u);
    // The table keeps all 30 rows and their numbers text, and the cell after the numbers is
    // "null".
    EXPECT_EQ(table[0][1], rows[0].numbersText);
    EXPECT_EQ(table[0][2], "null");
    // After the failure no progress window remains, and the data controls are enabled again.
    EXPECT_EQ(progresForm, nullptr);
    EXPECT_FALSE(statisticForm->DataSource.ControlsDisabled());
}

TEST_F(StatisticsWindowTest, CustomRangeCountsWhatItTakes) {
    Open(window->ui->DrawingsNumber1);
    TstatisticForm* form = statisticForm;
    // Choosing the custom range item shows the From and To boxes, and the total stays blank until
    // a range is taken.
    form->previousComboBox->setCurrentIndex(kCustomRangeItem);
    form->previousComboBoxChange();
    EXPECT_TRUE(form->fromComboBox->isVisibleTo(form));
    EXPECT_EQ(form->totalLabel->text(), "");
    // From 10 to 19 is inclusive: 19 - 10 + 1 = 10 drawings.
    form->fromComboBox->setCurrentIndex(10);
    form->toComboBox->setCurrentIndex(19);
    form->fromComboBoxChange();
    EXPECT_EQ(form->totalLabel->text(), "Total: 10 Drawings");
    const auto lines = ReadTextLines(g_sDrawingsFile);
    EXPECT_EQ(ReadTable("DrawingsNumber"),
              Expected(DrawingsNumberRows(DrawingsBetween(lines, 10, 19), {1, 2, 3, 4}), 17));
    // Columns past the chosen positions are hidden.
    EXPECT_EQ(form->pageGrids[2]->gridModel()->columnCount(), 6);

    // With To set before From, the label reads 30 drawings rather than the 8 that indices 3 to 10
    // span.
    form->toComboBox->setCurrentIndex(3);
    form->fromComboBoxChange();
    EXPECT_EQ(form->totalLabel->text(), "Total: 30 Drawings");

    // A From that names no drawing: an empty table and the detail's "Total" row alone.
    form->fromComboBox->setCurrentIndex(-1);
    form->fromComboBoxChange();
    EXPECT_EQ(form->totalLabel->text(), "Total: 0 Drawings");
    EXPECT_TRUE(ReadTable("DrawingsNumber").empty());
    // Table `tmp` holds the detail summary; with no drawings, its one "Total" row counts 0 at
    // 100%.
    const Table tmp = ReadTable("tmp");
    ASSERT_EQ(tmp.size(), 1u);
    EXPECT_EQ(tmp[0][0], "Total");
    EXPECT_EQ(tmp[0][1], "0");
    EXPECT_EQ(tmp[0][2], "100%");
}

TEST_F(StatisticsWindowTest, AClickOnAValueColumnFillsTheDetailAndTheChart) {
    Open(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    DbGrid* grid = form->comDBGridEh;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // `columnOfField` maps field 4 to the view column showing it, and the click lands in the
    // centre of row 3 of that column.
    const int column = grid->gridModel()->columnOfField(4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->gridModel()->index(3, column)).center());
    EXPECT_EQ(grid->selectedField(), 4);
    EXPECT_EQ(form->charts[0]->title(), "Base (" + grid->fieldTitle(4) + ")");
    const Table tmp = ReadTable("tmp");
    ASSERT_FALSE(tmp.empty());
    std::vector<std::string> column4;
    for (int r = 0; r < 30; ++r)
        column4.push_back(DbValueText(statisticForm->DataSource.ValueAt(r, 4)));
    const auto summary = SummarizeValues(column4);
    EXPECT_EQ(tmp.size(), summary.tableRows.size());
    EXPECT_EQ(tmp[0][0], summary.tableRows[0][0]);
    EXPECT_EQ(form->detailGrids[0]->fieldTitle(0), grid->fieldTitle(4));
    // The detail's fourth column is at least 70 wide, and field 6 has no column in the detail
    // view.
    EXPECT_GE(form->detailGrids[0]->columnWidth(3), 70);
    EXPECT_EQ(form->detailGrids[0]->gridModel()->columnOfField(6), -1);

    // The chosen column stays across refreshes.
    form->previousComboBox->setCurrentIndex(0);
    form->previousComboBoxChange();
    EXPECT_EQ(grid->selectedField(), 4);
    EXPECT_EQ(form->charts[0]->points().size(), 10u);
}

// Sums of one and two digits: "Max" and "Min" are the largest and smallest sum, not the last
// and first in text order.
TEST_F(StatisticsWindowTest, TheDetailOfTheSumColumnNamesItsLargestAndSmallestSum) {
    Open(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    DbGrid* grid = form->comDBGridEh;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Field 17 is asserted to carry the title "Sum" before it is used.
    const int sumField = 17;
    ASSERT_EQ(grid->fieldTitle(sumField), "Sum");
    form->previousComboBox->setCurrentIndex(3);  // all 40 drawings: sums from 7
    form->previousComboBoxChange();
    user::ClickCell(grid, grid->gridModel()->index(0, grid->gridModel()->columnOfField(sumField)));
    std::vector<int> sums;
    for (int r = 0; r < statisticForm->DataSource.RecordCount(); ++r)
        sums.push_back(std::stoi(DbValueText(statisticForm->DataSource.ValueAt(r, sumField))));
    const auto [smallest, largest] = std::minmax_element(sums.begin(), sums.end());
    // A sum under 10 must occur, so one-digit and two-digit sums are mixed. As text, "9" sorts
    // after "15", but as a number it is smaller.
    ASSERT_LT(*smallest, 10);
    std::map<std::string, std::string> summaryRows;
    // Summary rows are keyed by their label in column 0, with the value from column 1.
    for (const auto& row : ReadTable("tmp")) summaryRows[row[0]] = row[1];
    EXPECT_EQ(summaryRows["Max"], std::to_string(*largest));
    EXPECT_EQ(summaryRows["Min"], std::to_string(*smallest));
}

// The field of the Divided page that holds the remainder pattern.
constexpr int kPatternField = 2;

// The Divided page by 10, its Pattern column clicked as a player does: the column detail
// shows the remainder patterns.
void ClickDividedPatterns(TstatisticForm* form) {
    // The divisor box lists divisors from `kSmallestDivisor` upward, so divisor 10 sits at index
    // 10 - `kSmallestDivisor`.
    DbGrid* grid = form->pageGrids[11];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    user::ChooseItem(form->divRzComboBox, 10 - kSmallestDivisor);
    ASSERT_EQ(form->divRzComboBox->currentText(), "10");
    user::ClickCell(grid,
                    grid->gridModel()->index(0, grid->gridModel()->columnOfField(kPatternField)));
}

// Remainder patterns read as numbers, but "Max" and "Min" name patterns the column holds,
// leading zeros and all.
TEST_F(StatisticsWindowTest, TheDetailOfTheDividedPatternsNamesPatternsAsWritten) {
    TstatisticForm* form = Open(window->ui->ResidueAnalyze1);
    // The helper's ASSERTs only return from the helper, so this wrapper stops the test when one of
    // them failed.
    ASSERT_NO_FATAL_FAILURE(ClickDividedPatterns(form));
    std::vector<std::string> patterns;
    for (int r = 0; r < statisticForm->DataSource.RecordCount(); ++r)
        patterns.push_back(DbValueText(statisticForm->DataSource.ValueAt(r, kPatternField)));
    // One width: the text order is the order of their numbers.
    const auto [smallest, largest] = std::minmax_element(patterns.begin(), patterns.end());
    // The smallest pattern is asserted to be 10 characters with a leading '0', so the test really
    // covers leading zeros.
    ASSERT_EQ(smallest->size(), 10u);
    ASSERT_EQ(smallest->front(), '0');
    std::map<std::string, std::string> summaryRows;
    for (const auto& row : ReadTable("tmp")) summaryRows[row[0]] = row[1];
    // Max and Min must equal the texts stored in the column, for example "0123…" and not the
    // number it reads as.
    EXPECT_EQ(summaryRows["Max"], *largest);
    EXPECT_EQ(summaryRows["Min"], *smallest);
}

// The chart of the Divided patterns marks its points with the patterns' numbers in full
// digits, never in exponent form.
TEST_F(StatisticsWindowTest, TheChartOfTheDividedPatternsMarksThemInFullDigits) {
    TstatisticForm* form = Open(window->ui->ResidueAnalyze1);
    ASSERT_NO_FATAL_FAILURE(ClickDividedPatterns(form));
    const PointChart* chart = form->charts[11];
    std::set<QString> patterns;
    for (int r = 0; r < statisticForm->DataSource.RecordCount(); ++r) {
        // The number a pattern reads as: without its leading zeros.
        const QString pattern = QString::fromStdString(
            DbValueText(statisticForm->DataSource.ValueAt(r, kPatternField)));
        // Taking `toLongLong` and then `QString::number` drops the leading zeros, giving the text
        // a chart mark should show.
        patterns.insert(QString::number(pattern.toLongLong()));
    }
    const std::vector<DrawnChartText> marks = ValuesInPlot(*chart);
    // Every mark drawn in the plot must be one of the pattern numbers.
    ASSERT_GE(marks.size(), 5u);
    int longMarks = 0;
    for (const DrawnChartText& mark : marks) {
        EXPECT_EQ(patterns.count(mark.text), 1u) << mark.text.toStdString();
        // At least one mark must have eight or more characters, so the check covers numbers long
        // enough to matter.
        if (mark.text.size() >= 8) ++longMarks;
    }
    EXPECT_GT(longMarks, 0);
}

TEST_F(StatisticsWindowTest, EveryChartOpensTallEnoughToRead) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const auto pages = form->PopupMenu->actions();
    for (int page = 0; page < kStatisticsPages; ++page) {
        // Pages without a chart are skipped. Events are processed after each menu trigger so the
        // layout has run before the height is read.
        if (form->charts[page] == nullptr) continue;
        pages[page]->trigger();
        QCoreApplication::processEvents();
        EXPECT_GE(form->charts[page]->height(), 180) << page;
    }
}

TEST_F(StatisticsWindowTest, ZoomAndUndo) {
    Open(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    // Two presses bring both the base grid and the detail grid `DBGridEh13` to 12 points, and one
    // press back gives 9.
    form->BtnInsertRecordClick();
    form->BtnInsertRecordClick();
    EXPECT_EQ(form->comDBGridEh->font().pointSize(), 12);
    EXPECT_EQ(form->DBGridEh13->font().pointSize(), 12);
    form->BtnDeleteRecordClick();
    EXPECT_EQ(form->comDBGridEh->font().pointSize(), 9);
    // The color change is applied through the change handler, which sets the grid's base color to
    // teal (0, 128, 128).
    form->RzColorComboBox1->setCurrentText("Teal");
    form->RzColorComboBox1Change();
    EXPECT_EQ(form->comDBGridEh->palette().color(QPalette::Base), QColor(0, 128, 128));
    // Undo restores the grid's font family, title font size and base color, and the color box
    // shows "White" again.
    form->BtnUndoClick();
    EXPECT_EQ(form->comDBGridEh->font().pointSize(), 9);
    EXPECT_EQ(form->comDBGridEh->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->comDBGridEh->titleFont(3).pointSize(), 9);
    EXPECT_EQ(form->comDBGridEh->palette().color(QPalette::Base), QColor(255, 255, 217));
    EXPECT_EQ(form->RzColorComboBox1->currentText(), "White");
}

TEST_F(StatisticsWindowTest, SaveToTxtWritesTheFocusedGridElseTheLastOne) {
    Open(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    TempDir dir;
    {
        DialogScript script;
        script.chooseFile(QString::fromStdString(dir.file("none.txt")));
        // With no grid focused, saving writes `DBGridEh13`. The "Value" and "Total" texts below
        // identify its table.
        form->SaveGridToTxtT1Click();
        // `allUsed` confirms the scripted file choice was taken by the save.
        EXPECT_TRUE(script.allUsed());
    }
    const std::string none = ReadBytes(dir.file("none.txt"));
    // DBGridEh13 shows table tmp under its own titles.
    EXPECT_NE(none.find("Value"), std::string::npos);
    EXPECT_NE(none.find("Total"), std::string::npos);

    // Focus only lands in an active window, so the window is activated and awaited before the
    // detail grid takes focus.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->detailGrids[0]->setFocus();
    {
        DialogScript script;
        script.chooseFile(QString::fromStdString(dir.file("detail.txt")));
        // The edit popup's second action saves the focused detail grid. Its file lacks "Value" and
        // holds the base grid's field 2 title.
        form->editPopupMenu->actions()[1]->trigger();
    }
    const std::string detail = ReadBytes(dir.file("detail.txt"));
    EXPECT_EQ(detail.find("Value"), std::string::npos);
    EXPECT_NE(detail.find(form->comDBGridEh->fieldTitle(2).toStdString()), std::string::npos);
}

TEST_F(StatisticsWindowTest, PrintShowsThePreviewAndEndsStayingOnTop) {
    Open(window->ui->OddEvenAnalyze1);
    TstatisticForm* form = statisticForm;
    // The window is a tool window while it is open. After the preview closes, its type is a normal
    // window.
    EXPECT_EQ(form->windowType(), Qt::Tool);
    const GridPrintTexts texts = form->PrintTexts();
    EXPECT_EQ(texts.pageHeader,
              QString::fromStdString(window->ProgramName) + " - Lottery Software");
    EXPECT_EQ(texts.title, "Delaware Midday Pick-4: Odd-Even Analysis Report");
    EXPECT_EQ(texts.footerLeft, QString::fromStdString(window->Websiteurl));
    EXPECT_FALSE(texts.footerRight.isEmpty());
    DialogScript script;
    bool previewed = false;
    // The modal callback sees each dialog, and the preview is recognised by its object name.
    script.onModal([&](QDialog* dialog) { previewed = dialog->objectName() == "PrintPreview"; });
    form->BtnPrintClick();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(form->windowType(), Qt::Window);
}

TEST_F(StatisticsWindowTest, SelectLotteryClosesTheWindow) {
    TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
    // A `QPointer` goes null once its object is deleted, and that shows whether the window was
    // destroyed.
    QPointer<TstatisticForm> alive(form);
    DialogScript script;
    script.onModal([](QDialog* dialog) { dialog->reject(); });
    window->ui->MnuWelcome->trigger();
    EXPECT_FALSE(g_bStatisticsOpen);
    EXPECT_FALSE(form->isVisible());
    // Deferred deletions are processed here, so a `deleteLater` from closing takes effect within
    // the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(statisticForm, nullptr);
}

TEST_F(StatisticsWindowTest, ChartGraphShowsTheBaseDetail) {
    // The chart command opens the window on the base page with field 2 chosen, and its summary
    // ends with an "Average" row.
    window->ui->ChartGraph1->trigger();
    ASSERT_TRUE(g_bStatisticsOpen);
    TstatisticForm* form = statisticForm;
    EXPECT_EQ(form->RzPageControl->currentIndex(), 0);
    EXPECT_EQ(form->comDBGridEh->selectedField(), 2);
    EXPECT_EQ(form->charts[0]->title(), "Base (" + form->comDBGridEh->fieldTitle(2) + ")");
    EXPECT_EQ(ReadTable("tmp").back()[0], "Average");
}

TEST_F(StatisticsWindowTest, PagesComeFromTheMenu) {
    Open(window->ui->ComprehensiveAnalyze1);
    TstatisticForm* form = statisticForm;
    const auto items = form->PopupMenu->actions();
    // The popup has 16 items, and items 3 and 13 are hidden.
    ASSERT_EQ(items.size(), 16);
    EXPECT_FALSE(items[3]->isVisible());
    EXPECT_FALSE(items[13]->isVisible());
    items[1]->trigger();
    EXPECT_EQ(form->RzPageControl->currentIndex(), 1);
    const Table spread = ReadTable("DrawingsDistributing");
    // The distribution table is 82 columns wide, while its grid shows 42. Fields 12 to 21 are
    // titled "0" to "9", one for each digit.
    EXPECT_EQ(spread, Expected(DrawingsDistributingRows(LastRows(30), {1, 2, 3, 4}), 82));
    DbGrid* grid = form->pageGrids[1];
    EXPECT_EQ(grid->gridModel()->columnCount(), 42);
    EXPECT_EQ(grid->fieldTitle(12), "0");
    EXPECT_EQ(grid->fieldTitle(21), "9");
    // Each menu item triggered below computes its own page table over the same 30 drawings.
    items[8]->trigger();
    EXPECT_EQ(ReadTable("Apart"), Expected(DistanceRows(LastRows(30), {1, 2, 3, 4}), 6));
    items[6]->trigger();
    EXPECT_EQ(ReadTable("BeJoined"), Expected(SuccessiveRows(LastRows(30), {1, 2, 3, 4}), 6));
    items[5]->trigger();
    EXPECT_EQ(ReadTable("BigSmall"), Expected(HighLowRows(LastRows(30), {1, 2, 3, 4}, 9), 9));
    // Tab 9 and the main window's interval and AC commands stay enabled while the window is open.
    EXPECT_TRUE(form->RzPageControl->isTabEnabled(9));
    EXPECT_TRUE(window->ui->IntervalAnalyze1->isEnabled());
    EXPECT_TRUE(window->ui->ACAnalyze1->isEnabled());
}

}  // namespace
