#pragma once

// Which database a write-ahead log belongs to. SQLite replays whatever log lies beside a
// database file into it: the log of another database, or of a later state of the same one
// (a backup put back), would turn the file into that database or break it. So every working
// connection stamps its database (DbConnection): the header's application id names the
// database, its user version counts its generations, a checkpoint starts a new generation,
// and every generation of the log begins with the header page as the file has it then. A
// log fits the file whose stamp one of its header pages carries.
//
// A rollback journal (another program's write in rollback mode, killed half way) holds the
// pages as they were before that write; SQLite copies them back over whatever file lies
// beside it. It fits the file whose stamp its header page carries, as the file had it when
// the write began.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DbStamp {
    std::uint32_t id = 0;          // drawn when the database is first opened for work
    std::uint32_t generation = 0;  // one more at every checkpoint
    bool operator==(const DbStamp&) const = default;
};

enum class DbFileKind {
    Missing,      // no file, or an empty one (a failed copy), which SQLite takes for a new database
    NotDatabase,  // anything else that is not an SQLite database
    Database,
};

DbFileKind InspectDatabaseFile(const std::string& path);

// The stamp in a database file's header; nullopt when the file is no database or unreadable.
std::optional<DbStamp> ReadDbStamp(const std::string& path);

// What SQLite would replay of a write-ahead log: the frames of its current generation up to
// its last commit.
struct LogReplay {
    bool anything = false;        // a committed frame
    std::vector<DbStamp> stamps;  // those of the committed header pages, in the order written
};
LogReplay ReadLogReplay(const std::string& log);

// Whether the write-ahead log beside `database` may be replayed into it: it has nothing to
// replay, or one of its stamps is the database's. No log fits a file that is no database.
bool LogFitsDatabase(const std::string& database);

// What SQLite would roll back of a rollback journal.
struct JournalReplay {
    // A sound first header: the file is cut back to its size then, and its pages copied back.
    bool anything = false;
    std::optional<DbStamp> stamp;     // that of the header page, when the write changed it
    std::uint32_t pageSize = 0;       // as the header says; 0 for the file's own
    std::uint32_t originalPages = 0;  // the file's size when the write began
};
JournalReplay ReadJournalReplay(const std::string& journal);

// Whether the rollback journal beside `database` may be rolled back into it: it has nothing
// to roll back, or its header page carries the database's stamp. A write that changed no
// header page neither grew nor shrank the file, so without one the journal fits a file of its
// page size and size. No journal fits a file that is no database.
bool JournalFitsDatabase(const std::string& database);
