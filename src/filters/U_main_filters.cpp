// The main window's Setup 2 panel: the filter grids over table Filters, their commands,
// filter sets, default conditions and the opening of the condition editors.
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <memory>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "assistant/U_assistantfilter.h"
#include "filters/ConditionMemoFormat.h"
#include "filters/DefaultConditions.h"
#include "filters/FilterSetFile.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv2form.h"
#include "filters/U_adv3form.h"
#include "filters/U_basefilters.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "platform/gui/ScreenReaderName.h"

namespace {

// The box over a Condition cell shows the condition read-only; Return, Space and F2 in it
// open the condition's editor, as its "..." does, which takes no focus.
class ConditionBox : public QLineEdit {
public:
    explicit ConditionBox(QWidget* parent) : QLineEdit(parent) {}
    // The action an opening key triggers. It is null until ConnectFiltersCommands sets it, and
    // while it is null every key goes to the plain line edit.
    QAction* editor = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                           key == Qt::Key_F2;
        // Only Return, Enter, Space and F2 with no modifier open the editor. KeypadModifier is
        // masked out, so the keypad's Enter counts too. Shift+Return or Ctrl+Space falls through
        // to QLineEdit.
        if (!opens || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            editor == nullptr) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The key is accepted here so that it does not travel on to the sheet or the grid.
        event->accept();
        editor->trigger();
    }
};

// The base tab lists rows of Condition_Type '1' and the advanced tab lists types '2' and '3'.
// RzPageControl2Change and ChangeTabRows choose between these two queries by tab index.
const char* const kBaseRows = "Select * from Filters where Condition_Type = '1'";
const char* const kAdvancedRows =
    "Select * from Filters where Condition_Type = '2' or Condition_Type = '3'";
// Passed to ChooseSaveTarget and GetOpenFileName so that both dialogs offer only .FLT files.
const char* const kFilterSetFilter = "Filters (*.FLT)|*.FLT";
// kGridColor is the same pale yellow as the #FFFFD9 in the grids' style sheet. kFocusedCell paints
// the current cell of every grid.
const QColor kGridColor(255, 255, 217);
const QColor kFocusedCell(166, 202, 240);
// Index 2 is the third sheet, TabSheet6. The code below reaches it through the literal 2 or
// through default branches.
constexpr int kBaseTab = 0;
constexpr int kAdvancedTab = 1;

// Every handler that touches the tables checks this first. With no data module or a closed
// connection, they do nothing.
bool Connected() { return DataMod != nullptr && DataMod->daConnect.Connected(); }

// Every grid gets the same eight fields in this order. When second is true, for DBGridEhAdv2, the
// Checked column is titled "Check" and is 34 wide instead of 48.
std::vector<GridColumn> FilterColumns(bool second) {
    return {{"ID", "ID", 20},
            {"Checked", second ? "Check" : "Checked", second ? 34 : 48, true, true},
            {"Condition_Caption", "Filter Name", 160},
            {"Condition_Name", "Condition_Name", 0, false},
            {"Condition_Type", "Condition_Type", 0, false},
            {"Condition_Tag", "Condition_Tag", 0, false},
            {"Condition", "Condition", 100, true, false, {}, {}, "Set Condition: press Return"},
            {"Condition_Memo", "Condition_Memo", 0, false}};
}

// The visible column of a field in a filter grid.
int ColumnOf(const DbGrid* grid, const std::string& field) {
    // A linear search over the model's columns by field name. It returns -1 when no column has
    // that field.
    for (int c = 0; c < grid->gridModel()->columnCount(); ++c)
        if (grid->gridModel()->column(c).fieldName == field) return c;
    return -1;
}

// Where a default condition comes from; nothing to do for a missing or empty file.
bool ReadDefaultSource(int n, int selected, DefaultConditionSource& source) {
    // source is written only when the file gives lines. A ProgramError from either call is caught
    // by BuildDefaultConditions.
    const std::vector<std::string> lines = ReadTextLines(g_sDrawingsFile);
    if (lines.empty()) return false;
    // selected is the drawings combo's index and n is the number of previous drawings to look back
    // over.
    source = ReadDefaultConditionSource(lines, selected, n, g_iMatch);
    return true;
}

}  // namespace

// Creates the overlay condition box and the PopupMenu2 actions, and wires the three filter grids.
// Every handler that uses condDBEditEh or those actions needs this to have run first.
void TfrmMaim::ConnectFiltersCommands() {
    for (DbGrid* grid : {ui->DBGridEhFBase, ui->DBGridEhAdv1, ui->DBGridEhAdv2}) {
        grid->setColumns(FilterColumns(grid == ui->DBGridEhAdv2));
        // No cell is edited in place. Checked changes through checkChanged, and Condition changes
        // through the overlay's editor.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The second advanced grid keeps the default background and font weight. The base grid and
        // the first advanced grid are pale yellow and bold.
        grid->setStyleSheet(grid == ui->DBGridEhAdv2
                                ? "QHeaderView { color: navy; }"
                                : "DbGrid { background-color: #FFFFD9; font-weight: bold; }"
                                  " QHeaderView { color: navy; }");
        // The focused cell is always light blue. Other cells are pale yellow unless the grid's
        // object name is DBGridEhAdv2.
        grid->setCellColorHook([grid](const GridCellInfo& cell) {
            GridCellColors colors;
            if (cell.focused)
                colors.background = kFocusedCell;
            else if (grid->objectName() != "DBGridEhAdv2")
                colors.background = kGridColor;
            return colors;
        });
        // The row number of any grid's checkbox is taken as a record position in QueFilters by
        // DBGridEhFBaseColumns1UpdateData.
        connect(grid->gridModel(), &DbGridModel::checkChanged, this,
                GuardedSlot(this, [this](int row, int, bool checked) {
                    DBGridEhFBaseColumns1UpdateData(row, checked);
                }));
        // Each change of the current cell re-places or hides the overlay.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                GuardedSlot(this, &TfrmMaim::DBGridEhFBaseDrawColumnCell));
        // The overlay lies on the sheet, not in the grid: it moves with the cell it covers.
        for (QScrollBar* bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this,
                    GuardedSlot(this, &TfrmMaim::DBGridEhFBaseDrawColumnCell));
        // A resized column moves the Condition cell, so the overlay is placed again.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                GuardedSlot(this, &TfrmMaim::DBGridEhFBaseDrawColumnCell));
        // Return or F2 on a Condition cell does what the overlay's "..." does.
        connect(grid, &DbGrid::cellEditKeyPressed, this,
                GuardedSlot(this, [this, grid](int, int column) {
                    if (grid->gridModel()->column(column).fieldName == "Condition")
                        condDBEditEhEditButtons0->trigger();
                }));
    }
    // Only the base grid and the first advanced grid offer PopupMenu2 and the Filter Name tooltip
    // of DBGridEhFBaseCellClick.
    ui->DBGridEhAdv2->setContextMenuPolicy(Qt::NoContextMenu);
    for (DbGrid* grid : {ui->DBGridEhFBase, ui->DBGridEhAdv1}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                GuardedSlot(this, [this, grid](const QPoint& pos) {
                    // For a scroll area the requested position is in viewport coordinates, so the
                    // viewport maps it to the screen.
                    PopUpContextMenu(PopupMenu2, grid->viewport()->mapToGlobal(pos));
                }));
        connect(grid, &DbGrid::cellClicked, this,
                GuardedSlot(this, &TfrmMaim::DBGridEhFBaseCellClick));
    }
    // Only the base grid opens the assistant on a double click.
    connect(ui->DBGridEhFBase, &DbGrid::cellDoubleClicked, this,
            GuardedSlot(this, &TfrmMaim::DBGridEhFBaseDblClick));
    connect(ui->DBGridEhAdv2, &DbGrid::cellClicked, this,
            GuardedSlot(this, &TfrmMaim::DBGridEhAdv2CellClick));
    // A column change in the tickets grid moves the filter grids off their Condition cells and
    // hides the overlay.
    connect(ui->DBGridEhTickets->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            GuardedSlot(this, &TfrmMaim::DBGridEhTicketsColEnter));

    // The overlay starts on TabSheet4, the base tab's sheet, and is moved between sheets later.
    // conditionBox is kept only to set its editor field.
    auto* conditionBox = new ConditionBox(ui->TabSheet4);
    condDBEditEh = conditionBox;
    condDBEditEh->setObjectName("condDBEditEh");
    // The box only mirrors the cell's text. The condition changes only through the editor that
    // "..." opens.
    condDBEditEh->setReadOnly(true);
    condDBEditEh->setToolTip("Set Condition");
    condDBEditEh->setAccessibleName("Condition");
    condDBEditEh->setAccessibleDescription("Set Condition: press Return or Space");
    condDBEditEh->setStyleSheet("background-color: white;");
    // This trailing action is the "..." inside the box. ConditionBox triggers it from the
    // keyboard, and cellEditKeyPressed triggers it from the grid.
    condDBEditEhEditButtons0 = condDBEditEh->addAction(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    condDBEditEhEditButtons0->setObjectName("condDBEditEhEditButtons0");
    condDBEditEhEditButtons0->setText("...");
    conditionBox->editor = condDBEditEhEditButtons0;
    // The box stays hidden until DBGridEhFBaseDrawColumnCell places it over a Condition cell.
    condDBEditEh->hide();
    connect(condDBEditEhEditButtons0, &QAction::triggered, this,
            GuardedSlot(this, [this] { Guarded([this] { condDBEditEhEditButtons0Click(); }); }));

    // Adds a captioned, named action to PopupMenu2 and stores it in the member passed by
    // reference. A null handler leaves the action unconnected.
    auto item = [this](QAction*& action, const char* name, const char* caption,
                       void (TfrmMaim::*handler)()) {
        action = PopupMenu2->addAction(caption);
        action->setObjectName(name);
        if (handler != nullptr)
            connect(action, &QAction::triggered, this,
                    GuardedSlot(this, [this, handler] { Guarded([&] { (this->*handler)(); }); }));
    };
    item(SelectAllFilters1, "SelectAllFilters1", "Select All Filters",
         &TfrmMaim::SelectAllFilters1Click);
    SelectAllFilters1->setVisible(false);
    item(UnselectAllFilters1, "UnselectAllFilters1", "Unselect All Filters",
         &TfrmMaim::UnselectAllFilters1Click);
    PopupMenu2->addSeparator();
    item(SaveFilters1, "SaveFilters1", "Save All Filters ...", &TfrmMaim::SaveFilters1Click);
    item(LoadFilters1, "LoadFilters1", "Load All Filters...", &TfrmMaim::LoadFilters1Click);
    PopupMenu2->addSeparator();
    item(ClearFiltersValue1, "ClearFiltersValue1", "Clear All Filter Conditions",
         &TfrmMaim::ClearFiltersValue1Click);
    // Each generate item passes its own count of previous drawings to BuildDefaultConditions.
    item(Default1, "Default1", "Generate Default Conditions - Previous 20 Drawings",
         &TfrmMaim::Default1Click);
    item(GenerateCurrentDrawingsCondition1, "GenerateCurrentDrawingsCondition1",
         "Generate Current Drawings Condition", &TfrmMaim::GenerateCurrentDrawingsCondition1Click);
    item(GenerateDefaultConditionLeast2Drawings1, "GenerateDefaultConditionLeast2Drawings1",
         "Generate Default Conditions - Previous 2 Drawings",
         &TfrmMaim::GenerateDefaultConditionLeast2Drawings1Click);
    item(GenerateDefaultConditionLeast3Drawings1, "GenerateDefaultConditionLeast3Drawings1",
         "Generate Default Conditions - Previous 3 Drawings",
         &TfrmMaim::GenerateDefaultConditionLeast3Drawings1Click);
    item(GenerateDefaultConditionLeast5Drawings1, "GenerateDefaultConditionLeast5Drawings1",
         "Generate Default Conditions - Previous 5 Drawings",
         &TfrmMaim::GenerateDefaultConditionLeast5Drawings1Click);
    item(GenerateDefaultConditionLeast20Drawings1, "GenerateDefaultConditionLeast20Drawings1",
         "Generate Default Conditions - Previous 10 Drawings",
         &TfrmMaim::GenerateDefaultConditionLeast20Drawings1Click);
    item(GenerateDefaultConditionLeast30Drawings1, "GenerateDefaultConditionLeast30Drawings1",
         "Generate Default Conditions - Previous 30 Drawings",
         &TfrmMaim::GenerateDefaultConditionLeast30Drawings1Click);
    item(GenerateDefaultConditionTheLast50Drawings1, "GenerateDefaultConditionTheLast50Drawings1",
         "Generate Default Conditions - Previous 50 Drawings",
         &TfrmMaim::GenerateDefaultConditionTheLast50Drawings1Click);
    PopupMenu2->addSeparator();
    // The filtering run and its report come with their own windows.
    item(FilteringNow1, "FilteringNow1", "Start Filtering...", nullptr);
    FilteringNow1->setEnabled(false);
    PopupMenu2->addSeparator();
    item(ShowLastFilteringReport1, "ShowLastFilteringReport1", "Filters Report", nullptr);
    ShowLastFilteringReport1->setEnabled(false);
    // The same report command is also placed, disabled, in PopupMenu3.
    ShowLastFilteringReport2 = PopupMenu3->addAction("Filters Report");
    ShowLastFilteringReport2->setObjectName("ShowLastFilteringReport2");
    ShowLastFilteringReport2->setEnabled(false);
    // Before the popup shows, the current-drawings item's caption is refreshed from the drawings
    // combo.
    connect(PopupMenu2, &QMenu::aboutToShow, this, GuardedSlot(this, &TfrmMaim::PopupMenu2Popup));

    // The main menu's twins run the same commands.
    const std::pair<QAction*, QAction*> twins[] = {
        {ui->SelectAllFilters2, SelectAllFilters1},
        {ui->UnselectAllFilters2, UnselectAllFilters1},
        {ui->ClearAllFilterCondition1, ClearFiltersValue1},
        {ui->SaveFilters2, SaveFilters1},
        {ui->LoadFilters2, LoadFilters1},
        {ui->BuildDefaultValue1, Default1}};
    // Each main menu item forwards to its popup twin's trigger, so each command's handler is
    // connected only once, on the popup action.
    for (const auto& [menuItem, popupItem] : twins)
        connect(menuItem, &QAction::triggered, popupItem, &QAction::trigger);

    // Entering a sheet moves the overlay onto it. Any index other than 0, 1 or 2 moves nothing.
    connect(ui->RzPageControl2, &QTabWidget::currentChanged, this,
            GuardedSlot(this, [this](int index) {
                if (index == kBaseTab) TabSheet4Enter();
                if (index == kAdvancedTab) TabSheet5Enter();
                if (index == 2) TabSheet6Enter();
            }));
}

// Reopens QueFilters with the query for the shown tab.
void TfrmMaim::RzPageControl2Change() {
    // Without the main database the grids stay empty; its failure was reported already.
    if (!Connected()) return;
    const char* sql = nullptr;
    switch (ui->RzPageControl2->currentIndex()) {
        case kBaseTab:
            sql = kBaseRows;
            break;
        case kAdvancedTab:
            sql = kAdvancedRows;
            break;
        default:
            // On the third tab QueFilters is left as it was, open or closed.
            return;
    }
    // The query is closed before its SQL is replaced, then opened with the new text.
    DataMod->QueFilters.Close();
    DataMod->QueFilters.SetSQL(sql);
    DataMod->QueFilters.Open();
}

// The overlay edit lies on the tab sheet last entered; it shows again over a Condition cell.
void TfrmMaim::TabSheet4Enter() { condDBEditEh->setParent(ui->TabSheet4); }
void TfrmMaim::TabSheet5Enter() { condDBEditEh->setParent(ui->TabSheet5); }
void TfrmMaim::TabSheet6Enter() { condDBEditEh->setParent(ui->TabSheet6); }

// Any index other than 0 or 1, including -1 when no tab is current, yields DBGridEhAdv2.
DbGrid* TfrmMaim::ActiveFilterGrid() const {
    switch (ui->RzPageControl2->currentIndex()) {
        case kBaseTab:
            return ui->DBGridEhFBase;
        case kAdvancedTab:
            return ui->DBGridEhAdv1;
        default:
            return ui->DBGridEhAdv2;
    }
}

// The overlay edit follows the selected cell: over it when it is a Condition cell.
void TfrmMaim::DBGridEhFBaseDrawColumnCell() {
    DbGrid* grid = ActiveFilterGrid();
    const QModelIndex current = grid->currentIndex();
    // hasCell rejects an invalid current index, for example in an empty grid, before its column is
    // looked up.
    const bool onCondition = Connected() && grid->gridModel()->hasCell(current) &&
                             grid->gridModel()->column(current.column()).fieldName == "Condition";
    if (!onCondition) {
        condDBEditEh->hide();
        return;
    }
    // A tab change reopens the rows before the sheet is entered: the overlay moves to the
    // shown grid's sheet here too, since it can only be placed on an ancestor of the cell.
    QWidget* sheet = grid->parentWidget();
    if (condDBEditEh->parentWidget() != sheet) condDBEditEh->setParent(sheet);
    // Only the part of the cell inside the grid shows; none when it is scrolled away.
    const QRect cell = grid->visualRect(current) & grid->viewport()->rect();
    if (cell.isEmpty()) {
        condDBEditEh->hide();
        return;
    }
    // visualRect is in viewport coordinates, so the corner is mapped into the sheet that holds the
    // box.
    const QPoint topLeft = grid->viewport()->mapTo(sheet, cell.topLeft());
    condDBEditEh->setGeometry(QRect(topLeft, cell.size()));
    const QString text = grid->cellText(current.row(), current.column());
    // The text is set only when it differs, so redraws during scrolling do not reset the box's
    // cursor and selection.
    if (condDBEditEh->text() != text) condDBEditEh->setText(text);
    condDBEditEh->show();
    // The box and the grid share the sheet as parent, so raise keeps the box above the grid.
    condDBEditEh->raise();
}

// Writes one checkbox change to QueFilters and refreshes the selection count in the shown grid's
// tooltip.
void TfrmMaim::DBGridEhFBaseColumns1UpdateData(int row, bool checked) {
    if (!Connected()) return;
    DbQuery& filters = DataMod->QueFilters;
    // Nothing happens when the query is closed or the row is outside 0 to RecordCount - 1; with 5
    // records, row 5 is ignored.
    if (!filters.Active() || row < 0 || row >= filters.RecordCount()) return;
    // Grid rows count from 0 and SetRecNo counts from 1, so grid row 0 is record 1.
    filters.SetRecNo(row + 1);
    // A row with Condition_Tag 41 is always written "0" while g_iMatch is 3, so ticking it leaves
    // it unchecked.
    const bool noThousandPlace =
        filters.FieldByName("Condition_Tag").AsInteger() == 41 && g_iMatch == 3;
    filters.Edit();
    filters.FieldByName("Checked").SetAsString(checked && !noThousandPlace ? "1" : "0");
    filters.Post();

    // The count runs on tmpQuery over the whole table, so it includes checked rows of every type,
    // not only the shown tab's.
    DbQuery& count = DataMod->tmpQuery;
    count.Close();
    count.SetSQL("select * from Filters where Checked = '1'");
    count.Open();
    const QString hint = QString("Total Selected: %1 Filters").arg(count.RecordCount());
    // The tooltip goes only to the grid of the shown tab; on the third tab no tooltip changes.
    if (ui->RzPageControl2->currentIndex() == kBaseTab) ui->DBGridEhFBase->setToolTip(hint);
    if (ui->RzPageControl2->currentIndex() == kAdvancedTab) ui->DBGridEhAdv1->setToolTip(hint);
}

// Redraws the overlay first, since the click may have moved the current cell. Then, only for the
// Filter Name column, it puts that name in the tooltips of both the base and the first advanced
// grid.
void TfrmMaim::DBGridEhFBaseCellClick(int row, int column) {
    DBGridEhFBaseDrawColumnCell();
    DbGrid* grid = ActiveFilterGrid();
    if (!grid->gridModel()->hasCell(row, column) ||
        grid->gridModel()->column(column).title != "Filter Name")
        return;
    const QString hint = "Filter Name: " + grid->cellText(row, column);
    ui->DBGridEhFBase->setToolTip(hint);
    ui->DBGridEhAdv1->setToolTip(hint);
}

// Sets the Filter Name tooltip on DBGridEhAdv2 alone; this grid's clicks do not move the overlay.
void TfrmMaim::DBGridEhAdv2CellClick(int row, int column) {
    const DbGridModel* model = ui->DBGridEhAdv2->gridModel();
    if (model->hasCell(row, column) && model->column(column).title == "Filter Name")
        ui->DBGridEhAdv2->setToolTip("Filter Name: " + ui->DBGridEhAdv2->cellText(row, column));
}

// In every filter grid whose current cell is a Condition cell, the current cell moves to the same
// row's Condition_Caption. The overlay is hidden as well.
void TfrmMaim::DBGridEhTicketsColEnter() {
    for (DbGrid* grid : {ui->DBGridEhFBase, ui->DBGridEhAdv1, ui->DBGridEhAdv2}) {
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() &&
            grid->gridModel()->column(current.column()).fieldName == "Condition")
            grid->setCurrentIndex(
                grid->model()->index(current.row(), ColumnOf(grid, "Condition_Caption")));
    }
    condDBEditEh->hide();
}

// Reloads the shown tab's rows and applies change to each row inside one transaction. Controls are
// disabled so the grids do not follow each row. Nothing happens on the third tab or without a
// connection.
void TfrmMaim::ChangeTabRows(const std::function<void(DbQuery&)>& change) {
    const int tab = ui->RzPageControl2->currentIndex();
    if (!Connected() || (tab != kBaseTab && tab != kAdvancedTab)) return;
    DbQuery& filters = DataMod->QueFilters;
    filters.DisableControls();
    try {
        filters.Close();
        filters.SetSQL(tab == kBaseTab ? kBaseRows : kAdvancedRows);
        filters.Open();
        // The transaction starts after the rows are read, so only the edits fall within it.
        DbTransaction transaction(DataMod->daConnect);
        for (filters.First(); !filters.Eof(); filters.Next()) {
            filters.Edit();
            change(filters);
            filters.Post();
        }
        transaction.Commit();
    } catch (...) {
        // Cancel drops the edit in progress, and Close and Open reload the rows from the table
        // before the exception is rethrown with controls enabled again.
        filters.Cancel();
        filters.Close();
        filters.Open();
        filters.EnableControls();
        throw;
    }
    // The loop left the cursor at Eof, so it returns to the first row before the grids repaint.
    filters.First();
    filters.EnableControls();
}

// Checks every row on the shown tab. A Condition_Tag 41 row is set unchecked while g_iMatch is 3,
// as in DBGridEhFBaseColumns1UpdateData.
void TfrmMaim::SelectAllFilters1Click() {
    ChangeTabRows([](DbQuery& row) {
        const bool noThousandPlace =
            row.FieldByName("Condition_Tag").AsInteger() == 41 && g_iMatch == 3;
        row.FieldByName("Checked").SetAsString(noThousandPlace ? "0" : "1");
    });
}

// Unlike SelectAllFilters1Click, one UPDATE clears Checked for types 1, 2 and 3 at once, across
// both tabs. Then only the shown tab's query is reopened, ordered by ID.
void TfrmMaim::UnselectAllFilters1Click() {
    if (!Connected()) return;
    DbQuery& filters = DataMod->QueFilters;
    filters.DisableControls();
    DataMod->daConnect.Execute(
        "update Filters set Checked = '0' where Condition_Type = '1' or Condition_Type = '2' or"
        " Condition_Type = '3'");
    filters.Close();
    const int tab = ui->RzPageControl2->currentIndex();
    if (tab == kBaseTab || tab == kAdvancedTab) {
        filters.SetSQL(std::string(tab == kBaseTab ? kBaseRows : kAdvancedRows) +
                       " order by ID asc");
        filters.Open();
    }
    filters.EnableControls();
}

// After a Yes, empties Condition and sets IncludePos to a single space on every row of the shown
// tab. The advanced tab also empties Condition_Memo.
void TfrmMaim::ClearFiltersValue1Click() {
    if (MessageBox(this, "Really clear filters value ?", "Clear ?", MsgButtons::YesNo,
                   MsgIcon::Information) != MsgResult::Yes)
        return;
    // Read before ChangeTabRows, because the lambda captures it by value.
    const bool advanced = ui->RzPageControl2->currentIndex() == kAdvancedTab;
    ChangeTabRows([advanced](DbQuery& row) {
        row.FieldByName("Condition").SetAsString("");
        row.FieldByName("IncludePos").SetAsString(" ");
        if (advanced) row.FieldByName("Condition_Memo").SetAsString("");
    });
}

// ChooseSaveTarget hands the chosen target to the callback, which returns the folder paths for it.
// An empty marker means nothing was chosen. SaveFilterSet then receives the marker and the
// filter-set database under the program's Data folder.
void TfrmMaim::SaveFilters1Click() {
    if (!Connected()) return;
    const std::string marker = ChooseSaveTarget(
        this, "Save All Filters", kFilterSetFilter, FilterSetMarkerName,
        [this](const std::string& target) {
            // The program's own folder is refused before any question about it.
            RequireFolderOfItsOwn(FilterSetFolderOf(target), "filter set", *DataMod);
            return FilterSetFolderPaths(target);
        });
    if (marker.empty()) return;
    SaveFilterSet(marker, g_sAppDir + "Data/" + kFilterSetDatabase, *DataMod);
}

// The grids are reloaded whether LoadFilterSet succeeds or throws. An exception still propagates
// after the reload.
void TfrmMaim::LoadFilters1Click() {
    if (!Connected()) return;
    const QString chosen = GetOpenFileName(this, "Load All Filters", kFilterSetFilter);
    if (chosen.isEmpty()) return;
    try {
        LoadFilterSet(chosen.toStdString(), *DataMod);
    } catch (...) {
        RzPageControl2Change();  // the grids show the rows the table still holds
        throw;
    }
    RzPageControl2Change();
}

void TfrmMaim::Default1Click() { BuildDefaultConditions(20); }
void TfrmMaim::GenerateCurrentDrawingsCondition1Click() { BuildDefaultConditions(1); }
void TfrmMaim::GenerateDefaultConditionLeast2Drawings1Click() { BuildDefaultConditions(2); }
void TfrmMaim::GenerateDefaultConditionLeast3Drawings1Click() { BuildDefaultConditions(3); }
void TfrmMaim::GenerateDefaultConditionLeast5Drawings1Click() { BuildDefaultConditions(5); }
void TfrmMaim::GenerateDefaultConditionLeast20Drawings1Click() { BuildDefaultConditions(10); }
void TfrmMaim::GenerateDefaultConditionLeast30Drawings1Click() { BuildDefaultConditions(30); }
void TfrmMaim::GenerateDefaultConditionTheLast50Drawings1Click() { BuildDefaultConditions(50); }

// For example, combo text "A" gives the caption "Generate Current Drawings Conditions(A)".
void TfrmMaim::PopupMenu2Popup() {
    GenerateCurrentDrawingsCondition1->setText("Generate Current Drawings Conditions(" +
                                               ui->ComboDrawndata->currentText() + ")");
}

// Reads the source for n drawings from the combo's selected drawing and switches to the base tab.
// It then applies default conditions to QueFilters with a progress window, stepped once for each
// call of the callback. A ProgramError from reading is shown unless quiet; other exceptions pass
// on.
void TfrmMaim::BuildDefaultConditions(int n, bool quiet) {
    DefaultConditionSource source;
    try {
        if (!ReadDefaultSource(n, ui->ComboDrawndata->currentIndex(), source)) return;
    } catch (const ProgramError& e) {
        if (!quiet) MessageBox(this, e.what(), "Error", MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ui->RzPageControl2->setCurrentIndex(kBaseTab);
    if (!Connected()) return;
    DbQuery& filters = DataMod->QueFilters;
    // The tab is now the base one, so a closed QueFilters is opened with the base query.
    if (!filters.Active()) RzPageControl2Change();
    // The count sets the range of the progress window before any step.
    const int counted = CountDefaultConditions(filters, g_iMatch);
    auto progress = std::make_unique<TprogresForm>(this);
    progresForm = progress.get();
    progress->Panel->setText("Building filters default value now, please wait...");
    progress->Panel->show();
    progress->Start(counted);
    // Declared after progress, so its destructor clears progresForm first on every exit, an
    // exception included, before the form is freed.
    struct Done {
        ~Done() { progresForm = nullptr; }
    } done;
    ApplyDefaultConditions(filters, source, [&] { progress->Step(); });
}

namespace {

// Shows an editor modally with its instance pointer set only meanwhile.
template <typename Form>
void ShowEditor(std::unique_ptr<Form> form, Form*& instance) {
    instance = form.get();
    ShowModal(form.get());
    instance = nullptr;
}

// A stored memo the editor cannot read whole: said before the editor opens with its terms.
void LoadMemoInto(TadvEditor* form, const std::string& memo, const std::string& caption) {
    // When LoadMemo returns false, the message is shown and the editor still opens.
    if (!form->LoadMemo(memo)) {
        MessageBox(form->parentWidget(),
                   QString::fromStdString("Filter Name: [" + VisibleText(caption) +
                                          "] condition formate error!"),
                   "Tip", MsgButtons::Ok, MsgIcon::Information);
    }
}

// Fills only the title and filterEdit from the row's Condition_Name and Condition. Condition_Memo
// is not read here.
void OpenBaseEditor(QWidget* owner, DbQuery& row, int tag) {
    auto form = std::make_unique<TbasefiltersForm>(owner);
    // A digit place looks at one fixed place.
    if (tag >= 41 && tag <= 44) form->seposCheckList->setEnabled(false);
    form->setWindowTitle(
        QString::fromStdString("Base Filters: " + row.FieldByName("Condition_Name").AsString()));
    form->filterEdit->setText(QString::fromStdString(row.FieldByName("Condition").AsString()));
    ShowEditor(std::move(form), basefiltersForm);
}

// Tags 22 to 27 index kTitles by tag - 22; for example, tag 25 gives "Range Filter". Only tags 22
// to 24 have name lists, so kNames holds three.
void OpenAdv1Editor(QWidget* owner, DbQuery& row, int tag) {
    static const char* const kTitles[] = {"Adv Number Count",         "Adv Number Sum",
                                          "Successive Number Filter", "Range Filter",
                                          "Number Groups Filter",     "Must Contain the Numbers"};
    static const std::vector<const char*> kNames[] = {
        {"Odd", "Even", "High", "Low", "Prime"},
        {"Number Sum", "High Numbers Sum", "Low Numbers Sum", "Odd Numbers Sum", "Even Numbers Sum",
         "Prime Sum"},
        {"Successive", "Successive Groups", "Odd Successive", "Even Successive", "Successive 2",
         "Successive 3", "Successive 4"}};
    auto form = std::make_unique<Tadv1Form>(owner);
    form->setWindowTitle(kTitles[tag - 22]);
    // The tags split into 22 to 24 (named), 25 (range) and 26 to 27 (numbers), and each shows only
    // its own group of controls.
    const bool named = tag <= 24, range = tag == 25, numbers = tag >= 26;
    for (QWidget* w : std::initializer_list<QWidget*>{form->fnameLabel, form->fnameRzComboBox})
        w->setVisible(named);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->rangeLabel, form->rangeDashLabel,
                                         form->Intervalt1ComboBox, form->Intervalt2ComboBox})
        w->setVisible(range);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->numbersLabel, form->RzEdit1, form->senumberRzBitBtn})
        w->setVisible(numbers);
    if (named) {
        for (const char* name : kNames[tag - 22]) {
            // "Successive 4" is offered only when g_iMatch is 4.
            if (std::string(name) == "Successive 4" && g_iMatch != 4) continue;
            form->fnameRzComboBox->addItem(name);
        }
        form->fnameRzComboBox->setCurrentIndex(0);
    }
    if (range) {
        // Both lists run from 0 to g_iFrom, so with g_iFrom 49 each holds 50 items.
        for (QComboBox* list : {form->Intervalt1ComboBox, form->Intervalt2ComboBox})
            for (int n = 0; n <= g_iFrom; ++n) list->addItem(QString::number(n));
        form->Intervalt1ComboBox->setCurrentIndex(0);
        form->Intervalt2ComboBox->setCurrentIndex(4);
    }
    // Tag 27 keeps only the numbers box and hides the condition text controls.
    if (tag == 27) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form->fconditionEdit, form->conditionLabel, form->formateLabel, form->assitBtn})
            w->hide();
    }
    LoadMemoInto(form.get(), row.FieldByName("Condition_Memo").AsString(),
                 row.FieldByName("Condition_Caption").AsString());
    ShowEditor(std::move(form), adv1Form);
}

// Tag 28 is Locked Numbers and 37 is Multiple Filter. Tags 29 to 36 divide by tag - 26: tag 29
// gives divisor 3 with residues 0, 1 and 2, and tag 36 gives 10.
void OpenAdv2Editor(QWidget* owner, DbQuery& row, int tag) {
    auto form = std::make_unique<Tadv2Form>(owner);
    if (tag == 28) {
        form->setWindowTitle("Locked Numbers");
        form->residueCheckGroup->hide();
        form->assitBtn->hide();
    } else {
        form->lockedLabel->hide();
        form->lockedComboBox->hide();
        form->senumberRzBitBtn->hide();
        if (tag <= 36) {
            const int divisor = tag - 26;
            QStringList residues;
            for (int r = 0; r < divisor; ++r) residues << QString::number(r);
            form->setWindowTitle(QString("Divided by %1").arg(divisor));
            form->SetResidueItems(QString("Select Divided by %1: ").arg(divisor), residues);
        } else {
            form->setWindowTitle("Multiple Filter");
            form->SetResidueItems("Select multiple: ", {"7", "5", "3", "2", "1"});
        }
    }
    LoadMemoInto(form.get(), row.FieldByName("Condition_Memo").AsString(),
                 row.FieldByName("Condition_Caption").AsString());
    ShowEditor(std::move(form), adv2Form);
}

// Tag 38 opens Delete History Drawings. Only tag 39 reads Condition_Memo, splitting it into the
// four hot and cold boxes.
void OpenDrawingsEditor(QWidget* owner, DbQuery& row, int tag) {
    auto form = std::make_unique<Tadv3Form>(owner);
    form->setWindowTitle(tag == 38 ? "Delete History Drawings" : "Hot-Cold Filter");
    // The listed drawings come from the remembered range at show, whatever is stored.
    if (tag == 39) {
        form->ShowHotColdControls();
        const HotColdMemo boxes = ReadHotColdMemo(row.FieldByName("Condition_Memo").AsString());
        form->RzEdit1->setText(QString::fromStdString(boxes.hotNumbers));
        form->fconditionEdit->setText(QString::fromStdString(boxes.hotCondition));
        form->RzEdit2->setText(QString::fromStdString(boxes.coldNumbers));
        form->fconditionEdit2->setText(QString::fromStdString(boxes.coldCondition));
    }
    ShowEditor(std::move(form), adv3Form);
}

}  // namespace

// Opens the assistant for the current row's tag. The caption is prefixed with " - ", and the
// positions are built from g_iMatch + g_iBouns and g_iMatch.
void TfrmMaim::DBGridEhFBaseDblClick() {
    if (!Connected()) return;
    DbQuery& row = DataMod->QueFilters;
    if (!row.Active() || row.RecordCount() == 0) return;
    ShowAssistant(this, AssistantCodeOfTag(row.FieldByName("Condition_Tag").AsInteger()),
                  QString::fromStdString(" - " + row.FieldByName("Condition_Caption").AsString()),
                  NumberedPositions(g_iMatch + g_iBouns, g_iMatch));
}

// Picks the editor from the current QueFilters row. Type '1' goes to the base editor; other types
// go by tag: 22 to 27, 28 to 37, or 38 and 39. Any other tag opens nothing and skips the redraw.
void TfrmMaim::condDBEditEhEditButtons0Click() {
    if (!Connected()) return;
    DbQuery& row = DataMod->QueFilters;
    if (!row.Active() || row.RecordCount() == 0) return;
    const int tag = row.FieldByName("Condition_Tag").AsInteger();
    if (row.FieldByName("Condition_Type").AsString() == "1") {
        // Matches the rows that the Checked handlers keep at "0" while g_iMatch is 3.
        if (tag == 41 && g_iMatch == 3) return;
        OpenBaseEditor(this, row, tag);
    } else if (tag >= 22 && tag <= 27) {
        OpenAdv1Editor(this, row, tag);
    } else if (tag >= 28 && tag <= 37) {
        OpenAdv2Editor(this, row, tag);
    } else if (tag == 38 || tag == 39) {
        OpenDrawingsEditor(this, row, tag);
    } else {
        return;
    }
    DBGridEhFBaseDrawColumnCell();  // the overlay shows the row's new condition
}
