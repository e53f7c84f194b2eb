#include "app/ProgramFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/DataMod.h"
#include "app/LotterySettings.h"
#include "generation/TicketBuilders.h"
#include "platform/DbLog.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// The names only a program folder starts with; one of them marks a folder as ours.
constexpr std::array<const char*, 4> kProgramFolderNames = {"Data", "Drawings", "Current_Set.ini",
                                                            "Lottery_Set.ini"};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        throw ProgramError("Cannot create the folder \"" + folder.string() +
                           "\": " + error.message());
}

void WriteMissing(const fs::path& target, const std::string& content) {
    if (Exists(target)) return;
    if (!WriteFileAtomically(target.string(), content)) ThrowCannotCreateFile(target.string());
}

// A database the program ships: its file under Data/ and the scripts it is built from,
// "<name>.sql" (the schema) before "<name>.<part>.sql" (rows).
struct ShippedDatabase {
    fs::path file;
    std::vector<const ShippedFile*> scripts;
};

std::vector<ShippedDatabase> ShippedDatabases(const std::vector<ShippedFile>& shipped,
                                              const fs::path& data) {
    std::map<std::string, std::vector<const ShippedFile*>> scripts;
    for (const ShippedFile& file : shipped)
        if (fs::path(file.name).extension() == ".sql")
            scripts[file.name.substr(0, file.name.find('.'))].push_back(&file);
    std::vector<ShippedDatabase> databases;
    for (auto& [name, files] : scripts) {
        std::sort(files.begin(), files.end(), [](const ShippedFile* a, const ShippedFile* b) {
            return std::make_pair(a->name.size(), a->name) <
                   std::make_pair(b->name.size(), b->name);
        });
        databases.push_back({data / (name + ".mdb"), std::move(files)});
    }
    return databases;
}

// A scratch database goes with the journal or log that SQLite may have left beside it.
void RemoveScratchDatabase(const std::string& scratch) {
    std::error_code error;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(scratch + suffix, error);
}

bool IsMainDatabase(const fs::path& database) {
    return database.filename() == fs::path(kMainDatabase).filename();
}

// A laying killed before its rename leaves the database's scratch copy, and the journal or log
// beside it; no switch waits for them, as no switch writes a shipped database.
void RemoveKilledLayings(const fs::path& data, const std::vector<ShippedDatabase>& databases) {
    for (const std::string& scratch : ProgramTempFilesIn(data.string())) {
        const std::string target = TempFileTarget(fs::path(scratch).filename().string());
        if (std::none_of(databases.begin(), databases.end(), [&](const ShippedDatabase& database) {
                return database.file.filename() == target;
            }))
            continue;
        RemoveScratchDatabase(scratch);
    }
}

// Readies a scratch database to take the place of the main one: records `scratchFiles` in it
// as another database's (KeepForeignScratchFiles), then marks it for a write-ahead log, as its
// working connection keeps it, so that no start converts it through a rollback journal.
// Returns what failed, or "".
std::string ReadyMainScratch(const std::string& scratch, const std::string& root,
                             const std::vector<std::string>& scratchFiles) {
    try {
        if (!scratchFiles.empty()) {
            DbConnection db;
            // Its own journal in memory: nothing is written but the file.
            db.Open(scratch, DbFileMode::HandedOut);
            KeepForeignScratchFiles(db, root, scratchFiles);
        }
    } catch (const DbError& error) {
        return error.what();
    }
    sqlite3* db = nullptr;
    std::string failure;
    if (sqlite3_open(scratch.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, nullptr) != SQLITE_OK)
        failure = sqlite3_errmsg(db);
    if (sqlite3_close(db) != SQLITE_OK && failure.empty()) failure = "cannot close";
    return failure;
}

// Renames the finished scratch file over `target`, or removes it and throws what failed.
void PutInPlace(const std::string& scratch, const fs::path& target, std::string failure) {
    std::error_code error;
    if (failure.empty()) fs::rename(scratch, target, error);
    if (failure.empty() && !error) return;
    if (failure.empty()) failure = error.message();
    RemoveScratchDatabase(scratch);
    throw ProgramError("Cannot create file \"" + target.string() + "\": " + failure);
}

std::string MakeScratchOf(const fs::path& database) {
    const std::string scratch =
        MakeUniqueTempPath(database.parent_path().string(), database.stem().string(), ".mdb");
    if (scratch.empty()) ThrowCannotCreateFile(database.string());
    return scratch;
}

// The database is built in a scratch file beside the target and renamed into place, so that
// a failed script never leaves half a database under the real name.
void BuildDatabase(const ShippedDatabase& database, const std::string& root,
                   const std::vector<std::string>& foreignScratchFiles) {
    const std::string scratch = MakeScratchOf(database.file);
    sqlite3* db = nullptr;
    std::string failure;
    if (sqlite3_open(scratch.c_str(), &db) != SQLITE_OK) failure = sqlite3_errmsg(db);
    // A failed build throws the file away: no journal beside it that a kill would leave.
    if (failure.empty() &&
        sqlite3_exec(db, "pragma journal_mode = off", nullptr, nullptr, nullptr) != SQLITE_OK)
        failure = sqlite3_errmsg(db);
    for (const ShippedFile* script : database.scripts) {
        if (!failure.empty()) break;
        char* error = nullptr;
        const std::string sql = "BEGIN;\n" + script->content + "\nCOMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            failure = script->name + ": " + (error ? error : "?");
        sqlite3_free(error);
    }
    if (sqlite3_close(db) != SQLITE_OK && failure.empty()) failure = "cannot close";
    if (failure.empty() && IsMainDatabase(database.file))
        failure = ReadyMainScratch(scratch, root, foreignScratchFiles);
    PutInPlace(scratch, database.file, failure);
}

// Records `scratchFiles` in a main database whose log is about to be set aside. A copy is
// written and renamed over it while the log still lies there: a kill before the rename leaves
// the database as it was, one after it the log beside a database that it does not fit either
// (the copy keeps the stamp), so the next start does the same again. SQLite never opens the
// database beside that log.
void RecordBesideForeignLog(const fs::path& database, const std::string& root,
                            const std::vector<std::string>& scratchFiles) {
    const std::string scratch = MakeScratchOf(database);
    std::error_code error;
    fs::copy_file(database, scratch, fs::copy_options::overwrite_existing, error);
    PutInPlace(scratch, database,
               error ? error.message() : ReadyMainScratch(scratch, root, scratchFiles));
}

// The logs beside `database` that SQLite must not replay into it: all of them when it was laid
// anew, else a write-ahead log or rollback journal that it did not write (DbLog.h).
std::vector<std::string> LogsNotFitting(const fs::path& database, bool laidAnew) {
    std::vector<std::string> logs;
    std::error_code error;
    for (const auto& [suffix, fits] :
         {std::pair{"-wal", &LogFitsDatabase}, std::pair{"-journal", &JournalFitsDatabase}}) {
        const std::string log = database.string() + suffix;
        if (!fs::exists(fs::symlink_status(log, error))) continue;
        if (laidAnew || !fits(database.string())) logs.push_back(log);
    }
    return logs;
}

// A write-ahead log or rollback journal goes under a name SQLite never reads, for a database
// that comes back to take again by hand; each under a name of its own, as only the right log
// gives a database back whole. The shared-memory index only mirrors a log and goes.
SetAsideLog SetAside(const fs::path& database, const std::string& log, bool laidAnew) {
    const std::string aside = SetAsideLogPath(log, std::time(nullptr));
    std::error_code error;
    fs::rename(log, aside, error);
    if (error) throw ProgramError("Cannot set aside \"" + log + "\": " + error.message());
    const std::string index = database.string() + "-shm";
    if (fs::remove(index, error); error)
        throw ProgramError("Cannot remove \"" + index + "\": " + error.message());
    return {database.string(), log, aside, laidAnew};
}

// Every sequence of `positions` digits in ascending order, or only those of one box type,
// digits blank-separated, one a line.
std::string DigitSequences(int positions, BoxType wanted = BoxType::All) {
    std::string text;
    int count = 1;
    for (int i = 0; i < positions; ++i) count *= 10;
    for (int n = 0; n < count; ++n) {
        int numbers[4];
        for (int i = positions - 1, rest = n; i >= 0; --i, rest /= 10) numbers[i] = rest % 10;
        if (wanted != BoxType::All && TicketBoxType(numbers, positions) != wanted) continue;
        for (int i = 0; i < positions; ++i) {
            if (i > 0) text += ' ';
            text += static_cast<char>('0' + numbers[i]);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::string SetAsideLogPath(const std::string& log, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%d-%H%M%S", &local);
    const std::string name = log + kSetAsideLogSuffix + "-" + time;
    std::string path = name;
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(path, error)); ++n)
        path = name + "-" + std::to_string(n);
    return path;
}

std::string SetAsideLogMessage(const SetAsideLog& log) {
    const std::string bringBack = "\", replacing the files there, then start Ardeval again.";
    if (log.laidAnew)
        return "The database \"" + log.database +
               "\" was missing and has been laid anew from the shipped one.\nThe log the old "
               "database left, \"" +
               log.log + "\", now lies at \"" + log.setAside +
               "\".\nTo bring the old database back, close Ardeval, put the old database back "
               "as \"" +
               log.database + "\" and that log as \"" + log.log + bringBack;
    return "The log \"" + log.log + "\" lay beside the database \"" + log.database +
           "\", which did not write it (it is another database's, or that of a later state of "
           "this one), so it was not replayed into it.\nIt now lies at \"" +
           log.setAside +
           "\".\nTo bring back the database that wrote it, close Ardeval, put that database "
           "back as \"" +
           log.database + "\" and the log as \"" + log.log + bringBack;
}

std::string NotADatabaseMessage(const std::string& database) {
    return "The file \"" + database +
           "\" is not a database, so Ardeval works without it; that file and any log beside it "
           "stay as they are.\nPut the database that belongs there back in its place, or move "
           "that file, and the files beside it whose names begin with its name, out of the "
           "folder to have the shipped database laid anew; then start Ardeval again.";
}

std::string HalfWrittenDatabaseMessage(const std::string& database) {
    return "The database \"" + database +
           "\" is damaged: a write to it did not finish, and the journal beside it, \"" + database +
           "-journal\", was not written by it, so it cannot undo that write. Ardeval works "
           "without that database; it and the journal stay as they are.\nPut the journal that "
           "database's write left back as \"" +
           database +
           "-journal\", or a sound copy of the database in its place with that journal moved "
           "away, or move the database, and the files beside it whose names begin with its "
           "name, out of the folder to have the shipped database laid anew; then start Ardeval "
           "again.";
}

ProgramFolderKind InspectProgramFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return ProgramFolderKind::Empty;
    if (!fs::is_directory(folder, error)) return ProgramFolderKind::Foreign;
    for (const char* name : kProgramFolderNames)
        if (Exists(fs::path(folder) / name)) return ProgramFolderKind::Laid;
    return fs::is_empty(folder, error) && !error ? ProgramFolderKind::Empty
                                                 : ProgramFolderKind::Foreign;
}

SettledFolder SettleProgramFolder(const std::vector<ShippedFile>& shipped,
                                  const std::string& folder) {
    const fs::path root(folder);
    const fs::path data = root / "Data";
    const std::vector<ShippedDatabase> databases = ShippedDatabases(shipped, data);
    CreateFolder(data);
    CreateFolder(root / "Drawings");
    RemoveKilledLayings(data, databases);
    // Found before anything is laid or set aside, so a start killed half way finds them again.
    const std::vector<std::string> scratchFiles = ProgramTempFiles(folder);

    for (const ShippedFile& file : shipped)
        if (fs::path(file.name).extension() == ".ini")
            WriteMissing(root / fs::path(file.name).filename(), file.content);
    SettledFolder settled;
    for (const ShippedDatabase& database : databases) {
        const bool main = IsMainDatabase(database.file);
        const DbFileKind kind = InspectDatabaseFile(database.file.string());
        if (main && kind == DbFileKind::NotDatabase) {
            settled.mainDatabaseProblem = NotADatabaseMessage(database.file.string());
            continue;
        }
        const bool laidAnew = kind == DbFileKind::Missing;
        if (laidAnew)
            BuildDatabase(database, folder, main ? scratchFiles : std::vector<std::string>());
        const std::vector<std::string> logs = LogsNotFitting(database.file, laidAnew);
        // A journal undoes a write that did not finish: without its own, the file may hold
        // half of one.
        const std::string journal = database.file.string() + "-journal";
        if (main && !laidAnew && std::find(logs.begin(), logs.end(), journal) != logs.end() &&
            !DatabaseFileIsSound(database.file.string())) {
            settled.mainDatabaseProblem = HalfWrittenDatabaseMessage(database.file.string());
            continue;
        }
        if (main && !laidAnew && !logs.empty() && !scratchFiles.empty())
            RecordBesideForeignLog(database.file, folder, scratchFiles);
        for (const std::string& log : logs) {
            settled.setAside.push_back(SetAside(database.file, log, laidAnew));
            if (g_logSetAsideHook) g_logSetAsideHook();
        }
    }
    WriteMissing(data / "1000.Txt", DigitSequences(3));
    WriteMissing(data / "10000.Txt", DigitSequences(4));
    const std::pair<const char*, BoxType> searchLists[] = {{"all.Txt", BoxType::All},
                                                           {"single.Txt", BoxType::Single},
                                                           {"double.Txt", BoxType::Double},
                                                           {"triple.Txt", BoxType::Triple},
                                                           {"quads.Txt", BoxType::Quads}};
    for (const int positions : {3, 4}) {
        const fs::path lists = data / ("p" + std::to_string(positions));
        CreateFolder(lists);
        for (const auto& [name, type] : searchLists)
            if (type != BoxType::Quads || positions == 4)
                WriteMissing(lists / name, DigitSequences(positions, type));
    }
    SyncFolder(data.string());
    return settled;
}

void CheckProgramFolder(const std::string& folder) {
    if (InspectProgramFolder(folder) == ProgramFolderKind::Foreign)
        throw ProgramError("The folder \"" + folder +
                           "\" holds other files, so Ardeval does not use it as its program "
                           "folder.\nName an empty or new folder in ARDEVAL_HOME, or the folder "
                           "Ardeval used before.");
}
