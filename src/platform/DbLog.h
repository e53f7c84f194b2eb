#pragma once

// Which database a write-ahead log belongs to. SQLite replays whatever log lies beside a
// database file into it: the log of another database, or of a later state of the same one
// (a backup put back), would turn the file into that database or break it. So every working
// connection stamps its database (DbConnection): the header's application id names the
// database, its user version counts its generations, a checkpoint starts a new generation,
// and every generation of the log begins with the header page as the file has it then. A
// log fits the file whose stamp one of its header pages carries.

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
