#pragma once

// The data module: the program's two database connections and the queries of its commands.
// A window whose grid shows a table that other windows or commands write too (tmp,
// DrawingsDistributing) reads it through a query of its own on daConnect, so that the grid
// keeps the rows its window read. The main connection stays open for the whole run; the
// filter transfer connection is open only while a filter set or a project is saved or
// loaded. SQLite files carry no password, so none is given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Db.h"

class TDataMod {
public:
    // Creates the queries with their first statements; connects nothing.
    TDataMod();
    TDataMod(const TDataMod&) = delete;
    TDataMod& operator=(const TDataMod&) = delete;

    // Connects daConnect to Data/Morvethian_data.mdb in the program folder (g_sAppDir) and
    // finishes a switch of files that a killed run left half done (FinishFileSwitch).
    // DbError when it cannot connect; the caller shows it and goes on without a connection.
    // ProgramError, connected, naming the files that could not be replaced.
    void DataModuleCreate();

    // Keeps daConnectFilters on one Filters_Data.mdb for as long as it lives; closing
    // QueFilters2 and the connection on every way out.
    class FiltersTransfer {
    public:
        FiltersTransfer(TDataMod& module, const std::string& path, DbFileMode mode);
        ~FiltersTransfer();
        FiltersTransfer(const FiltersTransfer&) = delete;
        FiltersTransfer& operator=(const FiltersTransfer&) = delete;

    private:
        TDataMod& module_;
    };
    // DbError when the file is missing or not a database. A file of the user's is opened
    // ReadOnly; the program's scratch copies that become the user's, HandedOut.
    [[nodiscard]] FiltersTransfer OpenFiltersTransfer(const std::string& path, DbFileMode mode) {
        return FiltersTransfer(*this, path, mode);
    }

    DbConnection daConnect;
    DbConnection daConnectFilters;

    DbQuery QueTickets{daConnect, "select * from Tickets"};
    DbQuery QueFilters{daConnect, "select * from filters"};
    DbQuery QueLottery{daConnect, "select * from lottery"};
    DbQuery QueLotteryEdit{daConnect, "select * from lottery"};
    DbQuery tmpQuery{daConnect, "select * from filters"};
    DbQuery checkQuery{daConnect, "select * from filters"};
    DbQuery filterrepQuery{daConnect, "select * from filters"};
    DbQuery nsADOQuery{daConnect, "select * from filters"};
    DbQuery QueFilters2{daConnectFilters, "select * from filters"};
    DbQuery perdictionQuery{daConnect, "select * from filters"};
    DbQuery searchADOQuery{daConnect, "select * from filters"};
    DbQuery searchDeADOQuery{daConnect, "select * from filters"};
};

// The main database, in the program folder.
inline constexpr const char* kMainDatabase = "Data/Morvethian_data.mdb";

// The one data module of the program; nullptr until it is created.
inline TDataMod* DataMod = nullptr;

// How long a text each column of table Filters may be in a filter set or a project, in
// bytes: more than the program ever writes there, so that whatever a save writes its load
// takes, and little enough that a file cannot make the grids, the editors or the filtering
// run work through megabytes of one caption.
//   Condition_Memo: the advanced editors' terms or past drawings, up to what the filtering
//     run takes: at most kMaxConditionNumbers numbers (CompoundConditions.h), each written
//     in at most 11 characters ("-2147483648") with its blank or "|", and at most
//     kMaxConditionTerms terms with their names and brackets, 12 MB and a little; the
//     drawings filter editor's memo at that budget (two-digit numbers) is about 3 MB.
//   Condition: what the base editor's line holds, 32767 UTF-16 units (Qt's default
//     maxLength), at most 3 UTF-8 bytes each.
//   Every other column, kMaxFilterTextBytes: no code writes them but for Checked ("0" or
//     "1") and IncludePos (a few positions); the shipped texts are a few dozen bytes.
inline constexpr std::size_t kMaxConditionMemoBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxConditionBytes = 3 * 32767;
inline constexpr std::size_t kMaxFilterTextBytes = 64 * 1024;
std::size_t MaxFilterTextBytes(std::string_view column);

// A text of table Filters longer than its column's bound.
struct OverlongFilterText {
    int row = 0;  // counted from 1 in table order
    std::string column;
    std::size_t bound = 0;
};

// The first text of table Filters on `connection` longer than its column's bound, among
// `columns`, row by row; none when every text fits. Only the texts' lengths are read, one
// row at a time, so a file of megabytes is not read in before it is refused.
std::optional<OverlongFilterText> FindOverlongFilterText(DbConnection& connection,
                                                         const std::vector<std::string>& columns);

// Refuses to save the main table Filters where its load would refuse it: ProgramError "The
// filter "<caption>" holds a text longer than <bound> bytes in column "<name>", more than a
// filter set or a project takes back. Nothing was saved."
void RequireSavableFilters(TDataMod& data);

// Replaces every row of table Filters behind `target` with the rows behind `source`,
// copying every column of the target from the source's column of that name, as text, in
// source order; extra source columns are left out. Refused before anything changes: a
// source without one of the target's columns, ProgramError "The table Filters of
// "<database>" has no column "<name>"."; a source row holding a text longer than its
// column's bound (MaxFilterTextBytes) in a copied column, ProgramError "Row <n> of the
// table Filters of "<database>" holds a text longer than <bound> bytes in column
// "<name>"." (rows counted from 1 in source order). One transaction on the target's
// database: a failure leaves the target table as it was. Both queries are left open on
// "select * from Filters".
void CopyFiltersTable(DbQuery& source, DbQuery& target);
