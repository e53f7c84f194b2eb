/*
 * Starts and ends a run and drives the main window. CreateStartupWindows resolves and locks the
 * program folder and settles its files. It then makes the main window, the data module and the
 * filter form, in that order. DestroyStartupWindows deletes them the other way round and drops the
 * folder lock last. The TfrmMaim constructor builds the status bar and connects the commands
 * through GuardedSlot. On the first program-sent show, FormShow binds the grids to the data
 * module's queries, then loads the lottery settings, the drawings list and the remembered state
 * that FormClose writes back. Statistics commands mostly check that enough drawings exist before
 * opening or reusing the one statistics form.
 */
#include "app/U_main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/ProgramFolder.h"
#include "app/U_aboutform.h"
#include "app/U_flash.h"
#include "app/U_folderlock.h"
#include "app/U_generalunit.h"
#include "filtering/U_filterrepform.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/WindowPlacement.h"
#include "statistics/U_statisticform.h"

// Set by the window's constructor itself, and cleared by its destructor only while it still points
// to that window.
TfrmMaim* frmMaim = nullptr;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Free memory left with the allocator after the drawings list is filled.
constexpr std::size_t kKeptFreeBytesAfterListing = 4 << 20;

// Only regular files count. A folder of that name, or any filesystem error, gives false, since the
// error_code overload does not throw.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The home page and the play-online page are deployment settings; this build has none.
constexpr const char* kHomePageUrl = "";
constexpr const char* kPlayOnlineUrl = "";

// Used by DrawingsPrecondition, which adds a final period or not depending on the command.
constexpr const char* kDrawingsEmpty =
    "The lottery drawings data is empty, please import the lottery drawings results";

// Held for the whole run: one program at a time over a program folder, so that no start
// takes the scratch files of a running program's switch for stale ones.
std::unique_ptr<ProgramFolderLock> programFolderLock;

// After the data module finished what switches it could: the scratch files that killed
// runs left. Without a main database the files of a switch still waiting are unknown, so
// nothing is removed then.
void RemoveStaleStartupFiles() {
    if (!DataMod->daConnect.Connected()) return;
    std::vector<std::string> pending;
    try {
        // A DbError here has the same effect as no connection: the pending list is unknown, so
        // nothing is removed.
        pending = PendingSwitchFiles(DataMod->daConnect, g_sAppDir);
    } catch (const DbError&) {
        return;
    }
    RemoveStaleProgramTempFiles(g_sAppDir, pending);
}

}  // namespace

// Reads each file in the Qt resource folder :/shipped, sorted by name. A file that cannot be
// opened is left out of the list, not reported.
std::vector<ShippedFile> ShippedFiles() {
    std::vector<ShippedFile> shipped;
    const QDir folder(":/shipped");
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            shipped.push_back({name.toStdString(), file.readAll().toStdString()});
    }
    return shipped;
}

bool CreateStartupWindows() {
    const std::string folder =
        ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    CheckProgramFolder(folder);
    QString refusal;
    // Taken before anything in the folder is touched, so a refused start ends with its message and
    // the folder unchanged.
    std::unique_ptr<ProgramFolderLock> lock = LockProgramFolder(folder, refusal);
    if (!lock) {
        MessageBox(frmflash, refusal, "Information", MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    ResetProgramState();
    // The program folder becomes g_sAppDir only once the lock is held.
    g_sAppDir = folder;
    // What the start changes in the folder is done before it says anything: a start ended
    // while its message is up leaves the next one nothing to get wrong.
    const SettledFolder settled = SettleProgramFolder(ShippedFiles(), g_sAppDir);
    // Each log set aside while settling gets its own warning box, one after another.
    for (const SetAsideLog& log : settled.setAside)
        MessageBox(frmflash, Q(SetAsideLogMessage(log)), "Warning", MsgButtons::Ok,
                   MsgIcon::Warning);
    // The lock moves to the file-level holder only now, so it lives until DestroyStartupWindows
    // resets it.
    programFolderLock = std::move(lock);
    // The constructor sets frmMaim itself, so the returned pointer is not kept here.
    new TfrmMaim();
    DataMod = new TDataMod();
    // A main-database problem found while settling is shown, and DataModuleCreate is not called;
    // the start still goes on and returns true.
    if (!settled.mainDatabaseProblem.empty()) {
        ShowExceptionBox(Q(settled.mainDatabaseProblem));
    } else {
        try {
            // Any exception from creating the data module is shown and the start continues. Later
            // code checks daConnect.Connected() before using the database.
            DataMod->DataModuleCreate();
        } catch (...) {
            ShowCurrentException();
        }
    }
    // Runs only after the data module had its chance to connect, since that connection decides
    // whether anything is removed.
    RemoveStaleStartupFiles();
    filterrepForm = new TfilterrepForm(frmMaim);
    return true;
}

void DestroyStartupWindows() {
    // Deleted in the reverse of creation order: the filter form before its parent window, the data
    // module after the windows that use its queries, and the folder lock after everything that
    // worked in the folder.
    delete filterrepForm;
    delete frmMaim;
    delete DataMod;
    // Nulled because code such as FormShow tests DataMod against nullptr.
    DataMod = nullptr;
    programFolderLock.reset();
}

void OpenSettingsLink(QWidget* owner, const QString& link) {
    if (link.isEmpty()) return;
    // A link IsOpenableLink rejects (by the message, one that is not a web or mail address) is
    // reported instead of being handed to the desktop.
    if (!IsOpenableLink(link.toStdString())) {
        MessageBox(
            owner,
            "The address \"" + link + "\" is not a web or mail address, so it was not opened.",
            "Information", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

void OpenMailLink(QWidget* owner, const QString& address) {
    // An empty address opens nothing. Otherwise "a@b" becomes "mailto:a@b" and goes through the
    // same check as other links.
    if (!address.isEmpty()) OpenSettingsLink(owner, "mailto:" + address);
}

void StartDesktopProgram(const QStringList& programs) {
    // Names are tried in order, and only the first found on PATH is started. When none is found,
    // nothing happens and nothing is reported.
    for (const QString& program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty()) {
            QProcess::startDetached(path, {});
            return;
        }
    }
}

TfrmMaim::TfrmMaim(QWidget* parent)
    : QMainWindow(parent),
      ui(new Ui::TfrmMaim),
      RzFieldStatus(new QLabel(this)),
      RzGlyphStatus1(new QLabel(this)),
      RzClockStatus1(new QLabel(this)),
      RzResourceStatus1(new QLabel(this)),
      TicketTotalsStatus(new QLabel(this)),
      PopupMenu1(new QMenu(this)),
      PopupMenu2(new QMenu(this)),
      PopupMenu3(new QMenu(this)),
      clockTimer_(new QTimer(this)) {
    ui->setupUi(this);
    frmMaim = this;
    // Below their least size the panels scroll inside the window, which so fits and maximises
    // on a small screen; where they fit they fill it as laid out.
    QScrollArea* panels = NewScrollArea(this, "PanelsScrollArea");
    // takeCentralWidget hands over the designer's central widget, which the scroll area then owns.
    panels->setWidget(takeCentralWidget());
    setCentralWidget(panels);

    RzFieldStatus->setObjectName("RzFieldStatus");
    RzGlyphStatus1->setObjectName("RzGlyphStatus1");
    RzClockStatus1->setObjectName("RzClockStatus1");
    RzResourceStatus1->setObjectName("RzResourceStatus1");
    TicketTotalsStatus->setObjectName("TicketTotalsStatus");
    RzGlyphStatus1->setFixedWidth(297);
    RzClockStatus1->setFixedWidth(122);
    // Added to the bar like the other fields but kept hidden.
    RzResourceStatus1->hide();
    // The ticket totals come later: their room, up to five digits each, is counted in the least
    // width below.
    TicketTotalsStatus->setMinimumWidth(TicketTotalsStatus->fontMetrics().horizontalAdvance(
        "Total: 00000 Tickets. Total: 00000 Pages."));
    // A long hint is cut, not a reason for a wider window.
    RzFieldStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->setObjectName("RzStatusBar1");
    // Only the hint field has stretch 1, so extra width goes to it while the other fields keep
    // their size.
    statusBar()->addPermanentWidget(RzFieldStatus, 1);
    statusBar()->addPermanentWidget(TicketTotalsStatus);
    statusBar()->addPermanentWidget(RzGlyphStatus1);
    statusBar()->addPermanentWidget(RzClockStatus1);
    statusBar()->addPermanentWidget(RzResourceStatus1);
    // Narrower, the status bar's fields would lie over one another; its size grip, shown once the
    // window is up and not maximised, takes its room too.
    int least = statusBar()->minimumSizeHint().width();
    if (const auto* grip = statusBar()->findChild<QSizeGrip*>(); grip != nullptr && grip->isHidden())
        least += grip->sizeHint().width() + statusBar()->layout()->spacing();
    setMinimumWidth(least);
    // Called once now so the clock shows the time at once rather than after the first timeout, a
    // second later.
    auto tick = [this] { RzClockStatus1->setText(QTime::currentTime().toString("HH:mm:ss")); };
    tick();
    connect(clockTimer_, &QTimer::timeout, this, GuardedSlot(this, tick));
    clockTimer_->start(1000);

    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu3->setObjectName("PopupMenu3");
    SetButtonMenu(ui->MenuButtonOne, PopupMenu1);
    SetButtonMenu(ui->MenuButtonTwo, PopupMenu2);
    SetButtonMenu(ui->MenuButtonThree, PopupMenu3);

    ui->RzPageControl2->setTabVisible(2, false);
    // QSplitter shares out any extra or missing space by these weights, so the panes start at
    // 41:59 of the splitter's size.
    ui->RzSplitter->setSizes({41, 59});
    KeepRoomForGrid(ui->RzSplitter, ui->DBGridEhTickets);
    ui->ComboDrawndata->setFocus();

    // Hints travel to the status bar as status tips.
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget->statusTip().isEmpty()) widget->setStatusTip(widget->toolTip());

    // `activated` fires only on the user's choice, not on setCurrentIndex, so filling or restoring
    // the list in code does not reload a drawing through this handler.
    connect(ui->ComboDrawndata, &QComboBox::activated, this,
            GuardedSlot(this, &TfrmMaim::ComboDrawndataChange));
    connect(ui->RzPageControl2, &QTabWidget::currentChanged, this,
            GuardedSlot(this, &TfrmMaim::RzPageControl2Change));

    // One table maps each action to its handler. Several actions share a handler: Exit1 and
    // BtnExit both close the window, and three actions open the prediction.
    const std::pair<QAction*, void (TfrmMaim::*)()> commands[] = {
        {ui->Exit1, &TfrmMaim::BtnExitClick},
        {ui->BtnExit, &TfrmMaim::BtnExitClick},
        {ui->BtnInsertImage, &TfrmMaim::BtnInsertImageClick},
        {ui->ComprehensiveAnalyze1, &TfrmMaim::ComprehensiveAnalyze1Click},
        {ui->DrawingsDistributing1, &TfrmMaim::DrawingsDistributing1Click},
        {ui->DrawingsNumber1, &TfrmMaim::DrawingsNumber1Click},
        {ui->HotColdAnalyze1, &TfrmMaim::HotColdAnalyze1Click},
        {ui->OddEvenAnalyze1, &TfrmMaim::OddEvenAnalyze1Click},
        {ui->BigSmallAnalyze1, &TfrmMaim::BigSmallAnalyze1Click},
        {ui->BeJoinedAnalyze1, &TfrmMaim::BeJoinedAnalyze1Click},
        {ui->SumAnalyze1, &TfrmMaim::SumAnalyze1Click},
        {ui->ApartAnalyze1, &TfrmMaim::ApartAnalyze1Click},
        {ui->IntervalAnalyze1, &TfrmMaim::IntervalAnalyze1Click},
        {ui->ACAnalyze1, &TfrmMaim::ACAnalyze1Click},
        {ui->ResidueAnalyze1, &TfrmMaim::ResidueAnalyze1Click},
        {ui->MultipleAnalyze1, &TfrmMaim::MultipleAnalyze1Click},
        {ui->SameTheTimeAppearCountAnalyze1, &TfrmMaim::SameTheTimeAppearCountAnalyze1Click},
        {ui->DraingsAnalyze1, &TfrmMaim::DraingsAnalyze1Click},
        {ui->HitsSkip1, &TfrmMaim::HitsSkip1Click},
        {ui->ChartGraph1, &TfrmMaim::ChartGraph1Click},
        {ui->Prediction1, &TfrmMaim::BttPredictionClick},
        {ui->Prediction2, &TfrmMaim::BttPredictionClick},
        {ui->BttPrediction, &TfrmMaim::BttPredictionClick},
        {ui->Manual1, &TfrmMaim::Manual1Click},
        {ui->VisitHomepage1, &TfrmMaim::VisitHomepage1Click},
        {ui->ContactUs1, &TfrmMaim::ContactUs1Click},
        {ui->SubmitBug1, &TfrmMaim::SubmitBug1Click},
        {ui->Share1, &TfrmMaim::Share1Click},
        {ui->VisitUsOnFacebook1, &TfrmMaim::VisitUsOnFacebook1Click},
        {ui->VisitUsOnTwitter1, &TfrmMaim::VisitUsOnTwitter1Click},
        {ui->VisitUsBlog1, &TfrmMaim::VisitUsBlog1Click},
        {ui->CheckUpdate1, &TfrmMaim::CheckUpdate1Click},
        {ui->About1, &TfrmMaim::About1Click},
        {ui->onlineToolButton, &TfrmMaim::onlineToolButtonClick},
        {ui->BtnInternet, &TfrmMaim::BtnInternetClick},
        {ui->Notepad1, &TfrmMaim::Notepad1Click},
        {ui->calculatorcounter1, &TfrmMaim::calculatorcounter1Click},
    };
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, GuardedSlot(this, handler));
    connect(ui->playRzBitBtn, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::playRzBitBtnClick));

    ConnectHistoryCommands();
    ConnectGenerationCommands();
    ConnectTicketsCommands();
    ConnectFiltersCommands();
    ConnectFilteringCommands();
    ConnectEvaluationCommands();

    // Page 1 and the statistics closed, until LoadCurrentSet restores a remembered page.
    g_iCurrentPage = 1;
    g_bStatisticsOpen = false;
}

TfrmMaim::~TfrmMaim() {
    // Cleared only while it is still this window, so deleting another instance leaves the global
    // pointer alone.
    if (frmMaim == this) frmMaim = nullptr;
    delete ui;
}

void TfrmMaim::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only shows the program sends load the data. Spontaneous ones from the window system, such as
    // restoring from minimised, do not reload it.
    if (event->spontaneous()) return;
    try {
        FormShow();
    } catch (...) {
        ShowCurrentException();
    }
    // Runs even when FormShow threw, after whatever captions the loading set.
    FitCaptions(this);
}

void TfrmMaim::closeEvent(QCloseEvent* event) {
    // The close goes ahead after FormClose, whatever FormClose reports.
    Guarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

bool TfrmMaim::event(QEvent* event) {
    // Status tips from child widgets arrive here. They are shown in RzFieldStatus and accepted, so
    // QMainWindow does not also show them as a temporary status bar message.
    if (event->type() == QEvent::StatusTip) {
        ShowAppHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMaim::ShowAppHint(const QString& hint) { RzFieldStatus->setText(hint); }

// The window title, the status field and the application title all get the same name.
void TfrmMaim::ShowProgramName() {
    const QString name = Q(ProgramName);
    setWindowTitle(name);
    RzFieldStatus->setText(name);
    SetApplicationTitle(name);
}

void TfrmMaim::FormShow() {
    // A database that cannot be used was reported when it was connected, or is reported
    // here once; the lottery, its drawings and its settings still load.
    if (DataMod != nullptr && DataMod->daConnect.Connected()) {
        // Grids get their queries only over a working connection. If either query fails to open,
        // the connection is closed, so later Connected() checks treat the database as unusable.
        for (DbGrid* grid : {ui->DBGridEhFBase, ui->DBGridEhAdv1, ui->DBGridEhAdv2})
            grid->setQuery(&DataMod->QueFilters);
        ui->DBGridEhTickets->setQuery(&DataMod->QueTickets);
        try {
            DataMod->QueTickets.Open();
            DataMod->QueTickets.First();
            DataMod->QueFilters.Open();
            DataMod->QueFilters.First();
        } catch (...) {
            ShowCurrentException();
            DataMod->daConnect.Close();
        }
    }
    // Comes first: it sets g_iMatch and, through SetLotteryPaths, the paths that LoadCurrentSet
    // and the drawings list read.
    LoadLotterySettings();
    ShowProgramName();
    LoadCurrentSet();
    RzPageControl2Change();
    if (g_iMatch == 3 || g_iMatch == 4) {
        QLabel* labels[] = {ui->Label1, ui->Label2, ui->Label3, ui->Label4};
        for (int i = 0; i < g_iMatch; ++i) labels[i]->setText(QString("Positon %1:").arg(i + 1));
    }
    RefreshSelectionInfo();
    DefaultConditionText.clear();
}

void TfrmMaim::FormClose() {
    try {
        // A ProgramError is shown by its message alone in an error box; anything else goes through
        // ShowCurrentException. Either way the window still closes.
        SaveCurrentSet();
    } catch (const ProgramError& error) {
        MessageBox(this, Q(error.what()), "Error", MsgButtons::Ok, MsgIcon::Error);
    } catch (...) {
        ShowCurrentException();
    }
}

void TfrmMaim::BtnExitClick() { close(); }

void TfrmMaim::LoadLotterySettings() {
    const std::string appDir = g_sAppDir;
    std::vector<std::string> problems;
    // Problems are collected rather than thrown. Each is shown, and the returned lottery is used
    // anyway.
    const PlayLottery lottery = ReadPlayLottery(appDir, problems);
    for (const auto& problem : problems)
        MessageBox(this, Q(problem), "Error", MsgButtons::Ok, MsgIcon::Error);
    RzRegIniFile.SetPath(appDir + "Lottery_Set.ini");
    SetLotteryPaths(appDir, lottery.lotteryName, lottery.lotteryFile);
    g_iFrom = lottery.from;
    g_iMatch = lottery.match;
    g_iBouns = lottery.bouns;

    ui->sdtRzComboBox->clear();
    // Only 3- and 4-number games rebuild these controls. With g_iMatch 3, the fourth position's
    // controls and the number buttons tagged above 30 are hidden, and the list holds All to
    // Triple. With 4 they are shown and Quads is added.
    if (g_iMatch == 3 || g_iMatch == 4) {
        const bool four = g_iMatch == 4;
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 ui->Label4, ui->Panel13, ui->RzComboBox4, ui->RzBitBtn17, ui->RzButton48,
                 ui->RzButton49, ui->RzBitBtn4})
            widget->setVisible(four);
        for (QPushButton* button : NumberButtons())
            if (button->property("Tag").toInt() > 30) button->setVisible(four);
        ui->sdtRzComboBox->addItems({"All", "Single", "Double", "Triple"});
        if (four) ui->sdtRzComboBox->addItem("Quads");
        ui->sdtRzComboBox->setCurrentIndex(0);
    }
    ui->LabelLotteryName->setText(Q("Lottery  Name: " + g_sLotteryName));
    // FillDrawingsList returns its damaged-file message instead of showing it, so it is shown here
    // like the other errors.
    if (const std::string damaged = FillDrawingsList(); !damaged.empty())
        MessageBox(this, Q(damaged), "Error", MsgButtons::Ok, MsgIcon::Error);
    if (g_iMatch == 3 || g_iMatch == 4) {
        QLabel* labels[] = {ui->Label1, ui->Label2, ui->Label3, ui->Label4};
        for (int i = 0; i < g_iMatch; ++i) labels[i]->setText(QString("Position %1:").arg(i + 1));
    }
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        const int tag = box->property("Tag").toInt();
        // For boxes tagged 1–37: a 3-number game hides tags 29–37, and any other game shows them
        // all. Boxes with other tags are left untouched.
        if (tag >= 1 && tag <= 37) box->setVisible(!(g_iMatch == 3 && tag > 28));
    }
    // Default conditions are built only when CreateLotteryFolder reports true.
    if (CreateLotteryFolder(g_sLotteryDir)) BuildDefaultConditions(5, true);
    CopyCurrentSetTemplate(g_sAppDir, g_sLotteryDir);
}

std::string TfrmMaim::FillDrawingsList() {
    TextListComboBox* list = ui->ComboDrawndata;
    // Filling the list and selecting its last label fire no change handler; the last drawing is
    // shown directly below instead.
    const QSignalBlocker blocker(list);
    std::string lastLine;
    std::string damaged;
    {
        // A damaged file shows no drawing: none of its lines is one to play against.
        DrawingsList drawings = ReadDrawingsList(g_sDrawingsFile);
        // The inner block ends the DrawingsList before memory is given back, so its storage is
        // part of what is returned.
        list->setTextList(SharedDrawingLabels(std::move(drawings.labels)));
        lastLine = std::move(drawings.lastLine);
        damaged = std::move(drawings.damaged);
    }
    // The last label is selected: a count of 120 selects index 119, and an empty list gives -1, no
    // selection.
    list->setCurrentIndex(list->count() - 1);
    ShowChosenDrawing(lastLine);
    // What the reading freed goes back, as a closed window's does: the list lives for the run.
    GiveBackFreedMemory(kKeptFreeBytesAfterListing);
    return damaged;
}

void TfrmMaim::ComboDrawndataChange() {
    const int index = ui->ComboDrawndata->currentIndex();
    // No items or no selection passes no line. ShowChosenDrawing then clears the pane if the list
    // is empty and otherwise leaves it as it was.
    if (ui->ComboDrawndata->count() == 0 || index < 0) return ShowChosenDrawing({});
    // The line is read again from the drawings file at the list's index rather than kept in
    // memory.
    ShowChosenDrawing(ReadDrawingsLine(g_sDrawingsFile, static_cast<std::size_t>(index)));
}

void TfrmMaim::ShowChosenDrawing(const std::optional<std::string>& line) {
    // A lottery without drawings shows none, not the drawing of the lottery played before.
    if (ui->ComboDrawndata->count() == 0) {
        RzGlyphStatus1->clear();
        g_vCurrentDrawing.clear();
        return;
    }
    // A missing line or no selection leaves the pane and g_vCurrentDrawing as they were.
    if (!line || ui->ComboDrawndata->currentIndex() < 0) return;
    const CurrentDrawing drawing =
        DescribeCurrentDrawing(ui->ComboDrawndata->currentText().toStdString(), *line);
    RzGlyphStatus1->setText(Q(drawing.paneText));
    // The pane text is always set here, but g_vCurrentDrawing changes only when the numbers were
    // read.
    if (drawing.numbersRead) g_vCurrentDrawing = drawing.numbers;
}

void TfrmMaim::LoadCurrentSet() {
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    // Without Current_Set.ini nothing is restored, but the ticket counts and random lines below
    // still load.
    if (RzRegIniFile.FileExists()) {
        const RememberedState state = ReadRememberedState(RzRegIniFile);
        // The whole LinkSettings base of this window is replaced from the file.
        static_cast<LinkSettings&>(*this) = ReadLinkSettings(RzRegIniFile);
        ApplyPositionNumbers(state.selectedNumbers);
        ui->ComboRight->setCurrentText(Q(state.rightCountValue));
        g_iCurrentPage = state.currentPage;
        // Reloads the drawing for the list's current item once the remembered numbers are in
        // place.
        ComboDrawndataChange();
        ui->GenRzPageControl->setCurrentIndex(state.pageIndex);
        ui->randomRzComboBox->setCurrentIndex(state.ranComboBox);
        RzPageControl2Change();
        ShowProgramName();
    }
    // The tickets file is the truth: the saved counts are stale after a run that ended
    // without saving them, and a project may carry counts of other tickets. The table holds
    // the page on screen before this lottery or project, or when the last run ended, so the
    // remembered page is loaded from the file under the hint that names it.
    try {
        if (DataMod != nullptr && DataMod->daConnect.Connected()) {
            ShowCurrentPageRecounted();
        } else {
            // A database that cannot be used was reported when it failed.
            RecountTickets("Total: ");
            ShowTicketPageHint();
        }
    } catch (const ProgramError& error) {
        // A ProgramError while counting goes to the status bar's temporary message, not to a box.
        statusBar()->showMessage(Q(error.what()));
    }
    const std::string randomLines = g_sAppDir + "randomlines.txt";
    // randomRzListBox is replaced only when randomlines.txt exists; otherwise it keeps its items.
    if (FileExists(randomLines)) {
        ui->randomRzListBox->clear();
        for (const auto& line : ReadTextLines(randomLines)) ui->randomRzListBox->addItem(Q(line));
    }
}

void TfrmMaim::SaveCurrentSet() {
    // Before the settings were first read there is no lottery folder to write to.
    if (g_sLotteryDir.empty()) return;
    RememberedState state;
    // One joined string per position, four slots whatever g_iMatch is.
    for (int i = 0; i < 4; ++i) state.selectedNumbers[i] = JoinPicks(g_vSelectedNumbers[i]);
    state.drawingsIndex = ui->ComboDrawndata->currentIndex();
    state.rightCountValue = ui->ComboRight->currentText().toStdString();
    state.totalPage = i_TotalPage;
    state.currentPage = g_iCurrentPage;
    state.count = iz_Count;
    state.width = width();
    state.height = height();
    state.pageIndex = ui->GenRzPageControl->currentIndex();
    state.ranComboBox = ui->randomRzComboBox->currentIndex();
    // Points RzRegIniFile at the same file LoadCurrentSet reads.
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    WriteRememberedState(g_sLotteryDir, state);
}

bool TfrmMaim::DrawingsPrecondition(bool finalPeriod) {
    // A count of 0 gives the empty-drawings text, with a final period when finalPeriod is true. A
    // count of 1–29 gives the minimum text. 30 or more passes with no message.
    const int count = ui->ComboDrawndata->count();
    QString text;
    if (count == 0)
        text = QString(kDrawingsEmpty) + (finalPeriod ? "." : "");
    else if (count < 30)
        text = "Minimum 30 entries required for drawings results.";
    if (text.isEmpty()) return true;
    MessageBox(this, text, "Information", MsgButtons::Ok, MsgIcon::Information);
    return false;
}

void TfrmMaim::OpenStatistics(int page) {
    // An open form is reused and brought to the front; otherwise a new one is made with this
    // window as parent, and the flag is set.
    if (g_bStatisticsOpen && statisticForm != nullptr) {
        ShowInFront(statisticForm);
    } else {
        statisticForm = new TstatisticForm(this);
        ShowInFront(statisticForm);
        g_bStatisticsOpen = true;
    }
    // Runs on both paths, so a reused form also switches to the requested page.
    statisticForm->SetActivePage(page);
}

void TfrmMaim::CloseStatistics() {
    // The flag is cleared even when no form was open.
    if (g_bStatisticsOpen && statisticForm != nullptr) statisticForm->close();
    g_bStatisticsOpen = false;
}

void TfrmMaim::ChartGraph1Click() {
    // When no statistics form is open, one is opened first with field 2 of its grid selected; the
    // image is inserted in either case.
    if (!g_bStatisticsOpen || statisticForm == nullptr) {
        OpenStatistics(-1);
        statisticForm->comDBGridEh->setSelectedField(2);
    }
    statisticForm->BtnInsertImageClick();
}

void TfrmMaim::BtnInsertImageClick() {
    if (DrawingsPrecondition()) OpenStatistics(-1);
}
void TfrmMaim::ComprehensiveAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(0);
}
void TfrmMaim::DrawingsDistributing1Click() {
    if (DrawingsPrecondition()) OpenStatistics(1);
}
void TfrmMaim::DrawingsNumber1Click() {
    if (DrawingsPrecondition()) OpenStatistics(2);
}
void TfrmMaim::HotColdAnalyze1Click() { OpenStatistics(3); }
void TfrmMaim::OddEvenAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(4);
}
void TfrmMaim::BigSmallAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(5);
}
void TfrmMaim::BeJoinedAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(6);
}
void TfrmMaim::SumAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(7);
}
void TfrmMaim::ApartAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(8);
}
void TfrmMaim::IntervalAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(9);
}
void TfrmMaim::ACAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(10);
}
void TfrmMaim::ResidueAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(11);
}
void TfrmMaim::MultipleAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(12);
}
void TfrmMaim::SameTheTimeAppearCountAnalyze1Click() { OpenStatistics(13); }
void TfrmMaim::DraingsAnalyze1Click() {
    if (DrawingsPrecondition()) OpenStatistics(14);
}
void TfrmMaim::HitsSkip1Click() {
    // Passing false shows the empty-drawings message without its final period.
    if (DrawingsPrecondition(false)) OpenStatistics(15);
}

void TfrmMaim::Manual1Click() {
    // Handed to the desktop whether or not it is there: its own reaction is the only one.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(g_sAppDir + "Manual.Chm")));
}
void TfrmMaim::VisitHomepage1Click() { OpenSettingsLink(this, Q(Websiteurl)); }
void TfrmMaim::ContactUs1Click() { OpenMailLink(this, Q(Mailtourl)); }
// Bug reports go to the same mail address as ContactUs1.
void TfrmMaim::SubmitBug1Click() { ContactUs1Click(); }
void TfrmMaim::Share1Click() { OpenSettingsLink(this, Q(Websiteshare)); }
void TfrmMaim::VisitUsOnFacebook1Click() { OpenSettingsLink(this, Q(Facebook)); }
void TfrmMaim::VisitUsOnTwitter1Click() { OpenSettingsLink(this, Q(Twritter)); }
void TfrmMaim::VisitUsBlog1Click() { OpenSettingsLink(this, Q(Blog)); }
void TfrmMaim::CheckUpdate1Click() {
    // Only the program of the installation, never one that the current folder offers.
    const QString program = Q(g_sAppDir + "update.exe");
    // QFileInfo::isFile is false both for a missing file and for a folder of that name, so either
    // gets the message.
    if (!QFileInfo(program).isFile()) {
        MessageBox(this, "There is no update program \"" + program + "\".", "Information",
                   MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(program));
}
void TfrmMaim::About1Click() {
    // Made, shown modally, then deleted and nulled, so aboutForm points to a form only while it is
    // up.
    aboutForm = new TaboutForm(this);
    ShowModal(aboutForm);
    delete aboutForm;
    aboutForm = nullptr;
}
void TfrmMaim::onlineToolButtonClick() { OpenSettingsLink(this, Q(Websitehelpurl)); }
void TfrmMaim::BtnInternetClick() { OpenSettingsLink(this, kHomePageUrl); }
void TfrmMaim::playRzBitBtnClick() { OpenSettingsLink(this, kPlayOnlineUrl); }
void TfrmMaim::Notepad1Click() {
    // The first of these editors found on PATH is started.
    StartDesktopProgram(
        {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "leafpad"});
}
void TfrmMaim::calculatorcounter1Click() {
    StartDesktopProgram(
        {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"});
}
