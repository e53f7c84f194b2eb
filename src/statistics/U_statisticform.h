#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Grid.h"
#include "statistics/StatisticsPages.h"
#include "ui_U_statisticform.h"

class PointChart;
class ProgressRun;
class QComboBox;
class QDialog;
class QMenu;
class QPlainTextEdit;
class QSplitter;

// The statistics window: sixteen pages of measures over a window of drawings and chosen
// positions. Modeless and at most one, a tool window above the main window; every change
// of page, window, range, positions or page option refreshes the page on screen.
class TstatisticForm : public QWidget, public Ui::TstatisticForm {
    Q_OBJECT
public:
    explicit TstatisticForm(QWidget* owner);
    ~TstatisticForm() override;

    // The window's own queries: every page grid shows the page table last refreshed, every
    // detail grid the summary of its column in table tmp. Other windows write the same
    // tables; the rows read here stay until this window reads again.
    DbQuery DataSource;
    DbQuery tmpSource;

    // Page grids, detail grids and charts by page (nullptr where a page has none).
    std::array<DbGrid*, kStatisticsPages> pageGrids{};
    std::array<DbGrid*, kStatisticsPages> detailGrids{};
    std::array<PointChart*, kStatisticsPages> charts{};
    // Every grid in creation order: page 0's grids first, DBGridEh13 last.
    std::vector<DbGrid*> grids;

    DbGrid* comDBGridEh = nullptr;
    DbGrid* DBGridEh13 = nullptr;
    QPlainTextEdit* HitsMemo = nullptr;
    QComboBox* IntervalRzComboBox = nullptr;
    QComboBox* divRzComboBox = nullptr;
    QMenu* PopupMenu = nullptr;
    QMenu* editPopupMenu = nullptr;

    // Selects a page the way the openers do: another page refreshes, the same does nothing.
    void SetActivePage(int page);

    void ColumnDetail(DbGrid* grid, PointChart* chart, const QString& title);
    // The page texts of the print-out of the page on screen.
    GridPrintTexts PrintTexts() const;
    // The grid that "Print" prints: the page on screen's, on Hits & Skip that of the page
    // whose table it shows.
    DbGrid* PrintedGrid() const;
    // The grid that the Save items save: on Hits & Skip the printed one, elsewhere the grid
    // with the keyboard focus, or the Previous Drawings detail grid when none has it.
    DbGrid* SavedGrid() const;

    // The cell colours of a page grid or of its detail grid.
    static GridCellColors PageCellColors(int page, bool detail, const GridCellInfo& cell);
    // The cell painters of the page grids, then of the detail grids.
    static GridCellColors comDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors distributingDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors hotcoldDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors oddevenDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors bigsmallDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors bejoinedDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors sumDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors apartDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors intervalDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors acDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors divDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors multipleDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors beforedrawingsDBGridEhDrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh1DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh2DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh3DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh4DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh5DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh6DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh8DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh9DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh10DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh11DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh12DrawColumnCell(const GridCellInfo& cell);
    static GridCellColors DBGridEh13DrawColumnCell(const GridCellInfo& cell);

public slots:
    void FormShow();
    void FormClose();
    void RefreshStatistic();
    void RzPageControlChange();
    void previousComboBoxChange();
    void fromComboBoxChange();
    void seposCheckListChange(int index);
    void IntervalRzComboBoxChange();
    // The cell clicks of the pages with a chart share one handler.
    void PageGridCellClick(int page);
    void comDBGridEhCellClick();
    void drawingsDBGridEhCellClick();
    void oddevenDBGridEhCellClick();
    void bigsmallDBGridEhCellClick();
    void bejoinedDBGridEhCellClick();
    void sumDBGridEhCellClick();
    void apartDBGridEhCellClick();
    void intervalDBGridEhCellClick();
    void acDBGridEhCellClick();
    void divDBGridEhCellClick();
    void multipleDBGridEhCellClick();
    void beforedrawingsDBGridEhCellClick();
    // The page menu's items.
    void Base1Click();
    void DrawingsDistributing1Click();
    void Drawings1Click();
    void HotCold1Click();
    void OddEven1Click();
    void LowHigh1Click();
    void Successive1Click();
    void Sum1Click();
    void Distance1Click();
    void Range1Click();
    void AC1Click();
    void Divided1Click();
    void Multiple1Click();
    void LockedNumber1Click();
    void PriorDrawing1Click();
    void HitsSkip1Click();
    void BtnInsertImageClick();
    void BtnHelpClick();
    void BtnExitClick();
    void BtnInsertRecordClick();
    void BtnDeleteRecordClick();
    void RzColorComboBox1Change();
    void BtnUndoClick();
    void BtnPrintClick();
    void SaveGridToHtmlH1Click();
    void SaveGridToTxtT1Click();
    void SaveToExcel1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void ConnectHandlers();
    // Computes `page` and shows it; a page whose computation fails keeps the drawings alone.
    void RefreshPage(int page);
    // Writes the rows of `page` into its table, `tableName`, as they are made.
    void ComputePage(int page, const std::string& tableName, const std::vector<DrawingRow>& rows,
                     ProgressRun& progress);
    void TidyUp(int page);
    // The drawings file's lines, the progress window drawn as they are split.
    static std::vector<std::string> ReadDrawnLines();
    // A step for long walks that do not move the bar: every few thousand calls the progress
    // window is drawn again.
    static std::function<void()> KeepProgressDrawnEvery();
    void ReplaceChart(int page);
    void LayOutDistributingGrid();
    void ZoomGrids(int (*step)(int));
    void SaveGrid(int kind);
    bool shown_ = false;
    bool refreshing_ = false;    // a page is being computed
    bool refreshAgain_ = false;  // the page or its options changed meanwhile

    // ---- The page computations: each gives its page table's rows over the window.
    PageRows ComprehensiveAnalyze(const std::vector<DrawingRow>& rows,
                                  const std::function<void()>& onRow, PageRows table);
    PageRows DrawingsDistributingAnalyze(const std::vector<DrawingRow>& rows,
                                         const std::function<void()>& onRow, PageRows table);
    PageRows DrawingsNumberAnalyze(const std::vector<DrawingRow>& rows,
                                   const std::function<void()>& onRow, PageRows table);
    PageRows OddEvenAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                            PageRows table);
    PageRows BigSmallAnalyze(const std::vector<DrawingRow>& rows,
                             const std::function<void()>& onRow, PageRows table);
    PageRows BeJoinedAnalyze(const std::vector<DrawingRow>& rows,
                             const std::function<void()>& onRow, PageRows table);
    PageRows SumAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                        PageRows table);
    PageRows ApartAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                          PageRows table);
    PageRows ACAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                       PageRows table);
    // Range, Divided, Multiple, Previous Drawings, Locked Number, Hot-Cold and Hits & Skip
    // (U_statisticform_pages.cpp).
    PageRows HotColdAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                            PageRows table);
    PageRows IntervalAnalyze(const std::vector<DrawingRow>& rows,
                             const std::function<void()>& onRow, PageRows table);
    PageRows ResidueAnalyze(const std::vector<DrawingRow>& rows, const std::function<void()>& onRow,
                            PageRows table);
    PageRows MultipleAnalyze(const std::vector<DrawingRow>& rows,
                             const std::function<void()>& onRow, PageRows table);
    PageRows AppearCountAnalyze(const std::vector<DrawingRow>& rows,
                                const std::function<void()>& onRow);
    PageRows BeforeDrawingsAnalyze(const std::vector<DrawingRow>& rows,
                                   const std::function<void()>& onRow, PageRows table);
    // Writes HitsMemo from its own walk of the drawings file, the bar running over it.
    void HitsSkipAnalyze(ProgressRun& progress);
    // Titles, widths and hidden columns of those pages' grids after their table is written.
    void LayOutPageColumns(int page);
};

extern TstatisticForm* statisticForm;

// Opens or raises the statistics window on the page that a filter editor's "Statistic"
// button asks for by the editor's caption: "Locked Numbers" the Locked Number page,
// "Divided by N" the Divided page for divisor N (recomputed even when it is on screen),
// "Multiple Filter" the Multiple page. Other captions open nothing. Unlike the main
// window's commands it asks for no minimum of drawings.
void OpenStatisticsForFilterEditor(const QString& editorCaption);
// The open statistics window, consulted from a modal editor: until the editor closes it
// belongs to the editor's window, so it stays usable beside the editor and above it; then
// it belongs to the main window again.
void LendStatisticsToEditor(QDialog* editor);
