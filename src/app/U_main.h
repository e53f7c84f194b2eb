#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/LotterySettings.h"
#include "app/ProgramFolder.h"
#include "filtering/FilterStructure.h"
#include "platform/Ini.h"
#include "ui_U_main.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class DbGrid;
class DbQuery;
class QMenu;
class QPushButton;
class QTimer;

// The main window. Its components are reached through `ui` under their layout names
// (ui->ComboDrawndata, ui->ComboRight, ...); the link texts are the LinkSettings members
// (ProgramName, Websiteurl, ...). Each group of members below is implemented in the file
// its heading names.
class TfrmMaim : public QMainWindow, public LinkSettings {
    Q_OBJECT

public:
    explicit TfrmMaim(QWidget* parent = nullptr);
    ~TfrmMaim() override;

    Ui::TfrmMaim* ui;

    // ---- Frame, settings and launchers (src/app/U_main.cpp)
    IniFile RzRegIniFile;
    QLabel* RzFieldStatus;
    QLabel* RzGlyphStatus1;
    QLabel* RzClockStatus1;
    QLabel* RzResourceStatus1;
    // The ticket totals again where a screen reader reads the status.
    QLabel* TicketTotalsStatus;
    QMenu* PopupMenu1;  // Setup 1 "Menu"
    QMenu* PopupMenu2;  // Setup 2 "Menu" and the filter grids
    QMenu* PopupMenu3;  // Setup 3 "Menu" and the tickets grid

    void LoadLotterySettings();
    // Why the drawings file is damaged (then no drawing is listed), or "".
    std::string FillDrawingsList();
    void LoadCurrentSet();
    void SaveCurrentSet();

    // The statistics commands' check of the drawings list; false after telling the user.
    bool DrawingsPrecondition(bool finalPeriod = true);

private:
    // The drawing chosen in the drawings list, whose drawings file `line` is, on the status
    // bar and as the current drawing; none when the file no longer holds it.
    void ShowChosenDrawing(const std::optional<std::string>& line);

public slots:
    void FormShow();
    void FormClose();
    void ShowAppHint(const QString& hint);
    void BtnExitClick();
    void ComboDrawndataChange();

    // Statistics commands: each checks the drawings, then opens its page.
    void BtnInsertImageClick();
    void ComprehensiveAnalyze1Click();
    void DrawingsDistributing1Click();
    void DrawingsNumber1Click();
    void HotColdAnalyze1Click();
    void OddEvenAnalyze1Click();
    void BigSmallAnalyze1Click();
    void BeJoinedAnalyze1Click();
    void SumAnalyze1Click();
    void ApartAnalyze1Click();
    void IntervalAnalyze1Click();
    void ACAnalyze1Click();
    void ResidueAnalyze1Click();
    void MultipleAnalyze1Click();
    void SameTheTimeAppearCountAnalyze1Click();
    void DraingsAnalyze1Click();
    void HitsSkip1Click();
    void ChartGraph1Click();
    void BttPredictionClick();

    void Manual1Click();
    void VisitHomepage1Click();
    void ContactUs1Click();
    void SubmitBug1Click();
    void Share1Click();
    void VisitUsOnFacebook1Click();
    void VisitUsOnTwitter1Click();
    void VisitUsBlog1Click();
    void CheckUpdate1Click();
    void About1Click();
    void onlineToolButtonClick();
    void BtnInternetClick();
    void playRzBitBtnClick();
    void Notepad1Click();
    void calculatorcounter1Click();

    // ---- Lottery catalogue, drawings history and projects (src/app/U_main_history.cpp)
public slots:
    void MnuWelcomeClick();
    void EditDraingsClick();
    void DrawingsUpdate2Click();
    void DrawingsUpdate1Click();
    void BtnSaveClick();
    void BtnOpenClick();

private:
    void ConnectHistoryCommands();

    // ---- Setup 1: ticket generation (src/generation/U_main_generation.cpp)
public:
    QMenu* PopupMenu4 = nullptr;  // Position tab "Pick"
    QMenu* PopupMenu5 = nullptr;  // SUM tab "Default"

    // The number buttons of the Position tab (Tag 1..40), in layout order.
    std::vector<QPushButton*> NumberButtons() const;
    void ApplyPositionNumbers(std::array<std::string, 4> texts);
    void RefreshSelectionInfo();
    void RefreshOneLineInfo();
    void CheckPreviousSums(int n);
    void PickHotColdNumbers(int kind, int n);

public slots:
    void BitBtnBuildClick();
    void GenRzPageControlChange();
    // Every number button of the Position tab; the position comes from its Tag.
    void RzButton1Click();
    void RzButton83Click();
    void RzButton43Click();
    void RzButton46Click();
    void RzButton49Click();
    void RzButton82Click();
    void RzButton42Click();
    void RzButton45Click();
    void RzButton48Click();
    void RzComboBox1Change();
    void RzComboBox2Change();
    void RzComboBox3Change();
    void RzComboBox4Change();
    void charRzBitBtnClick();
    void RzBitBtn2Click();
    void RzBitBtn3Click();
    void RzBitBtn4Click();
    void RzButton41Click();
    void SelectAllNumbers1Click();
    void CopySelected2Click();
    void SaveSelectedNumbers1Click();
    void LoadSelectedNumbers1Click();
    void Before1Numbers1Click();
    // Every One Line button; the number is its caption.
    void RzButtonOL_0Click();
    void RzButton44Click();
    void RzBitBtn18Click();
    void RzButton85Click();
    // Every sum box.
    void sumChecked0Click();
    void sumchekedRzBitBtnClick();
    void sumclearRzBitBtnClick();
    // The filter assistant on the number at one position, or on the sum.
    void gensteRzBitBtnClick();
    void RzBitBtn15Click();
    void RzBitBtn16Click();
    void RzBitBtn17Click();
    void assistantRzBitBtn2Click();

private:
    void ConnectGenerationCommands();
    std::vector<QPushButton*> PositionButtons(int position) const;
    std::vector<QCheckBox*> SumBoxes() const;
    void RebuildPositionList(int position);
    void ClearPosition(int position);
    void SelectPosition(int position);
    void SetPositionPicks(int position, const std::vector<int>& numbers);
    void PositionAssistant(int position);
    // The input dialog with the remembered text of the lottery's settings; false when
    // cancelled. `input` gives it the captions of "Input", otherwise those of "Random".
    // `readText`, when set, reads the text before the dialog closes (TrandomForm::ReadText).
    bool AskNumbersText(const char* iniSection, const char* iniKey, bool input, std::string& text,
                        std::function<void(const std::string&)> readText = {});
    void InputPosition(int position);
    void QuickSelect(int position, QComboBox* list);
    void ShowPositionNumbers(const std::array<std::vector<int>, 4>& numbers);
    void SetSumBoxes(const std::function<bool(int sum)>& checked);

    // ---- Setup 2: filter definitions (src/filters/U_main_filters.cpp)
public:
    // From the last n drawings. A drawing of that window that cannot be read leaves every
    // row as it was, said to the user unless `quiet` (the automatic run for a new lottery).
    void BuildDefaultConditions(int n, bool quiet = false);
    // The condition overlay edit and its ellipsis button.
    QLineEdit* condDBEditEh = nullptr;
    QAction* condDBEditEhEditButtons0 = nullptr;
    // The items of PopupMenu2, in menu order.
    QAction* SelectAllFilters1;
    QAction* UnselectAllFilters1;
    QAction* SaveFilters1;
    QAction* LoadFilters1;
    QAction* ClearFiltersValue1;
    QAction* Default1;
    QAction* GenerateCurrentDrawingsCondition1;
    QAction* GenerateDefaultConditionLeast2Drawings1;
    QAction* GenerateDefaultConditionLeast3Drawings1;
    QAction* GenerateDefaultConditionLeast5Drawings1;
    QAction* GenerateDefaultConditionLeast20Drawings1;
    QAction* GenerateDefaultConditionLeast30Drawings1;
    QAction* GenerateDefaultConditionTheLast50Drawings1;
    QAction* FilteringNow1;
    QAction* ShowLastFilteringReport1;
    QAction* ShowLastFilteringReport2;  // the same command in PopupMenu3

public slots:
    void RzPageControl2Change();
    void TabSheet4Enter();
    void TabSheet5Enter();
    void TabSheet6Enter();
    void DBGridEhFBaseDrawColumnCell();
    void DBGridEhFBaseColumns1UpdateData(int row, bool checked);
    void DBGridEhFBaseCellClick(int row, int column);
    void DBGridEhFBaseDblClick();
    void DBGridEhAdv2CellClick(int row, int column);
    void DBGridEhTicketsColEnter();
    void SelectAllFilters1Click();
    void UnselectAllFilters1Click();
    void ClearFiltersValue1Click();
    void SaveFilters1Click();
    void LoadFilters1Click();
    void Default1Click();
    void GenerateCurrentDrawingsCondition1Click();
    void GenerateDefaultConditionLeast2Drawings1Click();
    void GenerateDefaultConditionLeast3Drawings1Click();
    void GenerateDefaultConditionLeast5Drawings1Click();
    void GenerateDefaultConditionLeast20Drawings1Click();
    void GenerateDefaultConditionLeast30Drawings1Click();
    void GenerateDefaultConditionTheLast50Drawings1Click();
    void PopupMenu2Popup();
    void condDBEditEhEditButtons0Click();

private:
    void ConnectFiltersCommands();
    DbGrid* ActiveFilterGrid() const;
    // Reselects the active tab's rows (Base or Advanced) and writes `change` into each.
    void ChangeTabRows(const std::function<void(DbQuery&)>& change);

    // ---- Setup 3: tickets (src/tickets/U_main_tickets.cpp)
public:
    // After a command rewrote the whole tickets file: recount, labels with `prefix`
    // ("Total: ", or "Total " after filtering), page 1 shown.
    void RefreshTicketsView(const QString& prefix = "Total: ");
    // Shows g_iCurrentPage again without a recount; when the database cannot take the page,
    // says why and shows no rows.
    void ReloadTicketPage();
    // Replaces the tickets by the last `count` drawings (kAllDrawings: every one).
    void LoadDrawingsAsTickets(int count);

    // The items of PopupMenu3; the menu "&Tickets(&T)" has its own twins.
    QAction* Goto1;
    QAction* SavetoTicketsFile1;
    QAction* LoadTicketsFile1;
    QAction* SaveToTxtFile1;
    QAction* LoadFromTxtFile1;
    QMenu* LoadDrawings1;
    QAction* AddaTicket1;
    QAction* DeleteaTicket1;
    QAction* ArraySmallBig1;
    QAction* RemoveDuplicates1;
    QAction* CopySelected1;
    QAction* StatNumbersCont1;
    QAction* DeleteTagX1;
    QAction* DeleteTag1;
    QAction* ClearTickets1;

public slots:
    void BitBtnPriorClick();
    void BitBtnNextClick();
    void Goto1Click();
    void SavetoTicketsFile1Click();
    void LoadTicketsFile1Click();
    void SaveToTxtFile1Click();
    void LoadFromTxtFile1Click();
    void AddaTicket1Click();
    void DeleteaTicket1Click();
    void ArraySmallBig1Click();
    void RemoveDuplicates1Click();
    void CopySelected1Click();
    void StatNumbersCont1Click();
    void DeleteTagX1Click();
    void DeleteTag1Click();
    void ClearTickets1Click();
    void PopupMenu3Popup();

    // Printing, formatted export, bonus numbers and optimisation of the tickets.
public:
    QAction* AddBonusNumber1;
    QAction* FormateExport1;
    QAction* PrintTickets2;
public slots:
    void BitBtnPrintClick();
    void RzBitBtn13Click();
    void AddBonusNumber1Click();
    void opRzBitBtnClick();

private:
    void ConnectTicketsCommands();
    void ConnectTicketsExtras();
    // Counts pages and tickets again and shows them with `prefix`.
    void RecountTickets(const QString& prefix);
    // The page hint and the first row, after a page was shown.
    void ShowTicketPageHint();
    // Recount, keep g_iCurrentPage within the file's pages and show that page: after an
    // edit, and when the remembered page was read back.
    void ShowCurrentPageRecounted();
    bool TicketsOnPage() const;
    // "delete from Tickets", the query left open on the empty table.
    void EmptyTicketsTable();

    // ---- Ticket evaluation (src/evaluation/U_main_evaluation.cpp)
public:
    QAction* TicketsNumbersStatistics2;  // the item of PopupMenu3
public slots:
    void BtnOKClick();
    void BtnVideoClick();
    void RzBitBtn11Click();

private:
    void ConnectEvaluationCommands();

    // ---- Filtering (src/filtering/U_main_filtering.cpp)
public:
    // The checked filters of the latest Start Filtering, in the order of their rows.
    std::vector<TFilters_Structure> FilterStructures;

public slots:
    void BitBtnFilteringClick();
    void ShowLastFilteringReport1Click();

private:
    void ConnectFilteringCommands();
    // Saves the filter row being edited, so that a tick or a condition set just before the
    // run takes part in it.
    void PostEditedFilterRow();
    // Refills FilterStructures from the checked rows; false after telling the user which
    // filter cannot be read.
    bool ReadFilterStructures();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

public:
    // Opens the statistics window, or brings it to the front, on `page` (-1: the page shown).
    void OpenStatistics(int page);

private:
    // The commands that may change the drawings close the statistics window first.
    void CloseStatistics();
    void ShowProgramName();

    QTimer* clockTimer_;
};

extern TfrmMaim* frmMaim;

// The windows made at start-up, in order: the program folder found (g_sAppDir) and locked
// for this run, the main window, then the data module, which connects the main database
// and finishes the switches of files a killed run left (a failure is shown in the
// exception box and start-up goes on), then the clean of the scratch files killed runs
// left. Destroyed again in reverse order, the lock released last.
// Returns false, after saying so and touching nothing, when another program runs over the
// same folder or its lock cannot be taken (LockProgramFolder). Throws ProgramError, before any
// window is made, when the program folder holds files of something else (it is laid first when
// missing or empty).
bool CreateStartupWindows();
void DestroyStartupWindows();

// The database scripts and INI templates the program carries to lay its program folder.
std::vector<ShippedFile> ShippedFiles();

// Hands a link from the settings to the desktop: http, https and mailto addresses only.
// An empty link does nothing; any other text is refused with a message.
void OpenSettingsLink(QWidget* owner, const QString& link);

// Opens "mailto:" + address; nothing for an empty address.
void OpenMailLink(QWidget* owner, const QString& address);

// Starts the first of `programs` found on the PATH, detached; nothing when none is found.
void StartDesktopProgram(const QStringList& programs);

class DbGrid;
// Copies the selected rows of the grid (not the whole grid) to the clipboard.
void CopyTicketSelection(const DbGrid& grid);
