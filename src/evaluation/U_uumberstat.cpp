/*
 * Counts how many tickets hold each single number, pair or triple, as chosen in the check group,
 * writes the counts into table nsStat and shows them in a grid. On show, the choice and the "only"
 * check box are read from Current_Set.ini and Stat is clicked, so the counts are made at once; on
 * close, the query is closed and both settings are written back. Each reopen goes through
 * ReopenSorted, which drops zero counts when the box is checked and keeps marker_ and the header's
 * indicator in step on column 2.
 */
#include "evaluation/U_uumberstat.h"

#include <QHeaderView>
#include <QShowEvent>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_generalunit.h"
#include "app/U_progressform.h"
#include "evaluation/NumberStats.h"
#include "evaluation/U_resultwindows.h"
#include "platform/gui/Application.h"
#include "platform/gui/CaptionFit.h"
#include "tickets/TicketsFile.h"

TnumstatForm* numstatForm = nullptr;

namespace {

constexpr const char* kSection = "Multi-Number Combination of Stat";

}  // namespace

// Column 2 holds AppearCount, as ReopenSorted sets the columns: a count above zero is drawn dark
// red. Text that is not a number reads as 0 and keeps the default colour.
GridCellColors TnumstatForm::nsDBGridEhDrawColumnCell(const GridCellInfo& cell) {
    GridCellColors colors;
    if (cell.column == 2 && cell.text.toInt() > 0) colors.foreground = QColor(128, 0, 0);
    // The focused cell gets a green background whatever its column.
    if (cell.focused) colors.background = QColor(0, 128, 0);
    return colors;
}

TnumstatForm::TnumstatForm(QWidget* owner) : QDialog(owner), editPopupMenu(new QMenu(this)) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    searchTRzCheckGroup->setItems({"1-Number", "2-Numbers Combinations", "3-Numbers Combinations"},
                                  3);
    // First item by default; FormShow replaces it with the saved choice.
    searchTRzCheckGroup->setItemIndex(0);
    editPopupMenu->setObjectName("editPopupMenu");
    AddSaveItems(this);
    SetButtonMenu(MenuButtonOne, editPopupMenu);
    nsDBGridEh->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(nsDBGridEh, &QWidget::customContextMenuRequested, this,
            GuardedSlot(this, [this](const QPoint& at) {
                editPopupMenu->popup(nsDBGridEh->viewport()->mapToGlobal(at));
            }));
    nsDBGridEh->horizontalHeader()->setSortIndicatorShown(true);
    // The indicator is shown, but section -1 marks no column until the first sort.
    nsDBGridEh->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The hook is a static member, so it sees only the cell it is given, not the window.
    nsDBGridEh->setCellColorHook(&TnumstatForm::nsDBGridEhDrawColumnCell);

    connect(statBitBtn, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumstatForm::statBitBtnClick));
    connect(onlyCheckBox, &QCheckBox::clicked, this,
            GuardedSlot(this, &TnumstatForm::onlyCheckBoxClick));
    connect(nsDBGridEh, &DbGrid::titleClicked, this,
            GuardedSlot(this, &TnumstatForm::nsDBGridEhTitleBtnClick));
    connect(RzBitBtn1, &QPushButton::clicked, this,
            GuardedSlot(this, &TnumstatForm::RzBitBtn3Click));
}

void TnumstatForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TnumstatForm::done(int result) {
    // closed_ makes FormClose run once, even if done is reached more than once, so the query is
    // closed and the settings written a single time.
    if (!closed_) {
        closed_ = true;
        Guarded([this] { FormClose(); });
    }
    QDialog::done(result);
}

void TnumstatForm::FormShow() {
    // Current_Set.ini sits in the lottery folder and is read on every show, so the window opens
    // with the choices of its last close.
    RzRegIniFile.SetPath(g_sLotteryDir + "Current_Set.ini");
    searchTRzCheckGroup->setItemIndex(RzRegIniFile.ReadInteger(kSection, "nsRadioButton", 0));
    onlyCheckBox->setChecked(RzRegIniFile.ReadBool(kSection, "onlyCheckBox", true));
    // click emits clicked, so statBitBtnClick runs as if the user had pressed Stat.
    statBitBtn->click();
}

void TnumstatForm::ReopenSorted(const std::string& direction, SortMarker marker) {
    DbQuery& query = DataMod->nsADOQuery;
    // Equal counts keep the row-number order in both directions.
    const std::string where = onlyCheckBox->isChecked() ? " where AppearCount > 0" : "";
    query.Close();
    // For example, "DESC" with the box checked gives: select * from nsStat where AppearCount > 0
    // order by AppearCount DESC, ID. With no direction the counts come in the SQL default order,
    // ascending.
    query.SetSQL("select * from nsStat" + where + " order by AppearCount" +
                 (direction.empty() ? "" : " " + direction) + ", ID");
    query.Open();
    query.First();
    nsDBGridEh->setQuery(&query);
    // The columns are set again on each reopen, since the grid is handed the query anew.
    nsDBGridEh->setColumns({{"ID", "ID", 40},
                            {"Combination", "Combination", 80},
                            {"AppearCount", "Appear Count", 110},
                            {"Percent", "Percent", 110}});
    marker_ = marker;
    QHeaderView* header = nsDBGridEh->horizontalHeader();
    // None clears the indicator; Up and Down mark column 2 ascending or descending to match the
    // SQL order.
    if (marker == SortMarker::None)
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(
            2, marker == SortMarker::Up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TnumstatForm::statBitBtnClick() {
    Guarded([this] {
        if (DataMod == nullptr) return;
        std::vector<CombinationCount> counts;
        // The file is read in place through a read-only mapping; one that cannot be read
        // counts as no tickets.
        MappedFile file;
        // When the file cannot be mapped, file keeps an empty view and the count runs over no
        // tickets, which leaves an empty table.
        try {
            file = MapTicketsFile(g_sTicketsFile, "File error!");
        } catch (const ProgramError&) {
        }
        // The check group's index is passed as the choice; its items are single numbers, pairs and
        // triples, in that order.
        counts = CountTicketCombinations(file.view(), searchTRzCheckGroup->itemIndex());
        // The mapping is released once the counts are made, before the rows are built.
        file.close();
        std::vector<std::vector<std::string>> rows;
        {
            // One bar step per count row; Abort::Offered lets the user stop it.
            ProgressRun progress(this, static_cast<int>(counts.size()), Abort::Offered);
            rows = NumberStatsRows(counts, [&progress] { progress.Step(); });
        }
        FillResultTable(DataMod->nsADOQuery, "nsStat", rows);
        // A new count always shows ascending by appear count, with Up on the title.
        ReopenSorted("ASC", SortMarker::Up);
    });
}

void TnumstatForm::onlyCheckBoxClick() {
    Guarded([this] {
        // Before the first count there is no open query to filter again.
        if (DataMod == nullptr || !DataMod->nsADOQuery.Active()) return;
        ReopenSorted("ASC", SortMarker::Up);
    });
}

void TnumstatForm::nsDBGridEhTitleBtnClick(int column) {
    // Only the AppearCount title sorts; clicks on the other titles are ignored.
    if (column != 2 || DataMod == nullptr || !DataMod->nsADOQuery.Active()) return;
    // Up turns to Down and Down turns to Up; None reopens with no direction and keeps None.
    Guarded([this] {
        // The header flips its own indicator on a click; the window's marker decides.
        if (marker_ == SortMarker::Down)
            ReopenSorted("ASC", SortMarker::Up);
        else if (marker_ == SortMarker::Up)
            ReopenSorted("DESC", SortMarker::Down);
        else
            ReopenSorted("", SortMarker::None);
    });
}

void TnumstatForm::FormClose() {
    // The query is closed before the window goes, and the count choice and the check box are
    // written to the ini.
    if (DataMod != nullptr) DataMod->nsADOQuery.Close();
    RzRegIniFile.WriteInteger(kSection, "nsRadioButton", searchTRzCheckGroup->itemIndex());
    RzRegIniFile.WriteBool(kSection, "onlyCheckBox", onlyCheckBox->isChecked());
}

void TnumstatForm::SaveGridToHtmlH1Click() {
    Guarded([this] { ExportGridToFile(nsDBGridEh, true, 3); });
}
void TnumstatForm::SaveGridToTxtT1Click() {
    Guarded([this] { ExportGridToFile(nsDBGridEh, true, 1); });
}
void TnumstatForm::SaveToExcel1Click() {
    Guarded([this] { ExportGridToFile(nsDBGridEh, true, 2); });
}
void TnumstatForm::RzBitBtn3Click() { close(); }
