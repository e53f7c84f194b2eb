#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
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

sqlite3* Raw(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    return db;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    sqlite3_free(error);
}

// The stamp an ordinary SQLite reader of the file and its log sees, read from a copy.
DbStamp StampSQLiteReads(const std::string& path) {
    TempDir readerFolder;
    const std::string copy = readerFolder.file("reader.mdb");
    fs::copy_file(path, copy);
    fs::copy_file(path + "-wal", copy + "-wal");
    sqlite3* db = Raw(copy);
    DbStamp stamp;
    for (auto [name, field] :
         {std::pair{"application_id", &stamp.id}, std::pair{"user_version", &stamp.generation}}) {
        sqlite3_stmt* pragma = nullptr;
        sqlite3_prepare_v2(db, (std::string("pragma ") + name).c_str(), -1, &pragma, nullptr);
        EXPECT_EQ(sqlite3_step(pragma), SQLITE_ROW) << sqlite3_errmsg(db);
        *field = static_cast<std::uint32_t>(sqlite3_column_int64(pragma, 0));
        sqlite3_finalize(pragma);
    }
    sqlite3_close(db);
    return stamp;
}

// The page size a write-ahead log's header gives.
std::size_t LogPageSize(const std::string& log) {
    std::size_t size = 0;
    for (int i = 8; i < 12; ++i) size = size << 8 | static_cast<unsigned char>(log[i]);
    return size;
}

// The database and its rollback journal as a kill of the writer leaves them, copied while
// its write is open.
void CopyHalfWritten(const std::string& database, const std::string& to) {
    fs::copy_file(database, to, fs::copy_options::overwrite_existing);
    fs::copy_file(database + "-journal", to + "-journal", fs::copy_options::overwrite_existing);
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

// A header page that no commit carries is not replayed, even where it carries the database's
// stamp: a log whose only such page lost its commit frame (a kill while the commit's frames
// were written) does not fit.
TEST_F(DbLogTest, AStampWithoutItsCommitFrameDoesNotFit) {
    sqlite3* db = Raw(database);
    Exec(db, "pragma application_id = 5; pragma user_version = 9");  // into the file itself
    Exec(db, "pragma journal_mode = wal; pragma wal_autocheckpoint = 0");
    Exec(db, "insert into Rows values ('committed')");
    ASSERT_TRUE(ReadLogReplay(database + "-wal").anything);
    ASSERT_TRUE(ReadLogReplay(database + "-wal").stamps.empty());
    // Its frames go by page: the header page as the file has it, then the commit frame.
    Exec(db, "begin; pragma user_version = 9; insert into Rows values ('torn'); commit");
    CopyAsKilled(database, killed);
    sqlite3_close(db);
    const std::string log = ReadBytes(killed + "-wal");
    const std::size_t frameBytes = 24 + LogPageSize(log);
    WriteBytes(killed + "-wal", log.substr(0, log.size() - frameBytes));
    ASSERT_NE(ReadBytes(killed + "-wal").find("SQLite format 3"), std::string::npos);
    EXPECT_FALSE(LogFitsDatabase(killed));
}

// The reader stops where SQLite's replay stops: at a log header or a frame whose checksum is
// wrong. The stamp it finds last is the one SQLite reads.
TEST_F(DbLogTest, TheLogIsReadAsFarAsSQLiteReplaysIt) {
    sqlite3* db = Raw(database);
    Exec(db, "pragma application_id = 5; pragma user_version = 1");
    Exec(db, "pragma journal_mode = wal; pragma wal_autocheckpoint = 0");
    Exec(db, "pragma user_version = 1; insert into Rows values ('first')");
    // Its frames go by page: the header page, then the commit frame.
    Exec(db, "begin; pragma user_version = 2; insert into Rows values ('second'); commit");
    CopyAsKilled(database, killed);
    sqlite3_close(db);
    const std::string log = ReadBytes(killed + "-wal");
    struct Case {
        const char* name;
        std::size_t damagedByte;
    };
    const Case cases[] = {{"whole", std::string::npos},
                          {"the header's checksum", 28},
                          {"the last commit frame", log.size() - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = log;
        if (c.damagedByte != std::string::npos) damaged[c.damagedByte] ^= 0x5a;
        WriteBytes(killed + "-wal", damaged);
        const std::vector<DbStamp> stamps = ReadLogReplay(killed + "-wal").stamps;
        const DbStamp read = stamps.empty() ? *ReadDbStamp(killed) : stamps.back();
        EXPECT_EQ(read, StampSQLiteReads(killed));
    }
}

// Another connection's checkpoint lets the log begin again with the next commit, which need
// not hold the header page: the working connection stamps the log again, so that the log a
// kill after its commit leaves still fits and brings them back.
TEST_F(DbLogTest, ALogBegunAgainAfterAnotherConnectionsCheckpointFits) {
    for (const char* mode : {"passive", "restart", "truncate"}) {
        SCOPED_TRACE(mode);
        const std::string file = dir.file(std::string(mode) + ".mdb");
        CreateDatabase(file);
        DbConnection db;
        db.Open(file);
        Insert(db, "first");
        sqlite3* other = Raw(file);
        Exec(other, std::string("pragma wal_checkpoint(") + mode + ")");
        sqlite3_close(other);
        Insert(db, "second");
        CopyAsKilled(file, killed);
        EXPECT_TRUE(LogFitsDatabase(killed));
        EXPECT_EQ(Names(killed), (std::vector<std::string>{"first", "second"}));
    }
}

std::int64_t PageCount(sqlite3* db) {
    sqlite3_stmt* pragma = nullptr;
    sqlite3_prepare_v2(db, "pragma page_count", -1, &pragma, nullptr);
    EXPECT_EQ(sqlite3_step(pragma), SQLITE_ROW) << sqlite3_errmsg(db);
    const std::int64_t pages = sqlite3_column_int64(pragma, 0);
    sqlite3_finalize(pragma);
    return pages;
}

std::string InsertRows(int rows) {
    return "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
           std::to_string(rows) +
           ") insert into Rows select 'row ' || i || ' ' || hex(zeroblob(500)) from n";
}

// A journal's record of the header page: its page number, then the page, which begins with
// the file's magic.
std::size_t HeaderPageRecord(const std::string& journal) {
    return journal.find(std::string("\0\0\0\1SQLite format 3\0", 20));
}

// A rollback journal left by a writer in rollback mode killed in the middle of a write fits
// the database it was left beside, whose write it undoes, and no other: not one with another
// stamp, nor, for a journal that holds no header page, one of another size, or of the same
// count of pages at another page size. One with nothing to roll back fits any database.
TEST_F(DbLogTest, AJournalFitsTheDatabaseWhoseWriteItUndoes) {
    sqlite3* db = Raw(database);
    Exec(db, "pragma application_id = 5; pragma user_version = 3");
    Exec(db, InsertRows(200));
    const std::int64_t pages = PageCount(db);
    const std::vector<std::string> before = Names(database);

    const std::string other = dir.file("other.mdb");
    CreateDatabase(other);
    sqlite3* otherDb = Raw(other);
    Exec(otherDb, "pragma application_id = 6; insert into Rows values ('other')");
    sqlite3_close(otherDb);
    const std::string larger = dir.file("larger.mdb");
    CreateDatabase(larger);
    sqlite3* largerDb = Raw(larger);
    Exec(largerDb, InsertRows(400));
    sqlite3_close(largerDb);
    ASSERT_GT(fs::file_size(larger), fs::file_size(database));
    // Rows of a page each: the file grows a page at a time.
    const std::string finerPages = dir.file("finerPages.mdb");
    sqlite3* finerDb = Raw(finerPages);
    Exec(finerDb, "pragma page_size = 1024; create table Rows (Name text)");
    while (PageCount(finerDb) < pages)
        Exec(finerDb, "insert into Rows values (hex(zeroblob(450)))");
    ASSERT_EQ(PageCount(finerDb), pages);
    sqlite3_close(finerDb);

    struct Case {
        const char* name;
        const char* write;
        bool changesTheHeader;
    };
    const Case cases[] = {
        {"a write that grows the file", "insert into Rows select Name from Rows", true},
        {"a write that changes leaves only", "update Rows set Name = 'ROW ' || substr(Name, 5)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(db, "pragma cache_size = 10; begin");
        Exec(db, c.write);
        CopyHalfWritten(database, killed);
        Exec(db, "rollback");
        const std::string journal = ReadBytes(killed + "-journal");
        const JournalReplay replay = ReadJournalReplay(killed + "-journal");
        ASSERT_TRUE(replay.anything);
        EXPECT_EQ(replay.originalPages, pages);
        EXPECT_EQ(replay.stamp.has_value(), c.changesTheHeader);
        EXPECT_EQ(HeaderPageRecord(journal) != std::string::npos, c.changesTheHeader);
        EXPECT_TRUE(JournalFitsDatabase(killed));
        EXPECT_EQ(Names(killed), before);
        for (const std::string& notItsOwn : {other, larger, finerPages}) {
            SCOPED_TRACE(notItsOwn);
            fs::copy_file(notItsOwn, killed, fs::copy_options::overwrite_existing);
            EXPECT_FALSE(JournalFitsDatabase(killed));
        }
        for (const std::string& nothing : {std::string(), std::string(600, '\0'),
                                           std::string(5000, 'g'), journal.substr(0, 8)}) {
            WriteBytes(killed + "-journal", nothing);
            EXPECT_FALSE(ReadJournalReplay(killed + "-journal").anything);
            EXPECT_TRUE(JournalFitsDatabase(killed));
        }
    }
    sqlite3_close(db);
}

// A header page whose record the kill tore is not rolled back, so it tells nothing: without it
// the journal fits a file of the size the write began with, which the grown file is not.
TEST_F(DbLogTest, ATornHeaderPageRecordGivesNoStamp) {
    sqlite3* db = Raw(database);
    Exec(db, "pragma application_id = 5; pragma user_version = 3");
    Exec(db, InsertRows(200));
    Exec(db, "pragma cache_size = 10; begin; insert into Rows select Name from Rows");
    CopyHalfWritten(database, killed);
    Exec(db, "rollback");
    sqlite3_close(db);
    std::string journal = ReadBytes(killed + "-journal");
    const std::size_t record = HeaderPageRecord(journal);
    ASSERT_NE(record, std::string::npos);
    const std::uint32_t pageSize = ReadJournalReplay(killed + "-journal").pageSize;
    ASSERT_EQ(pageSize, 4096u);
    // The second half of the page and its checksum never reached the disk.
    const std::size_t torn = record + 4 + pageSize / 2;
    ASSERT_LE(record + 4 + pageSize + 4, journal.size());
    std::fill(journal.begin() + torn, journal.begin() + record + 4 + pageSize + 4, '\0');
    WriteBytes(killed + "-journal", journal);
    const JournalReplay replay = ReadJournalReplay(killed + "-journal");
    EXPECT_TRUE(replay.anything);
    EXPECT_FALSE(replay.stamp.has_value());
    EXPECT_FALSE(JournalFitsDatabase(killed));
}

// A number of a rollback journal's header (big-endian, four bytes at `at`).
std::uint32_t JournalField(const std::string& journal, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(journal[i]);
    return value;
}

// A write that spills its cache before it changes the header page (another program's large
// write) journals that page in a later segment of the journal, which begins at the sector
// after the records before it: the journal carries the stamp all the same, and fits its own
// database and no other.
TEST_F(DbLogTest, AHeaderPageJournaledAfterASpillCarriesTheStamp) {
    sqlite3* db = Raw(database);
    Exec(db, "pragma application_id = 5; pragma user_version = 3");
    Exec(db, InsertRows(200));
    const std::vector<std::string> before = Names(database);
    // Leaves over more pages than the cache holds, then the file grown (its header page with
    // it), then more leaves, whose spill makes the header page's segment one SQLite rolls back.
    Exec(db,
         "pragma cache_size = 10; begin;"
         "update Rows set Name = upper(Name) where rowid <= 100;"
         "insert into Rows select Name from Rows;"
         "update Rows set Name = upper(Name) where rowid between 101 and 200");
    CopyHalfWritten(database, killed);
    Exec(db, "rollback");
    sqlite3_close(db);

    const std::string journal = ReadBytes(killed + "-journal");
    const std::uint32_t records = JournalField(journal, 8);
    const std::uint32_t sectorSize = JournalField(journal, 20);
    const std::uint32_t pageSize = JournalField(journal, 24);
    ASSERT_GT(records, 0u);
    const std::size_t firstSegmentEnd = sectorSize + std::size_t{records} * (pageSize + 8);
    ASSERT_NE(firstSegmentEnd % sectorSize, 0u);
    ASSERT_GT(HeaderPageRecord(journal), firstSegmentEnd);

    const JournalReplay replay = ReadJournalReplay(killed + "-journal");
    EXPECT_TRUE(replay.anything);
    EXPECT_EQ(replay.stamp, (DbStamp{5, 3}));
    EXPECT_TRUE(JournalFitsDatabase(killed));
    EXPECT_EQ(Names(killed), before);
    const std::string other = dir.file("other.mdb");
    CreateDatabase(other);
    sqlite3* otherDb = Raw(other);
    Exec(otherDb, "pragma application_id = 6");
    sqlite3_close(otherDb);
    fs::copy_file(other, killed, fs::copy_options::overwrite_existing);
    EXPECT_FALSE(JournalFitsDatabase(killed));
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
