// The main window's filtering commands: "Start Filtering  >>" and "Filters Report".
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "filtering/U_filteringform.h"
#include "filtering/U_filterrepform.h"
#include "platform/Error.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The grid column that shows `field`, or -1.
int ColumnOf(const DbGrid* grid, const std::string& field) {
    // Returns -1 when there is no query or it is closed. Each grid column is mapped through the
    // model's field index, which is checked against the bounds of the query's field names before
    // it is compared.
    const DbQuery* query = grid->query();
    if (query == nullptr || !query->Active()) return -1;
    const auto names = query->FieldNames();
    for (int column = 0; column < grid->gridModel()->columnCount(); ++column) {
        const int index = grid->gridModel()->fieldIndex(column);
        if (index >= 0 && index < static_cast<int>(names.size()) && names[index] == field) {
            return column;
        }
    }
    return -1;
}

// Runs the worker under its dialog and returns what it did, once its thread is joined.
FilteringResult RunUnderDialog(FilteringRun run, QWidget* owner) {
    // The global stays set while the dialog is up, and BitBtnFilteringClick reads it to refuse a
    // second start. WaitForRun after the modal show makes sure the thread is joined before the
    // result is copied and the dialog deleted.
    filteringForm = new TfilteringForm(std::move(run), owner);
    ShowModal(filteringForm);
    filteringForm->WaitForRun();
    FilteringResult result = filteringForm->Result();
    delete filteringForm;
    filteringForm = nullptr;
    return result;
}

}  // namespace

void TfrmMaim::ConnectFilteringCommands() {
    ui->BitBtnFiltering->setToolTip("Click Here Filtering Now");
    ui->BitBtnFiltering->setStatusTip("Click Here Filtering Now");
    connect(ui->BitBtnFiltering, &QPushButton::clicked, this,
            GuardedSlot(this, &TfrmMaim::BitBtnFilteringClick));
    // The pop-up items belong to the Setup 2 and Setup 3 panels, which made them.
    for (QAction* start : {ui->FilteringNow2, FilteringNow1}) {
        start->setEnabled(true);
        connect(start, &QAction::triggered, this,
                GuardedSlot(this, &TfrmMaim::BitBtnFilteringClick));
    }
    for (QAction* report : {ShowLastFilteringReport1, ShowLastFilteringReport2}) {
        report->setEnabled(true);
        connect(report, &QAction::triggered, this,
                GuardedSlot(this, &TfrmMaim::ShowLastFilteringReport1Click));
    }
}

void TfrmMaim::PostEditedFilterRow() {
    DbQuery& filters = DataMod->QueFilters;
    // Does nothing without an open query or with no current record (RecNo 0).
    if (!filters.Active() || filters.RecNo() == 0) return;
    // The row is posted once before and once after the grids move off the condition cell, so that
    // both the edited record and any text the closing edit box hands in are stored.
    filters.Edit();
    filters.Post();
    // Leaving the condition cell closes its edit box, which may hand in what was typed.
    for (DbGrid* grid : {ui->DBGridEhFBase, ui->DBGridEhAdv1, ui->DBGridEhAdv2}) {
        const QModelIndex current = grid->currentIndex();
        if (!grid->isVisible() || !current.isValid() ||
            current.column() != ColumnOf(grid, "Condition")) {
            continue;
        }
        const int caption = ColumnOf(grid, "Condition_Caption");
        if (caption >= 0) grid->setCurrentIndex(current.siblingAtColumn(caption));
    }
    filters.Edit();
    filters.Post();
}

bool TfrmMaim::ReadFilterStructures() {
    FilterStructures.clear();
    // The list is rebuilt from empty. Rows for which FilterFromRow gives nothing are skipped. The
    // first ProgramError is shown and stops the start with false, leaving the list holding only
    // the rows read before it.
    for (const FilterRow& row : ReadCheckedFilterRows(DataMod->tmpQuery)) {
        try {
            if (auto filter = FilterFromRow(row)) {
                FilterStructures.push_back(std::move(*filter));
            }
        } catch (const ProgramError& e) {
            MessageBox(this, Q(e.what()), "Tip", MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
    }
    return true;
}

void TfrmMaim::BitBtnFilteringClick() {
    // A start that comes while a run is under way (its dialog up) starts no second run over
    // the same tickets file.
    if (filteringForm != nullptr) return;
    Guarded([this] {
        // An open report is closed first, since ShowRunReport shows it again modally after the
        // run.
        if (filterrepForm != nullptr && filterrepForm->isVisible()) filterrepForm->close();
        if (DataMod == nullptr || !DataMod->daConnect.Connected()) return;
        PostEditedFilterRow();
        std::vector<int> logic;
        try {
            logic = ReadLogicalCondition(ui->ComboRight->currentText().toStdString());
        } catch (const ConversionError&) {
            MessageBox(this, "[Logical Condition] formate error!", "Error", MsgButtons::Ok,
                       MsgIcon::Information);
            ui->ComboRight->setFocus();
            return;
        }
        // Either check returning false ends the start with nothing run.
        if (!TicketsOnPage()) return;
        if (!ReadFilterStructures()) return;

        const FilteringResult result =
            RunUnderDialog(FilteringRun{g_sTicketsFile, FilterStructures, std::move(logic),
                                        FilterGame{g_iMatch, g_iFrom, g_vCurrentDrawing}},
                           this);
        // The worker writes no table: the report of a finished run is written here.
        if (result.outcome == FilteringOutcome::Finished) {
            FillResultTable(DataMod->filterrepQuery, "FilterReport", result.reportRows);
        }
        // Refreshing the tickets view and closing tmpQuery happen for every outcome, before a
        // failure is raised for Guarded to report.
        RefreshTicketsView("Total ");
        DataMod->tmpQuery.Close();
        if (result.outcome == FilteringOutcome::Failed) throw ProgramError(result.message);

        // A finished run passes true to show its new rows. An aborted run passes false, so only
        // the titles show.
        filterrepForm->ShowRunReport(result.outcome == FilteringOutcome::Finished);
        if (MessageBox(this, "Delete all Filtered out lines ?", "Tip!", MsgButtons::YesNo,
                       MsgIcon::Warning) == MsgResult::Yes) {
            DeleteTagX1Click();
        }
    });
}

void TfrmMaim::ShowLastFilteringReport1Click() {
    Guarded([] {
        // Showing a form that is already on screen brings no new show event, so FormShow is called
        // directly to reread the table before the form is brought forward.
        if (filterrepForm->isVisible()) filterrepForm->FormShow();
        ShowInFront(filterrepForm);
    });
}
