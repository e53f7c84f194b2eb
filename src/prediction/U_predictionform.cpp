/*
 * Runs the prediction window. Its tabs build a trend grid over the drawing history, make a
 * prediction into the memo, or verify past predictions against the drawings. Each action reads the
 * drawings file again through ReadHistory. An optional ProgressRun is passed from stage to stage,
 * and each stage adds its items with ProgressFor, so one bar covers a whole run. Results are
 * written into member queries shown by DbGrids: DataSource for the trend grid, tmpValidation for
 * verification and tmpSource for its summary. Settings are read from Current_Set.ini on the first
 * show and written back in done. Picks in the last, next-drawing row of the trend grid are saved
 * to a file in the lottery folder.
 */
#include "prediction/U_predictionform.h"

#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "measures/ValueSummary.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/ScreenReaderName.h"
#include "prediction/Prediction.h"
#include "prediction/U_drawingsdisplay.h"
#include "prediction/U_exportform.h"
#include "prediction/U_getnumform.h"
#include "statistics/StatisticsPages.h"
#include "statistics/U_gridlook.h"

TPredictionForm* PredictionForm = nullptr;
// These are the positions checked in seposCheckList at the last trend build. Block b of the trend
// cells is headed with TrendPositions[b] when the list has that many entries.
std::vector<int> TrendPositions;

namespace {

const char* const kSection = "LotteryParam";
const char* const kDefaultFontName = "MS Sans Serif";
constexpr int kDefaultFontSize = 9;
constexpr int kTrendFields = 82;  // label, numbers, eighty cells
// Field index of the first trend cell. Field 0 holds the row label and field 1 the drawing's
// numbers as text.
constexpr int kFirstCell = 2;
// Drawings a trend grid is built over without the progress window: a few tenths of a second
// on a slow machine.
constexpr std::size_t kTrendRowsWithoutBar = 20'000;
// The same for the history read: about as many drawings' lines.
constexpr std::uintmax_t kHistoryBytesWithoutBar = 400'000;
// Backgrounds of marked cells, block by block: fuchsia, grey, silver, light blue.
const std::array<int, 4> kMarkedBackgrounds = {16711935, 8421504, 12632256, 15780518};

// Converts text for Qt widgets; fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A font size of zero or less read from settings is raised to 1 point, so a bad stored value still
// gives a usable font.
QFont MakeFont(const QString& name, int size) {
    QFont font(name);
    font.setPointSize(std::max(1, size));
    return font;
}

// Builds the select for the Validation table. Three positions leave out PerdictionPos4; any other
// count reads it. The columns come in the same order as ValidationFields.
std::string ValidationSelect(int positions) {
    return positions == 3
               ? "select Verification,Drawings,PerdictionPos1,PerdictionPos2,PerdictionPos3,"
                 "CorrectNumbers,CorrectCount from Validation"
               : "select Verification, Drawings, PerdictionPos1, PerdictionPos2, PerdictionPos3, "
                 "PerdictionPos4, CorrectNumbers, CorrectCount from Validation";
}

// The columns ValidationSelect reads, in its order.
std::vector<std::string> ValidationFields(int positions) {
    std::vector<std::string> fields = {"Verification", "Drawings", "PerdictionPos1",
                                       "PerdictionPos2", "PerdictionPos3"};
    // Any count other than 3 adds the fourth prediction column. Three positions give seven fields
    // and four give eight.
    if (positions != 3) fields.push_back("PerdictionPos4");
    fields.insert(fields.end(), {"CorrectNumbers", "CorrectCount"});
    return fields;
}

// Closes the query, replaces its SQL and reopens it, so a grid bound to the query shows the new
// statement's rows.
void Reopen(DbQuery& query, const std::string& sql) {
    query.Close();
    query.SetSQL(sql);
    query.Open();
}

// The widths follow ValidationFields in order. The loop stops at whichever is shorter, the width
// list or the grid's fields, so a grid with fewer fields gets only the first widths.
void SetValidationWidths(DbGrid* grid, int positions) {
    const std::vector<int> widths = positions == 3
                                        ? std::vector<int>{70, 60, 85, 85, 85, 80, 80}
                                        : std::vector<int>{70, 60, 85, 85, 85, 85, 80, 80};
    for (int field = 0;
         field < static_cast<int>(widths.size()) && field < grid->gridModel()->fieldCount();
         ++field)
        grid->setFieldWidth(field, widths[field]);
}

// Number of trend cells for the current g_iMatch positions, as TrendCellCount works it out.
int TrendCells() { return TrendCellCount(g_iMatch); }

// The width at which the summary in `panel` shows its first columns, the value, its hits and
// their share, whole.
int SummaryWidth(const DbGrid* grid, const QWidget* panel) {
    constexpr int kShownColumns = 3;
    const QMargins margins = panel->layout()->contentsMargins();
    // Adds the panel margins on both sides, the grid frame on both sides and the width the
    // vertical scroll bar asks for, whether or not the bar shows.
    int width = margins.left() + margins.right() + 2 * grid->frameWidth() +
                grid->verticalScrollBar()->sizeHint().width();
    // Hidden columns are skipped and do not count. For example, with column 1 hidden, columns 0, 2
    // and 3 make up the three.
    for (int c = 0, shown = 0; c < grid->model()->columnCount() && shown < kShownColumns; ++c) {
        if (grid->isColumnHidden(c)) continue;
        width += grid->columnWidth(c);
        ++shown;
    }
    return width;
}

}  // namespace

// All three queries use the data module's connection. As members, they live as long as the window,
// and the grids are bound to them below.
TPredictionForm::TPredictionForm(QWidget* owner)
    : QDialog(owner),
      DataSource(DataMod->daConnect),
      tmpSource(DataMod->daConnect),
      tmpValidation(DataMod->daConnect) {
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setFont(QFont(kDefaultFontName));

    distributingDBGridEh->setQuery(&DataSource);
    distributingDBGridEh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    validationDBGridEh->setQuery(&tmpValidation);
    DBGridEh1->setQuery(&tmpSource);
    // Both verification grids keep their first two columns frozen and select whole rows, several
    // at a time.
    for (DbGrid* grid : {validationDBGridEh, DBGridEh1}) {
        grid->setFrozenColumns(2);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // The hooks are asked for colours as each cell is drawn, so a rebuilt table is recoloured
    // without further calls.
    validationDBGridEh->setCellColorHook(&TPredictionForm::validationDBGridEhDrawColumnCell);
    DBGridEh1->setCellColorHook(&TPredictionForm::DBGridEh1DrawColumnCell);
    distributingDBGridEh->setCellColorHook(&TPredictionForm::distributingDBGridEhDrawColumnCell);
    seposCheckList->setFlow(QListView::LeftToRight);
    seposCheckList->setMaximumHeight(28);
    signComboBox->setEnabled(false);
    SetScreenReaderName(signComboBox, signRadioButton->text());
    // The default look goes on first. ReadSettings replaces it on the first show when a settings
    // file exists.
    SetTrendLook({DefaultTitleFont(), DefaultTitleColour(), DefaultCellFont(), DefaultCellColour(),
                  DefaultBackground()});
    {
        QFont memoFont = RzMemo->font();
        memoFont.setBold(true);
        RzMemo->setFont(memoFont);
        QPalette palette = RzMemo->palette();
        palette.setColor(QPalette::Text, QColor(0, 0, 128));
        RzMemo->setPalette(palette);
        // No wrapping keeps each memo line as one line. addRzBitBtnClick and WriteSettings treat
        // line k as position k.
        RzMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    // One menu serves all three grids. Its save items export whichever grid has focus when chosen,
    // through SaveGrid.
    editPopupMenu = new QMenu(this);
    editPopupMenu->setObjectName("editPopupMenu");
    editPopupMenu
        ->addAction("Save To Html", this,
                    GuardedSlot(this, &TPredictionForm::SaveGridToHtmlH1Click))
        ->setObjectName("SaveGridToHtmlH1");
    editPopupMenu
        ->addAction("Save To Txt", this, GuardedSlot(this, &TPredictionForm::SaveGridToTxtT1Click))
        ->setObjectName("SaveGridToTxtT1");
    editPopupMenu
        ->addAction("Save To Excel", this, GuardedSlot(this, &TPredictionForm::SaveToExcel1Click))
        ->setObjectName("SaveToExcel1");
    editPopupMenu->addSeparator();
    editPopupMenu
        ->addAction("Pick Next Drawing Numbers", this,
                    GuardedSlot(this, &TPredictionForm::PickNestDrawingNumbers1Click))
        ->setObjectName("PickNestDrawingNumbers1");
    editPopupMenu
        ->addAction("Clear Next Drawings Numbers", this,
                    GuardedSlot(this, &TPredictionForm::ClearNextDrawingsNumbers1Click))
        ->setObjectName("ClearNextDrawingsNumbers1");
    for (DbGrid* grid : {distributingDBGridEh, validationDBGridEh, DBGridEh1}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu opens at the clicked point, mapped from the grid's viewport to screen
        // coordinates.
        connect(grid, &QWidget::customContextMenuRequested, this,
                GuardedSlot(this, [this, grid](const QPoint& at) {
                    editPopupMenu->popup(grid->viewport()->mapToGlobal(at));
                }));
    }

    connect(RzPageControl, &QTabWidget::currentChanged, this,
            GuardedSlot(this, &TPredictionForm::RzPageControlChange));
    connect(BitBtnBuild, &QPushButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::BitBtnBuildClick));
    connect(previousComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TPredictionForm::previousComboBoxChange));
    connect(fromComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TPredictionForm::fromComboBoxChange));
    // From and To share one handler. Choosing in either rebuilds the trend grid over the new
    // range.
    connect(toComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TPredictionForm::fromComboBoxChange));
    connect(BeginIssueUpSpdBtn, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::BeginIssueUpSpdBtnClick));
    connect(BeginIssueDownSpdBtn, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::BeginIssueDownSpdBtnClick));
    connect(EndIssueUpSpdBtn, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::EndIssueUpSpdBtnClick));
    connect(EndIssueDownSpdBtn, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::EndIssueDownSpdBtnClick));
    connect(seposCheckList, &QListWidget::itemChanged, this,
            GuardedSlot(this, &TPredictionForm::seposCheckListChange));
    connect(addRzBitBtn, &QPushButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::addRzBitBtnClick));
    connect(setSpeedButton, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::setSpeedButtonClick));
    connect(expSpeedButton, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::expSpeedButtonClick));
    connect(getnumSpeedButton, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::getnumSpeedButtonClick));
    // SpeedButton1 clears the next-drawing picks, the same as the menu item.
    connect(SpeedButton1, &QToolButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::ClearNextDrawingsNumbers1Click));
    connect(digitRadioButton, &QRadioButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::digitRadioButtonClick));
    connect(signRadioButton, &QRadioButton::clicked, this,
            GuardedSlot(this, &TPredictionForm::signRadioButtonClick));
    connect(signComboBox, &QComboBox::activated, this,
            GuardedSlot(this, &TPredictionForm::signComboBoxChange));
    // Only the column is passed on. The handler edits the table's current record and checks itself
    // that it is the next-drawing row.
    connect(distributingDBGridEh, &DbGrid::cellClicked, this,
            GuardedSlot(this, [this](int, int column) { distributingDBGridEhCellClick(column); }));
    // Space on a cell of the "Next Drawing" row picks it as a click does.
    DbGridModel* trend = distributingDBGridEh->gridModel();
    // NextDrawingPick returns nullopt for cells that cannot be picked. For the rest it returns
    // whether the cell is picked now.
    trend->setChoiceHook([this](int row, int field) { return NextDrawingPick(row, field); });
    // A check change from the model goes to the same toggle as a click, so keyboard and mouse edit
    // the same cell and file.
    connect(trend, &DbGridModel::checkChanged, this,
            GuardedSlot(this,
                        [this](int, int column, bool) { distributingDBGridEhCellClick(column); }));
}

GridCellColors TPredictionForm::validationDBGridEhDrawColumnCell(const GridCellInfo& cell) {
    return ValueCellColours(cell);
}

GridCellColors TPredictionForm::DBGridEh1DrawColumnCell(const GridCellInfo& cell) {
    return ValueCellColours(cell);
}

// Only trend cells get colours, and the label and numbers fields keep the defaults. The digit
// colour follows the block. The background follows the block when the cell holds anything other
// than an empty text or kUnpickedCell. For example, field 25 is cell 23, which is block 2 and
// takes the third background.
GridCellColors TPredictionForm::distributingDBGridEhDrawColumnCell(const GridCellInfo& cell) {
    GridCellColors colours;
    const int cells = TrendCells();
    if (cell.field < kFirstCell || cell.field >= kFirstCell + cells) return colours;
    colours.foreground = ColorFromInt(DigitBlockColour(cell.field, cells));
    if (!cell.text.isEmpty() && cell.text != kUnpickedCell)
        colours.background = ColorFromInt(kMarkedBackgrounds[(cell.field - kFirstCell) / 10]);
    return colours;
}

TPredictionForm::~TPredictionForm() {
    // The grids, children of the window, go after its queries.
    for (DbGrid* grid : {distributingDBGridEh, validationDBGridEh, DBGridEh1})
        grid->setQuery(nullptr);
    // The global is cleared only while it still points at this window, so a window made elsewhere
    // keeps its pointer.
    if (PredictionForm == this) PredictionForm = nullptr;
}

// These 8-point defaults are used at construction. ReadSettings uses kDefaultFontSize for keys it
// cannot find.
QFont TPredictionForm::DefaultTitleFont() { return MakeFont(kDefaultFontName, 8); }
QColor TPredictionForm::DefaultTitleColour() { return QColor(0, 0, 0); }
QFont TPredictionForm::DefaultCellFont() { return MakeFont(kDefaultFontName, 8); }
QColor TPredictionForm::DefaultCellColour() { return QColor(255, 0, 0); }
QColor TPredictionForm::DefaultBackground() { return ColorFromInt(kGridBackground); }

// Reads the look back from the grid, so WriteSettings saves what is on screen. The title font is
// field 0's title font, the title colour comes from the header palette, and the cells and
// background come from the grid palette.
TrendGridLook TPredictionForm::TrendLook() const {
    const QPalette palette = distributingDBGridEh->palette();
    return {distributingDBGridEh->titleFont(0),
            distributingDBGridEh->horizontalHeader()->palette().color(QPalette::ButtonText),
            distributingDBGridEh->font(), palette.color(QPalette::Text),
            palette.color(QPalette::Base)};
}

// The cell font and colours go on the grid and its palette, and the title font and colour on the
// horizontal header. The title's family and size are also passed to the grid. Repainting the
// viewport lets the cell hook colour over the new palette.
void TPredictionForm::SetTrendLook(const TrendGridLook& look) {
    distributingDBGridEh->setFont(look.cellFont);
    QPalette palette = distributingDBGridEh->palette();
    palette.setColor(QPalette::Text, look.cellColour);
    palette.setColor(QPalette::Base, look.background);
    distributingDBGridEh->setPalette(palette);
    QHeaderView* header = distributingDBGridEh->horizontalHeader();
    header->setFont(look.titleFont);
    QPalette titles = header->palette();
    titles.setColor(QPalette::ButtonText, look.titleColour);
    header->setPalette(titles);
    distributingDBGridEh->setTitleFontName(look.titleFont.family());
    distributingDBGridEh->setTitleFontSize(look.titleFont.pointSize());
    distributingDBGridEh->viewport()->update();
}

void TPredictionForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs only the first time the window shows. Showing it again after a hide leaves the
    // grid and settings untouched.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TPredictionForm::done(int result) {
    // Accept, reject and close() all end in done, so the settings are written whichever way the
    // window closes.
    FormClose();
    QDialog::done(result);
}

void TPredictionForm::PrepareWindow(const std::vector<std::string>& lines) {
    RzPageControl->setCurrentIndex(0);
    if (!lines.empty()) {
        ListDrawingLabels(lines, {fromComboBox, toComboBox});
        // The default range is the last 20 labels. With 100 labels, From is index 80 and To is 99.
        // With fewer than 20, From is 0.
        fromComboBox->setCurrentIndex(std::max(0, fromComboBox->count() - 20));
        toComboBox->setCurrentIndex(toComboBox->count() - 1);
    }
    std::error_code error;
    // The error is ignored here. FormClose creates the folder again and checks it before writing.
    std::filesystem::create_directories(g_sLotteryDir, error);
    FillPositionsList(seposCheckList);
    // The lists now hold the labels of this history and a box per position.
    FitCaptions(this);
}

void TPredictionForm::FormShow() {
    // The history is read once, and the trend grid built once, at the end, for the range,
    // positions and marks the settings choose: each build reads and writes every drawing
    // of its range.
    std::optional<ProgressRun> progress;
    auto lines = ReadHistory(progress);
    PrepareWindow(lines);
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    // Settings are read after the lists are filled, so the saved combo indexes have items to point
    // at.
    if (RzRegIniFile.FileExists()) ReadSettings();
    RzPageControlChange();
    // The saved Predrawings index wins over the current one, with 2 as the default when the key is
    // missing.
    previousComboBox->setCurrentIndex(RzRegIniFile.FileExists()
                                          ? RzRegIniFile.ReadInteger(kSection, "Predrawings", 2)
                                          : previousComboBox->currentIndex());
    // An index outside the list leaves the box with no current item. Item 2 is then used, the same
    // default as the read above.
    if (previousComboBox->currentIndex() < 0) previousComboBox->setCurrentIndex(2);
    // The chosen preset sets From and To before the total and the build read them.
    ChoosePreviousRange();
    ShowRangeTotal(lines);
    // The lines read above are moved in, and a progress run already opened for a long file carries
    // on into the build.
    BuildTrendGrid(std::move(lines), progress);
}

std::vector<std::string> TPredictionForm::ReadHistory(std::optional<ProgressRun>& progress,
                                                      bool* readable) {
    // The window is up before the file is read: reading a long one takes a while too.
    std::error_code error;
    // A file larger than kHistoryBytesWithoutBar opens the bar at zero items. If the size cannot
    // be read, no bar opens and the read goes ahead.
    if (const auto bytes = std::filesystem::file_size(g_sDrawingsFile, error);
        !error && bytes > kHistoryBytesWithoutBar)
        ProgressFor(progress, 0);
    std::string content;
    const bool read = ReadWholeFile(g_sDrawingsFile, content);
    // The caller learns whether the read worked. The text is split either way.
    if (readable != nullptr) *readable = read;
    if (!progress) return SplitTextLines(content);
    const auto lineEnds = std::count(content.begin(), content.end(), '\n');
    // One bar item per newline, capped at INT_MAX, is stepped once for each line the split
    // produces.
    progress->AddItems(static_cast<int>(std::min<std::ptrdiff_t>(lineEnds, INT_MAX)));
    return SplitTextLines(content, [&progress] { progress->Step(); });
}

// Adds items to a run already going, or opens one for this window. This lets reading, building and
// filling share one bar.
void TPredictionForm::ProgressFor(std::optional<ProgressRun>& progress, int items) {
    if (progress)
        progress->AddItems(items);
    else
        progress.emplace(this, items);
}

void TPredictionForm::ReadSettings() {
    const auto choose = [this](QComboBox* box, const char* key, int fallback) {
        const int index = RzRegIniFile.ReadInteger(kSection, key, fallback);
        // A stored index outside the box's items falls back to the given default. For example, a
        // stored 7 in a box of 5 items becomes the fallback.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
    };
    QStringList memo;
    // The memo starts with one line per position, each a single space. Only the first four lines
    // can be filled from the Pre keys.
    for (int k = 0; k < g_iMatch; ++k) memo.append(" ");
    choose(formulaComboBox, "Formulaindex", 0);
    choose(precountComboBox, "Precount", 0);
    const char* const preKeys[] = {"Pre", "Pre_1", "Pre_2", "Pre_3"};
    for (int k = 0; k < 4 && k < memo.size(); ++k)
        memo[k] = Q(RzRegIniFile.ReadString(kSection, preKeys[k], ""));
    RzMemo->setPlainText(memo.join('\n'));
    digitRadioButton->setChecked(RzRegIniFile.ReadBool(kSection, "digitRadioButton", true));
    signRadioButton->setChecked(RzRegIniFile.ReadBool(kSection, "signRadioButton", false));
    // The sign list is only usable while the sign radio button is checked, as the click handlers
    // also keep it.
    signComboBox->setEnabled(signRadioButton->isChecked());
    choose(signComboBox, "signComboBox", 0);
    QFont title =
        MakeFont(Q(RzRegIniFile.ReadString(kSection, "DBGridEh-Title-Font-Name", kDefaultFontName)),
                 RzRegIniFile.ReadInteger(kSection, "DBGridEh-Title-Font-Size", kDefaultFontSize));
    QFont cells =
        MakeFont(Q(RzRegIniFile.ReadString(kSection, "DBGridEh-Font-Name", kDefaultFontName)),
                 RzRegIniFile.ReadInteger(kSection, "DBGridEh-Font-Size", kDefaultFontSize));
    // Colours are stored as integers and turned into colours by ColorFromInt.
    SetTrendLook(
        {title, ColorFromInt(RzRegIniFile.ReadInteger(kSection, "DBGridEh-Title-Font-Color", 0)),
         cells, ColorFromInt(RzRegIniFile.ReadInteger(kSection, "DBGridEh-Font-Color", 17919)),
         ColorFromInt(RzRegIniFile.ReadInteger(kSection, "DBGridEh-Color", kGridBackground))});
}

void TPredictionForm::FormClose() {
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    std::error_code error;
    // The settings file needs its folder. The error code keeps the call from throwing, and
    // is_directory below decides whether anything is written.
    std::filesystem::create_directories(g_sLotteryDir, error);
    if (!std::filesystem::is_directory(g_sLotteryDir, error)) {
        // Nothing is written, and the window still closes: a modal window that cannot close
        // would keep the program for good.
        ShowExceptionBox(Q("Cannot create " + g_sLotteryDir));
        return;
    }
    WriteSettings();
}

void TPredictionForm::WriteSettings() {
    const QString text = RzMemo->toPlainText();
    // An empty memo gives no lines. memoLine returns an empty string for any missing line, so a
    // short memo writes empty Pre keys.
    const QStringList memo = text.isEmpty() ? QStringList() : text.split('\n');
    const auto memoLine = [&memo](int k) {
        return k < memo.size() ? memo[k].toStdString() : std::string();
    };
    const TrendGridLook look = TrendLook();
    IniFile& ini = RzRegIniFile;
    // A failed write ends the writing; the window closes all the same.
    const bool written =
        ini.WriteInteger(kSection, "DraingsIndex1", fromComboBox->currentIndex()) &&
        ini.WriteInteger(kSection, "DraingsIndex2", toComboBox->currentIndex()) &&
        ini.WriteInteger(kSection, "Formulaindex", formulaComboBox->currentIndex()) &&
        ini.WriteInteger(kSection, "Precount", precountComboBox->currentIndex()) &&
        ini.WriteString(kSection, "Pre", memoLine(0)) &&
        ini.WriteString(kSection, "Pre_1", memoLine(1)) &&
        ini.WriteString(kSection, "Pre_2", memoLine(2)) &&
        ini.WriteString(kSection, "Pre_3", memoLine(3)) &&
        ini.WriteInteger(kSection, "Predrawings", previousComboBox->currentIndex()) &&
        ini.WriteBool(kSection, "digitRadioButton", digitRadioButton->isChecked()) &&
        ini.WriteBool(kSection, "signRadioButton", signRadioButton->isChecked()) &&
        ini.WriteInteger(kSection, "signComboBox", signComboBox->currentIndex()) &&
        ini.WriteInteger(kSection, "DBGridEh-Title-Font-Size", look.titleFont.pointSize()) &&
        ini.WriteString(kSection, "DBGridEh-Title-Font-Name",
                        look.titleFont.family().toStdString()) &&
        ini.WriteInteger(kSection, "DBGridEh-Title-Font-Color", ColorToInt(look.titleColour)) &&
        ini.WriteInteger(kSection, "DBGridEh-Font-Size", look.cellFont.pointSize()) &&
        ini.WriteString(kSection, "DBGridEh-Font-Name", look.cellFont.family().toStdString()) &&
        ini.WriteInteger(kSection, "DBGridEh-Font-Color", ColorToInt(look.cellColour)) &&
        ini.WriteInteger(kSection, "DBGridEh-Color", ColorToInt(look.background));
    (void)written;
}

void TPredictionForm::RzPageControlChange() {
    const int tab = RzPageControl->currentIndex();
    const std::vector<QWidget*> groupA = {BitBtnBuild, addRzBitBtn,     Label3,
                                          Label5,      formulaComboBox, precountComboBox};
    const std::vector<QWidget*> groupB = {Label1, fromComboBox,     Label4,    toComboBox,
                                          Label8, previousComboBox, LabelTotal};
    const std::vector<QWidget*> groupC = {BeginIssueUpSpdBtn, BeginIssueDownSpdBtn,
                                          EndIssueUpSpdBtn, EndIssueDownSpdBtn};
    const std::vector<QWidget*> groupD = {posLabel, seposCheckList};
    const auto enable = [](const std::vector<QWidget*>& group, bool on) {
        for (QWidget* w : group) w->setEnabled(on);
    };
    // Tab 0 turns off the build controls and turns on the position list. Tab 1 turns off the range
    // controls. Any later tab turns on both the build and range controls and turns off the
    // positions.
    enable(groupA, tab != 0);
    enable(groupB, tab != 1);
    enable(groupC, tab != 1);
    enable(groupD, tab == 0);
    if (tab == 0) return;
    // The caption also works as the mode. RunPrediction acts only on these two exact texts.
    BitBtnBuild->setText(tab == 1 ? "Predict Now" : "Verification");
    Reopen(DataMod->perdictionQuery, "select * from perdiction");
    if (tab == 1) return;
    // The add button stays off on verification, since there are no memo predictions to add there.
    addRzBitBtn->setEnabled(false);
    Reopen(tmpValidation, ValidationSelect(g_iMatch));
    SetValidationWidths(validationDBGridEh, g_iMatch);
    BuildVerificationSummary(validationDBGridEh, comChart2, "Correct Count",
                             CorrectCountColumn(g_iMatch));
    // Opening a verification tab runs a verification at once over the current range, reading the
    // whole history.
    BitBtnBuildClick();
    if (DBGridEh1->gridModel()->fieldCount() > 3) DBGridEh1->setFieldWidth(3, 70);
    ShowValidationColumns();
}

void TPredictionForm::ShowValidationColumns() {
    // The summary beside the table shows its values, hits and shares whole, and where the
    // verification table leaves room, each of its other columns whole beside those it
    // freezes: a width between the two would show a column that never reads whole. The
    // verification table takes the rest and scrolls beside its frozen columns.
    TabSheet3->layout()->activate();
    // Total width left to share between the two grids once the splitter handle is taken off.
    const int total = gridsSplitter->width() - gridsSplitter->handleWidth();
    const int least =
        std::max(RzSizePanel3->minimumSizeHint().width(), SummaryWidth(DBGridEh1, RzSizePanel3));
    const QMargins margins = RzSizePanel3->layout()->contentsMargins();
    const int readable = DBGridEh1->roomWidth() + margins.left() + margins.right();
    const int wanted = validationDBGridEh->columnsWidth();
    // Example: with total 900, wanted 600 and readable 250, the remaining 300 is at least 250, so
    // the summary gets 300 and the table 600. With readable 350, the summary drops to least and
    // the table takes the rest.
    const int summary = total - wanted >= readable ? total - wanted : least;
    const int table = std::max(0, total - summary);
    gridsSplitter->setSizes({table, total - table});
}

void TPredictionForm::BitBtnBuildClick() { RunPrediction(); }

void TPredictionForm::RunPrediction() {
    // The history window the chosen formula needs, used by both modes to refuse short histories.
    const int window = PredictionWindowSize(formulaComboBox->currentIndex());
    const QString mode = BitBtnBuild->text();
    // Any other caption does nothing, so a click on a tab without one of these modes is ignored.
    if (mode != "Predict Now" && mode != "Verification") return;
    bool readable = true;
    std::optional<ProgressRun> progress;
    auto lines = ReadHistory(progress, &readable);
    // An unreadable history stops the run with a ProgramError, so nothing is predicted or verified
    // from an empty read.
    if (!readable) throw ProgramError("File error!");
    if (mode == "Predict Now")
        PredictNow(lines, window, progress);
    else
        Verify(std::move(lines), window, progress);
}

void TPredictionForm::PredictNow(const std::vector<std::string>& lines, int window,
                                 std::optional<ProgressRun>& progress) {
    // An empty history returns quietly, before any bar opens.
    if (lines.empty()) return;
    ProgressFor(progress, 4);
    progress->Step();
    // A history shorter than the window cannot fill it. The bar closes before the notice shows, so
    // the notice is not hidden behind it.
    if (static_cast<int>(lines.size()) < window) {
        progress->Close();
        ShowMessage(Q(TooFewDrawingsMessage(window)));
        return;
    }
    // The count comes from the precount text. toInt returns 0 for text that is not a number.
    const PredictionShape shape{window, precountComboBox->currentText().toInt(), g_iMatch, g_iFrom};
    QStringList memo;
    // Each line from PredictionMemoLines becomes one memo line, which addRzBitBtnClick later reads
    // by position.
    for (const std::string& line : PredictionMemoLines(lines, shape)) memo.append(Q(line));
    RzMemo->setPlainText(memo.join('\n'));
    progress->Close();
    MessageBox(this,
               "Prediction numbers has been generated! \nYou can click   Add to Panel   button "
               "add the numbers to the numbers panel.",
               "Congratulations!", MsgButtons::Ok, MsgIcon::Information);
}

void TPredictionForm::Verify(std::vector<std::string> lines, int window,
                             std::optional<ProgressRun>& progress) {
    DbQuery& validation = tmpValidation;
    // With no history, the Validation table is emptied and the summary rebuilt, so no earlier
    // verification stays on screen.
    if (lines.empty()) {
        FillResultRows(validation, "Validation", {}, ValidationFields(g_iMatch));
        BuildVerificationSummary(validationDBGridEh, comChart2, "Correct Count",
                                 CorrectCountColumn(g_iMatch));
        return;
    }
    const int from = fromComboBox->currentIndex();
    const int to = toComboBox->currentIndex();
    const PredictionShape shape{window, precountComboBox->currentText().toInt(), g_iMatch, g_iFrom};
    // One bar item per drawing in the range, and at least one. From 10 to 19 gives 10 items.
    ProgressFor(progress, std::max(1, to - from + 1));
    // The rows go into the block written to the table as they are made: over the whole
    // history a row of strings each would be the largest thing held.
    ResultRows rows;
    {
        // Reserved as the rows take it, not grown by doubling with the old block alive: per
        // drawing its line, the predicted digits and the correct numbers with their blanks.
        const int first = std::max(from, 0);
        // The range is clamped to the lines that exist, so a To past the end reserves only what is
        // there.
        const int last = std::min(to, static_cast<int>(lines.size()) - 1);
        const std::size_t count = static_cast<std::size_t>(std::max(0, last - first + 1));
        const std::size_t predicted = static_cast<std::size_t>(std::clamp(shape.count, 0, 10));
        std::size_t textBytes = 0;
        for (int i = first; i <= last; ++i)
            textBytes += lines[static_cast<std::size_t>(i)].size() +
                         static_cast<std::size_t>(g_iMatch) * (2 * predicted + 2) + 3;
        // Cell slots are reserved for the eight-field, four-position layout, which also covers
        // three positions.
        rows.Reserve(count, count * ValidationFields(4).size(), textBytes);
    }
    const std::string message = VerifyPredictions(
        lines, from, to, shape,
        [&rows](ValidationRow&& row) {
            rows.AddRow();
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (g_iMatch == 3 && i == 5) rows.AddNull();  // PerdictionPos4
                rows.Add(row[i]);
            }
        },
        [&progress] { progress->Step(); });
    // The history is freed before the table is filled, so the lines and the written rows are not
    // both held during the write.
    std::vector<std::string>().swap(lines);
    // The rows are written, then read for the summary: two items a row.
    progress->AddItems(2 * static_cast<int>(rows.RowCount()));
    progress->FillResultRowsInBlocks(validation, "Validation", std::move(rows),
                                     ValidationFields(g_iMatch));
    SetValidationWidths(validationDBGridEh, g_iMatch);
    // The summary and its chart follow the rows shown, however the run ended: none of an
    // earlier verification stays beside them.
    BuildVerificationSummary(validationDBGridEh, comChart2, "Correct Count",
                             CorrectCountColumn(g_iMatch), [&progress] { progress->Step(); });
    progress->Close();
    // The bar closes and the table is shown before either message. Too few drawings shows as a
    // notice, and any other text as an error.
    if (message == TooFewDrawingsMessage(window)) {
        ShowMessage(Q(message));
        return;
    }
    if (!message.empty()) {
        ShowExceptionBox(Q(message));
        return;
    }
    validationDBGridEh->setFocus();
}

void TPredictionForm::BuildVerificationSummary(DbGrid* grid, PointChart* chart,
                                               const QString& title, int column,
                                               const std::function<void()>& onRow) {
    DbQuery& source = *grid->query();
    // No rows give the summary of no values: an earlier one does not stay on screen.
    // The points are made as the rows are read, with no list of the labels beside them.
    std::vector<std::string> values;
    std::vector<ChartPoint> points;
    values.reserve(source.RecordCount());
    points.reserve(source.RecordCount());
    // Rows are read only when the table has more than five fields and the asked column exists.
    // Otherwise every value is empty and the summary describes no values.
    const bool readable = column < source.FieldCount() && source.FieldCount() > 5;
    for (int row = 0; row < source.RecordCount(); ++row) {
        // A row counts only when field 5 has text. Other rows push an empty value, which
        // NonEmptyValues drops before summarizing.
        const bool counted = readable && !DbValueText(source.ValueAt(row, 5)).empty();
        std::string value = counted ? DbValueText(source.ValueAt(row, column)) : std::string();
        if (!value.empty())
            points.push_back(ColumnPoint(static_cast<std::size_t>(row), value,
                                         DbValueText(source.ValueAt(row, 0))));
        values.push_back(std::move(value));
        if (onRow) onRow();
    }
    chart->setPoints(std::move(points), Qt::blue);
    chart->setTitle(title);
    // The summary rows replace the tmp table shown by DBGridEh1, whatever an earlier run left
    // there.
    FillResultTable(tmpSource, "tmp", SummarizeValues(NonEmptyValues(std::move(values))).tableRows);
    // On this tab the summary grid hides field 6 and retitles field 0.
    DBGridEh1->setFieldVisible(6, false);
    DBGridEh1->setFieldTitle(0, "Correct Count");
    DBGridEh1->setFieldWidth(3, 70);
}

void TPredictionForm::previousComboBoxChange() {
    // The custom range waits for a change of From or To.
    if (ChoosePreviousRange()) fromComboBoxChange();
}

bool TPredictionForm::ChoosePreviousRange() {
    // Returns true when a preset set From and To, and false for the custom item, which only turns
    // on the range controls. Example: a preset of 50 over 30 labels sets From to 0 and To to 29.
    const bool custom = previousComboBox->currentIndex() == kCustomRangeItem;
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelTotal, Label1, Label4, fromComboBox, toComboBox, BeginIssueUpSpdBtn,
             BeginIssueDownSpdBtn, EndIssueUpSpdBtn, EndIssueDownSpdBtn})
        w->setEnabled(custom);
    if (custom) return false;
    const int count = PreviousDrawingsCount(previousComboBox->currentIndex());
    toComboBox->setCurrentIndex(toComboBox->count() - 1);
    // Fewer drawings than asked: the range starts at the first.
    fromComboBox->setCurrentIndex(std::max(0, fromComboBox->count() - count));
    return true;
}

void TPredictionForm::fromComboBoxChange() {
    std::optional<ProgressRun> progress;
    auto lines = ReadHistory(progress);
    // An empty history leaves the grid as it is rather than clearing it.
    if (lines.empty()) return;
    ShowRangeTotal(lines);
    BuildTrendGrid(std::move(lines), progress);
}

void TPredictionForm::ShowRangeTotal(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // The total counts the drawings between the From and To labels, the same range a custom build
    // uses.
    const auto range = DrawingsBetweenLines(lines, fromComboBox->currentIndex(),
                                            toComboBox->currentIndex(), {false, false});
    LabelTotal->setText("Total Drawings: " + QString::number(range.size()));
}

std::vector<std::size_t> TPredictionForm::TrendRangeLines(
    const std::vector<std::string>& lines) const {
    const int item = previousComboBox->currentIndex();
    // The custom item uses the lines between the From and To labels.
    if (item == kCustomRangeItem)
        return DrawingsBetweenLines(lines, fromComboBox->currentIndex(),
                                    toComboBox->currentIndex(), {false, false});
    const std::size_t count = static_cast<std::size_t>(PreviousDrawingsCount(item));
    std::vector<std::size_t> range;
    // A preset takes the last count lines. A count of 100 over 250 lines gives indexes 150 to 249,
    // and over 60 lines gives 0 to 59.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        range.push_back(i);
    return range;
}

void TPredictionForm::StepCombo(QComboBox* box, int step) {
    const int index = box->currentIndex() + step;
    // A step past either end leaves the index as it is, but the grid is still rebuilt.
    if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
    fromComboBoxChange();
}

// Up moves to the earlier label, index minus one, and down to the later one.
void TPredictionForm::BeginIssueUpSpdBtnClick() { StepCombo(fromComboBox, -1); }
void TPredictionForm::BeginIssueDownSpdBtnClick() { StepCombo(fromComboBox, 1); }
void TPredictionForm::EndIssueUpSpdBtnClick() { StepCombo(toComboBox, -1); }
void TPredictionForm::EndIssueDownSpdBtnClick() { StepCombo(toComboBox, 1); }

void TPredictionForm::seposCheckListChange() { BuildTrendGrid(); }

// Reads the history itself, for handlers that have no lines at hand.
void TPredictionForm::BuildTrendGrid() {
    std::optional<ProgressRun> progress;
    auto lines = ReadHistory(progress);
    BuildTrendGrid(std::move(lines), progress);
}

void TPredictionForm::BuildTrendGrid(std::vector<std::string> lines,
                                     std::optional<ProgressRun>& progress) {
    DbQuery& table = DataSource;
    // A missing drawings file empties the trend table and writes an empty file in its place, so
    // later reads find one.
    if (!std::filesystem::exists(g_sDrawingsFile)) {
        FillResultTable(table, "DrawingsDistributing", {});
        WriteTextLines(g_sDrawingsFile, {});
        return;
    }
    const std::vector<std::size_t> range = TrendRangeLines(lines);
    // The shared position list is updated before the cells are made and before the column titles
    // read it.
    TrendPositions = CheckedPositions(seposCheckList);

    const int cells = TrendCells();
    // Digit mode leaves the mark empty. The sign mode puts the chosen mark in the cells instead.
    const std::string mark =
        signRadioButton->isChecked() ? signComboBox->currentText().toStdString() : std::string();
    const auto picks = ReadTextLines(NextDrawingsFile());
    // Only the first line of the picks file restores the next-drawing row. A missing or empty file
    // gives no saved picks.
    const std::vector<std::string> nextCells =
        NextDrawingCells(picks.empty() ? "" : picks.front(), cells);
    // A row takes its label, its numbers and its cells, a digit or the mark in at most one
    // cell of each block: reserved as that, not grown by doubling over a long history.
    const std::size_t blocks = static_cast<std::size_t>(cells / 10);
    // Example: 40 cells make 4 blocks. With mark "*" and 100 lines of 30 bytes, the reserve is 40
    // + 100 × (30 + 4) = 3440 bytes.
    std::size_t textBytes = static_cast<std::size_t>(cells);
    for (const std::size_t i : range)
        textBytes += lines[i].size() + blocks * std::max<std::size_t>(mark.size(), 1);
    ResultRows rows;
    // One row more than the range, for the next-drawing row, and kFirstCell + cells slots for each
    // row.
    rows.Reserve(range.size() + 1, (range.size() + 1) * (kFirstCell + cells), textBytes);
    // The cells after the marks stay NULL.
    const auto addRow = [&rows](const std::string& label, const std::string& numbers,
                                const std::vector<std::string>& marks) {
        rows.AddRow();
        rows.Add(label);
        rows.Add(numbers);
        // Marks past kTrendFields are dropped, so a row never has more fields than the table.
        for (std::size_t k = 0; k < marks.size() && kFirstCell + k < kTrendFields; ++k)
            rows.Add(marks[k]);
    };
    // A short range is built before a bar would be seen: the bar only costs it time.
    if (progress || range.size() > kTrendRowsWithoutBar)
        ProgressFor(progress, static_cast<int>(range.size()));
    // Each line goes once its row is made, and what the lines held goes back now and then:
    // over a long history they would stay beside the rows made of them.
    constexpr std::size_t kRowsBetweenGivingBack = 100'000;
    std::size_t made = 0;
    for (const std::size_t i : range) {
        const DrawingRow drawing = SplitDrawingRow(lines[i]);
        std::string().swap(lines[i]);
        // Every 100,000th row hands freed memory back.
        if (++made % kRowsBetweenGivingBack == 0) GiveBackFreedMemory(0);
        std::vector<int> numbers;
        try {
            // A line whose numbers do not convert keeps an empty list, and its row still shows its
            // label and text.
            numbers = ReadDrawingNumbers(drawing.numbersText);
        } catch (const ConversionError&) {
            // A line that is no drawing marks nothing.
        }
        addRow(drawing.label, drawing.numbersText,
               TrendCells(numbers, TrendPositions, cells, mark));
        if (progress) progress->Step();
    }
    // The next-drawing row always comes last. The pick, clear and show handlers find it with
    // Last().
    addRow(kNextDrawingLabel, "", nextCells);
    std::vector<std::string>().swap(lines);
    if (progress) {
        progress->AddItems(static_cast<int>(rows.RowCount()));
        progress->FillResultRowsInBlocks(table, "DrawingsDistributing", std::move(rows));
    } else {
        FillResultRows(table, "DrawingsDistributing", std::move(rows));
    }

    DbGridModel* model = distributingDBGridEh->gridModel();
    // The titles repeat the digits 0 to 9 in each block, and fields past the cells are hidden.
    // Example: field 14 is cell 12 in block 1, titled 2 and spoken as TrendPositions[1] followed
    // by 2.
    for (int field = kFirstCell; field < std::min(kTrendFields, model->fieldCount()); ++field) {
        GridColumn& column = model->fieldColumn(field);
        if (field < kFirstCell + cells) {
            const int block = (field - kFirstCell) / 10;
            column.title = QString::number((field - kFirstCell) % 10);
            // A block with no checked position gets no spoken title.
            column.spokenTitle =
                block < static_cast<int>(TrendPositions.size())
                    ? QString("Position %1, %2").arg(TrendPositions[block]).arg(column.title)
                    : QString();
        } else
            column.visible = false;
    }
    model->columnsChanged();
    // The table ends on its last record, the next-drawing row, so the pick handlers start there.
    table.Last();
}

std::string TPredictionForm::NextDrawingsFile() const { return g_sLotteryDir + "Num_Dis_Next.nxt"; }

std::vector<std::string> TPredictionForm::NextDrawingRowCells() const {
    const DbQuery& table = DataSource;
    // RecNo counts from 1, so record 1 is row 0. Callers first make the next-drawing row current.
    const int row = table.RecNo() - 1;
    std::vector<std::string> cells;
    for (int k = 0; k < TrendCells() && kFirstCell + k < table.FieldCount(); ++k)
        cells.push_back(DbValueText(table.ValueAt(row, kFirstCell + k)));
    return cells;
}

std::optional<bool> TPredictionForm::NextDrawingPick(int row, int field) const {
    const DbQuery& table = DataSource;
    // Only a trend cell of the row labelled kNextDrawingLabel can be picked. Every other cell, and
    // an inactive or out-of-range table, gives nullopt.
    if (!table.Active() || row < 0 || row >= table.RecordCount() || field < kFirstCell ||
        field >= kFirstCell + TrendCells() || field >= table.FieldCount() ||
        DbValueText(table.ValueAt(row, 0)) != kNextDrawingLabel)
        return std::nullopt;
    return IsPickedCell(DbValueText(table.ValueAt(row, field)));
}

void TPredictionForm::distributingDBGridEhCellClick(int column) {
    DbQuery& table = DataSource;
    const int field = distributingDBGridEh->gridModel()->fieldIndex(column);
    // A click outside the trend cells, or with no current record, changes nothing.
    if (!table.Active() || table.RecNo() < 1 || field < kFirstCell ||
        field >= kFirstCell + TrendCells())
        return;
    if (table.Fields(0).AsString() != kNextDrawingLabel) return;
    table.Edit();
    // ToggleNextDrawingCell gets the old text and the cell's index counted from 0.
    table.Fields(field).SetAsString(
        ToggleNextDrawingCell(table.Fields(field).AsString(), field - kFirstCell));
    table.Post();
    distributingDBGridEh->viewport()->update();
    // The whole row is saved as one line to the picks file. If the write fails, the error is shown
    // and the grid keeps the toggle.
    if (!WriteTextLines(NextDrawingsFile(), {NextDrawingLine(NextDrawingRowCells())}))
        ShowNextDrawingsWriteError(errno);
}

void TPredictionForm::ClearNextDrawingsNumbers1Click() {
    // The file first: when it keeps its picks, so does the grid.
    if (std::filesystem::exists(NextDrawingsFile()) && !WriteTextLines(NextDrawingsFile(), {})) {
        ShowNextDrawingsWriteError(errno);
        return;
    }
    DbQuery& table = DataSource;
    if (table.Active() && table.RecordCount() > 0) {
        // Last() moves to the next-drawing row, and each of its trend cells is reset to
        // kUnpickedCell.
        table.Last();
        if (table.Fields(0).AsString() == kNextDrawingLabel) {
            table.Edit();
            for (int k = 0; k < TrendCells(); ++k)
                table.Fields(kFirstCell + k).SetAsString(kUnpickedCell);
            table.Post();
        }
    }
}

void TPredictionForm::ShowNextDrawingsWriteError(int error) {
    // The message names the picks file and the errno value the caller captured right after the
    // failed write.
    MessageBox(this, Q(CannotCreateFileMessage(NextDrawingsFile(), error)), "Error", MsgButtons::Ok,
               MsgIcon::Error);
}

void TPredictionForm::getnumSpeedButtonClick() {
    getmnuForm = new TgetmnuForm(this);
    // Four empty picks are the default when the table is inactive, empty, or its last row is not
    // the next-drawing row.
    std::vector<std::string> picks(4);
    DbQuery& table = DataSource;
    if (table.Active() && table.RecordCount() > 0) {
        table.Last();
        if (table.Fields(0).AsString() == kNextDrawingLabel)
            picks = NextDrawingPicks(NextDrawingRowCells());
    }
    QStringList lines;
    const int blocks = TrendCells() / 10;
    // One line per block. Three blocks give Position 1, 2 and 3 lines, each followed by that
    // block's picks.
    for (int k = 0; k < blocks; ++k)
        lines.append(QString("Position %1 Numbers: ").arg(k + 1) + Q(picks[k]));
    getmnuForm->Memo->setPlainText(lines.join('\n'));
    ShowModal(getmnuForm);
    delete getmnuForm;
    getmnuForm = nullptr;
}

void TPredictionForm::PickNestDrawingNumbers1Click() { getnumSpeedButtonClick(); }

void TPredictionForm::digitRadioButtonClick() {
    signComboBox->setEnabled(false);
    BuildTrendGrid();
}

void TPredictionForm::signRadioButtonClick() {
    signComboBox->setEnabled(true);
    signComboBoxChange();
}

void TPredictionForm::signComboBoxChange() { BuildTrendGrid(); }

void TPredictionForm::addRzBitBtnClick() {
    const QString text = RzMemo->toPlainText();
    const QStringList memo = text.isEmpty() ? QStringList() : text.split('\n');
    // The memo needs at least one line per position, or nothing is added.
    if (memo.size() < g_iMatch) return;
    std::array<std::string, 4> texts;
    for (int k = 0; k < g_iMatch && k < 4; ++k) {
        const int colon = memo[k].indexOf(':');
        // The text after each line's first colon is taken, or the whole line when it has no colon.
        // At most four positions go to the main window.
        texts[k] = (colon < 0 ? memo[k] : memo[k].mid(colon + 1)).toStdString();
    }
    frmMaim->ApplyPositionNumbers(texts);
    // Choosing Yes closes this window through done, so the settings are written.
    if (MessageBox(this,
                   "The prediction numbers has been add to the picking number panel. \nGo to main "
                   "windows now ?",
                   "Information!", MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes)
        close();
}

void TPredictionForm::SaveGrid(int kind) {
    DbGrid* grid = DBGridEh1;
    // The grid with focus is exported, or the summary grid when none has it. The menu passes 1 for
    // text, 2 for Excel and 3 for Html.
    for (DbGrid* candidate : {distributingDBGridEh, validationDBGridEh, DBGridEh1})
        if (candidate->hasFocus()) {
            grid = candidate;
            break;
        }
    ExportGridToFile(grid, true, kind);
}

void TPredictionForm::SaveGridToHtmlH1Click() { SaveGrid(3); }
void TPredictionForm::SaveGridToTxtT1Click() { SaveGrid(1); }
void TPredictionForm::SaveToExcel1Click() { SaveGrid(2); }

void TPredictionForm::setSpeedButtonClick() {
    // Made, shown modally and deleted here, so the global points at a live dialog only while it is
    // shown.
    drdisForm = new TdrdisForm(this);
    ShowModal(drdisForm);
    delete drdisForm;
    drdisForm = nullptr;
}

void TPredictionForm::expSpeedButtonClick() {
    // Made, shown modally and deleted here, so the global points at a live dialog only while it is
    // shown.
    exportForm = new TexportForm(this);
    ShowModal(exportForm);
    delete exportForm;
    exportForm = nullptr;
}
