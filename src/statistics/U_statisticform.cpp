/*
 * Runs the statistics window: a set of pages, each a grid over the shared query DataSource, most
 * with a point chart and a detail grid over tmpSource, and one text report for Hits & Skip. kPages
 * drives how BuildPages lays each page out and how ConnectHandlers wires its click and paint
 * hooks, so page indexes must agree across that table, kMenuItems, the menu handlers and
 * ComputePage's switch. Every change of range, positions, divisor or tab ends in RefreshStatistic,
 * which computes one page at a time through RefreshPage. RefreshPage reads and windows the
 * drawings, then ComputePage streams the page's rows into its table through PageWork. TidyUp lays
 * out the columns and redraws the selected column's chart and summary through ColumnDetail.
 */
#include "statistics/U_statisticform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>
#include <map>
#include <optional>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "measures/ValueSummary.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/ScreenReaderName.h"
#include "statistics/U_gridlook.h"

// The open window, set by code outside this file; the destructor clears it only when it still
// points at the window being destroyed.
TstatisticForm* statisticForm = nullptr;

namespace {

// The column whose detail a page shows until another is clicked.
int DefaultDetailField(int page) { return page == 4 || page == 5 ? 4 : 2; }

using CellPainter = GridCellColors (*)(const GridCellInfo&);
using F = TstatisticForm;

// One page's fixed description, indexed by page number: BuildPages takes its names and layout from
// it, ConnectHandlers its click and paint hooks, PrintTexts its caption.
struct PageSpec {
    // Tab text; the tab widget shows "&&" as a literal "&", and ShownCaption trims the trailing
    // space some captions carry.
    const char* caption;
    const char* grid;
    const char* detail;  // "" for pages without a chart and column detail
    const char* chart;
    const char* title;  // the chart's title
    // False hides the tab but keeps the page at its index, so every other page keeps its number.
    bool tabShown;
    // Connected by ConnectHandlers only on pages that got a chart, which are exactly those with a
    // non-empty detail name.
    void (TstatisticForm::*cellClick)();  // pages with a chart
    CellPainter gridPainter;              // nullptr: the grid keeps its own look
    // Hook for the detail grid. When either painter is null, ConnectHandlers installs a lambda
    // that calls PageCellColors with this page's index.
    CellPainter detailPainter;
};

// Entry order is the page index: it must match the tab order, kMenuItems, menuHandlers,
// ComputePage's cases and the page numbers in the click and draw wrappers. The last entry's empty
// grid name is never read, because BuildPages picks that page by kHitsSkipPage.
const std::array<PageSpec, kStatisticsPages> kPages = {{
    {"Base", "comDBGridEh", "DBGridEh1", "comChart2", "Base", true, &F::comDBGridEhCellClick,
     &F::comDBGridEhDrawColumnCell, &F::DBGridEh1DrawColumnCell},
    {"Drawings Distributing", "distributingDBGridEh", "", "", "", true, nullptr,
     &F::distributingDBGridEhDrawColumnCell, nullptr},
    {"Drawings", "drawingsDBGridEh", "DBGridEh5", "drawingsChart2", "Drawings Number", true,
     &F::drawingsDBGridEhCellClick, nullptr, &F::DBGridEh5DrawColumnCell},
    {"Hot-Cold ", "hotcoldDBGridEh", "", "", "", false, nullptr, &F::hotcoldDBGridEhDrawColumnCell,
     nullptr},
    {"Odd-Even", "oddevenDBGridEh", "DBGridEh3", "oddevenChart2", "Odd-Even Analyze", true,
     &F::oddevenDBGridEhCellClick, &F::oddevenDBGridEhDrawColumnCell, &F::DBGridEh3DrawColumnCell},
    {"High-Low", "bigsmallDBGridEh", "DBGridEh4", "bigsmallChart2", "Big-Small Analyze", true,
     &F::bigsmallDBGridEhCellClick, &F::bigsmallDBGridEhDrawColumnCell,
     &F::DBGridEh4DrawColumnCell},
    {"Successive", "bejoinedDBGridEh", "DBGridEh2", "bejoinedChart2", "Be Joined Analyze", true,
     &F::bejoinedDBGridEhCellClick, &F::bejoinedDBGridEhDrawColumnCell,
     &F::DBGridEh2DrawColumnCell},
    {"Sum", "sumDBGridEh", "DBGridEh6", "sumChart2", "Sum Analyze", true, &F::sumDBGridEhCellClick,
     &F::sumDBGridEhDrawColumnCell, &F::DBGridEh6DrawColumnCell},
    {"Distance", "apartDBGridEh", "DBGridEh8", "disChart2", "Apart Analyze", true,
     &F::apartDBGridEhCellClick, &F::apartDBGridEhDrawColumnCell, &F::DBGridEh8DrawColumnCell},
    {"Range", "intervalDBGridEh", "DBGridEh10", "intervalChart2", "Interval Analyze", true,
     &F::intervalDBGridEhCellClick, &F::intervalDBGridEhDrawColumnCell,
     &F::DBGridEh10DrawColumnCell},
    {"AC", "acDBGridEh", "DBGridEh9", "acChart2", "AC Analyze", true, &F::acDBGridEhCellClick,
     &F::acDBGridEhDrawColumnCell, &F::DBGridEh9DrawColumnCell},
    {"Divided", "divDBGridEh", "DBGridEh11", "divChart2", "Residue Analyze", true,
     &F::divDBGridEhCellClick, &F::divDBGridEhDrawColumnCell, &F::DBGridEh11DrawColumnCell},
    {"Multiple", "multipleDBGridEh", "DBGridEh12", "muChart2", "Multiple Analyze", true,
     &F::multipleDBGridEhCellClick, &F::multipleDBGridEhDrawColumnCell,
     &F::DBGridEh12DrawColumnCell},
    {"Same The Time Appear Count Analyze", "appearDBGridEh", "", "", "", false, nullptr, nullptr,
     nullptr},
    {"Previous Drawings", "beforedrawingsDBGridEh", "DBGridEh13", "priChart2", "Drawings Analyze",
     true, &F::beforedrawingsDBGridEhCellClick, &F::beforedrawingsDBGridEhDrawColumnCell,
     &F::DBGridEh13DrawColumnCell},
    {"Hits && Skip", "", "", "", "", true, nullptr, nullptr, nullptr},
}};

// The caption as its tab shows it ("&&" shows "&").
QString ShownCaption(const PageSpec& spec) {
    // For example, "Hot-Cold " becomes "Hot-Cold" and "Hits && Skip" becomes "Hits & Skip". The
    // result names the grids and tabs for screen readers.
    return QString(spec.caption).replace("&&", "&").trimmed();
}

// Menu texts in page order; the menu's actions are matched to pages by position, so this order
// must follow kPages.
const char* const kMenuItems[kStatisticsPages] = {"Base",
                                                  "Drawings Distributing",
                                                  "Drawings",
                                                  "Hot-Cold",
                                                  "Odd-Even",
                                                  "Low-High",
                                                  "Successive",
                                                  "Sum",
                                                  "Distance",
                                                  "Range",
                                                  "AC",
                                                  "Divided",
                                                  "Multiple",
                                                  "Locked Number",
                                                  "Previous Drawings",
                                                  "Hits && Skip"};

// Default background of every grid except pages 3 and 13, which BuildPages makes white.
const QColor kLightYellow = ColorFromInt(kGridBackground);
// Colour of the points ColumnDetail puts on a chart.
const QColor kRed(255, 0, 0);
constexpr int kDefaultFontSize = 9;
// 128 << 20 is 134,217,728 bytes, the free memory RefreshStatistic lets the allocator keep after
// each refresh.
constexpr std::size_t kKeptFreeBytesAfterRefresh = 128 << 20;
const char* const kDefaultFontName = "MS Sans Serif";
// ZoomGrids stores the unclamped step result here while the font itself gets at least 1, so
// repeated zooming out keeps counting below the smallest visible size.
const char* const kFontSizeProperty = "fontSize";  // the zoom's size, which may reach 0

// Keeps the progress window drawn through work that does not move its bar.
void KeepProgressDrawn() {
    // The progress window may be absent; PaintWhileWorking still runs so the other windows are
    // drawn.
    if (progresForm != nullptr) progresForm->update();
    PaintWhileWorking();
}

// Resets the font to the default name and size, records that size as the zoom's starting point,
// and sets the given background with navy text. Used when the grids are built and by BtnUndoClick.
void SetGridLook(DbGrid* grid, const QColor& background) {
    QFont font(kDefaultFontName);
    font.setPointSize(kDefaultFontSize);
    grid->setFont(font);
    grid->setProperty(kFontSizeProperty, kDefaultFontSize);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    grid->setPalette(palette);
}

// Rows made for a page table before they are written: a block's worth, not the page.
constexpr std::size_t kWrittenBlockRows = 4096;
// Both KeepProgressDrawnEvery and ColumnDetail's walk repaint once per this many calls or rows:
// over 10,000 rows they repaint at 4096 and 8192.
constexpr int kRowsBetweenPaints = 4096;

// A page computation: the page table's controls held disabled and the progress window shown,
// both undone on every way out, failures included. The rows are written to the table a
// block at a time as they are made, and the table's query reads them back as they are shown.
class PageWork {
public:
    // The bar runs over `items` made, then as many rows written.
    PageWork(ProgressRun& progress, DbQuery& table, const std::string& tableName, int items)
        : table_(table), items_(items), progress_(progress) {
        // Two steps per item: one from Step's callback as a row is made, one from Write as it is
        // written. For 1,000 drawings the bar gets 2,000 items.
        progress_.AddItems(2 * items);
        // Before the table's rows close: the grids then show the new ones in one reset.
        table_.DisableControls();
        // Held in std::optional so it is opened in the body, after DisableControls; a member
        // initializer would run before the body.
        stream_.emplace(table, tableName);
    }
    // PageWork is a local of ComputePage, so the controls are enabled again even when an analysis
    // throws.
    ~PageWork() { table_.EnableControls(); }
    PageWork(const PageWork&) = delete;
    PageWork& operator=(const PageWork&) = delete;
    // One row made: the bar moves on.
    std::function<void()> Step() {
        // Captures this: the returned function must not outlive the PageWork, as in ComputePage
        // where both are locals.
        return [this] { progress_.Step(); };
    }
    // The page's rows, written a block at a time as they are made.
    PageRows Rows() {
        // Each analysis takes this by move, hands full blocks of kWrittenBlockRows to Write as it
        // goes, and returns the object with the rows not yet written, which Finish writes.
        return PageRows([this](const ResultRows& block) { Write(block); }, kWrittenBlockRows);
    }
    // Writes the rows made after the last block and shows the table.
    void Finish(const PageRows& rest) {
        // Writes the remainder before the counts are compared, so written_ holds every row.
        Write(rest);
        // A page that made more rows than it was counted for: the bar ends full all the same.
        if (const long long more = written_ - items_; more > 0) {
            progress_.AddItems(static_cast<int>(more));
            for (long long row = 0; row < more; ++row) progress_.Step();
        }
        // Called after the last Write, so every row reaches the table before it is shown.
        stream_->Finish();
    }

private:
    // One bar step per written row, and a running count that Finish compares with items_.
    void Write(const ResultRows& block) {
        stream_->Write(block);
        written_ += static_cast<long long>(block.RowCount());
        for (std::size_t row = 0; row < block.RowCount(); ++row) progress_.Step();
    }

    DbQuery& table_;
    // The count the bar was sized for; the Locked Number page passes g_iFrom, the others the
    // number of drawings.
    long long items_;
    long long written_ = 0;
    ProgressRun& progress_;
    std::optional<ResultTableStream> stream_;
};

}  // namespace

// Both queries come from DataMod->daConnect. BuildPages must run before ConnectHandlers, which
// connects the combo boxes, grids, charts and menus BuildPages creates.
TstatisticForm::TstatisticForm(QWidget* owner)
    : QWidget(owner), DataSource(DataMod->daConnect), tmpSource(DataMod->daConnect) {
    setupUi(this);
    // A tool window stays above the main window, so no dialog of the program hides behind it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    // Closing deletes the window; the destructor then clears statisticForm.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildPages();
    ConnectHandlers();

    // Every item's text must be a key of one of RzColorComboBox1Change's maps or be "Custom";
    // "Default" is mapped there to white.
    RzColorComboBox1->addItem("Default");
    SetScreenReaderName(RzColorComboBox1, "Background Color");
    for (const char* name : {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                             "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"})
        RzColorComboBox1->addItem(name);
    for (const char* name : {"Window", "Button Face", "Highlight", "Info Background"})
        RzColorComboBox1->addItem(name);
    RzColorComboBox1->addItem("Custom");
    // Changing the text here does not emit activated, so no colour is applied yet.
    RzColorComboBox1->setCurrentText("White");

    // setCurrentIndex does not emit activated; FormShow sets the index again and calls the handler
    // itself.
    previousComboBox->setCurrentIndex(2);
    // The custom-range widgets stay hidden until kCustomRangeItem is chosen.
    for (QWidget* w : {static_cast<QWidget*>(fromLabel), static_cast<QWidget*>(fromComboBox),
                       static_cast<QWidget*>(toLabel), static_cast<QWidget*>(toComboBox),
                       static_cast<QWidget*>(totalLabel)})
        w->hide();
}

TstatisticForm::~TstatisticForm() {
    // The grids, children of the window, go after its queries.
    for (DbGrid* grid : grids) grid->setQuery(nullptr);
    // Only clears the global when it still points at this window.
    if (statisticForm == this) statisticForm = nullptr;
}

// Builds one sheet per page: a read-only text for Hits & Skip, otherwise a grid on DataSource.
// Pages with a detail name also get a chart above a splitter holding the grid and a detail grid on
// tmpSource.
void TstatisticForm::BuildPages() {
    for (int page = 0; page < kStatisticsPages; ++page) {
        const PageSpec& spec = kPages[page];
        auto* sheet = new QWidget(RzPageControl);
        // Sheets are named from 1: page 0 gives "TabSheet1".
        sheet->setObjectName(QString("TabSheet%1").arg(page + 1));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        if (page == kHitsSkipPage) {
            HitsMemo = new QPlainTextEdit(sheet);
            HitsMemo->setObjectName("HitsMemo");
            HitsMemo->setReadOnly(true);
            HitsMemo->setAccessibleName(ShownCaption(spec));
            layout->addWidget(HitsMemo);
        } else {
            // Range (page 9) lists 2 to 4 and Divided (page 11) lists 3 to 10; ConnectHandlers
            // refreshes the page when either changes.
            if (page == 9 || page == 11) {
                auto* bar = new QHBoxLayout();
                auto* caption = new QLabel(page == 9 ? "Range:" : "Divided by:", sheet);
                auto* box = new QComboBox(sheet);
                box->setObjectName(page == 9 ? "IntervalRzComboBox" : "divRzComboBox");
                for (int n = page == 9 ? 2 : 3; n <= (page == 9 ? 4 : 10); ++n)
                    box->addItem(QString::number(n));
                (page == 9 ? IntervalRzComboBox : divRzComboBox) = box;
                // Ties the label's text to the box, so it names the box and can move focus to it.
                caption->setBuddy(box);
                bar->addWidget(caption);
                bar->addWidget(box);
                bar->addStretch();
                layout->addLayout(bar);
            }
            auto* grid = new DbGrid(sheet);
            grid->setObjectName(spec.grid);
            grid->setAccessibleName(ShownCaption(spec));
            grid->setQuery(&DataSource);
            // Pages 3 and 13 are white with no frozen columns; every other page grid is light
            // yellow with its first two columns frozen.
            const bool white = page == 3 || page == 13;
            SetGridLook(grid, white ? Qt::white : kLightYellow);
            if (!white) grid->setFrozenColumns(2);
            // Column 4 on pages 4 and 5, column 2 elsewhere, until the player clicks another.
            grid->setSelectedField(DefaultDetailField(page));
            grid->setContextMenuPolicy(Qt::CustomContextMenu);
            // Indexed by page, so pageGrids, detailGrids and charts line up; a page without a grid
            // or detail leaves its slot unset here.
            pageGrids[page] = grid;
            // Every grid of the window, page and detail alike; zoom, colour, undo, save and the
            // destructor walk this list.
            grids.push_back(grid);
            // An empty detail name puts the grid alone on its sheet.
            if (*spec.detail == '\0') {
                layout->addWidget(grid);
            } else {
                auto* chart = new PointChart(sheet);
                chart->setObjectName(spec.chart);
                chart->setAccessibleName(spec.title);
                // Only pages with a detail grid get a chart, so other methods take a non-null
                // charts[page] to mean a chart page.
                charts[page] = chart;
                auto* detail = new DbGrid(sheet);
                detail->setObjectName(spec.detail);
                // Named apart from the page's grid, which may bear the chart's title too.
                detail->setAccessibleName(QString(spec.title) + " Detail");
                // All detail grids share tmpSource, which ColumnDetail refills with one column's
                // summary.
                detail->setQuery(&tmpSource);
                detail->setSelectionBehavior(QAbstractItemView::SelectRows);
                detail->setContextMenuPolicy(Qt::CustomContextMenu);
                SetGridLook(detail, kLightYellow);
                detail->setFrozenColumns(2);
                detail->setWrappedField("Skips");
                detailGrids[page] = detail;
                grids.push_back(detail);
                auto* tables = new QSplitter(Qt::Horizontal, sheet);
                tables->addWidget(grid);
                tables->addWidget(detail);
                // Starting widths of the page grid and the detail grid.
                tables->setSizes({420, 260});
                KeepRoomForGrid(tables, detail);
                auto* split = new QSplitter(Qt::Vertical, sheet);
                split->addWidget(chart);
                split->addWidget(tables);
                split->setSizes({180, 260});
                layout->addWidget(split);
            }
        }
        // The tab bar draws its current tab even when hidden: a hidden tab has no text to show.
        RzPageControl->addTab(sheet, spec.tabShown ? spec.caption : "");
        // The tab text above is blank for hidden pages; this hides the tab itself.
        RzPageControl->setTabVisible(page, spec.tabShown);
        // A hidden page shown by its command names the tab bar all the same.
        RzPageControl->tabBar()->setAccessibleTabName(page, ShownCaption(spec));
    }
    // Named aliases: the Base page's grid, which PrintedGrid falls back to, and page 14's detail
    // grid, which SavedGrid falls back to.
    comDBGridEh = pageGrids[0];
    DBGridEh13 = detailGrids[14];

    // One action per page, added in page order; ConnectHandlers connects actions()[page] to that
    // page's handler.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    for (int page = 0; page < kStatisticsPages; ++page) {
        QAction* item = PopupMenu->addAction(kMenuItems[page]);
        // The actions of pages 3 and 13, whose tabs are hidden, are hidden too.
        item->setVisible(page != 3 && page != 13);
    }
    SetButtonMenu(switchMenuButton, PopupMenu);

    // Shared by the Save button, every grid's context menu and the tab bar's context menu.
    editPopupMenu = new QMenu(this);
    editPopupMenu->setObjectName("editPopupMenu");
    SetButtonMenu(BtnSave, editPopupMenu);
}

// Every slot is wrapped in GuardedSlot with this window.
void TstatisticForm::ConnectHandlers() {
    connect(RzPageControl, &QTabWidget::currentChanged, this,
            GuardedSlot(this, &TstatisticForm::RzPageControlChange));
    connect(previousComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TstatisticForm::previousComboBoxChange));
    connect(fromComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TstatisticForm::fromComboBoxChange));
    // Both ends of the custom range share one handler, which refreshes the page.
    connect(toComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TstatisticForm::fromComboBoxChange));
    // The row index lets seposCheckListChange tick the same item back.
    connect(seposCheckList, &QListWidget::itemChanged, this,
            GuardedSlot(this, [this](QListWidgetItem* item) {
                seposCheckListChange(seposCheckList->row(item));
            }));
    // Needs the two boxes BuildPages made for pages 9 and 11.
    for (QComboBox* box : {IntervalRzComboBox, divRzComboBox})
        connect(box, &QComboBox::activated, this,
                GuardedSlot(this, &TstatisticForm::IntervalRzComboBoxChange));
    for (int page = 0; page < kStatisticsPages; ++page) {
        // Pages without a chart have a null cellClick in kPages, so they are never connected.
        if (charts[page] != nullptr) {
            connect(pageGrids[page], &DbGrid::cellClicked, this,
                    GuardedSlot(this, kPages[page].cellClick));
            // Return on a cell details its column as a click does.
            connect(pageGrids[page], &QAbstractItemView::activated, this,
                    GuardedSlot(this, kPages[page].cellClick));
            pageGrids[page]->setAccessibleDescription("Return shows the column's detail.");
        }
        // detailGrids is null on pages without a detail and pageGrids on Hits & Skip; those slots
        // are skipped.
        for (DbGrid* grid : {pageGrids[page], detailGrids[page]}) {
            if (grid == nullptr) continue;
            const bool detail = grid == detailGrids[page];
            connect(grid, &QWidget::customContextMenuRequested, this,
                    GuardedSlot(this, [this, grid](const QPoint& at) {
                        editPopupMenu->popup(grid->viewport()->mapToGlobal(at));
                    }));
            const CellPainter painter =
                detail ? kPages[page].detailPainter : kPages[page].gridPainter;
            if (painter != nullptr)
                grid->setCellColorHook(painter);
            else
                grid->setCellColorHook([page, detail](const GridCellInfo& cell) {
                    return PageCellColors(page, detail, cell);
                });
        }
    }
    // Same order as PopupMenu's actions, that is page order; a handler out of place would open the
    // wrong page.
    const std::array<void (TstatisticForm::*)(), kStatisticsPages> menuHandlers = {
        &TstatisticForm::Base1Click,         &TstatisticForm::DrawingsDistributing1Click,
        &TstatisticForm::Drawings1Click,     &TstatisticForm::HotCold1Click,
        &TstatisticForm::OddEven1Click,      &TstatisticForm::LowHigh1Click,
        &TstatisticForm::Successive1Click,   &TstatisticForm::Sum1Click,
        &TstatisticForm::Distance1Click,     &TstatisticForm::Range1Click,
        &TstatisticForm::AC1Click,           &TstatisticForm::Divided1Click,
        &TstatisticForm::Multiple1Click,     &TstatisticForm::LockedNumber1Click,
        &TstatisticForm::PriorDrawing1Click, &TstatisticForm::HitsSkip1Click};
    // PopupMenu holds only the page actions BuildPages added, one per page, so indexes match
    // pages.
    const auto items = PopupMenu->actions();
    for (int page = 0; page < kStatisticsPages; ++page)
        connect(items[page], &QAction::triggered, this, GuardedSlot(this, menuHandlers[page]));

    connect(BtnInsertImage, &QPushButton::clicked, this,
            GuardedSlot(this, &TstatisticForm::BtnInsertImageClick));
    connect(BtnHelp, &QToolButton::clicked, this, GuardedSlot(this, &TstatisticForm::BtnHelpClick));
    connect(BtnExit, &QToolButton::clicked, this, GuardedSlot(this, &TstatisticForm::BtnExitClick));
    connect(BtnInsertRecord, &QToolButton::clicked, this,
            GuardedSlot(this, &TstatisticForm::BtnInsertRecordClick));
    connect(BtnDeleteRecord, &QToolButton::clicked, this,
            GuardedSlot(this, &TstatisticForm::BtnDeleteRecordClick));
    connect(BtnUndo, &QToolButton::clicked, this, GuardedSlot(this, &TstatisticForm::BtnUndoClick));
    connect(BtnPrint, &QToolButton::clicked, this,
            GuardedSlot(this, &TstatisticForm::BtnPrintClick));
    connect(RzColorComboBox1, &QComboBox::activated, this,
            GuardedSlot(this, &TstatisticForm::RzColorComboBox1Change));
    // The save kind numbers are 3 for HTML, 1 for text and 2 for Excel, passed on by SaveGrid.
    editPopupMenu->addAction("Save To Html", this,
                             GuardedSlot(this, &TstatisticForm::SaveGridToHtmlH1Click));
    editPopupMenu->addAction("Save To Txt", this,
                             GuardedSlot(this, &TstatisticForm::SaveGridToTxtT1Click));
    editPopupMenu->addAction("Save To Excel", this,
                             GuardedSlot(this, &TstatisticForm::SaveToExcel1Click));
    // A right click on the tab bar offers the same save menu as the grids.
    RzPageControl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RzPageControl, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                editPopupMenu->popup(RzPageControl->mapToGlobal(at));
            }));
}

// FormShow runs only on the first show; BtnPrintClick's change of window flags shows the window
// again, and that must not reload the drawings.
void TstatisticForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

// FormClose runs before Qt handles the close and, with WA_DeleteOnClose, deletes the window.
void TstatisticForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

// Fills the positions list and the from/to lists from the drawings file, then triggers the first
// refresh.
void TstatisticForm::FormShow() {
    FillPositionsList(seposCheckList);
    {
        // Over a long history reading and listing the drawings take a while. Their lines go
        // before the refresh reads them again.
        const ProgressRun progress(this, 0);
        const auto lines = ReadDrawnLines();
        // With no drawings the window shows no refresh at all, and the page tables stay as they
        // were.
        if (lines.empty()) return;
        KeepProgressDrawn();
        ListDrawingLabels(lines, {fromComboBox, toComboBox});
    }
    previousComboBox->setCurrentIndex(2);
    // Called directly because setCurrentIndex does not emit activated.
    previousComboBoxChange();
}

// Clears the global open flag; deletion follows through WA_DeleteOnClose.
void TstatisticForm::FormClose() { g_bStatisticsOpen = false; }

// Chooses how many recent drawings to analyse. The custom item only shows the from/to lists and
// waits for a choice there; any other item sets the range and refreshes.
void TstatisticForm::previousComboBoxChange() {
    const bool custom = previousComboBox->currentIndex() == kCustomRangeItem;
    for (QWidget* w : {static_cast<QWidget*>(fromLabel), static_cast<QWidget*>(fromComboBox),
                       static_cast<QWidget*>(toLabel), static_cast<QWidget*>(toComboBox),
                       static_cast<QWidget*>(totalLabel)})
        w->setVisible(custom);
    if (custom) {
        // The total is written by RefreshPage once a custom range is computed.
        totalLabel->clear();
        return;
    }
    // RefreshPage passes -1 for the from/to indexes unless the range is custom, so these two
    // indexes only preset the lists for a later switch to custom.
    const int count = PreviousDrawingsCount(previousComboBox->currentIndex());
    toComboBox->setCurrentIndex(toComboBox->count() - 1);
    // For example, 100 drawings and a count of 30: "to" is 99 and "from" is 70; a count above 100
    // clamps "from" to 0.
    fromComboBox->setCurrentIndex(std::max(0, fromComboBox->count() - count));
    fromComboBoxChange();
}

// These three handlers only refresh; RefreshStatistic reads every setting afresh.
void TstatisticForm::fromComboBoxChange() { RefreshStatistic(); }
void TstatisticForm::IntervalRzComboBoxChange() { RefreshStatistic(); }
void TstatisticForm::RzPageControlChange() { RefreshStatistic(); }

// Swaps a chart for an empty one in the same splitter slot, keeping its object name. The chart's
// parent must be the QSplitter BuildPages put it in.
void TstatisticForm::ReplaceChart(int page) {
    PointChart* old = charts[page];
    auto* split = qobject_cast<QSplitter*>(old->parentWidget());
    auto* chart = new PointChart();  // the splitter adopts it in the old one's place
    chart->setObjectName(old->objectName());
    split->replaceWidget(split->indexOf(old), chart);
    charts[page] = chart;
    // Deleted only after replaceWidget has taken it out of the splitter.
    delete old;
}

// At least two positions must stay ticked. With two or more the new set is stored and the page
// refreshed; otherwise the item just changed is ticked again and a message shown.
void TstatisticForm::seposCheckListChange(int index) {
    if (CheckedPositions(seposCheckList).size() >= 2) {
        ContainPositions = CheckedPositions(seposCheckList);
        RefreshStatistic();
        return;
    }
    {
        // Blocks itemChanged so ticking the item again does not call this handler again.
        const QSignalBlocker blocker(seposCheckList);
        seposCheckList->item(index)->setCheckState(Qt::Checked);
    }
    MessageBox(this, "Contain Positions must >=2. ", "Tip", MsgButtons::Ok, MsgIcon::Information);
}

// Ignores pages out of range and the page already shown. Otherwise setCurrentIndex emits
// currentChanged, which refreshes through RzPageControlChange.
void TstatisticForm::SetActivePage(int page) {
    if (page >= 0 && page < kStatisticsPages && page != RzPageControl->currentIndex()) {
        RzPageControl->setCurrentIndex(page);
    }
}

// Runs at most one computation at a time and repeats it while changes arrive during it.
void TstatisticForm::RefreshStatistic() {
    // A change that comes while a page is computed is taken once that computation is over,
    // so that each computation writes the table of its own page and the page on screen is
    // the one computed last.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    // Resets refreshing_ to false on every way out, including exceptions.
    const QScopedValueRollback<bool> refreshing(refreshing_, true);
    // Each pass computes whatever tab is current then: a tab switched during the first pass is
    // computed by the second.
    do {
        refreshAgain_ = false;
        RefreshPage(RzPageControl->currentIndex());
    } while (refreshAgain_);
    // The allocator keeps what a refresh of a usual history frees for the next one; a long
    // history's would stay with the process, beside the next page's rows.
    GiveBackFreedMemory(kKeptFreeBytesAfterRefresh);
}

// Computes one page: frees other pages' charts, picks the table, computes under a progress window
// that offers to stop, and lays out the result.
void TstatisticForm::RefreshPage(int page) {
    // Every page is computed afresh when shown, so a hidden page's chart only holds memory,
    // and a chart keeps much of a long series even once emptied: a new one takes its place.
    for (int hidden = 0; hidden < kStatisticsPages; ++hidden)
        if (hidden != page && charts[hidden] != nullptr && !charts[hidden]->points().empty())
            ReplaceChart(hidden);
    // Hits & Skip keeps the previous page's table name, so PrintedGrid and SavedGrid can find that
    // page's grid.
    const std::string table = page != kHitsSkipPage ? PageTableName(page) : StatTableName;
    StatTableName = table;
    const bool custom = previousComboBox->currentIndex() == kCustomRangeItem;
    // Read again so a refresh never works from a stale set of positions.
    ContainPositions = CheckedPositions(seposCheckList);
    // Shown from the start and drawn to the end: over a long history reading the drawings,
    // and the column detail after the rows are written, take a while too. The bar's items
    // are added once they are counted.
    ProgressRun progress(this, 0, Abort::Offered);
    {
        // Over a long history the file's lines are as big as the rows: they go before the
        // page is computed, and the rows before its chart is built. Hits & Skip reads and
        // counts the drawings itself.
        const auto rows = page == kHitsSkipPage
                              ? std::vector<DrawingRow>()
                              : StatisticsWindow(ReadDrawnLines(), previousComboBox->currentIndex(),
                                                 custom ? fromComboBox->currentIndex() : -1,
                                                 custom ? toComboBox->currentIndex() : -1,
                                                 KeepProgressDrawnEvery());
        // Repaints once after the windowing, which may not have reached a paint of its own.
        KeepProgressDrawn();
        // The total shows only for a custom range; other choices keep the total widgets hidden.
        if (custom && page != kHitsSkipPage)
            totalLabel->setText(QString::fromStdString(TotalText(rows.size())));
        try {
            ComputePage(page, table, rows, progress);
        } catch (const ProgramError& error) {
            // The table keeps the drawings it was given; the values stay empty. Hits & Skip
            // leaves the table of the page before it as that page showed it.
            progress.Close();
            // The table gets the drawings copied unchanged, and the return skips TidyUp.
            if (page != kHitsSkipPage) FillResultRows(DataSource, table, CopiedRows(rows));
            MessageBox(this, QString::fromStdString(error.what()), "Error", MsgButtons::Ok,
                       MsgIcon::Error);
            return;
        } catch (const SilentAbort&) {
            // Stopped by the player: the page shows no rows rather than another range's.
            // Hits & Skip keeps the report it showed.
            if (page != kHitsSkipPage) FillResultRows(DataSource, table, {});
        }
    }
    // Runs after the block, so the rows are freed before the chart is built; an abort also reaches
    // here, with an empty table.
    TidyUp(page);
}

// Reads the whole drawings file, repainting as it reads, then splits it into lines; the file text
// is freed on return.
std::vector<std::string> TstatisticForm::ReadDrawnLines() {
    std::string text;
    ReadWholeFile(g_sDrawingsFile, text, KeepProgressDrawn);
    return SplitTextLines(text, KeepProgressDrawnEvery());
}

// Each returned function counts its own calls, repainting on the 4096th, the 8192nd and so on.
std::function<void()> TstatisticForm::KeepProgressDrawnEvery() {
    return [calls = 0]() mutable {
        if (++calls % kRowsBetweenPaints == 0) KeepProgressDrawn();
    };
}

// Hits & Skip writes its own report; every other page streams its rows into its table through
// PageWork.
void TstatisticForm::ComputePage(int page, const std::string& tableName,
                                 const std::vector<DrawingRow>& rows, ProgressRun& progress) {
    if (page == kHitsSkipPage) {
        // Its report walks the drawings itself. The table of the page shown before it, which
        // it prints and saves, stays as that page showed it.
        HitsSkipAnalyze(progress);
        return;
    }
    // The bar runs over the rows made; the Locked Number page makes one per number.
    PageWork work(progress, DataSource, tableName,
                  page == kLockedNumberPage ? g_iFrom : static_cast<int>(rows.size()));
    // Passed to the analyses, which call it once per row made.
    const std::function<void()> step = work.Step();
    PageRows table = work.Rows();
    // Each analysis takes the PageRows by move and returns it holding the rows not yet written.
    switch (page) {
        case 0:
            table = ComprehensiveAnalyze(rows, step, std::move(table));
            break;
        case 1:
            table = DrawingsDistributingAnalyze(rows, step, std::move(table));
            break;
        case 2:
            table = DrawingsNumberAnalyze(rows, step, std::move(table));
            break;
        case 3:
            table = HotColdAnalyze(rows, step, std::move(table));
            break;
        case 4:
            table = OddEvenAnalyze(rows, step, std::move(table));
            break;
        case 5:
            table = BigSmallAnalyze(rows, step, std::move(table));
            break;
        case 6:
            table = BeJoinedAnalyze(rows, step, std::move(table));
            break;
        case 7:
            table = SumAnalyze(rows, step, std::move(table));
            break;
        case 8:
            table = ApartAnalyze(rows, step, std::move(table));
            break;
        case 9:
            table = IntervalAnalyze(rows, step, std::move(table));
            break;
        case 10:
            table = ACAnalyze(rows, step, std::move(table));
            break;
        case 11:
            table = ResidueAnalyze(rows, step, std::move(table));
            break;
        case 12:
            table = MultipleAnalyze(rows, step, std::move(table));
            break;
        // Gets no PageRows, so all its rows are written in one block by Finish.
        case kLockedNumberPage:
            table = AppearCountAnalyze(rows, step);
            break;
        case 14:
            table = BeforeDrawingsAnalyze(rows, step, std::move(table));
            break;
        // A page with no analysis of its own shows the drawings copied unchanged.
        default:
            table = CopiedRows(rows);
            break;
    }
    // Not reached when an analysis throws; PageWork's destructor still enables the controls.
    work.Finish(table);
}

// Lays out the page just computed and, on chart pages, redraws the chart and detail of the
// selected column.
void TstatisticForm::TidyUp(int page) {
    DbGrid* grid = pageGrids[page];
    if (page == 1) {
        LayOutDistributingGrid();
    } else if (page == 2) {
        DbGridModel* model = grid->gridModel();
        for (int field = 2 + static_cast<int>(ContainPositions.size());
             field < std::min(kDrawingsNumberColumns, model->fieldCount()); ++field)
            model->fieldColumn(field).visible = false;
        // Tells the grid the column list changed, once after all changes.
        model->columnsChanged();
    }
    LayOutPageColumns(page);
    if (charts[page] != nullptr) {
        // A column the page has just hidden (a smaller range or divisor, a position
        // unticked) has nothing to detail.
        if (grid->gridModel()->columnOfField(grid->selectedField()) < 0)
            grid->setSelectedField(DefaultDetailField(page));
        // Widens field 1 to 60 pixels after the layout.
        grid->setFieldWidth(1, 60);
        PageGridCellClick(page);
    }
}

// These wrappers forward the rows with the ticked positions; the High-Low and Sum pages also pass
// g_iFrom.
PageRows TstatisticForm::ComprehensiveAnalyze(const std::vector<DrawingRow>& rows,
                                              const std::function<void()>& onRow, PageRows table) {
    return BaseRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::DrawingsDistributingAnalyze(const std::vector<DrawingRow>& rows,
                                                     const std::function<void()>& onRow,
                                                     PageRows table) {
    return DrawingsDistributingRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::DrawingsNumberAnalyze(const std::vector<DrawingRow>& rows,
                                               const std::function<void()>& onRow, PageRows table) {
    return DrawingsNumberRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::OddEvenAnalyze(const std::vector<DrawingRow>& rows,
                                        const std::function<void()>& onRow, PageRows table) {
    return OddEvenRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::BigSmallAnalyze(const std::vector<DrawingRow>& rows,
                                         const std::function<void()>& onRow, PageRows table) {
    return HighLowRows(rows, ContainPositions, g_iFrom, onRow, std::move(table));
}
PageRows TstatisticForm::BeJoinedAnalyze(const std::vector<DrawingRow>& rows,
                                         const std::function<void()>& onRow, PageRows table) {
    return SuccessiveRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::SumAnalyze(const std::vector<DrawingRow>& rows,
                                    const std::function<void()>& onRow, PageRows table) {
    return SumRows(rows, ContainPositions, g_iFrom, onRow, std::move(table));
}
PageRows TstatisticForm::ApartAnalyze(const std::vector<DrawingRow>& rows,
                                      const std::function<void()>& onRow, PageRows table) {
    return DistanceRows(rows, ContainPositions, onRow, std::move(table));
}
PageRows TstatisticForm::ACAnalyze(const std::vector<DrawingRow>& rows,
                                   const std::function<void()>& onRow, PageRows table) {
    return ACRows(rows, ContainPositions, onRow, std::move(table));
}

// Lays the digit columns out in blocks of ten, one block per ticked position: 40 columns when
// g_iMatch is 4, else 30. Columns past those are hidden.
void TstatisticForm::LayOutDistributingGrid() {
    DbGridModel* model = pageGrids[1]->gridModel();
    const int digits = g_iMatch == 4 ? 40 : 30;
    for (int field = kDistributingFirstDigitColumn;
         field < std::min(kDistributingColumns, model->fieldCount()); ++field) {
        GridColumn& column = model->fieldColumn(field);
        // For example, kDistributingFirstDigitColumn + 23 is block 2 and gets title "3".
        const auto block = static_cast<std::size_t>((field - kDistributingFirstDigitColumn) / 10);
        if (field < kDistributingFirstDigitColumn + digits) {
            column.title = QString::number((field - kDistributingFirstDigitColumn) % 10);
            // The screen tells the blocks apart by colour; a print-out and a screen reader
            // name their position.
            if (block < ContainPositions.size())
                column.group = "Pos" + QString::number(ContainPositions[block]);
            // Empty for a block with no position; otherwise, for example, "Position 2, 3".
            column.spokenTitle =
                block < ContainPositions.size()
                    ? QString("Position %1, %2").arg(ContainPositions[block]).arg(column.title)
                    : QString();
        } else {
            column.visible = false;
        }
    }
    model->columnsChanged();
    // Widens field 1 to 60 pixels after the column changes.
    pageGrids[1]->setFieldWidth(1, 60);
}

// Charts the selected column and titles the detail grid after it. Does nothing on pages without a
// chart or when one of the first two columns is selected.
void TstatisticForm::PageGridCellClick(int page) {
    DbGrid* grid = pageGrids[page];
    if (charts[page] == nullptr || grid->selectedField() < 2) return;
    ColumnDetail(grid, charts[page], kPages[page].title);
    DbGrid* detail = detailGrids[page];
    detail->setFieldWidth(3, 70);
    // The detail's first column takes the selected column's title.
    detail->setFieldTitle(0, grid->fieldTitle(grid->selectedField()));
}

// One wrapper per chart page; the index must match that page's place in kPages.
void TstatisticForm::comDBGridEhCellClick() { PageGridCellClick(0); }
void TstatisticForm::drawingsDBGridEhCellClick() { PageGridCellClick(2); }
void TstatisticForm::oddevenDBGridEhCellClick() { PageGridCellClick(4); }
void TstatisticForm::bigsmallDBGridEhCellClick() { PageGridCellClick(5); }
void TstatisticForm::bejoinedDBGridEhCellClick() { PageGridCellClick(6); }
void TstatisticForm::sumDBGridEhCellClick() { PageGridCellClick(7); }
void TstatisticForm::apartDBGridEhCellClick() { PageGridCellClick(8); }
void TstatisticForm::intervalDBGridEhCellClick() { PageGridCellClick(9); }
void TstatisticForm::acDBGridEhCellClick() { PageGridCellClick(10); }
void TstatisticForm::divDBGridEhCellClick() { PageGridCellClick(11); }
void TstatisticForm::multipleDBGridEhCellClick() { PageGridCellClick(12); }
void TstatisticForm::beforedrawingsDBGridEhCellClick() { PageGridCellClick(14); }

// Converts each cell's text to std::string and lets StatisticsCellLook choose the colours for this
// page, grid kind and g_iMatch.
GridCellColors TstatisticForm::PageCellColors(int page, bool detail, const GridCellInfo& cell) {
    return ToGridColors(StatisticsCellLook(page, detail, cell.field, cell.text.toStdString(),
                                           cell.focused, g_iMatch));
}

// Page grid painters: each passes its page index with detail false; the detail grid painters below
// pass true.
GridCellColors F::comDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(0, false, c);
}
GridCellColors F::distributingDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(1, false, c);
}
GridCellColors F::hotcoldDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(3, false, c);
}
GridCellColors F::oddevenDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(4, false, c);
}
GridCellColors F::bigsmallDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(5, false, c);
}
GridCellColors F::bejoinedDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(6, false, c);
}
GridCellColors F::sumDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(7, false, c);
}
GridCellColors F::apartDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(8, false, c);
}
GridCellColors F::intervalDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(9, false, c);
}
GridCellColors F::acDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(10, false, c);
}
GridCellColors F::divDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(11, false, c);
}
GridCellColors F::multipleDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(12, false, c);
}
GridCellColors F::beforedrawingsDBGridEhDrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(14, false, c);
}
GridCellColors F::DBGridEh1DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(0, true, c);
}
GridCellColors F::DBGridEh5DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(2, true, c);
}
GridCellColors F::DBGridEh3DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(4, true, c);
}
GridCellColors F::DBGridEh4DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(5, true, c);
}
GridCellColors F::DBGridEh2DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(6, true, c);
}
GridCellColors F::DBGridEh6DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(7, true, c);
}
GridCellColors F::DBGridEh8DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(8, true, c);
}
GridCellColors F::DBGridEh10DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(9, true, c);
}
GridCellColors F::DBGridEh9DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(10, true, c);
}
GridCellColors F::DBGridEh11DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(11, true, c);
}
GridCellColors F::DBGridEh12DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(12, true, c);
}
GridCellColors F::DBGridEh13DrawColumnCell(const GridCellInfo& c) {
    return PageCellColors(14, true, c);
}

// Builds the chart's points and the value summary in one walk over the query's label column 0 and
// the selected column, then fills tmpSource with the summary.
void TstatisticForm::ColumnDetail(DbGrid* grid, PointChart* chart, const QString& title) {
    // All page grids read DataSource, so this is the data the grid shows.
    DbQuery& source = DataSource;
    const int field = grid->selectedField();
    // Over a long history the column's walk takes a while: the windows stay drawn.
    const BusyCursor busy;
    // Over a long history the column is a million texts: the old points go first, and the
    // points and the values are made in one walk, with no copy of the column or its labels.
    chart->clearPoints();
    std::vector<ChartPoint> points;
    std::vector<std::string> values;
    // With an inactive query or a field past its columns the chart gets no points and the summary
    // is of no values.
    if (source.Active() && field < source.FieldCount()) {
        points.reserve(source.RecordCount());
        values.reserve(source.RecordCount());
        source.ReadColumns({0, field}, [&](int row, const DbValue* cells) {
            if (row % kRowsBetweenPaints == 0) KeepProgressDrawn();
            std::string value = DbValueText(cells[1]);
            // A blank cell adds neither a point nor a summary value, so points can skip row
            // numbers.
            if (value.empty()) return;
            points.push_back(ColumnPoint(row, value, DbValueText(cells[0])));
            values.push_back(std::move(value));
        });
    }
    chart->setPoints(std::move(points), kRed);
    // For example, "Sum Analyze (" plus the column's title plus ")".
    chart->setTitle(title + " (" + grid->fieldTitle(field) + ")");
    const ValueSummary summary = SummarizeValues(values);
    // Frees the values before the summary table is filled.
    values = {};
    // Every detail grid reads tmpSource, so this replaces the data shown by all of them.
    FillResultTable(tmpSource, "tmp", summary.tableRows);
    // Only the chart's own page shows its detail grid now. The others take the new summary
    // when shown, which refreshes their page: touching them here would make each of them
    // take it at once.
    const auto page = std::find(charts.begin(), charts.end(), chart) - charts.begin();
    // A chart not in charts gives kStatisticsPages and touches no grid.
    if (page < kStatisticsPages && detailGrids[page] != nullptr)
        detailGrids[page]->setFieldVisible(6, false);
}

// Redraws the current page's chart; on a page without one, PageGridCellClick does nothing.
void TstatisticForm::BtnInsertImageClick() {
    const int page = RzPageControl->currentIndex();
    PageGridCellClick(page);
}

// Menu commands: each opens its page through SetActivePage, which refreshes it.
void TstatisticForm::Base1Click() { SetActivePage(0); }
void TstatisticForm::DrawingsDistributing1Click() { SetActivePage(1); }
void TstatisticForm::Drawings1Click() { SetActivePage(2); }
void TstatisticForm::HotCold1Click() { SetActivePage(3); }
void TstatisticForm::OddEven1Click() { SetActivePage(4); }
void TstatisticForm::LowHigh1Click() { SetActivePage(5); }
void TstatisticForm::Successive1Click() { SetActivePage(6); }
void TstatisticForm::Sum1Click() { SetActivePage(7); }
void TstatisticForm::Distance1Click() { SetActivePage(8); }
void TstatisticForm::Range1Click() { SetActivePage(9); }
void TstatisticForm::AC1Click() { SetActivePage(10); }
void TstatisticForm::Divided1Click() { SetActivePage(11); }
void TstatisticForm::Multiple1Click() { SetActivePage(12); }
void TstatisticForm::LockedNumber1Click() { SetActivePage(13); }
void TstatisticForm::PriorDrawing1Click() { SetActivePage(14); }
void TstatisticForm::HitsSkip1Click() { SetActivePage(15); }

// Opens the manual through the main window.
void TstatisticForm::BtnHelpClick() { frmMaim->Manual1Click(); }

// Closing runs FormClose and then deletes the window.
void TstatisticForm::BtnExitClick() { close(); }

// Applies a size step to every grid's font and column title fonts. A grid whose stored size is
// above kLargestZoomedFont is left unchanged by either step.
void TstatisticForm::ZoomGrids(int (*step)(int)) {
    for (DbGrid* grid : grids) {
        const int size = grid->property(kFontSizeProperty).toInt();
        if (size > kLargestZoomedFont) continue;
        const int zoomed = step(size);
        grid->setProperty(kFontSizeProperty, zoomed);
        QFont font = grid->font();
        // The font gets at least 1 point; the stored property keeps the unclamped value.
        font.setPointSize(std::max(1, zoomed));
        grid->setFont(font);
        for (int field = 0; field < grid->gridModel()->fieldCount(); ++field) {
            QFont title = grid->titleFont(field);
            // Title fonts step from their current point size, not from the stored property.
            title.setPointSize(std::max(1, step(title.pointSize())));
            grid->gridModel()->setTitleFont(field, title);
        }
    }
}

// The insert and delete buttons zoom the grids in and out.
void TstatisticForm::BtnInsertRecordClick() { ZoomGrids(ZoomInSize); }
void TstatisticForm::BtnDeleteRecordClick() { ZoomGrids(ZoomOutSize); }

// Applies the chosen background to every grid with columns. Named colours come from a fixed table,
// the four system names from this window's palette, and "Custom" from a colour dialog.
void TstatisticForm::RzColorComboBox1Change() {
    static const std::map<QString, QColor> named = {
        {"Black", QColor(0, 0, 0)},        {"Maroon", QColor(128, 0, 0)},
        {"Green", QColor(0, 128, 0)},      {"Olive", QColor(128, 128, 0)},
        {"Navy", QColor(0, 0, 128)},       {"Purple", QColor(128, 0, 128)},
        {"Teal", QColor(0, 128, 128)},     {"Gray", QColor(128, 128, 128)},
        {"Silver", QColor(192, 192, 192)}, {"Red", QColor(255, 0, 0)},
        {"Lime", QColor(0, 255, 0)},       {"Yellow", QColor(255, 255, 0)},
        {"Blue", QColor(0, 0, 255)},       {"Fuchsia", QColor(255, 0, 255)},
        {"Aqua", QColor(0, 255, 255)},     {"White", QColor(255, 255, 255)},
        {"Default", QColor(255, 255, 255)}};
    const QString chosen = RzColorComboBox1->currentText();
    QColor colour;
    if (chosen == "Custom") {
        QColorDialog dialog(this);
        dialog.setObjectName("ColorDialog");
        // Cancelling the dialog leaves every grid as it was.
        if (ShowModal(&dialog) != QDialog::Accepted) return;
        colour = dialog.selectedColor();
    } else if (const auto found = named.find(chosen); found != named.end()) {
        colour = found->second;
    } else {
        const std::map<QString, QPalette::ColorRole> system = {
            {"Window", QPalette::Window},
            {"Button Face", QPalette::Button},
            {"Highlight", QPalette::Highlight},
            {"Info Background", QPalette::ToolTipBase}};
        // at() throws std::out_of_range for a name in neither map; the constructor adds only names
        // the two maps hold, plus "Custom".
        colour = palette().color(system.at(chosen));
    }
    for (DbGrid* grid : grids) {
        // A grid with no columns keeps its background.
        if (grid->gridModel()->columnCount() == 0) continue;
        QPalette p = grid->palette();
        p.setColor(QPalette::Base, colour);
        grid->setPalette(p);
    }
}

// Restores every grid's default font, title font and light yellow background, then puts the combo
// box back to "White" without running its handler.
void TstatisticForm::BtnUndoClick() {
    for (DbGrid* grid : grids) {
        SetGridLook(grid, kLightYellow);
        grid->setTitleFontSize(kDefaultFontSize);
        grid->setTitleFontName(kDefaultFontName);
    }
    const QSignalBlocker blocker(RzColorComboBox1);
    RzColorComboBox1->setCurrentText("White");
}

// Prints the grid of the shown page; the first print turns the tool window into an ordinary one.
void TstatisticForm::BtnPrintClick() {
    // From the first print on the window is an ordinary window.
    if (windowType() == Qt::Tool) {
        // Changing window flags hides the widget, so show() is needed; shown_ keeps FormShow from
        // running again.
        setWindowFlags((windowFlags() & ~Qt::Tool) | Qt::Window);
        show();
    }
    PreviewGrid(*PrintedGrid(), PrintTexts(), PageProgress(this));
}

// The current page's grid; for Hits & Skip, the grid of the page whose table name matches
// StatTableName, else the Base grid.
DbGrid* TstatisticForm::PrintedGrid() const {
    // Hits & Skip has no table of its own: the page refreshed before it left its table.
    const int page = RzPageControl->currentIndex();
    if (page != kHitsSkipPage) return pageGrids[page];
    for (int before = 0; before < kStatisticsPages; ++before)
        if (pageGrids[before] != nullptr && PageTableName(before) == StatTableName)
            return pageGrids[before];
    return comDBGridEh;
}

// Header and left footer come from the main window when it exists; the title names the lottery and
// the shown page; the right footer is the current time and date in the default locale's short
// formats.
GridPrintTexts TstatisticForm::PrintTexts() const {
    GridPrintTexts texts;
    if (frmMaim != nullptr) {
        texts.pageHeader = QString::fromStdString(frmMaim->ProgramName) + " - Lottery Software";
        texts.footerLeft = QString::fromStdString(frmMaim->Websiteurl);
    }
    texts.title =
        QString::fromStdString(g_sLotteryName) + ": " +
        QString::fromStdString(WithoutMnemonics(kPages[RzPageControl->currentIndex()].caption)) +
        " Analysis Report";
    const QLocale locale;
    texts.footerRight = locale.toString(QTime::currentTime(), QLocale::ShortFormat) + " " +
                        locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    return texts;
}

// The second argument passes true to ExportGridToFile for every save.
void TstatisticForm::SaveGrid(int kind) { ExportGridToFile(SavedGrid(), true, kind); }

// The grid holding keyboard focus, or holding the focused widget; with no grid focused, page 14's
// detail grid.
DbGrid* TstatisticForm::SavedGrid() const {
    // Hits & Skip shows no grid: it saves the table it prints.
    if (RzPageControl->currentIndex() == kHitsSkipPage) return PrintedGrid();
    const QWidget* focus = QApplication::focusWidget();
    for (DbGrid* grid : grids)
        if (focus != nullptr && (focus == grid || grid->isAncestorOf(focus))) return grid;
    return DBGridEh13;
}

// Kind numbers as listed on the menu: 3 HTML, 1 text, 2 Excel.
void TstatisticForm::SaveGridToHtmlH1Click() { SaveGrid(3); }
void TstatisticForm::SaveGridToTxtT1Click() { SaveGrid(1); }
void TstatisticForm::SaveToExcel1Click() { SaveGrid(2); }
