#include "app/DataMod.h"

#include "app/Globals.h"

namespace {
constexpr int kFiltersColumns = 11;
}

TDataMod::TDataMod() = default;

void TDataMod::DataModuleCreate() {
    daConnect.Close();
    daConnect.Open(g_sAppDir + "Data/Morvethian_data.mdb");
}

TDataMod::FiltersTransfer::FiltersTransfer(TDataMod& module, const std::string& path)
    : module_(module) {
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
    module_.daConnectFilters.Open(path);
}

TDataMod::FiltersTransfer::~FiltersTransfer() {
    module_.QueFilters2.Close();
    module_.daConnectFilters.Close();
}

void CopyFiltersTable(DbQuery& source, DbQuery& target) {
    source.Close();
    source.SetSQL("select * from Filters");
    source.Open();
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
            for (int i = 0; i < kFiltersColumns; ++i)
                target.Fields(i).SetAsString(source.Fields(i).AsString());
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
