/*
 * A gtest fixture that starts the main window on a fresh program folder and gives tests direct
 * access to the Filters table by Condition_Tag. Tests use it to move the filter grids to a tag's
 * row, open a tag's condition editor with scripted dialog answers, and load a drawings history.
 * Its helpers share DataMod's connection and its QueFilters query, so GoTo and RowOfTag leave
 * QueFilters on the matching row.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "platform/Db.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

// Holds the four stored columns as text; the defaulted == and the operator<< below let gtest
// compare and print whole rows.
struct StoredFilter {
    std::string checked, condition, memo, includePos;
    bool operator==(const StoredFilter&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StoredFilter& r) {
    return out << "{" << r.checked << "|" << r.condition << "|" << r.memo << "|" << r.includePos
               << "}";
}

// The main window started on a fresh program folder, with Setup 2's filter rows at hand
// and a script of dialog answers.
class Setup2 : public ::testing::Test {
protected:
    ~Setup2() override { g_iMatch = savedMatch; }

    // The row of a tag as the database holds it.
    StoredFilter Row(int tag) const {
        DbQuery query(DataMod->daConnect,
                      "select Checked, Condition, Condition_Memo, IncludePos from Filters where "
                      "Condition_Tag = " +
                          std::to_string(tag));
        query.Open();
        return {query.Fields(0).AsString(), query.Fields(1).AsString(), query.Fields(2).AsString(),
                query.Fields(3).AsString()};
    }
    void Set(int tag, const std::string& assignments) const {
        // The assignments are spliced into the SQL as written, e.g. "Checked = '1', Condition =
        // '2'".
        DataMod->daConnect.Execute("update Filters set " + assignments +
                                   " where Condition_Tag = " + std::to_string(tag));
    }
    // The tab of the tag shown and the grid's current row on it.
    void GoTo(int tag) {
        // Tags 22 to 39 live on the advanced tab (index 1), all others on the base tab; tag 38
        // selects tab 1.
        const bool advanced = tag >= 22 && tag <= 39;
        window->ui->RzPageControl2->setCurrentIndex(advanced ? 1 : 0);
        window->RzPageControl2Change();
        DbQuery& filters = DataMod->QueFilters;
        // The loop stops with QueFilters on the tag's row; with no match it runs to Eof and the
        // test fails without stopping.
        for (filters.First(); !filters.Eof(); filters.Next())
            if (filters.FieldByName("Condition_Tag").AsInteger() == tag) return;
        ADD_FAILURE() << "no row of tag " << tag;
    }
    // Opens the condition editor of a tag; `act` works in it.
    void Edit(int tag, std::function<void(QDialog*)> act) {
        GoTo(tag);
        // The answer must be queued before the trigger, because the editor runs modally inside it.
        script.onModal(std::move(act));
        window->condDBEditEhEditButtons0->trigger();
    }
    DbGrid* Grid(int tab) const {
        return tab == 0 ? window->ui->DBGridEhFBase : window->ui->DBGridEhAdv1;
    }
    int RowOfTag(DbGrid* grid, int tag) const {
        DbQuery& filters = DataMod->QueFilters;
        int row = 0;
        // Counts records from First, so the result is a grid row only while the grid shows
        // QueFilters in the same order; -1 when absent.
        for (filters.First(); !filters.Eof(); filters.Next(), ++row)
            if (filters.FieldByName("Condition_Tag").AsInteger() == tag) return row;
        ADD_FAILURE() << "no row of tag " << tag << " in " << grid->objectName().toStdString();
        return -1;
    }
    void Tick(int tag, bool ticked) {
        GoTo(tag);
        DbGrid* grid = Grid(window->ui->RzPageControl2->currentIndex());
        const int row = RowOfTag(grid, tag);
        grid->gridModel()->setData(grid->gridModel()->index(row, 1),
                                   ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void WriteHistory() {
        // Replaces the drawings file with the fixture, and FillDrawingsList then rereads it.
        std::filesystem::copy_file(FixturePath("filters/history.dat"), g_sDrawingsFile,
                                   std::filesystem::copy_options::overwrite_existing);
        window->FillDrawingsList();
    }

    // Declared before window, so it captures g_iMatch before the main window starts and can change
    // it.
    int savedMatch = g_iMatch;
    TestProgramFolder folder;
    DialogScript script;
    Started window;
};
