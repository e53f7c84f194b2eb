#pragma once

// The data module: the program's two database connections and every query on them.
// The main connection stays open for the whole run; the filter transfer connection is
// open only while a filter set or a project is saved or loaded. SQLite files carry no
// password, so none is given.

#include <cstddef>
#include <limits>
#include <string>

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
    DbQuery tmpDrawings{daConnect, "select * from filters"};
    DbQuery tmpStatistic{daConnect, "select * from filters"};
    DbQuery checkQuery{daConnect, "select * from filters"};
    DbQuery filterrepQuery{daConnect, "select * from filters"};
    DbQuery nsADOQuery{daConnect, "select * from filters"};
    DbQuery QueFilters2{daConnectFilters, "select * from filters"};
    DbQuery tmpValidation{daConnect, "select * from filters"};
    DbQuery perdictionQuery{daConnect, "select * from filters"};
    DbQuery searchADOQuery{daConnect, "select * from filters"};
    DbQuery searchDeADOQuery{daConnect, "select * from filters"};
};

// The main database, in the program folder.
inline constexpr const char* kMainDatabase = "Data/Morvethian_data.mdb";

// The one data module of the program; nullptr until it is created.
inline TDataMod* DataMod = nullptr;

// The longest text a column of table Filters may bring in from a filter set or a project:
// far more than any editor writes, so that a file cannot make the grids and the filtering
// run work through megabytes of one caption or condition.
inline constexpr std::size_t kMaxFilterTextBytes = 64 * 1024;

// Replaces every row of table Filters behind `target` with the rows behind `source`,
// copying every column of the target from the source's column of that name, as text, in
// source order; extra source columns are left out. Refused before anything changes: a
// source without one of the target's columns, ProgramError "The table Filters of
// "<database>" has no column "<name>"."; a source row holding a text of more than
// `longestText` bytes in a copied column, ProgramError "Row <n> of the table Filters of
// "<database>" holds a text longer than <longestText> bytes in column "<name>"." (rows
// counted from 1 in source order). One transaction on the target's database: a failure
// leaves the target table as it was. Both queries are left open on "select * from Filters".
void CopyFiltersTable(DbQuery& source, DbQuery& target,
                      std::size_t longestText = std::numeric_limits<std::size_t>::max());
