#include "app/DataMod.h"

#include <string>
#include <variant>

#include "app/Globals.h"
#include "platform/FileSwitch.h"

TDataMod::TDataMod() = default;

void TDataMod::DataModuleCreate() {
    daConnect.Close();
    daConnect.Open(g_sAppDir + kMainDatabase);
    FinishFileSwitch(daConnect);
}

TDataMod::FiltersTransfer::FiltersTransfer(TDataMod& module, const std::string& path,
                                           DbFileMode mode)
    : module_(module) {
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
    module_.daConnectFilters.Open(path, mode);
}

TDataMod::FiltersTransfer::~FiltersTransfer() {
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
}

namespace {

std::size_t TextBytes(const DbField& field) {
    const auto* text = std::get_if<std::string>(&field.Value());
    return text != nullptr ? text->size() : 0;
}

}  // namespace

void CopyFiltersTable(DbQuery& source, DbQuery& target, std::size_t longestText) {
    source.Close();
    source.SetSQL("select * from Filters");
    source.Open();
    const std::string table = "table Filters of \"" + source.Connection().Path() + "\"";
    // The target's columns, each from the source's column of the same name.
    std::vector<DbField*> from;
    {
        DbQuery layout(target.Connection(), "select * from Filters where 0");
        layout.Open();
        for (const std::string& name : layout.FieldNames()) {
            DbField* field = source.FindField(name);
            if (field == nullptr)
                throw ProgramError("The " + table + " has no column \"" + name + "\".");
            from.push_back(field);
        }
    }
    int row = 1;
    for (source.First(); !source.Eof(); source.Next(), ++row)
        for (const DbField* field : from)
            if (TextBytes(*field) > longestText)
                throw ProgramError("Row " + std::to_string(row) + " of the " + table +
                                   " holds a text longer than " + std::to_string(longestText) +
                                   " bytes in column \"" + field->FieldName() + "\".");
    target.DisableControls();
    try {
        DbTransaction transaction(target.Connection());
        target.Close();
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
