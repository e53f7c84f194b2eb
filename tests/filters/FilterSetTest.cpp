#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "filters/FilterSetFile.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(FilterSetNames, MarkerFolderAndDatabase) {
    struct Case {
        const char* chosen;
        const char* marker;
        const char* folder;
    };
    for (const Case& c :
         {Case{"/d/Set1", "/d/Set1.FLT", "/d/Set1"}, Case{"/d/Set1.FLT", "/d/Set1.FLT", "/d/Set1"},
          Case{"/d/Set1.flt", "/d/Set1.flt", "/d/Set1"},
          Case{"/d/Set1.Flt", "/d/Set1.Flt", "/d/Set1"},
          Case{"/my.sets/a", "/my.sets/a.FLT", "/my.sets/a"},
          Case{"/d/a.FLTX", "/d/a.FLTX.FLT", "/d/a.FLTX"}}) {
        EXPECT_EQ(FilterSetMarkerName(c.chosen), c.marker) << c.chosen;
        EXPECT_EQ(FilterSetFolderOf(c.marker), c.folder) << c.chosen;
    }
    EXPECT_EQ(FilterSetFolderOf("/d/other.txt"), "/d/other.txt");
    EXPECT_EQ(FilterSetDatabaseOf("/d/Set1.FLT"), "/d/Set1/Filters_Data.mdb");
}

class FilterSets : public ::testing::Test {
protected:
    void SetUp() override {
        g_sAppDir = folder.appDir();
        data.DataModuleCreate();
    }
    void TearDown() override { g_sAppDir.clear(); }

    std::vector<std::vector<std::string>> rows() {
        DbQuery query(data.daConnect, "select * from Filters");
        query.Open();
        std::vector<std::vector<std::string>> all;
        for (query.First(); !query.Eof(); query.Next()) {
            all.emplace_back();
            for (int i = 0; i < query.FieldCount(); ++i)
                all.back().push_back(query.Fields(i).AsString());
        }
        return all;
    }
    std::string staging() const { return folder.file("Data/Filters_Data.mdb").string(); }

    TestProgramFolder folder;
    TempDir work;
    TDataMod data;
};

TEST_F(FilterSets, SavedChangedAndLoadedBack) {
    data.daConnect.Execute("update Filters set Checked = '1', Condition = '1-2' where ID = 3");
    const auto saved = rows();
    EXPECT_EQ(SaveFilterSet(work.file("Set1"), staging(), data), work.file("Set1.FLT"));
    EXPECT_EQ(fs::file_size(work.file("Set1.FLT")), 0u);
    EXPECT_TRUE(fs::is_regular_file(work.file("Set1/Filters_Data.mdb")));
    // The staging copy stays as it shipped.
    DbConnection stagingDb;
    stagingDb.Open(staging());
    DbQuery stagingRows(stagingDb, "select * from Filters");
    stagingRows.Open();
    EXPECT_EQ(stagingRows.RecordCount(), 0);

    data.daConnect.Execute("update Filters set Checked = '0', Condition = ''");
    data.daConnect.Execute("delete from Filters where ID > 50");
    LoadFilterSet(work.file("Set1.FLT"), data);
    EXPECT_EQ(rows(), saved);
    EXPECT_FALSE(data.daConnectFilters.Connected());
}

TEST_F(FilterSets, SavingOverAnExistingSetReplacesIt) {
    SaveFilterSet(work.file("Set1.FLT"), staging(), data);
    data.daConnect.Execute("update Filters set Condition = '7' where ID = 1");
    SaveFilterSet(work.file("Set1.FLT"), staging(), data);
    data.daConnect.Execute("update Filters set Condition = '' where ID = 1");
    LoadFilterSet(work.file("Set1.FLT"), data);
    EXPECT_EQ(rows()[0][6], "7");
    EXPECT_EQ(rows().size(), 55u);
}

TEST_F(FilterSets, ASetWithoutItsFolderIsRefusedAndChangesNothing) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    fs::remove_all(work.file("Set1"));
    const auto before = rows();
    try {
        LoadFilterSet(work.file("Set1.FLT"), data);
        FAIL() << "loaded";
    } catch (const ProgramError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot find file:  " + work.file("Set1/Filters_Data.mdb"));
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(FilterSets, AFolderThatCannotBeMadeLeavesNoMarker) {
    WriteBytes(work.file("Set2"), "a file where the folder should go");
    EXPECT_THROW(SaveFilterSet(work.file("Set2"), staging(), data), ProgramError);
    EXPECT_FALSE(fs::exists(work.file("Set2.FLT")));
}

TEST_F(FilterSets, ASetDatabaseThatIsNoDatabaseChangesNothing) {
    fs::create_directory(work.file("Bad"));
    WriteBytes(work.file("Bad/Filters_Data.mdb"), "not a database");
    const auto before = rows();
    EXPECT_ANY_THROW(LoadFilterSet(work.file("Bad.FLT"), data));
    EXPECT_EQ(rows(), before);
}

}  // namespace
