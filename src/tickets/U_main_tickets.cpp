// The main window's tickets view ("Setup 3"): paging, saving and loading, and the edits
// of the tickets list.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/NumberList.h"
#include "app/ProjectFile.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "app/U_random.h"
#include "measures/Frequency.h"
#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/ScreenReaderName.h"
#include "tickets/BonusNumbers.h"
#include "tickets/DrawingsAsTickets.h"
#include "tickets/Optimization.h"
#include "tickets/TicketEdits.h"
#include "tickets/TicketPage.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsWriter.h"
#include "tickets/U_addbonus.h"
#include "tickets/U_formateexp.h"
#include "tickets/U_gotopage.h"
#include "tickets/U_numbersfrequency.h"
#include "tickets/U_op.h"
#include "tickets/U_printform.h"

namespace {

const QString kTckFilter = "Tickets file(*.Tck)|*.Tck";
const QString kTxtFilter = "Txt file(*.Txt)|*.Txt";

// The error_code overload returns false for a missing or unreadable path and does not throw, so
// the save commands simply do nothing when there is no tickets file.
bool TicketsFileExists() {
    std::error_code error;
    return std::filesystem::is_regular_file(g_sTicketsFile, error);
}

}  // namespace

// Builds the tickets grid and its right-click menu, then connects the main-menu actions and tool
// buttons to the same handlers. ConnectTicketsExtras adds AddBonusNumber1, which PopupMenu3Popup
// enables, so it must run before the menu is first shown.
void TfrmMaim::ConnectTicketsCommands() {
    DbGrid* grid = ui->DBGridEhTickets;
    grid->setColumns({{"ID", "ID", 45},
                      {"Tickets", "Tickets", 50},
                      {"Tag", "Tag", 26},
                      {"OE Pattern", "OE Pattern"},
                      {"LH Pattern", "LH Pattern"},
                      {"Odd", "Odd"},
                      {"Even", "Even"},
                      {"Sum", "Sum"},
                      {"Root Sum", "Root Sum"},
                      {"Average", "Average"},
                      {"AC", "AC"},
                      {"Prime", "Prime"},
                      {"Low", "Low"},
                      {"High", "High"},
                      {"Max Distance", "Max Distance"},
                      {"Average Distance", "Average Distance"}});
    // ID, Tickets and Tag stay in place while the statistics columns scroll sideways.
    grid->setFrozenColumns(3);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this, grid](const QPoint& at) {
                // For a scroll area, Qt reports the request position in viewport coordinates, so
                // the viewport, not the grid, maps it to the screen.
                PopUpContextMenu(PopupMenu3, grid->viewport()->mapToGlobal(at));
            }));
    // The enabled state of each item is worked out again every time the menu opens, from the rows
    // on the current page.
    connect(PopupMenu3, &QMenu::aboutToShow, this, GuardedSlot(this, &TfrmMaim::PopupMenu3Popup));

    const auto item = [this](const char* name, const QString& text, void (TfrmMaim::*handler)()) {
        QAction* action = PopupMenu3->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, GuardedSlot(this, handler));
        return action;
    };
    Goto1 = item("Goto1", "Goto Specify Page", &TfrmMaim::Goto1Click);
    SavetoTicketsFile1 =
        item("SavetoTicketsFile1", "Save Tickets File", &TfrmMaim::SavetoTicketsFile1Click);
    LoadTicketsFile1 =
        item("LoadTicketsFile1", "Load Tickets File", &TfrmMaim::LoadTicketsFile1Click);
    // These three are hidden only in the popup. The Save and Load Tickets File handlers can still
    // be reached through the main-menu actions connected below.
    for (QAction* hidden : {Goto1, SavetoTicketsFile1, LoadTicketsFile1}) hidden->setVisible(false);
    SaveToTxtFile1 = item("SaveToTxtFile1", "Save To Txt File", &TfrmMaim::SaveToTxtFile1Click);
    LoadFromTxtFile1 =
        item("LoadFromTxtFile1", "Load From Txt File", &TfrmMaim::LoadFromTxtFile1Click);
    PopupMenu3->addSeparator();
    LoadDrawings1 = PopupMenu3->addMenu("Load Drawings...");
    LoadDrawings1->setObjectName("LoadDrawings1");
    LoadDrawings1->menuAction()->setObjectName("LoadDrawings1Item");
    // Each submenu entry passes its count to LoadDrawingsAsTickets, and kAllDrawings asks for
    // every drawing.
    const struct {
        const char* name;
        const char* text;
        int count;
    } drawings[] = {{"Last10Drawings1", "Last 10 Drawings", 10},
                    {"Last20Drawings1", "Last 20 Drawings", 20},
                    {"Last30Drawings1", "Last 30 Drawings", 30},
                    {"Last50Drawings1", "Last 50 Drawings", 50},
                    {"Last100Drawings1", "Last 100 Drawings", 100},
                    {"Last200Drawings1", "Last 200 Drawings", 200},
                    {"Last500Drawings1", "Last 500 Drawings", 500},
                    {"AllDrawings1", "All Drawings", kAllDrawings}};
    for (const auto& choice : drawings) {
        QAction* action = LoadDrawings1->addAction(choice.text);
        action->setObjectName(choice.name);
        connect(action, &QAction::triggered, this,
                GuardedSlot(this, [this, count = choice.count] { LoadDrawingsAsTickets(count); }));
    }
    PopupMenu3->addSeparator();
    AddaTicket1 = item("AddaTicket1", "Add Ticket...", &TfrmMaim::AddaTicket1Click);
    DeleteaTicket1 =
        item("DeleteaTicket1", "Delete Current Ticket...", &TfrmMaim::DeleteaTicket1Click);
    ArraySmallBig1 = item("ArraySmallBig1", "Array: Low->High", &TfrmMaim::ArraySmallBig1Click);
    RemoveDuplicates1 =
        item("RemoveDuplicates1", "Remove Duplicates", &TfrmMaim::RemoveDuplicates1Click);
    CopySelected1 = item("CopySelected1", "Copy Selected...", &TfrmMaim::CopySelected1Click);
    StatNumbersCont1 = item("StatNumbersCont1", "Numbers Hits", &TfrmMaim::StatNumbersCont1Click);
    PopupMenu3->addSeparator();
    DeleteTagX1 = item("DeleteTagX1", "Delete 'x' Tag Tickets", &TfrmMaim::DeleteTagX1Click);
    DeleteTag1 = item("DeleteTag1", "Delete  ' ' Tag Tickets", &TfrmMaim::DeleteTag1Click);
    ClearTickets1 = item("ClearTickets1", "Clear All Tickets...", &TfrmMaim::ClearTickets1Click);

    // The main-menu actions reuse the popup handlers. DeleteTag2 runs the 'x'-tag delete and
    // DeleteTag3 runs the blank-tag delete.
    const std::pair<QAction*, void (TfrmMaim::*)()> menu[] = {
        {ui->SavetoTicketsFile2, &TfrmMaim::SavetoTicketsFile1Click},
        {ui->LoadTicketsFile2, &TfrmMaim::LoadTicketsFile1Click},
        {ui->SaveToTxtFile2, &TfrmMaim::SaveToTxtFile1Click},
        {ui->LoadFromTxtFile2, &TfrmMaim::LoadFromTxtFile1Click},
        {ui->ArraySmallBig2, &TfrmMaim::ArraySmallBig1Click},
        {ui->DeleteTag2, &TfrmMaim::DeleteTagX1Click},
        {ui->DeleteTag3, &TfrmMaim::DeleteTag1Click},
        {ui->ClearTickets2, &TfrmMaim::ClearTickets1Click},
        {ui->NumbersFrequency1, &TfrmMaim::StatNumbersCont1Click},
    };
    for (const auto& [action, handler] : menu)
        connect(action, &QAction::triggered, this, GuardedSlot(this, handler));

    const std::tuple<QToolButton*, void (TfrmMaim::*)(), QStyle::StandardPixmap> buttons[] = {
        {ui->BitBtnPrior, &TfrmMaim::BitBtnPriorClick, QStyle::SP_ArrowBack},
        {ui->BitBtnNext, &TfrmMaim::BitBtnNextClick, QStyle::SP_ArrowForward},
        {ui->RzBitBtn12, &TfrmMaim::AddaTicket1Click, QStyle::SP_FileIcon},
        {ui->RzBitBtn9, &TfrmMaim::DeleteaTicket1Click, QStyle::SP_DialogDiscardButton},
        {ui->RzBitBtnSaveTxt, &TfrmMaim::SaveToTxtFile1Click, QStyle::SP_DialogSaveButton},
        {ui->RzBitBtnLoadTxt, &TfrmMaim::LoadFromTxtFile1Click, QStyle::SP_DialogOpenButton},
        {ui->RzBitBtn14, &TfrmMaim::DeleteTagX1Click, QStyle::SP_DialogResetButton},
        {ui->RzBitBtn10, &TfrmMaim::ClearTickets1Click, QStyle::SP_TrashIcon},
    };
    for (const auto& [button, handler, glyph] : buttons) {
        button->setIcon(style()->standardIcon(glyph));
        connect(button, &QToolButton::clicked, this, GuardedSlot(this, handler));
    }
    ConnectTicketsExtras();
}

// True only when the current page shows at least one row. An empty page after a failed load gives
// false even if the file holds tickets.
bool TfrmMaim::TicketsOnPage() const {
    return DataMod != nullptr && DataMod->QueTickets.Active() &&
           DataMod->QueTickets.RecordCount() > 0;
}

void TfrmMaim::EmptyTicketsTable() {
    DbQuery& query = DataMod->QueTickets;
    query.Close();
    // The query stays on its rows even when the delete fails (a full disk), so that the
    // grid can show them again.
    query.SetSQL("select * from Tickets");
    // Execute can throw DbError. ReloadTicketPage catches that, while other callers leave it to
    // Guarded.
    query.Connection().Execute("delete from Tickets");
    query.Open();
}

// Both counts come from the file itself, not the grid. With prefix "Total: " the labels read, for
// example, "Total: 3 Pages." and "Total: 250 Tickets.", and the status bar joins the two.
void TfrmMaim::RecountTickets(const QString& prefix) {
    i_TotalPage = CountTicketPages(g_sTicketsFile);
    ui->LabelPage->setText(prefix + QString::number(i_TotalPage) + " Pages.");
    iz_Count = CountTickets(g_sTicketsFile);
    ui->LabelTotal->setText(prefix + QString::number(iz_Count) + " Tickets.");
    TicketTotalsStatus->setText(ui->LabelTotal->text() + " " + ui->LabelPage->text());
}

void TfrmMaim::ShowTicketPageHint() {
    const QString hint = "Current Page: " + QString::number(g_iCurrentPage);
    ui->DBGridEhTickets->setToolTip(hint);
    ui->DBGridEhTickets->setStatusTip(hint);
    // Going back to the first row makes the grid start at the top of the page, and RecNo then
    // counts from the first ticket shown.
    if (DataMod != nullptr && DataMod->QueTickets.Active()) DataMod->QueTickets.First();
}

void TfrmMaim::RefreshTicketsView(const QString& prefix) {
    RecountTickets(prefix);
    // Going back to page 1 matters after edits that can remove many tickets, so the view never
    // points past the new last page.
    g_iCurrentPage = 1;
    ReloadTicketPage();
}

void TfrmMaim::ReloadTicketPage() {
    // The grid shows the file through the database. When that cannot be written (a full
    // disk) the player is told why, the file keeps every ticket, and a page turn tries again.
    DbQuery& query = DataMod->QueTickets;
    try {
        EmptyTicketsTable();
        // Only the rows of page g_iCurrentPage are copied into the Tickets table, at most 100 of
        // them.
        LoadTicketPage(g_iCurrentPage, query, g_sTicketsFile, "Tickets");
    } catch (const DbError& error) {
        // The table may still hold another page: whoever opens the query sees none of it
        // until a page is written.
        query.Close();
        query.SetSQL("select * from Tickets where 0");
        ShowExceptionBox(QString::fromStdString(TicketPageNotShownMessage(error)));
    }
    ShowTicketPageHint();
}

void TfrmMaim::BitBtnPriorClick() {
    Guarded([this] {
        if (g_iCurrentPage > 1) {
            --g_iCurrentPage;
            ReloadTicketPage();
        } else if (!TicketsOnPage()) {
            ReloadTicketPage();
        }
        ShowTicketPageHint();
    });
}

void TfrmMaim::BitBtnNextClick() {
    Guarded([this] {
        if (g_iCurrentPage < i_TotalPage) {
            ++g_iCurrentPage;
            ReloadTicketPage();
        } else if (!TicketsOnPage()) {
            ReloadTicketPage();
        }
        ShowTicketPageHint();
    });
}

void TfrmMaim::Goto1Click() {
    TgotoForm form(this);
    // gotoForm points at the stack dialog only while it is modal, and is reset before the form is
    // destroyed.
    gotoForm = &form;
    for (int page = 1; page <= i_TotalPage; ++page) form.ComboPage->addItem(QString::number(page));
    // If the current page is not in the list, findText gives -1 and the combo starts with nothing
    // selected.
    form.ComboPage->setCurrentIndex(form.ComboPage->findText(QString::number(g_iCurrentPage)));
    ShowModal(&form);
    gotoForm = nullptr;
    if (!form.Accepted) return;
    Guarded([&] {
        // The chosen page is parsed from the combo text, and a parse error goes to Guarded instead
        // of changing the page shown.
        g_iCurrentPage = StrToInt(form.ComboPage->currentText().toStdString());
        ReloadTicketPage();
    });
}

void TfrmMaim::SavetoTicketsFile1Click() {
    if (!TicketsFileExists()) return;
    const std::string target = ChooseSaveTarget(this, "Save As", kTckFilter, ".Tck");
    if (target.empty()) return;
    // CannotCreateFileMessage builds the message from errno, as left by the failed copy.
    if (!CopyFileAtomically(g_sTicketsFile, target))
        ShowExceptionBox(QString::fromStdString(CannotCreateFileMessage(target, errno)));
}

void TfrmMaim::LoadTicketsFile1Click() {
    const QString chosen = GetOpenFileName(this, "Open", kTckFilter);
    if (chosen.isEmpty()) return;
    CopyFileAtomically(chosen.toStdString(), g_sTicketsFile);
    // The loaded file replaces the tickets wholesale, so counts are taken again and paging
    // restarts at page 1.
    RefreshTicketsView("Total: ");
}

void TfrmMaim::SaveToTxtFile1Click() {
    if (!TicketsFileExists()) return;
    const std::string target = ChooseSaveTarget(this, "Save As", kTxtFilter, ".Txt");
    if (target.empty()) return;
    Guarded([&] {
        const BusyCursor busy;
        // PaintWhileWorking is passed to the export so the window can repaint during a long write,
        // while BusyCursor is in effect until the lambda returns.
        ExportTicketsText(g_sTicketsFile, target, PaintWhileWorking);
    });
}

void TfrmMaim::LoadFromTxtFile1Click() {
    const QString chosen = GetOpenFileName(this, "Open", kTxtFilter);
    if (chosen.isEmpty()) return;
    Guarded([&] {
        const BusyCursor busy;
        // The grid table is emptied before the import. The new file is shown only through
        // RefreshTicketsView, and only once ImportTicketsText has returned without throwing.
        EmptyTicketsTable();
        ImportTicketsText(chosen.toStdString(), g_sTicketsFile, g_iFrom, PaintWhileWorking);
        RefreshTicketsView("Total: ");
    });
}

void TfrmMaim::AddaTicket1Click() {
    std::vector<int> numbers;
    {
        TrandomForm form(this);
        randomForm = &form;
        // For four-number games the hint and the example ticket have four numbers, otherwise
        // three.
        const bool four = g_iMatch == 4;
        form.setWindowTitle("Add a Ticket");
        form.Label1->setText("Please entry your numbers:");
        form.Label2->setText(four ? "Formate: 4 7 1 2" : "Formate: 4 7 1");
        form.Edit1->setText(four ? "1 2 3 4" : "1 2 3");
        // The form calls ReadText with the text typed in, and the parsed numbers land in the outer
        // vector, which outlives the dialog.
        form.ReadText = [&numbers](const std::string& text) { numbers = ParseNumberList(text); };
        ShowModal(&form);
        randomForm = nullptr;
        // The braces end the dialog's life here, before the file is changed and the page reloaded.
        if (!form.Accepted) return;
    }
    Guarded([&] {
        AppendTicket(g_sTicketsFile, numbers);
        ShowCurrentPageRecounted();
    });
}

void TfrmMaim::DeleteaTicket1Click() {
    if (MessageBox(this, "Delete current line?", "Delete ?", MsgButtons::YesNo,
                   MsgIcon::Information) != MsgResult::Yes)
        return;
    // This check comes after the question, so with no rows the user is asked and then nothing
    // happens.
    if (!TicketsOnPage()) return;
    const int position =
        DataMod->QueTickets.RecNo() + (g_iCurrentPage - 1) * TicketsWriter::kTicketsPerPage;
    Guarded([&] {
        DeleteTicketAt(g_sTicketsFile, position);
        ShowCurrentPageRecounted();
    });
}

void TfrmMaim::ShowCurrentPageRecounted() {
    // The counters follow the file, so paging reaches a page an add opened, and a page a
    // delete emptied (or a remembered page the file no longer has) gives way to the last one.
    RecountTickets("Total: ");
    // With i_TotalPage 0 the upper bound becomes 1, so page 1 is shown. Page 5 with 4 pages left
    // clamps to 4.
    g_iCurrentPage = std::clamp(g_iCurrentPage, 1, std::max(i_TotalPage, 1));
    ReloadTicketPage();
}

void TfrmMaim::ArraySmallBig1Click() {
    Guarded([this] {
        const BusyCursor busy;
        // Sorting keeps the ticket count and page layout, so only the current page is reloaded and
        // the counters stay as they are.
        SortTicketDigits(g_sTicketsFile);
        ReloadTicketPage();
    });
}

void TfrmMaim::RemoveDuplicates1Click() {
    int removed = 0;
    try {
        removed = RemoveDuplicateTickets(g_sTicketsFile);
    } catch (...) {
        // On failure the view is left as it was and no count is shown, because removed would still
        // be 0.
        ShowCurrentException();
        return;
    }
    RefreshTicketsView("Total: ");
    MessageBox(this, QString("Total Remove Duplicates: %1 lines!").arg(removed), "Tip",
               MsgButtons::Ok, MsgIcon::Information);
}

// Copies whatever rows are selected in the grid, across all columns, to the clipboard.
void CopyTicketSelection(const DbGrid& grid) { grid.copyToClipboard(); }

void TfrmMaim::CopySelected1Click() { CopyTicketSelection(*ui->DBGridEhTickets); }

void TfrmMaim::StatNumbersCont1Click() {
    TfrequencyForm form(this);
    frequencyForm = &form;
    // CountNumberHits fills the fixed array from the whole file, not just the page shown, and
    // NumberHitsLines turns it into one text line per entry.
    HitPair hits[kNumberHitsEntries];
    CountNumberHits(g_sTicketsFile, hits);
    for (const std::string& line : NumberHitsLines(hits))
        form.Memo->appendPlainText(QString::fromStdString(line));
    // The cursor goes back to the start so the list opens at its top and not at its last appended
    // line.
    form.Memo->moveCursor(QTextCursor::Start);
    ShowModal(&form);
    frequencyForm = nullptr;
}

void TfrmMaim::DeleteTagX1Click() {
    // These deletes need rows on the current page, even though they act on the whole file.
    if (!TicketsOnPage()) return;
    Guarded([this] {
        DeleteTaggedTickets(g_sTicketsFile);
        // After removing tickets, paging restarts at page 1 with fresh counts.
        RefreshTicketsView("Total: ");
    });
}

void TfrmMaim::DeleteTag1Click() {
    if (!TicketsOnPage()) return;
    Guarded([this] {
        DeleteUntaggedTickets(g_sTicketsFile);
        RefreshTicketsView("Total: ");
    });
}

void TfrmMaim::ClearTickets1Click() {
    if (MessageBox(this, "Clear All Tickets? ", "Information", MsgButtons::YesNo,
                   MsgIcon::Information) != MsgResult::Yes)
        return;
    std::error_code error;
    // The error_code overload means a missing file is no error. The refresh then shows the counts
    // that CountTicketPages and CountTickets give for a missing file.
    std::filesystem::remove(g_sTicketsFile, error);
    RefreshTicketsView("Total: ");
}

void TfrmMaim::PopupMenu3Popup() {
    const bool rows = TicketsOnPage();
    // The items not listed stay enabled with no rows on the page: both Load items, Add Ticket,
    // Remove Duplicates, the drawings submenu, Formate Export and Print Tickets.
    for (QAction* action :
         {Goto1, SavetoTicketsFile1, SaveToTxtFile1, DeleteaTicket1, ArraySmallBig1, CopySelected1,
          StatNumbersCont1, DeleteTagX1, DeleteTag1, ClearTickets1, AddBonusNumber1})
        action->setEnabled(rows);
    // Bonus numbers also need g_iBouns above zero, and this check overrides the row check.
    if (g_iBouns <= 0) AddBonusNumber1->setEnabled(false);
}

void TfrmMaim::LoadDrawingsAsTickets(int count) {
    Guarded([&] {
        // The view is refreshed only when the loader returns true. Otherwise the counters and page
        // are left as they were.
        if (::LoadDrawingsAsTickets(g_sDrawingsFile, g_sTicketsFile, count))
            RefreshTicketsView("Total: ");
    });
}

// ---- Printing, formatted export, bonus numbers and optimisation

void TfrmMaim::ConnectTicketsExtras() {
    PopupMenu3->addSeparator();
    // This helper matches the one in ConnectTicketsCommands, so these items go to the end of
    // PopupMenu3 after a separator.
    const auto item = [this](const char* name, const QString& text, void (TfrmMaim::*handler)()) {
        QAction* action = PopupMenu3->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, GuardedSlot(this, handler));
        return action;
    };
    AddBonusNumber1 = item("AddBonusNumber1", "Add Bonus Number", &TfrmMaim::AddBonusNumber1Click);
    FormateExport1 = item("FormateExport1", "Formate Export...", &TfrmMaim::RzBitBtn13Click);
    PrintTickets2 = item("PrintTickets2", "Print Tickets", &TfrmMaim::BitBtnPrintClick);
    connect(ui->PrintTickets1, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::BitBtnPrintClick));
    // Printing can start from the popup, two main-window actions and the print button, and every
    // one of them goes to BitBtnPrintClick.
    connect(ui->BtnPrint, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::BitBtnPrintClick));
    connect(ui->AddBounsNumber1, &QAction::triggered, this,
            GuardedSlot(this, &TfrmMaim::AddBonusNumber1Click));
    ui->RzBitBtnPrint->setIcon(QIcon(":/pictures/print.png"));
    ui->RzBitBtn13->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(ui->RzBitBtnPrint, &QToolButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::BitBtnPrintClick));
    connect(ui->RzBitBtn13, &QToolButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::RzBitBtn13Click));
    connect(ui->opRzBitBtn, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::opRzBitBtnClick));
}

void TfrmMaim::BitBtnPrintClick() {
    // An empty current page stops printing, even when other pages of the file hold tickets.
    if (!TicketsOnPage()) {
        MessageBox(this, "Tickets is emptry!", "Information", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    TprintForm form(this);
    printForm = &form;
    ShowModal(&form);
    printForm = nullptr;
}

void TfrmMaim::RzBitBtn13Click() {
    TforexpForm form(this);
    forexpForm = &form;
    ShowModal(&form);
    forexpForm = nullptr;
}

void TfrmMaim::AddBonusNumber1Click() {
    TbounsForm form(this);
    bounsForm = &form;
    // The dialog starts from the settings saved in Current_Set.ini, and its own done() writes them
    // back whatever the outcome.
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    const BonusSettings settings = ReadBonusSettings(RzRegIniFile);
    form.RzComboBox1->setCurrentIndex(settings.countIndex);
    form.RzEdit1->setText(QString::fromStdString(settings.numbers));
    form.RzCheckBox1->setChecked(settings.random);
    ShowModal(&form);
    bounsForm = nullptr;
    if (!form.Accepted) return;
    try {
        // The size check applies only to the every-combination mode; random picks skip it.
        if (!form.RzCheckBox1->isChecked()) {
            const std::size_t numbers = form.BonusList().size();
            // The total after adding is checked before the file is touched. If it is over
            // kMaxBonusTickets, the file and the view are left unchanged.
            if (BonusTicketsAfter(CountTickets(g_sTicketsFile), numbers, form.Count()) >
                kMaxBonusTickets) {
                MessageBox(
                    this,
                    QString("Every combination of %1 bonus numbers, %2 at a time, would make "
                            "more than 10000000 tickets. Please enter fewer numbers or a "
                            "smaller count.")
                        .arg(numbers)
                        .arg(form.Count()),
                    "Tip", MsgButtons::Ok, MsgIcon::Information);
                return;
            }
        }
        // The progress window is removed when the try block ends, whether the append finishes or
        // throws.
        const ProgressRun wait(this, QString("Adding bonus numbers, please wait..."));
        form.AppendBonusNumbers();
    } catch (...) {
        ShowCurrentException();
        return;
    }
    // The prefix has no colon here, so the labels read, for example, "Total 3 Pages.".
    RefreshTicketsView("Total ");
}

void TfrmMaim::opRzBitBtnClick() {
    // The request is read once the window is confirmed, and only what its method uses.
    int type = -1;
    int lowest = 0;
    int highest = 0;
    int reserved = 0;
    std::string each;
    std::vector<std::string> oddEven;
    std::vector<std::string> lowHigh;
    bool read = false;
    {
        TTopForm form(this);
        TopForm = &form;
        ShowModal(&form);
        TopForm = nullptr;
        if (!form.OptimizeConfirmed) return;
        // If reading a field throws, read stays false and the function returns after the repaint,
        // without touching the file.
        Guarded([&] {
            type = form.SearchIndex();
            if (type == 0) {
                lowest = StrToInt(form.fromRzComboBox->currentText().toStdString());
                highest = StrToInt(form.toRzComboBox->currentText().toStdString());
                reserved = form.ReservedIndex();
            }
            if (type == 1) each = form.eachRzComboBox->currentText().toStdString();
            if (type == 2) {
                oddEven = TTopForm::CheckedPatterns(form.oeRzCheckList);
                lowHigh = TTopForm::CheckedPatterns(form.lhRzCheckList);
            }
            read = true;
        });
    }
    // The repaint clears the closed dialog's area before the long work starts.
    repaint();
    if (!read) return;

    int before = 0;
    {
        ProgressRun wait(this, QString("Optimization in progress, please wait..."));
        try {
            before = CountTickets(g_sTicketsFile);
            // The per-ten method needs at least 10 tickets and the others 1. For example, 7
            // tickets with type 1 gives "Tickets Line Must >= 10".
            const int least = type == 1 ? 10 : 1;
            // A type outside 0..2 skips this check and runs no method, but the file is still
            // counted again.
            if (type >= 0 && type <= 2 && before < least) {
                // The progress window is closed first, so the message box is not left under it.
                wait.Close();
                MessageBox(this, QString("Tickets Line Must >= %1").arg(least), "Tip",
                           MsgButtons::Ok, MsgIcon::Information);
                return;
            }
            if (type == 0) OptimizeSameNumberAmount(g_sTicketsFile, lowest, highest, reserved);
            if (type == 1) OptimizeReservedPerTen(g_sTicketsFile, each);
            if (type == 2) OptimizeByPatterns(g_sTicketsFile, oddEven, lowHigh);
            // The recount sets iz_Count, which the closing message uses as the "after" figure.
            ShowCurrentPageRecounted();
        } catch (...) {
            wait.Close();
            ShowCurrentException();
            return;
        }
    }
    // The summary appears only after the block has destroyed the progress window.
    MessageBox(this,
               QString("Before Optimization: %1 Tickets. \nAfter Optimization: %2 Tickets.")
                   .arg(before)
                   .arg(iz_Count),
               "Tip", MsgButtons::Ok, MsgIcon::Information);
}
