#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "filters/FilterSetFile.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/LoggedDatabase.h"
#include "support/SmallFileSystem.h"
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

// A set named for a folder the program keeps would write its database over the program's own
// filters: refused before anything is written, in any letter case.
TEST_F(FilterSets, ASetInAFolderOfTheProgramsOwnIsRefused) {
    const std::string shipped = ReadBytes(staging());
    for (const char* name : {"Data", "data.FLT", "DRAWINGS"}) {
        SCOPED_TRACE(name);
        try {
            SaveFilterSet(folder.file(name).string(), staging(), data);
            ADD_FAILURE() << "saved";
        } catch (const ProgramError& error) {
            EXPECT_NE(
                std::string(error.what()).find("is Ardeval's own and cannot hold a filter set."),
                std::string::npos)
                << error.what();
        }
        EXPECT_EQ(ReadBytes(staging()), shipped);
    }
    EXPECT_FALSE(fs::exists(folder.file("Data.FLT")));
    EXPECT_FALSE(fs::exists(folder.file("data.FLT")));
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
    try {
        LoadFilterSet(work.file("Bad.FLT"), data);
        ADD_FAILURE() << "loaded";
    } catch (const ProgramError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "file is not a database: " + work.file("Bad/Filters_Data.mdb"));
    }
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(ReadBytes(work.file("Bad/Filters_Data.mdb")), "not a database");
}

// Runs SQL on a database file as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Bytes 18 and 19 of a database file: 1 for a rollback journal, 2 for a write-ahead log.
std::string JournalKind(const std::string& path) { return ReadBytes(path).substr(18, 2); }

struct FileState {
    std::string bytes;
    struct timespec modified;
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};
FileState StateOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {ReadBytes(path), st.st_mtim};
}

TEST_F(FilterSets, ASavedSetIsARollbackJournalDatabase) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    EXPECT_EQ(JournalKind(work.file("Set1/Filters_Data.mdb")), std::string("\x01\x01"));
    for (const auto& entry : fs::directory_iterator(work.file("Set1")))
        EXPECT_EQ(entry.path().filename(), "Filters_Data.mdb");
}

// A set on a CD or a shared folder is read as it is: not a byte, not its time, no log
// files beside it, whether it was saved with a rollback journal or a write-ahead log.
TEST_F(FilterSets, LoadingASetInAReadOnlyFolderLeavesItUntouched) {
    data.daConnect.Execute("update Filters set Condition = '4-5' where ID = 2");
    const auto saved = rows();
    for (const bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog);
        const std::string set = work.file(writeAheadLog ? "Wal" : "Plain");
        SaveFilterSet(set, staging(), data);
        const std::string database = FilterSetDatabaseOf(set + ".FLT");
        RunSql(database,
               writeAheadLog ? "pragma journal_mode = wal" : "pragma journal_mode = delete");
        fs::permissions(database, fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(set, fs::perms::owner_read | fs::perms::owner_exec);
        const FileState before = StateOf(database);

        data.daConnect.Execute("update Filters set Condition = ''");
        LoadFilterSet(set + ".FLT", data);
        EXPECT_EQ(rows(), saved);
        EXPECT_TRUE(StateOf(database) == before);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(set))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"Filters_Data.mdb"});
        fs::permissions(set, fs::perms::owner_all);
    }
}

// A text longer than its column's bound, in any column of any row, refuses the whole set
// and changes nothing; a text at the bound loads whole.
TEST_F(FilterSets, ATextLongerThanItsColumnsBoundIsRefusedNamingItsRow) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    const std::string database = FilterSetDatabaseOf(work.file("Set1.FLT"));
    fs::copy_file(database, work.file("saved.mdb"));
    struct Case {
        const char* column;
        int index;  // of the column in the table
        int id;
        int row;  // of that id, counted from 1
        std::size_t bytes;
        bool loads;
    };
    const std::size_t memo = kMaxConditionMemoBytes, condition = kMaxConditionBytes,
                      other = kMaxFilterTextBytes;
    for (const Case& c : {Case{"Condition_Memo", 7, 38, 38, memo, true},
                          Case{"Condition_Memo", 7, 3, 3, memo + 1, false},
                          Case{"Condition", 6, 6, 6, condition, true},
                          Case{"Condition", 6, 6, 6, condition + 1, false},
                          Case{"Condition_Caption", 2, 1, 1, other, true},
                          Case{"Condition_Caption", 2, 1, 1, 4 << 20, false},
                          Case{"Remark", 10, 56, 55, other + 1, false}}) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.bytes));
        fs::copy_file(work.file("saved.mdb"), database, fs::copy_options::overwrite_existing);
        const std::string spoil = "update Filters set " + std::string(c.column) +
                                  " = replace(hex(zeroblob(" + std::to_string(c.bytes) +
                                  ")), '00', 'x') where ID = " + std::to_string(c.id);
        RunSql(database, spoil.c_str());
        data.daConnect.Execute("update Filters set Remark = 'before'");
        const auto before = rows();
        try {
            LoadFilterSet(work.file("Set1.FLT"), data);
            EXPECT_TRUE(c.loads) << "loaded";
            EXPECT_EQ(rows().at(c.row - 1).at(c.index), std::string(c.bytes, 'x'));
        } catch (const ProgramError& e) {
            EXPECT_FALSE(c.loads) << e.what();
            EXPECT_EQ(std::string(e.what()), "Row " + std::to_string(c.row) +
                                                 " of the table Filters of \"" + database +
                                                 "\" holds a text longer than " +
                                                 std::to_string(MaxFilterTextBytes(c.column)) +
                                                 " bytes in column \"" + c.column + "\".");
            EXPECT_EQ(rows(), before);
        }
    }
}

// The names in a folder.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A row holding a text its load would refuse refuses the save, naming the filter and the
// column, before anything is written: the old set stays as it was and a new one is not
// begun. At the bound the save goes through and loads back whole.
TEST_F(FilterSets, ASaveOfATextItsLoadWouldRefuseWritesNothing) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    const std::string database = FilterSetDatabaseOf(work.file("Set1.FLT"));
    struct Case {
        const char* column;
        int id;
        const char* filter;
        std::size_t bound;
    };
    for (const Case& c :
         {Case{"Condition_Memo", 38, "Delete History Drawings", kMaxConditionMemoBytes},
          Case{"Condition", 6, "Number Sum", kMaxConditionBytes},
          Case{"Remark", 56, "Root Sum", kMaxFilterTextBytes}}) {
        SCOPED_TRACE(c.column);
        const std::string saved = ReadBytes(database);
        const auto setText = [&](std::size_t bytes) {
            data.daConnect.Execute("update Filters set " + std::string(c.column) +
                                       " = ?1 where ID = " + std::to_string(c.id),
                                   {std::string(bytes, 'x')});
        };
        setText(c.bound + 1);
        for (const char* name : {"Set1", "Set2"}) {
            try {
                SaveFilterSet(work.file(name), staging(), data);
                ADD_FAILURE() << "saved " << name;
            } catch (const ProgramError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "The filter \"" + std::string(c.filter) + "\" holds a text longer than " +
                              std::to_string(c.bound) + " bytes in column \"" + c.column +
                              "\", more than a filter set or a project takes back. Nothing was "
                              "saved.");
            }
        }
        EXPECT_EQ(ReadBytes(database), saved);
        EXPECT_EQ(NamesIn(work.path().string()), (std::vector<std::string>{"Set1", "Set1.FLT"}));

        setText(c.bound);
        const auto atTheBound = rows();
        SaveFilterSet(work.file("Set1"), staging(), data);
        setText(0);
        LoadFilterSet(work.file("Set1.FLT"), data);
        EXPECT_EQ(rows(), atTheBound);
    }
}

// A set whose writer was killed: its rows still in a write-ahead log, or half a write in
// the file with the journal that undoes it. The load reads what SQLite itself reads there,
// and the set's files keep every byte and their times.
TEST_F(FilterSets, ASetWithALogBesideItLoadsWhatAnOrdinaryReaderSees) {
    for (const DatabaseLog log : {DatabaseLog::WriteAheadLog, DatabaseLog::HotJournal}) {
        SCOPED_TRACE(log == DatabaseLog::WriteAheadLog ? "write-ahead log" : "hot journal");
        const std::string set = work.file(log == DatabaseLog::WriteAheadLog ? "Wal" : "Hot");
        fs::create_directory(set);
        WriteBytes(set + ".FLT", "");
        const std::string database = FilterSetDatabaseOf(set + ".FLT");
        const FilterRows committed = LeaveWithLog(log, staging(), database);
        ASSERT_EQ(OrdinaryRows(database), committed);
        const std::vector<std::string> names = NamesIn(set);
        const FileState file = StateOf(database);
        const FileState journal = StateOf(LogOf(log, database));
        ScratchFolder scratch;

        LoadFilterSet(set + ".FLT", data);
        EXPECT_EQ(rows(), committed);
        EXPECT_TRUE(StateOf(database) == file);
        EXPECT_TRUE(StateOf(LogOf(log, database)) == journal);
        EXPECT_EQ(NamesIn(set), names);
        EXPECT_TRUE(scratch.empty());
    }
}

TEST_F(FilterSets, ASetIsReadByColumnNameAndOneLackingAColumnIsRefused) {
    fs::create_directory(work.file("Moved"));
    const std::string database = work.file("Moved/Filters_Data.mdb");
    fs::copy_file(staging(), database);
    // The same columns behind an extra one, in another order.
    RunSql(database,
           "drop table Filters; create table Filters (Extra text, Remark text, "
           "Condition_Memo text, Condition text, IncludePos text, Condition_Tag integer, "
           "Condition_Type text, Condition_Name text, Condition_Caption text, Checked text, "
           "ID integer, HoldRemove text);"
           "insert into Filters values ('x', 'r', 'm', '1-2', '1-3', 7, '1', 'SumN', 'SumC', "
           "'1', 9, '0')");
    LoadFilterSet(work.file("Moved.FLT"), data);
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{
                          {"9", "1", "SumC", "SumN", "1", "7", "1-2", "m", "1-3", "0", "r"}}));

    RunSql(database, "alter table Filters drop column Condition");
    try {
        LoadFilterSet(work.file("Moved.FLT"), data);
        ADD_FAILURE() << "loaded";
    } catch (const ProgramError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The table Filters of \"" + database + "\" has no column \"Condition\".");
    }
    EXPECT_EQ(rows().size(), 1u);
}

// A save over a set replaces its database by a rename: the old file stays whole until the
// new one is complete, so a full disk leaves the old set as it was.
TEST_F(FilterSets, AFailedSaveOverASetKeepsTheOldSetAndSaysWhichFile) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    const std::string database = work.file("Set1/Filters_Data.mdb");
    struct stat before {};
    ::stat(database.c_str(), &before);

    // Saved again: a new file took the old one's place (the old one was not rewritten).
    data.daConnect.Execute("update Filters set Condition = '5' where ID = 1");
    SaveFilterSet(work.file("Set1"), staging(), data);
    struct stat after {};
    ::stat(database.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);
    const std::string second = ReadBytes(database);

    // Rows too large for the disk.
    data.daConnect.Execute("update Filters set Condition_Memo = ?1", {std::string(4000, 'm')});
    try {
        FileSizeLimit limit(64 * 1024);
        SaveFilterSet(work.file("Set1"), staging(), data);
        ADD_FAILURE() << "saved";
    } catch (const ProgramError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + database + "\"");
    }
    EXPECT_TRUE(ReadBytes(database) == second);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Set1", "Set1.FLT"}));
    EXPECT_EQ(fs::directory_iterator(work.file("Set1"))->path().filename(), "Filters_Data.mdb");
}

// A new set that the disk cannot take leaves nothing behind: no marker, no folder.
TEST_F(FilterSets, ANewSetThatCannotBeWrittenLeavesNoFolder) {
    data.daConnect.Execute("update Filters set Condition_Memo = ?1", {std::string(4000, 'm')});
    try {
        FileSizeLimit limit(64 * 1024);
        SaveFilterSet(work.file("Full"), staging(), data);
        ADD_FAILURE() << "saved";
    } catch (const ProgramError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + work.file("Full/Filters_Data.mdb") + "\"");
    }
    EXPECT_TRUE(fs::is_empty(work.path()));
}

// On a disk that is really full the message gives the system's reason, whether the room runs
// out in the database's first copy or as its rows go in, and nothing is left behind.
TEST_F(FilterSets, AFullDiskIsToldWithTheSystemsReason) {
    for (const auto& [diskBytes, memoBytes] :
         {std::pair<std::size_t, std::size_t>{4096, 0}, {32 * 1024, 60 * 1024}}) {
        SCOPED_TRACE(diskBytes);
        SmallFileSystem disk(work.path() / "disk", diskBytes);
        if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here";
        data.daConnect.Execute("update Filters set Condition_Memo = ?1",
                               {std::string(memoBytes, 'm')});
        try {
            SaveFilterSet(disk.file("Full"), staging(), data);
            ADD_FAILURE() << "saved";
        } catch (const ProgramError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" +
                                                 disk.file("Full/Filters_Data.mdb") +
                                                 "\"\nNo space left on device");
        }
        EXPECT_TRUE(fs::is_empty(disk.path()));
    }
}

// A set's folder in another letter case than its marker is the set's: a save writes into it,
// making no second folder, and a load reads from it.
TEST_F(FilterSets, ItsFolderInAnotherLetterCaseIsTheSets) {
    SaveFilterSet(work.file("Set1"), staging(), data);
    fs::rename(work.file("Set1"), work.file("SET1"));
    data.daConnect.Execute("update Filters set Condition = '7-9' where ID = 4");
    const auto saved = rows();
    SaveFilterSet(work.file("Set1"), staging(), data);
    EXPECT_EQ(NamesIn(work.path().string()), (std::vector<std::string>{"SET1", "Set1.FLT"}));
    data.daConnect.Execute("update Filters set Condition = ''");
    LoadFilterSet(work.file("Set1.FLT"), data);
    EXPECT_EQ(rows(), saved);
}

// Scratch files of a save killed half way go with the next save; a look-alike that is no
// scratch file of the set's stays.
TEST_F(FilterSets, TheNextSaveRemovesScratchFilesAKilledSaveLeft) {
    fs::create_directory(work.file("Set1"));
    const char* stale[] = {"Set1/.Filters_Data.abc123.mdb", "Set1/.Filters_Data.mdb.Q1w2E3",
                           ".Set1.FLT.a1B2c3"};
    const char* kept[] = {"Set1/.notes.txt.abc123", "Set1/.Filters_Data.abc123.db",
                          ".Set2.FLT.a1B2c3", "Set1/Filters_Data.abc123.mdb"};
    for (const char* name : stale) WriteBytes(work.file(name), "left by a killed save");
    for (const char* name : kept) WriteBytes(work.file(name), "someone else's");
    SaveFilterSet(work.file("Set1"), staging(), data);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(work.file(name))) << name;
    for (const char* name : kept) EXPECT_EQ(ReadBytes(work.file(name)), "someone else's") << name;
}

}  // namespace
