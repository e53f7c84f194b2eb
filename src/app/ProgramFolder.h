#pragma once

// What ships inside the program (database scripts and INI templates) and the program
// folder laid from it on first start.

#include <ctime>
#include <string>
#include <vector>

// One file of data/: "<name>.sql" (a database's schema), "<name>.<part>.sql" (its rows,
// run after the schema in name order) or "*.ini" (copied as it is).
struct ShippedFile {
    std::string name;
    std::string content;
};

// Added to the name of a database's write-ahead log or rollback journal found without its
// database, before the time it was set aside
// ("Morvethian_data.mdb-wal.set-aside-2026-12-13-214500"): SQLite never reads it then.
inline constexpr const char* kSetAsideLogSuffix = ".set-aside";

// A log set aside when its database was laid anew.
struct SetAsideLog {
    std::string database;  // laid anew from the shipped one
    std::string log;       // where the log lay: "<database>-wal" or "<database>-journal"
    std::string setAside;  // where it lies now
};

// Where `log` is set aside at `when`: "<log>.set-aside-YYYY-MM-DD-HHMMSS" in local time, with
// "-2", "-3"... added while that name is taken, so that no set-aside log replaces another.
std::string SetAsideLogPath(const std::string& log, std::time_t when);

// Tells the player which database was laid anew, where its log lies now and how to bring
// the old database back.
std::string SetAsideLogMessage(const SetAsideLog& log);

enum class ProgramFolderKind { Empty, Laid, Foreign };

// Empty: missing or holding nothing. Laid: it holds one of the names a program folder
// starts with (Data, Drawings, Current_Set.ini, Lottery_Set.ini). Foreign: anything else.
ProgramFolderKind InspectProgramFolder(const std::string& folder);

// Lays what `folder` lacks: Data/<name>.mdb from the scripts, the INI templates, the
// number lists (Data/1000.Txt, Data/10000.Txt, Data/p3/, Data/p4/) and an empty
// Drawings/. Files already there are kept, so a folder of an older build keeps the
// user's tickets, filters and settings. Each file is written beside its target and
// renamed into place. A database laid anew is the shipped one: a log left beside it without
// its database is set aside first (SetAsideLogPath); returns those logs. Throws ProgramError
// when a file cannot be written or a script fails.
std::vector<SetAsideLog> LayProgramFolder(const std::vector<ShippedFile>& shipped,
                                          const std::string& folder);

// Throws ProgramError for a folder that holds something else, which the program must not
// take as its program folder; a missing, empty or earlier laid folder passes.
void CheckProgramFolder(const std::string& folder);
