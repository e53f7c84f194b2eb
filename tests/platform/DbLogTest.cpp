#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/Db.h"
#include "platform/DbLog.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

void CreateDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "create table Rows (Name text)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void Insert(DbConnection& db, const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) db.Execute("insert into Rows values (?1)", {name});
}

std::vector<std::string> Names(const std::string& path) {
    DbConnection db;
    db.Open(path, DbFileMode::ReadOnly);
    DbQuery query(db, "select distinct Name from Rows order by rowid");
    query.Open();
    std::vector<std::string> names;
    for (query.First(); !query.Eof(); query.Next()) names.push_back(query.Fields(0).AsString());
    return names;
}

// The database and its log as a kill leaves them, copied while the connection has them open.
void CopyAsKilled(const std::string& database, const std::string& to) {
    fs::copy_file(database, to, fs::copy_options::overwrite_existing);
    fs::remove(to + "-wal");
    if (fs::exists(database + "-wal")) fs::copy_file(database + "-wal", to + "-wal");
}

class DbLogTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string database = dir.file("main.mdb");
    std::string killed = dir.file("killed.mdb");
    void SetUp() override { CreateDatabase(database); }
};

// A killed run's log fits its own file and brings its commits back.
TEST_F(DbLogTest, AKilledRunsLogFitsItsOwnDatabase) {
    DbConnection db;
    db.Open(database);
    Insert(db, "kept");
    CopyAsKilled(database, killed);
    ASSERT_TRUE(ReadLogReplay(killed + "-wal").anything);
    EXPECT_TRUE(LogFitsDatabase(killed));
    EXPECT_EQ(Names(killed), std::vector<std::string>{"kept"});
}

// The log of one database does not fit another, nor an older copy of its own: a copy taken
// before the run, or before a checkpoint of it, put back beside the log of the run's kill.
TEST_F(DbLogTest, ALogFitsNoOtherDatabaseAndNoOlderCopyOfItsOwn) {
    const std::string other = dir.file("other.mdb");
    const std::string before = dir.file("before.mdb");
    const std::string beforeCheckpoint = dir.file("beforeCheckpoint.mdb");
    CreateDatabase(other);
    {
        DbConnection db;
        db.Open(other);
        Insert(db, "other");
    }
    {
        DbConnection db;
        db.Open(database);
        Insert(db, "first");
    }
    fs::copy_file(database, before);
    DbConnection db;
    db.Open(database);
    Insert(db, "second");
    fs::copy_file(database, beforeCheckpoint);
    // Past SQLite's checkpoint size: the log is folded into the file and begun again.
    Insert(db, std::string(4000, 'x'), 1200);
    Insert(db, "third");
    CopyAsKilled(database, killed);
    ASSERT_TRUE(LogFitsDatabase(killed));
    EXPECT_EQ(Names(killed).back(), "third");

    for (const std::string& putBack : {other, before, beforeCheckpoint}) {
        SCOPED_TRACE(putBack);
        fs::copy_file(putBack, killed, fs::copy_options::overwrite_existing);
        EXPECT_FALSE(LogFitsDatabase(killed));
    }
}

// A log with nothing SQLite would replay fits any database; no log fits a file that is no
// database.
TEST_F(DbLogTest, ALogWithNothingToReplayFitsAndNoLogFitsAFileThatIsNoDatabase) {
    struct Case {
        const char* name;
        std::string log;
    };
    const Case cases[] = {
        {"empty", ""},
        {"torn header", std::string("\x37\x7f\x06\x82", 4)},
        {"garbage", std::string(5000, 'g')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(database + "-wal", c.log);
        EXPECT_FALSE(ReadLogReplay(database + "-wal").anything);
        EXPECT_TRUE(LogFitsDatabase(database));
    }
    WriteBytes(database,
               "no database at all, though long enough to hold a header of one......"
               "..........................................................");
    EXPECT_FALSE(LogFitsDatabase(database));
}

// A header page written after the last commit is not replayed and tells nothing.
TEST_F(DbLogTest, OnlyCommittedHeaderPagesCount) {
    DbConnection db;
    db.Open(database);
    Insert(db, "committed");
    const std::vector<DbStamp> before = ReadLogReplay(database + "-wal").stamps;
    ASSERT_FALSE(before.empty());
    db.BeginTransaction();
    db.Execute("pragma user_version = 77");
    Insert(db, std::string(20000, 'y'), 40);  // spills uncommitted pages into the log
    EXPECT_EQ(ReadLogReplay(database + "-wal").stamps, before);
    db.Rollback();
}

// SQLite would write the log's pages over a file that is no database: no connection that may
// write opens it, and both stay as they are.
TEST_F(DbLogTest, AFileThatIsNoDatabaseIsNotOpenedBesideALog) {
    DbConnection db;
    db.Open(database);
    Insert(db, "logged");
    CopyAsKilled(database, killed);
    const std::string log = ReadBytes(killed + "-wal");
    const std::string noDatabase(8192, 'n');
    WriteBytes(killed, noDatabase);
    for (const DbFileMode mode : {DbFileMode::Working, DbFileMode::HandedOut}) {
        DbConnection other;
        EXPECT_THROW(other.Open(killed, mode), DbError);
    }
    EXPECT_TRUE(ReadBytes(killed) == noDatabase);
    EXPECT_TRUE(ReadBytes(killed + "-wal") == log);
}

TEST(DatabaseFileKind, TellsAMissingOrEmptyFileFromOneThatIsNoDatabase) {
    TempDir dir;
    const std::string database = dir.file("main.mdb");
    CreateDatabase(database);
    const std::string empty = dir.file("empty.mdb");
    WriteBytes(empty, "");
    const std::string shortFile = dir.file("short.mdb");
    WriteBytes(shortFile, "SQLite format 3");
    const std::string text = dir.file("text.mdb");
    WriteBytes(text, std::string(200, 't'));
    fs::create_directory(dir.file("folder.mdb"));
    const std::pair<std::string, DbFileKind> cases[] = {
        {dir.file("none.mdb"), DbFileKind::Missing},
        {empty, DbFileKind::Missing},
        {shortFile, DbFileKind::NotDatabase},
        {text, DbFileKind::NotDatabase},
        {dir.file("folder.mdb"), DbFileKind::NotDatabase},
        {database, DbFileKind::Database},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(InspectDatabaseFile(path), kind) << path;
}

}  // namespace
