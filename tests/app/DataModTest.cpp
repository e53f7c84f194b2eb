/*
 * Tests TDataMod against a fresh copy of the program folder. Each fixture test points g_sAppDir at
 * the folder in SetUp, so DataModuleCreate connects daConnect to that folder's Data database. A
 * filter transfer connects daConnectFilters only while the object returned by OpenFiltersTransfer
 * lives. CopyFiltersTable moves Filters rows between tmpQuery and QueFilters2, and Rows reads them
 * back as text so the two sides can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "support/TestProgramFolder.h"

namespace {

namespace fs = std::filesystem;

class DataModTest : public ::testing::Test {
protected:
    // folder is built before SetUp runs, so appDir is ready here; TearDown clears the global so
    // the next test, including DataModFolderTest which sets its own, starts without it.
    void SetUp() override { g_sAppDir = folder.appDir(); }
    void TearDown() override { g_sAppDir.clear(); }

    // Filters rows as text, in table order.
    static std::vector<std::vector<std::string>> Rows(DbQuery& query) {
        // Closing first lets a query that an earlier step already opened be reused, so the rows
        // read reflect the table as it is now.
        query.Close();
        query.SetSQL("select * from Filters");
        query.Open();
        std::vector<std::vector<std::string>> rows;
        for (query.First(); !query.Eof(); query.Next()) {
            rows.emplace_back();
            // Every column is read as a string, so a Filters row gives 11 strings and
            // original[1][10] is its last column.
            for (int i = 0; i < query.FieldCount(); ++i)
                rows.back().push_back(query.Fields(i).AsString());
        }
        return rows;
    }

    static void AddFilter(DbConnection& connection, int id, const std::string& caption) {
        // ?1 and ?2 are bound in order from the list, with the id cast to long long; the nine
        // other values are fixed, so rows differ only in id and caption, and the last value is
        // checked after copying.
        connection.Execute(
            "insert into Filters values (?1, '1', ?2, 'N', '1', 6, '1-3 7', '',"
            " '1 2 3 4', '1', 'kept as it is')",
            {static_cast<long long>(id), caption});
    }

    // Declared before module, so folder is built first and destroyed after module's connections
    // are gone.
    TestProgramFolder folder;
    TDataMod module;
};

// Every working query reads the main database once it is connected, and nothing before;
// QueFilters2 reads only a filter transfer's database.
TEST_F(DataModTest, QueriesReadTheMainDatabaseOnceItIsConnected) {
    // Before DataModuleCreate there is no connection, so opening fails with DbError.
    EXPECT_THROW(module.QueLottery.Open(), DbError);
    module.DataModuleCreate();
    module.QueLottery.Open();
    const int lotteries = module.QueLottery.RecordCount();
    EXPECT_GT(lotteries, 0);
    // Each listed query, given the same SQL, must count as many rows as QueLottery, which shows
    // that every one of them reads the main database.
    for (DbQuery* query :
         {&module.QueTickets, &module.QueFilters, &module.QueLotteryEdit, &module.tmpQuery,
          &module.checkQuery, &module.filterrepQuery, &module.nsADOQuery,
          &module.perdictionQuery, &module.searchADOQuery,
          &module.searchDeADOQuery}) {
        query->SetSQL("select * from lottery");
        query->Open();
        EXPECT_EQ(query->RecordCount(), lotteries);
    }
    module.QueFilters2.SetSQL("select * from lottery");
    // No transfer is open, so daConnectFilters is not connected and QueFilters2 cannot open.
    EXPECT_THROW(module.QueFilters2.Open(), DbError);
}

TEST_F(DataModTest, CreationConnectsTheMainDatabase) {
    module.DataModuleCreate();
    EXPECT_TRUE(module.daConnect.Connected());
    // The path is the app folder joined by plain concatenation, which is why appDir ends with a
    // separator.
    EXPECT_EQ(module.daConnect.Path(), folder.appDir() + "Data/Morvethian_data.mdb");
    EXPECT_FALSE(module.daConnectFilters.Connected());
    module.QueTickets.Open();
    module.QueFilters.Open();
    EXPECT_EQ(module.QueTickets.FieldCount(), 16);
    EXPECT_EQ(module.QueFilters.FieldCount(), 11);
}

TEST_F(DataModTest, CreationWithoutTheDatabaseFailsAndStaysDisconnected) {
    fs::remove(folder.file("Data/Morvethian_data.mdb"));
    EXPECT_THROW(module.DataModuleCreate(), DbError);
    EXPECT_FALSE(module.daConnect.Connected());
    EXPECT_THROW(module.QueFilters.Open(), DbError);  // every later use fails the same way
    // A failed creation must not leave a new empty database where the missing one was.
    EXPECT_FALSE(fs::exists(folder.file("Data/Morvethian_data.mdb")));
}

TEST(DataModFolderTest, ProgramFolderWithBlanksWorks) {
    TestProgramFolder folder;
    const fs::path spaced = folder.path() / "My Programs" / "Ardeval Lottery";
    fs::create_directories(spaced / "Data");
    fs::copy(folder.file("Data/Morvethian_data.mdb"), spaced / "Data/Morvethian_data.mdb");
    // The trailing slash is needed because the database path is appended to this string.
    g_sAppDir = spaced.string() + "/";
    TDataMod module;
    module.DataModuleCreate();
    module.QueLottery.Open();
    EXPECT_GT(module.QueLottery.RecordCount(), 0);
    g_sAppDir.clear();
}

TEST_F(DataModTest, FiltersTransferConnectsOnlyWhileItLasts) {
    const std::string path = folder.file("Data/Filters_Data.mdb").string();
    {
        // The transfer's lifetime scopes the connection: leaving the block disconnects
        // daConnectFilters and closes QueFilters2.
        auto transfer = module.OpenFiltersTransfer(path, DbFileMode::ReadOnly);
        EXPECT_TRUE(module.daConnectFilters.Connected());
        module.QueFilters2.Open();
        EXPECT_EQ(module.QueFilters2.FieldCount(), 11);
    }
    EXPECT_FALSE(module.daConnectFilters.Connected());
    EXPECT_FALSE(module.QueFilters2.Active());
    try {
        auto transfer = module.OpenFiltersTransfer(path, DbFileMode::ReadOnly);
        // An exception thrown while the transfer is alive must still disconnect it during
        // unwinding.
        throw DbError("failure while copying");
    } catch (const DbError&) {
    }
    EXPECT_FALSE(module.daConnectFilters.Connected());
    // A path in a folder that does not exist throws and leaves nothing connected.
    EXPECT_THROW(module.OpenFiltersTransfer(folder.file("Nowhere/Filters_Data.mdb").string(),
                                            DbFileMode::ReadOnly),
                 DbError);
    EXPECT_FALSE(module.daConnectFilters.Connected());
}

TEST_F(DataModTest, CopyFiltersTableCopiesEveryColumnBothWays) {
    module.DataModuleCreate();
    module.daConnect.Execute("delete from Filters");
    // Ids are inserted out of order (2, 10, 1), and one caption holds both quote kinds, so equal
    // Rows prove that order, quoting and the last column all survive both copies.
    AddFilter(module.daConnect, 2, "Odd");
    AddFilter(module.daConnect, 10, "It's \"quoted\"");
    AddFilter(module.daConnect, 1, "Even");
    const auto original = Rows(module.tmpQuery);
    {
        auto transfer = module.OpenFiltersTransfer(folder.file("Data/Filters_Data.mdb").string(),
                                                   DbFileMode::HandedOut);
        CopyFiltersTable(module.tmpQuery, module.QueFilters2);
        EXPECT_EQ(Rows(module.QueFilters2), original);
        // The main table is emptied before copying back, so the final comparison sees only rows
        // copied from the transfer.
        module.daConnect.Execute("delete from Filters");
        CopyFiltersTable(module.QueFilters2, module.tmpQuery);
    }
    EXPECT_EQ(Rows(module.tmpQuery), original);
    EXPECT_EQ(original[1][2], "It's \"quoted\"");
    EXPECT_EQ(original[1][10], "kept as it is");
}

TEST_F(DataModTest, FailedFiltersCopyLeavesTheTargetAsItWas) {
    module.DataModuleCreate();
    AddFilter(module.daConnect, 1, "Odd");
    const auto original = Rows(module.tmpQuery);
    // A filter set from elsewhere whose table lacks the eleventh column.
    const fs::path other = folder.file("Set/Filters_Data.mdb");
    fs::create_directories(other.parent_path());
    fs::copy(folder.file("Data/Filters_Data.mdb"), other);
    {
        auto transfer = module.OpenFiltersTransfer(other.string(), DbFileMode::HandedOut);
        // Dropping Remark leaves ten columns, which matches the ten-value insert below.
        module.daConnectFilters.Execute("alter table Filters drop column Remark");
        module.daConnectFilters.Execute(
            "insert into Filters values (1, '0', 'x', 'x', '1', 1, '', '', '', '1')");
        try {
            CopyFiltersTable(module.QueFilters2, module.tmpQuery);
            ADD_FAILURE() << "copied";
        } catch (const ProgramError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The table Filters of \"" + other.string() + "\" has no column \"Remark\".");
        }
    }
    // After the ProgramError the target still holds its one row, and tmpQuery's controls are
    // enabled again.
    EXPECT_EQ(Rows(module.tmpQuery), original);
    EXPECT_FALSE(module.tmpQuery.ControlsDisabled());
}

}  // namespace
