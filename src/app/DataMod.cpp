/*
 * Opens the main database at start-up and keeps table Filters within the lengths that a filter set
 * or a project takes back. FiltersTransfer works as a scope guard: building it closes QueFilters2
 * and reopens daConnectFilters on the given file, and its end closes both again.
 * FindOverlongFilterText asks the database for byte lengths only. RequireSavableFilters and
 * CopyFiltersTable both refuse on its first hit, and the copy checks everything before its
 * transaction begins.
 */
#include "app/DataMod.h"

#include <string>
#include <variant>

#include "app/Globals.h"
#include "filtering/CompoundConditions.h"
#include "filtering/FilterStructure.h"
#include "platform/FileSwitch.h"
#include "platform/Text.h"

TDataMod::TDataMod() = default;

void TDataMod::DataModuleCreate() {
    // Closed first, so a second call drops the old connection before the main database is opened
    // again.
    daConnect.Close();
    daConnect.Open(g_sAppDir + kMainDatabase);
    // Reached only after Open succeeded: a DbError from Open leaves the file switch undone in this
    // call.
    FinishFileSwitch(daConnect, g_sAppDir);
}

TDataMod::FiltersTransfer::FiltersTransfer(TDataMod& module, const std::string& path,
                                           DbFileMode mode)
    : module_(module) {
    // The query is closed before its connection, so it holds no rows of the file the connection
    // had before.
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
    module_.daConnectFilters.Open(path, mode);
}

// Same order as the constructor: the query first, then the connection it reads through.
TDataMod::FiltersTransfer::~FiltersTransfer() {
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
}

// The memo bound holds the filtering run's whole budget: every number in 11 characters and
// its separator, every term's name and brackets, and the logic as its box holds it.
static_assert(kMaxConditionMemoBytes >=
              kMaxConditionNumbers * 12 + kMaxConditionTerms * 64 + kMaxConditionBytes);

// Matched by exact, case-sensitive name: "Condition_Memo" gets 16 MiB and "Condition" 98301 bytes.
// Any other name, "Checked" or "condition" alike, gets 65536.
std::size_t MaxFilterTextBytes(std::string_view column) {
    if (column == "Condition_Memo") return kMaxConditionMemoBytes;
    if (column == "Condition") return kMaxConditionBytes;
    return kMaxFilterTextBytes;
}

std::optional<OverlongFilterText> FindOverlongFilterText(DbConnection& connection,
                                                         const std::vector<std::string>& columns) {
    // Without a column, the WHERE clause built below would be empty and the statement invalid.
    if (columns.empty()) return std::nullopt;
    // The first row with a length over its bound, numbered as the rows come.
    std::string lengths, over;
    std::vector<DbValue> bounds;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string length = "l" + std::to_string(i);
        // CAST to BLOB makes length() count bytes, not characters. With columns A and B the filter
        // reads "l0 > ?1 OR l1 > ?2", l0 and l1 being the byte lengths of A and B.
        lengths += ", length(CAST(" + QuoteIdentifier(columns[i]) + " AS BLOB)) AS " + length;
        over += std::string(i > 0 ? " OR " : "") + length + " > ?" + std::to_string(i + 1);
        // Bound in column order, so parameter ?i+1 holds the bound of column i.
        bounds.emplace_back(static_cast<long long>(MaxFilterTextBytes(columns[i])));
    }
    // row_number() is taken in the inner query, before the filter, so n counts every row and not
    // just the overlong ones. LIMIT 1 stops at the first hit.
    DbQuery scan(connection, "SELECT * FROM (SELECT row_number() OVER () AS n" + lengths +
                                 " FROM Filters) WHERE " + over + " LIMIT 1");
    scan.SetParams(std::move(bounds));
    scan.Open();
    if (scan.Eof()) return std::nullopt;
    // The query tells only that some column of the row is over; this finds the first such column
    // in `columns` order. Field 0 is n, and field i+1 is the length of column i.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t bound = MaxFilterTextBytes(columns[i]);
        const DbField& length = scan.Fields(static_cast<int>(i) + 1);
        // A NULL text has a NULL length, which never counts as over, neither in SQL nor here.
        if (!length.IsNull() && static_cast<std::size_t>(length.AsInteger()) > bound)
            return OverlongFilterText{scan.Fields(0).AsInteger(), columns[i], bound};
    }
    return std::nullopt;
}

void RequireSavableFilters(TDataMod& data) {
    // "where 0" reads no row but gives every column of the table, so every column is checked.
    DbQuery layout(data.daConnect, "select * from Filters where 0");
    layout.Open();
    const auto overlong = FindOverlongFilterText(data.daConnect, layout.FieldNames());
    if (!overlong) return;
    // The hit is counted from 1 and OFFSET from 0: row 3 is read with offset 2.
    DbQuery row(data.daConnect, "select Condition_Caption from Filters limit 1 offset ?");
    row.SetParams({static_cast<long long>(overlong->row - 1)});
    row.Open();
    throw ProgramError("The filter \"" + VisibleText(row.Fields(0).AsString()) +
                       "\" holds a text longer than " + std::to_string(overlong->bound) +
                       " bytes in column \"" + overlong->column +
                       "\", more than a filter set or a project takes back. Nothing was saved.");
}

void CopyFiltersTable(DbQuery& source, DbQuery& target) {
    // Names the source's file in every refusal below.
    const std::string table = "table Filters of \"" + source.Connection().Path() + "\"";
    // The target's columns, each from the source's column of the same name.
    std::vector<std::string> names;
    {
        // Both layouts are read inside this block, so their queries go out of scope before any row
        // is read or written.
        DbQuery layout(target.Connection(), "select * from Filters where 0");
        layout.Open();
        names = layout.FieldNames();
        DbQuery sourceLayout(source.Connection(), "select * from Filters where 0");
        sourceLayout.Open();
        // Every target column must exist in the source; source columns the target lacks are never
        // looked at.
        for (const std::string& name : names)
            if (sourceLayout.FindField(name) == nullptr)
                throw ProgramError("The " + table + " has no column \"" + name + "\".");
    }
    // Checked on the source's rows but only for the target's columns, the ones that will be
    // copied.
    if (const auto overlong = FindOverlongFilterText(source.Connection(), names))
        throw ProgramError("Row " + std::to_string(overlong->row) + " of the " + table +
                           " holds a text longer than " + std::to_string(overlong->bound) +
                           " bytes in column \"" + overlong->column + "\".");
    // The source is reopened on every row of its table; until here it may have held any statement.
    source.Close();
    source.SetSQL("select * from Filters");
    source.Open();
    std::vector<DbField*> from;
    // Looked up on the reopened query, in target column order, so from[i] feeds target field i.
    for (const std::string& name : names) from.push_back(source.FindField(name));
    // From here, every way out (the normal end and the catch) calls EnableControls again.
    target.DisableControls();
    try {
        // Declared inside the try, so a throw ends it, uncommitted, before the catch reopens the
        // target.
        DbTransaction transaction(target.Connection());
        target.Close();
        // All rows are deleted first; the source's rows are then appended one by one through the
        // reopened select.
        target.SetSQL("delete from Filters");
        target.ExecSQL();
        target.SetSQL("select * from Filters");
        target.Open();
        for (source.First(); !source.Eof(); source.Next()) {
            target.Append();
            for (std::size_t i = 0; i < from.size(); ++i)
                target.Fields(static_cast<int>(i)).SetAsString(from[i]->AsString());
            target.Post();
        }
        transaction.Commit();
    } catch (...) {
        // Rolled back: show the rows the table holds again.
        target.Cancel();
        target.Close();
        target.SetSQL("select * from Filters");
        // A failed reopen is swallowed so that the throw below passes on the exception that ended
        // the copy.
        try {
            target.Open();
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        target.EnableControls();
        throw;
    }
    target.First();
    target.EnableControls();
}
