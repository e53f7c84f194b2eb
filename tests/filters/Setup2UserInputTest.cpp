#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>

#include "filters/Setup2Fixture.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv3form.h"
#include "filters/U_filtercontrols.h"
#include "filters/U_filtertextediter.h"
#include "platform/Text.h"
#include "support/CutTexts.h"
#include "support/GridCells.h"
#include "support/KeyboardReach.h"
#include "support/LongHistory.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"

namespace {

// Setup 2 worked with the mouse only: tabs, cells and check boxes clicked where they are drawn.
class Setup2Input : public Setup2 {
protected:
    Setup2Input() { EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim)); }

    QTabWidget* Tabs() const { return window->ui->RzPageControl2; }
    DbGrid* Shown() const { return Grid(Tabs()->currentIndex()); }

    // The cell of the shown grid in the row the user reads `filterName` on, under `title`.
    QModelIndex Cell(const QString& filterName, const QString& title) const {
        return GridCell(Shown(), 2, filterName, title);
    }
    QModelIndex Condition(int row) const {
        return Shown()->gridModel()->index(row, Column("Condition"));
    }
    int Column(const QString& title) const {
        const DbGridModel* model = Shown()->gridModel();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).title == title) return c;
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    // A tick posts the row and reopens the rows under the click; the grid reports a
    // click only on a cell it still shows.
    void Tick(const QString& filterName) {
        QSignalSpy clicks(Shown(), &DbGrid::cellClicked);
        user::TickCell(Shown(), Cell(filterName, "Checked"));
        for (const QList<QVariant>& click : clicks)
            EXPECT_TRUE(Shown()->gridModel()->hasCell(click.at(0).toInt(), click.at(1).toInt()))
                << click.at(0).toInt() << ", " << click.at(1).toInt();
    }

    // The overlay edit lies over `cell` of the shown grid, as the user sees it.
    void ExpectOverlayOn(const QModelIndex& cell) const {
        QLineEdit* overlay = window->condDBEditEh;
        ASSERT_TRUE(overlay->isVisible());
        // Only the part of the cell inside the grid shows.
        const QRect at = Shown()->visualRect(cell) & Shown()->viewport()->rect();
        EXPECT_EQ(overlay->mapToGlobal(QPoint(0, 0)),
                  Shown()->viewport()->mapToGlobal(at.topLeft()));
        EXPECT_EQ(overlay->size(), at.size());
        EXPECT_EQ(overlay->text(), Shown()->cellText(cell.row(), cell.column()));
    }
    // Right-clicks the shown grid beside its condition cells and clicks `item` of its menu.
    void ChooseFromGridMenu(QAction* item) {
        QWidget* viewport = Shown()->viewport();
        user::ChooseContextMenuItem(viewport, QPoint(5, viewport->height() / 2), item);
    }
    // The "..." button drawn in the overlay edit.
    QToolButton* EditButton() const {
        for (QToolButton* button : window->condDBEditEh->findChildren<QToolButton*>())
            if (button->defaultAction() == window->condDBEditEhEditButtons0) return button;
        ADD_FAILURE() << "the overlay has no edit button";
        return nullptr;
    }
};

TEST_F(Setup2Input, TickingAdvancedAndBaseRowsStoresThem) {
    user::ClickTab(Tabs(), 1);
    ASSERT_EQ(Shown(), window->ui->DBGridEhAdv1);
    Tick("Delete History Drawings");
    EXPECT_EQ(Row(38).checked, "1");
    EXPECT_EQ(window->ui->DBGridEhAdv1->toolTip(), "Total Selected: 1 Filters");
    EXPECT_EQ(Cell("Delete History Drawings", "Checked").data(Qt::CheckStateRole), Qt::Checked);
    Tick("Delete History Drawings");
    EXPECT_EQ(Row(38).checked, "0");

    user::ClickTab(Tabs(), 0);
    ASSERT_EQ(Shown(), window->ui->DBGridEhFBase);
    Tick("Number Sum");
    Tick("Number Sum");
    Tick("Number Sum");
    EXPECT_EQ(Row(6).checked, "1");
    EXPECT_EQ(Cell("Number Sum", "Checked").data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(window->ui->DBGridEhFBase->toolTip(), "Total Selected: 1 Filters");
    EXPECT_TRUE(script.unexpected().empty());
}

// Space on a box ticks the filter and clears it again, the cursor staying on the box, after a
// click elsewhere in its row; Ctrl+Tab and Ctrl+Shift+Tab leave the grid from a middle cell.
TEST_F(Setup2Input, SpaceTicksAndClearsAFilterAndCtrlTabLeavesTheGrid) {
    user::ClickTab(Tabs(), 0);
    ASSERT_EQ(Shown(), window->ui->DBGridEhFBase);
    frmMaim->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    user::ClickCell(Shown(), Cell("Number Sum", "Filter Name"));
    user::PressKey(Qt::Key_Left);
    ASSERT_EQ(Shown()->currentIndex(), Cell("Number Sum", "Checked"));
    for (const std::string stored : {"1", "0", "1"}) {
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(Row(6).checked, stored);
        EXPECT_EQ(Shown()->currentIndex(), Cell("Number Sum", "Checked"));
    }
    ExpectCtrlTabLeavesTheGrid(Shown(), Shown()->gridModel()->index(18, 2));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(Setup2Input, TabsShowTheirOwnRows) {
    user::ClickTab(Tabs(), 1);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_EQ(Shown()->gridModel()->rowCount(), 18);
    EXPECT_TRUE(Shown()->isVisible());
    user::ClickTab(Tabs(), 0);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(Shown()->gridModel()->rowCount(), 37);
    EXPECT_FALSE(window->ui->DBGridEhAdv1->isVisible());
}

TEST_F(Setup2Input, AConditionCellOfEitherTabCarriesTheOverlay) {
    user::ClickCell(Shown(), Condition(2));
    ExpectOverlayOn(Condition(2));
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Condition(0));
    ExpectOverlayOn(Condition(0));
    user::ClickCell(Shown(), Condition(5));
    ExpectOverlayOn(Condition(5));
    user::ClickTab(Tabs(), 0);
    user::ClickCell(Shown(), Condition(3));
    ExpectOverlayOn(Condition(3));
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Cell("Delete History Drawings", "Filter Name"));
    EXPECT_FALSE(window->condDBEditEh->isVisible());
}

// A condition clicked for editing scrolls the grid sideways to stand whole in sight; beside
// it the row's filter name stays readable from its start, elided where the room is short.
TEST_F(Setup2Input, BesideAConditionBeingEditedItsFilterNameReadsFromItsStart) {
    ASSERT_EQ(Shown(), window->ui->DBGridEhFBase);
    for (const QString name :
         {"AC", "Odd", "Root Sum", "Units Place Number", "The Unit Number Different"}) {
        SCOPED_TRACE(name.toStdString());
        const QModelIndex condition = Cell(name, "Condition");
        user::ClickCell(Shown(), condition);
        ExpectOverlayOn(condition);
        const QRect cell = Shown()->visualRect(condition);
        ASSERT_TRUE(Shown()->viewport()->rect().contains(cell));
        // Left of the condition only the name, in sight from its start.
        const auto beside = RowTextsBefore(Shown(), condition, cell.left());
        ASSERT_EQ(beside.size(), 1);
        const auto& [text, at] = beside.front();
        EXPECT_GE(at.left(), 0) << text.toStdString() << " cut at its start";
        EXPECT_FALSE(ElidedStart(text).isEmpty());
        EXPECT_TRUE(name.startsWith(ElidedStart(text))) << text.toStdString();
    }
}

TEST_F(Setup2Input, BackOnATabTheOverlayShowsOverItsConditionCellAgain) {
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Condition(3));
    user::ClickTab(Tabs(), 0);
    user::ClickTab(Tabs(), 1);
    ASSERT_EQ(Shown()->currentIndex().column(), Column("Condition"));
    ExpectOverlayOn(Shown()->currentIndex());
}

TEST_F(Setup2Input, AConditionCellAfterLoadingAFilterSet) {
    TempDir dir;
    user::ClickCell(Shown(), Condition(1));
    script.chooseFile(QString::fromStdString(dir.file("Set1")));
    window->SaveFilters1->trigger();
    script.chooseFile(QString::fromStdString(dir.file("Set1.FLT")));
    window->LoadFilters1->trigger();
    ExpectOverlayOn(Shown()->currentIndex());  // the rows read anew, the first one current
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Condition(4));
    ExpectOverlayOn(Condition(4));
    script.chooseFile(QString::fromStdString(dir.file("Set1.FLT")));
    window->LoadFilters1->trigger();
    user::ClickTab(Tabs(), 0);
    user::ClickCell(Shown(), Condition(4));
    ExpectOverlayOn(Condition(4));
    EXPECT_TRUE(script.unexpected().empty());
}

// Every row's "..." opens the editor of its kind; Cancel leaves the row as it was.
TEST_F(Setup2Input, EveryConditionOpensItsEditorByItsButton) {
    const auto editorOf = [](int tag) -> std::string {
        if (tag >= 22 && tag <= 27) return "adv1Form";
        if (tag >= 28 && tag <= 37) return "adv2Form";
        if (tag == 38 || tag == 39) return "adv3Form";
        return "basefiltersForm";
    };
    for (int tab : {0, 1}) {
        user::ClickTab(Tabs(), tab);
        for (int row = 0; row < Shown()->gridModel()->rowCount(); ++row) {
            user::ClickCell(Shown(), Condition(row));
            const int tag = DataMod->QueFilters.FieldByName("Condition_Tag").AsInteger();
            SCOPED_TRACE(tag);
            const StoredFilter before = Row(tag);
            ExpectOverlayOn(Condition(row));
            const size_t shown = script.shown().size();
            script.onModal([](QDialog*) {});
            user::Click(EditButton());
            ASSERT_EQ(script.shown().size(), shown + 1);
            EXPECT_EQ(script.shown().back().kind, ShownDialog::Kind::Modal);
            EXPECT_EQ(script.shown().back().caption.toStdString(), editorOf(tag));
            EXPECT_EQ(Row(tag), before);
        }
    }
    EXPECT_TRUE(script.unexpected().empty());
}

// F2 on a Condition cell opens the editor that its "..." opens; on another cell nothing.
TEST_F(Setup2Input, F2OnAConditionCellOpensItsEditor) {
    // The main window has the keys again once an editor has closed.
    const auto activate = [] {
        frmMaim->activateWindow();
        return QTest::qWaitForWindowActive(frmMaim);
    };
    const struct {
        int tab;
        QString filterName;
        std::string editor;
    } cases[] = {
        {0, "Odd", "basefiltersForm"},
        {0, "Number Sum", "basefiltersForm"},
        {1, "Delete History Drawings", "adv3Form"},
        {1, "Adv Number Sum", "adv1Form"},
        {1, "Divided by 3", "adv2Form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterName.toStdString());
        ASSERT_TRUE(activate());
        user::ClickTab(Tabs(), c.tab);
        user::ClickCell(Shown(), Cell(c.filterName, "Condition"));
        ASSERT_EQ(QApplication::focusWidget(), Shown());
        const size_t shown = script.shown().size();
        script.onModal([](QDialog*) {});
        user::PressKey(Qt::Key_F2);
        ASSERT_EQ(script.shown().size(), shown + 1);
        EXPECT_EQ(script.shown().back().caption.toStdString(), c.editor);
    }
    ASSERT_TRUE(activate());
    user::ClickCell(Shown(), Cell("Delete History Drawings", "Filter Name"));
    const size_t shown = script.shown().size();
    user::PressKey(Qt::Key_F2);
    EXPECT_EQ(script.shown().size(), shown);
    EXPECT_TRUE(script.unexpected().empty());
}

// A player on the keys alone reaches a Condition cell with the arrows and opens its editor
// with Return, which the cell says after its text; Return elsewhere opens nothing.
TEST_F(Setup2Input, ReturnOnAConditionCellReachedByTheKeysOpensItsEditor) {
    const struct {
        int tab;
        QString filterName;
        Qt::Key key;
        std::string editor;
    } cases[] = {
        {0, "Odd", Qt::Key_Return, "basefiltersForm"},
        {0, "Number Sum", Qt::Key_Enter, "basefiltersForm"},
        {1, "Adv Number Sum", Qt::Key_Return, "adv1Form"},
        {1, "Delete History Drawings", Qt::Key_Return, "adv3Form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterName.toStdString());
        frmMaim->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
        user::ClickTab(Tabs(), c.tab);
        user::ClickCell(Shown(), Cell(c.filterName, "Filter Name"));
        const size_t shown = script.shown().size();
        user::PressKey(c.key);
        EXPECT_EQ(script.shown().size(), shown);
        user::PressKey(Qt::Key_Right);
        const QModelIndex condition = Cell(c.filterName, "Condition");
        ASSERT_EQ(Shown()->currentIndex(), condition);
        ASSERT_EQ(QApplication::focusWidget(), Shown());
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(Shown())->tableInterface()->cellAt(
                condition.row(), condition.column());
        EXPECT_TRUE(cell->text(QAccessible::Description).contains("Return"));
        script.onModal([](QDialog*) {});
        user::PressKey(c.key);
        ASSERT_EQ(script.shown().size(), shown + 1);
        EXPECT_EQ(script.shown().back().caption.toStdString(), c.editor);
    }
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// A position unticked in a condition editor says "not checked" after its number, ticked
// again it says its number alone (a screen reader adds "checked" by itself): Space on a
// position reached by the arrows changes what it says.
TEST_F(Setup2Input, APositionOfTheConditionEditorSaysWhetherItIsTicked) {
    const auto spoken = [](QListWidget* list, int row) {
        QAccessibleInterface* item =
            QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(row, 0);
        return std::make_pair(item->text(QAccessible::Name), item->state().checked != 0);
    };
    const std::pair<QString, bool> ticked{"2", true}, unticked{"2, not checked", false};
    for (const std::string includePos : {"1 2 3", "1 3"}) {
        SCOPED_TRACE(includePos);
        Set(1, "IncludePos = '" + includePos + "'");
        const bool was = includePos == "1 2 3";
        Edit(1, [&](QDialog* editor) {
            auto* list = editor->findChild<QListWidget*>("seposCheckList");
            user::ClickCell(list, list->model()->index(0, 0));
            ASSERT_EQ(QApplication::focusWidget(), list);
            // The positions stand in a row: the arrow across goes to the second.
            user::PressKey(Qt::Key_Home);
            user::PressKey(Qt::Key_Right);
            ASSERT_EQ(list->currentRow(), 1);
            EXPECT_EQ(spoken(list, 1), was ? ticked : unticked);
            user::PressKey(Qt::Key_Space);
            EXPECT_EQ(spoken(list, 1), was ? unticked : ticked);
            user::PressKey(Qt::Key_Space);
            EXPECT_EQ(spoken(list, 1), was ? ticked : unticked);
            editor->reject();
        });
    }
    EXPECT_TRUE(script.unexpected().empty());
}

// Return in a condition editor's list of positions does what "Ok(&O)", the default button,
// does, and not what the first button of the window would (open the video tutorial, or tick
// every position).
TEST_F(Setup2Input, ReturnInAConditionEditorsPositionsDoesWhatOkDoes) {
    WriteHistory();
    for (const int tag : {1, 22, 29, 38}) {
        SCOPED_TRACE(tag);
        Edit(tag, [](QDialog* editor) {
            auto* ok = editor->findChild<QPushButton*>("BitBtnOk");
            EXPECT_TRUE(ok->isDefault());
            auto* list = editor->findChild<QListWidget*>("seposCheckList");
            user::ClickCell(list, list->model()->index(0, 0));
            ASSERT_EQ(QApplication::focusWidget(), list);
            const std::vector<int> ticked = TickedPositions(list);
            QSignalSpy clicked(ok, &QPushButton::clicked);
            user::PressKey(Qt::Key_Return);
            EXPECT_EQ(clicked.count(), 1);
            EXPECT_EQ(editor->result(), QDialog::Accepted);
            EXPECT_EQ(TickedPositions(list), ticked);
        });
    }
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// A ticked filter's box says so to a screen reader, through the cell's name, and says it
// again once Space has changed it.
TEST_F(Setup2Input, AFiltersBoxSaysWhetherItIsTicked) {
    const auto spoken = [this](const QString& filterName) {
        const QModelIndex box = Cell(filterName, "Checked");
        // Asked anew, as a screen reader does once told that the rows were read again.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(Shown())));
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(Shown())->tableInterface();
        QAccessibleInterface* cell = table->cellAt(box.row(), box.column());
        const bool checked = cell->state().checked != 0;
        return std::make_pair(cell->text(QAccessible::Name), checked);
    };
    for (int tab : {1, 0}) {
        user::ClickTab(Tabs(), tab);
        const QString name = tab == 0 ? "Number Sum" : "Delete History Drawings";
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(spoken(name), std::make_pair(QString("not ticked"), false));
        frmMaim->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
        user::ClickCell(Shown(), Cell(name, "Filter Name"));
        user::PressKey(Qt::Key_Left);
        ASSERT_EQ(Shown()->currentIndex(), Cell(name, "Checked"));
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(spoken(name), std::make_pair(QString("ticked"), true));
        user::PressKey(Qt::Key_Space);
        EXPECT_EQ(spoken(name), std::make_pair(QString("not ticked"), false));
    }
}

// The box over a Condition cell, reached by the keys, opens the condition's editor with
// Return or Space, and says so to a screen reader.
TEST_F(Setup2Input, ReturnOrSpaceOnAConditionsBoxOpensItsEditor) {
    QLineEdit* box = window->condDBEditEh;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        frmMaim->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
        user::ClickCell(Shown(), Cell("Odd", "Condition"));
        ASSERT_TRUE(box->isVisible());
        user::Click(box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        const size_t shown = script.shown().size();
        script.onModal([](QDialog*) {});
        user::PressKey(key);
        ASSERT_EQ(script.shown().size(), shown + 1);
        EXPECT_EQ(script.shown().back().caption.toStdString(), "basefiltersForm");
    }
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Condition");
    EXPECT_TRUE(spoken->text(QAccessible::Description).contains("Return or Space"));
    // Other keys leave the condition as it is.
    const size_t shown = script.shown().size();
    user::PressKey(Qt::Key_A);
    EXPECT_EQ(script.shown().size(), shown);
    const QModelIndex condition = Cell("Odd", "Condition");
    EXPECT_EQ(box->text(), Shown()->cellText(condition.row(), condition.column()));
    EXPECT_TRUE(script.unexpected().empty());
}

// Default conditions written to every row leave the grid's current cell where it is until
// they are done: each move would be a focus change a screen reader speaks.
TEST_F(Setup2Input, DefaultConditionsDoNotWalkTheCurrentCellDownTheRows) {
    WriteHistory();
    QItemSelectionModel* selection = window->ui->DBGridEhFBase->selectionModel();
    QSignalSpy moves(selection, &QItemSelectionModel::currentChanged);
    QSignalSpy selections(selection, &QItemSelectionModel::selectionChanged);
    ChooseFromGridMenu(window->Default1);
    EXPECT_FALSE(Row(43).condition.empty());
    EXPECT_LE(moves.count(), 2);
    EXPECT_LE(selections.count(), 2);
}

// A click on a filter's name, the first of the double-click that opens the assistant, leaves
// the grid where it stands, also once no second click can follow: the next click, aimed at
// the box the player saw beside the name, ticks that filter.
TEST_F(Setup2Input, AClickOnANameLeavesTheBoxBesideItWhereItWas) {
    for (const QString name : {"Number Sum", "The Unit Number Different"}) {
        SCOPED_TRACE(name.toStdString());
        DbGrid* grid = Shown();
        const int before = grid->horizontalScrollBar()->value();
        const QModelIndex cell = Cell(name, "Filter Name");
        const QRect shown = grid->visualRect(cell) & grid->viewport()->rect();
        ASSERT_FALSE(shown.isEmpty());
        const QPoint box = user::CellCheckRect(grid, Cell(name, "Checked")).center();
        ASSERT_TRUE(grid->viewport()->rect().contains(box));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, shown.center());
        user::WaitForTimers(grid);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), before);
        const std::string wasChecked = DataMod->QueFilters.FieldByName("Checked").AsString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
        EXPECT_EQ(Cell(name, "Checked").data(Qt::CheckStateRole),
                  wasChecked == "1" ? Qt::Unchecked : Qt::Checked);
    }
}

// Save All Filters and Load All Filters chosen from the grid's menu: the save says nothing,
// or, for a row its load would refuse, names the filter and saves nothing; a set holding a
// text that no editor writes is refused, naming its file and row, and every filter stays as
// it was.
TEST_F(Setup2Input, FilterSetsFromTheGridMenuSaveSilentlyAndRefuseATextNoEditorWrites) {
    TempDir dir;
    script.chooseFile(QString::fromStdString(dir.file("Set1")));
    ChooseFromGridMenu(window->SaveFilters1);
    const std::string database = dir.file("Set1/Filters_Data.mdb");
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(script.unexpected().empty());

    // A memo longer than a load takes is not saved: the set stays as it was.
    const std::string saved = ReadBytes(database);
    DataMod->daConnect.Execute("update Filters set Condition_Memo = ?1 where Condition_Tag = 38",
                               {std::string(kMaxConditionMemoBytes + 1, '7')});
    script.chooseFile(QString::fromStdString(dir.file("Set1")))
        .answer(MsgResult::Yes)
        .answer(MsgResult::Ok);
    ChooseFromGridMenu(window->SaveFilters1);
    EXPECT_EQ(
        script.messages(),
        (QStringList{QString::fromStdString("File：" + dir.file("Set1.FLT") + "Exists Replace ？"),
                     QString::fromStdString(
                         "The filter \"Delete History Drawings\" holds a text longer than " +
                         std::to_string(kMaxConditionMemoBytes) +
                         " bytes in column \"Condition_Memo\", more than a filter set or a "
                         "project takes back. Nothing was saved.")}));
    EXPECT_EQ(ReadBytes(database), saved);
    Set(38, "Condition_Memo = ''");

    {
        DbConnection set;
        set.Open(database, DbFileMode::HandedOut);
        set.Execute(
            "update Filters set Condition_Caption = "
            "replace(hex(zeroblob(65537)), '00', 'x') where ID = 6");
    }
    Set(5, "Checked = '1', Condition = '2'");
    const auto everyRow = [] {
        DbQuery query(DataMod->daConnect, "select * from Filters");
        query.Open();
        std::vector<std::string> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            rows.emplace_back();
            for (int i = 0; i < query.FieldCount(); ++i)
                rows.back() += query.Fields(i).AsString() + "|";
        }
        return rows;
    };
    const auto before = everyRow();
    script.chooseFile(QString::fromStdString(dir.file("Set1.FLT"))).answer(MsgResult::Ok);
    ChooseFromGridMenu(window->LoadFilters1);
    ASSERT_EQ(script.messages().size(), 3);
    EXPECT_EQ(script.messages().back(),
              QString::fromStdString(
                  "Row 6 of the table Filters of \"" + database +
                  "\" holds a text longer than 65536 bytes in column \"Condition_Caption\"."));
    EXPECT_EQ(everyRow(), before);
    EXPECT_EQ(Shown()->gridModel()->rowCount(), 37);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// The hot-cold filter's editor over a history of 5,000 drawings: the hot and cold numbers of
// each range chosen in the From and To lists and of the ticked positions are those counted
// here over the same drawings.
TEST_F(Setup2Input, HotColdNumbersCountEveryDrawingOfALongRange) {
    constexpr int kDrawings = 5'000;
    const auto history = DriftingHistory(kDrawings, 4, 9);
    {
        std::ofstream file(g_sDrawingsFile, std::ios::binary | std::ios::trunc);
        file << DrawingLines(history);
    }
    window->FillDrawingsList();
    // Hottest first and coldest first, each number written with two digits.
    const auto hotCold = [&](int first, int last, const std::vector<int>& positions) {
        const auto order =
            CountedOrder(history.begin() + first, history.begin() + last + 1, positions, 9);
        std::string hot, cold;
        for (int k = 0; k < 3; ++k) {
            hot += (k == 0 ? "0" : " 0") + std::to_string(order[k]);
            cold += (k == 0 ? "0" : " 0") + std::to_string(order[9 - k]);
        }
        return std::pair{hot, cold};
    };
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Cell("Hot-Cold Filter", "Condition"));
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<Tadv3Form*>(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const auto expect = [&](int first, int last, const std::vector<int>& positions) {
            SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(last));
            EXPECT_EQ(form->totalLabel->text(), QString("Total: %1").arg(last - first + 1));
            const auto [hot, cold] = hotCold(first, last, positions);
            EXPECT_EQ(form->RzEdit1->text().toStdString(), hot);
            EXPECT_EQ(form->RzEdit2->text().toStdString(), cold);
        };
        user::Click(form->StatisticBitBtn);  // over the range the editor opens on
        expect(kDrawings - 20, kDrawings - 1, {1, 2, 3, 4});
        user::ChooseItem(form->fromComboBox, 0);
        expect(0, kDrawings - 1, {1, 2, 3, 4});
        user::ChooseItem(form->toComboBox, 3'210);
        expect(0, 3'210, {1, 2, 3, 4});
        user::ChooseItem(form->fromComboBox, 1'234);
        expect(1'234, 3'210, {1, 2, 3, 4});
        user::ChooseItem(form->toComboBox, 1'000);  // before From: the range runs to the end
        expect(1'234, kDrawings - 1, {1, 2, 3, 4});
        user::TickCell(form->seposCheckList, form->seposCheckList->model()->index(0, 0));
        expect(1'234, kDrawings - 1, {2, 3, 4});
        user::TypeInto(form->fconditionEdit, "1");
        user::TypeInto(form->fconditionEdit2, "0");
        user::Click(form->BitBtnOk);
    });
    user::Click(EditButton());
    EXPECT_TRUE(script.allUsed());
    const auto [hot, cold] = hotCold(1'234, kDrawings - 1, {2, 3, 4});
    EXPECT_EQ(Row(39).memo, hot + "[2 3 4 ][1]|" + cold + "[2 3 4 ][0]|$1AND");
    EXPECT_TRUE(script.unexpected().empty());
}

// A term as long as a player types it, wider than the Conditions list: the list ends it in "…"
// where it cuts it, at the editor's default size and at its least.
TEST_F(Setup2Input, TheConditionsListMarksWhereItCutsATerm) {
    const QString condition = "0-1 3 5 7 9 11 13 15 17 19 20 22 24 26 28 30 32 34 36";
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Cell("Adv Number Count", "Condition"));
    script.onModal([&](QDialog* dialog) {
        auto* form = qobject_cast<Tadv1Form*>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::TypeInto(form->fconditionEdit, condition);
        user::Click(form->addBitBtn);
        QListWidget* list = form->conListBox;
        ASSERT_EQ(list->count(), 1);
        const QString term = list->item(0)->text();
        ASSERT_TRUE(term.contains(condition)) << term.toStdString();
        for (const QSize size : {form->size(), form->minimumSizeHint()}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            form->resize(size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const auto drawn = RowTextsBefore(list, list->model()->index(0, 0), INT_MAX);
            ASSERT_EQ(drawn.size(), 1);
            EXPECT_TRUE(CutAndMarked(drawn[0].first, term)) << drawn[0].first.toStdString();
            const auto cut = TextsCutUnmarked(form);
            EXPECT_TRUE(cut.empty()) << cut.front();
        }
        user::Click(form->BitBtnCnacel);
    });
    user::Click(EditButton());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.messages().isEmpty());
}

// "|" separates the stored terms: a term holding it would come back as two. Add and the text
// editor's Ok refuse it, naming it, and the Conditions list keeps what it had.
TEST_F(Setup2Input, ATermHoldingTheTermSeparatorIsRefusedWhereverItIsMade) {
    const QString refused =
        "]' cannot be kept whole: \"|\" separates the terms where they are stored.";
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Cell("Adv Number Count", "Condition"));
    script
        .onModal([&](QDialog* dialog) {
            auto* form = qobject_cast<Tadv1Form*>(dialog);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            user::PasteInto(form->fconditionEdit, "7|8");
            user::Click(form->addBitBtn);
            EXPECT_EQ(form->conListBox->count(), 0);
            user::PasteInto(form->fconditionEdit, "7");
            user::Click(form->addBitBtn);
            ASSERT_EQ(form->conListBox->count(), 1);
            const QString term = form->conListBox->item(0)->text();
            user::Click(form->editBitBtn);
            EXPECT_EQ(form->conListBox->count(), 1);
            EXPECT_EQ(form->conListBox->item(0)->text(), term);
            user::Click(form->BitBtnCnacel);
        })
        .answer(MsgResult::Ok)
        .onModal([](QDialog* dialog) {
            auto* editor = qobject_cast<TftexteditForm*>(dialog);
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
            user::PasteInto(editor->textMemo, "Odd[1][1]\nOdd[1][2|3]\n");
            user::Click(editor->BitBtnOk);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->textMemo->toPlainText(), "Odd[1][1]\nOdd[1][2|3]\n");
            user::Click(editor->BitBtnCnacel);
        })
        .answer(MsgResult::Ok);
    user::Click(EditButton());
    EXPECT_TRUE(script.allUsed());
    const QStringList messages = script.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].endsWith("[7|8" + refused)) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "'Odd[1][2|3" + refused);
}

// An item of megabytes in an editor's list (a stored term, a drawing of a history): the item
// keeps its whole text, and the list sizes and draws only its start, as the grids' cells.
struct LongItemCase {
    const char* name;
    const char* filterName;
    bool drawing;  // a line of the drawings history, not a term of the stored filter
};
std::ostream& operator<<(std::ostream& out, const LongItemCase& c) { return out << c.name; }

class LongListItem : public Setup2Input, public ::testing::WithParamInterface<LongItemCase> {};

TEST_P(LongListItem, IsKeptWholeAndDrawnCut) {
    std::string longItem;
    if (GetParam().drawing) {
        for (int n = 0; n < 600'000; ++n) longItem += (n == 0 ? "" : " ") + std::to_string(n % 10);
        WriteBytes(g_sDrawingsFile, ReadFixture("filters/history.dat") + "12/31/2005 " + longItem);
        window->FillDrawingsList();
    } else {
        longItem = "Odd[1 2 3 4 ][" + std::string(2 * 1024 * 1024, '1') + "]";
        DataMod->daConnect.Execute(
            "update Filters set Condition_Memo = ?1 where Condition_Name = ?2",
            {longItem + "|Even[1 2 ][0-2]|$1AND", std::string(GetParam().filterName)});
    }
    user::ClickTab(Tabs(), 1);
    user::ClickCell(Shown(), Cell(GetParam().filterName, "Condition"));
    script.onModal([&](QDialog* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* list = dialog->findChild<QListWidget*>("conListBox");
        ASSERT_NE(list, nullptr);
        if (GetParam().drawing) user::ChooseItem(dialog->findChild<QComboBox*>("fromComboBox"), 0);
        // The term stands first in the memo, the drawing last in the history.
        const QListWidgetItem* item = list->item(GetParam().drawing ? list->count() - 1 : 0);
        ASSERT_TRUE(item->text().toStdString() == longItem);
        const QString shown = QString::fromStdString(longItem.substr(0, kShownChars)) + "…";
        list->doItemsLayout();
        const QStringList drawn = DrawnTexts(list);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const QString& text) {
            return CutAndMarked(text, shown);
        })) << drawn.size();
        qsizetype longest = 0;
        for (const QString& text : drawn) longest = std::max(longest, text.size());
        EXPECT_LE(longest, qsizetype(kShownChars + 1));
        // The list scrolls as far as the start it shows.
        EXPECT_LE(list->horizontalScrollBar()->maximum(),
                  list->fontMetrics().horizontalAdvance(shown));
    });
    user::Click(EditButton());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Editors, LongListItem,
    ::testing::Values(LongItemCase{"TermEditor", "Adv Number Count", false},
                      LongItemCase{"TermEditorOfMultiples", "Divided by 3", false},
                      LongItemCase{"DrawingsEditor", "Delete History Drawings", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
