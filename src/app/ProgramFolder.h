#pragma once

// What ships inside the program (database scripts and INI templates) and the program
// folder laid from it on first start.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// One file of data/: "<name>.sql" (a database's schema), "<name>.<part>.sql" (its rows,
// run after the schema in name order) or "*.ini" (copied as it is).
struct ShippedFile {
    std::string name;
    std::string content;
};

// Added to the name of a database's write-ahead log or rollback journal that the start sets
// aside, before the time it was set aside
// ("Morvethian_data.mdb-wal.set-aside-2026-12-13-214500"): SQLite never reads it then.
inline constexpr const char* kSetAsideLogSuffix = ".set-aside";

// A log that the start set aside, so that SQLite does not replay it into the database beside
// it: that database was missing and has been laid anew, or did not write the log.
struct SetAsideLog {
    std::string database;
    std::string log;       // where the log lay: "<database>-wal" or "<database>-journal"
    std::string setAside;  // where it lies now
    bool laidAnew = false;
};

// Where `log` is set aside at `when`: "<log>.set-aside-YYYY-MM-DD-HHMMSS" in local time, with
// "-2", "-3"... added while that name is taken, so that no set-aside log replaces another.
std::string SetAsideLogPath(const std::string& log, std::time_t when);

// Tells the player which database the log was set aside from and why, where it lies now and
// how to bring back the database it belongs to.
std::string SetAsideLogMessage(const SetAsideLog& log);

enum class ProgramFolderKind { Empty, Laid, Foreign };

// Empty: missing or holding nothing. Laid: it holds one of the names a program folder
// starts with (Data, Drawings, Current_Set.ini, Lottery_Set.ini). Foreign: anything else.
ProgramFolderKind InspectProgramFolder(const std::string& folder);

// What a start does to the program folder before it shows anything, so that a start ended at
// any moment, its first message up, leaves nothing that the next start would get wrong:
// - removes what a killed laying of a database left (its scratch copy and journal);
// - lays what `folder` lacks: Data/<name>.mdb from the scripts (also in place of an empty
//   file, as a failed copy leaves), the INI templates, the number lists (Data/1000.Txt,
//   Data/10000.Txt, Data/p3/, Data/p4/) and an empty Drawings/. Files already there are kept,
//   so a folder of an older build keeps the user's tickets, filters and settings. Each file is
//   written beside its target and renamed into place;
// - sets aside every log that SQLite would replay into a database it does not fit: that of a
//   database laid anew, a write-ahead log or rollback journal of another database or of a
//   later state of the one beside it (DbLog.h). A journal that fits is left for SQLite to
//   roll back when the database is opened;
// - records the program's scratch files found then in a main database laid anew or beside
//   which a log was set aside: a switch that the database the log belongs to recorded may still
//   wait for them, and that database may come back (KeepForeignScratchFiles).
// A main database that is no database, or that is damaged beside a journal that does not fit
// it (half of a write that its own journal would undo), is left as it is, with its logs.
// Returns what the start tells; throws ProgramError when a file cannot be written or a script
// fails.
struct SettledFolder {
    std::vector<SetAsideLog> setAside;
    // Why the main database cannot be opened: it is no database, or a damaged one ("" when it
    // can).
    std::string mainDatabaseProblem;
};
SettledFolder SettleProgramFolder(const std::vector<ShippedFile>& shipped,
                                  const std::string& folder);

// For tests: called after each log that the start sets aside. Throwing from it stands for a
// kill at that moment.
inline std::function<void()> g_logSetAsideHook;

// What the start says of a main database file that is no database.
std::string NotADatabaseMessage(const std::string& database);

// What the start says of a damaged main database beside a journal that does not fit it.
std::string HalfWrittenDatabaseMessage(const std::string& database);

// Throws ProgramError for a folder that holds something else, which the program must not
// take as its program folder; a missing, empty or earlier laid folder passes.
void CheckProgramFolder(const std::string& folder);
