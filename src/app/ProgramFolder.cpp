#include "app/ProgramFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "generation/TicketBuilders.h"
#include "platform/Error.h"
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

// SQLite takes a log beside a database for that database's own: one left when its database
// went (a kill, then the file deleted or moved away without it) would be replayed into a
// new database there. A write-ahead log or rollback journal is set aside under a name
// SQLite never reads, for a database that comes back to take again by hand (without it that
// database loses its last commits, or stays half written); each under a name of its own, as
// only the right log gives a database back whole. The shared-memory index only mirrors a
// log and goes. Adds the logs set aside to `setAside`; returns what failed, or "".
std::string SetAsideLogsOfMissingDatabase(const fs::path& database,
                                          std::vector<SetAsideLog>& setAside) {
    std::error_code error;
    for (const char* log : {"-wal", "-journal"}) {
        const std::string path = database.string() + log;
        if (!fs::exists(fs::symlink_status(path, error))) continue;
        const std::string aside = SetAsideLogPath(path, std::time(nullptr));
        fs::rename(path, aside, error);
        if (error) return "cannot set aside \"" + path + "\": " + error.message();
        setAside.push_back({database.string(), path, aside});
    }
    const std::string index = database.string() + "-shm";
    if (fs::remove(index, error); error)
        return "cannot remove \"" + index + "\": " + error.message();
    return "";
}

// The database is built in a temporary file beside the target and renamed into place,
// so that a failed script never leaves half a database under the real name.
void BuildMissingDatabase(const fs::path& target, const std::vector<const ShippedFile*>& scripts,
                          std::vector<SetAsideLog>& setAside) {
    if (Exists(target)) return;
    const std::string temp =
        MakeUniqueTempPath(target.parent_path().string(), target.stem().string(), ".mdb");
    if (temp.empty()) ThrowCannotCreateFile(target.string());
    sqlite3* db = nullptr;
    std::string failure;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) failure = sqlite3_errmsg(db);
    for (const ShippedFile* script : scripts) {
        if (!failure.empty()) break;
        char* error = nullptr;
        const std::string sql = "BEGIN;\n" + script->content + "\nCOMMIT;";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            failure = script->name + ": " + (error ? error : "?");
        sqlite3_free(error);
    }
    if (sqlite3_close(db) != SQLITE_OK && failure.empty()) failure = "cannot close";
    if (failure.empty()) failure = SetAsideLogsOfMissingDatabase(target, setAside);
    std::error_code error;
    if (failure.empty()) fs::rename(temp, target, error);
    if (!failure.empty() || error) {
        fs::remove(temp, error);
        throw ProgramError("Cannot create file \"" + target.string() +
                           "\": " + (failure.empty() ? error.message() : failure));
    }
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
    return "The database \"" + log.database +
           "\" was missing and has been laid anew from the shipped one.\nThe log the old "
           "database left, \"" +
           log.log + "\", now lies at \"" + log.setAside +
           "\".\nTo bring the old database back, close Ardeval, put the old database back as \"" +
           log.database + "\" and that log as \"" + log.log +
           "\", replacing the files there, then start Ardeval again.";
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

std::vector<SetAsideLog> LayProgramFolder(const std::vector<ShippedFile>& shipped,
                                          const std::string& folder) {
    const fs::path root(folder);
    const fs::path data = root / "Data";
    CreateFolder(data);
    CreateFolder(root / "Drawings");
    std::map<std::string, std::vector<const ShippedFile*>> databases;
    std::vector<SetAsideLog> setAside;
    for (const ShippedFile& file : shipped) {
        const fs::path name(file.name);
        if (name.extension() == ".sql")
            databases[file.name.substr(0, file.name.find('.'))].push_back(&file);
        else if (name.extension() == ".ini")
            WriteMissing(root / name.filename(), file.content);
    }
    for (auto& [name, scripts] : databases) {
        // "<name>.sql" (the schema) runs before "<name>.<part>.sql" (rows).
        std::sort(scripts.begin(), scripts.end(), [](const ShippedFile* a, const ShippedFile* b) {
            return std::make_pair(a->name.size(), a->name) <
                   std::make_pair(b->name.size(), b->name);
        });
        BuildMissingDatabase(data / (name + ".mdb"), scripts, setAside);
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
    return setAside;
}

void CheckProgramFolder(const std::string& folder) {
    if (InspectProgramFolder(folder) == ProgramFolderKind::Foreign)
        throw ProgramError("The folder \"" + folder +
                           "\" holds other files, so Ardeval does not use it as its program "
                           "folder.\nName an empty or new folder in ARDEVAL_HOME, or the folder "
                           "Ardeval used before.");
}
