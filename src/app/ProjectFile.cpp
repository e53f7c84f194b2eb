#include "app/ProjectFile.h"

#include <cstdio>
#include <filesystem>

#include "app/DrawingsFile.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

// Closes the connection on every path out.
struct ConnectionUse {
    DbConnection& connection;
    ConnectionUse(DbConnection& c, const std::string& path) : connection(c) { c.Open(path); }
    ~ConnectionUse() { connection.Close(); }
    ConnectionUse(const ConnectionUse&) = delete;
    ConnectionUse& operator=(const ConnectionUse&) = delete;
};

int FiltersColumnCount(DbConnection& db) {
    DbQuery query(db, "pragma table_info(Filters)");
    query.Open();
    return query.RecordCount();
}

std::vector<std::vector<std::string>> ReadFilterRows(DbConnection& db) {
    DbQuery query(db, "select * from Filters");
    query.Open();
    std::vector<std::vector<std::string>> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        std::vector<std::string> row;
        for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.Fields(i).AsString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// The model database copied beside the target, filled, then renamed over it.
void WriteFiltersDatabase(const std::string& target, const std::string& model, DbConnection& mainDb,
                          DbConnection& filtersConnection) {
    if (!fs::exists(model)) throw ProgramError("Cannot find file:  " + model);
    const std::string temp =
        MakeUniqueTempPath(fs::path(target).parent_path().string(), ".Filters_Data", ".mdb");
    if (temp.empty()) throw ProgramError("Cannot create file \"" + target + "\"");
    struct RemoveTemp {
        const std::string& path;
        ~RemoveTemp() { std::remove(path.c_str()); }
    } removeTemp{temp};
    std::error_code ec;
    if (!fs::copy_file(model, temp, fs::copy_options::overwrite_existing, ec))
        throw ProgramError("Cannot create file \"" + target + "\"");
    {
        ConnectionUse use(filtersConnection, temp);
        ReplaceFilterRows(filtersConnection, ReadFilterRows(mainDb));
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0)
        throw ProgramError("Cannot create file \"" + target + "\"");
}

}  // namespace

std::string ProjectFileName(const std::string& chosen) {
    return EndsWith(chosen, ".pr2") || EndsWith(chosen, ".PR2") ? chosen : chosen + ".pr2";
}

std::string ProjectFolderOf(const std::string& projectFile) {
    const auto slash = projectFile.rfind('/');
    const auto dot = projectFile.rfind('.');
    const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return dotInName ? projectFile.substr(0, dot) : projectFile;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    std::string content;
    return ReadWholeFile(from, content) && WriteFileAtomically(to, content);
}

void ReplaceFilterRows(DbConnection& db, const std::vector<std::vector<std::string>>& rows) {
    DbTransaction transaction(db);
    db.Execute("delete from Filters");
    for (const auto& row : rows) {
        std::string placeholders;
        std::vector<DbValue> values;
        for (const auto& value : row) {
            placeholders += placeholders.empty() ? "?" : ",?";
            values.emplace_back(value);
        }
        db.Execute("insert into Filters values (" + placeholders + ")", values);
    }
    transaction.Commit();
}

void SaveProjectFiles(const std::string& projectFile, const ProjectSources& sources,
                      DbConnection& mainDb, DbConnection& filtersConnection) {
    const std::string folder = ProjectFolderOf(projectFile);
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (!fs::is_directory(folder, ec))
        throw ProgramError("Cannot create:" + folder + " directory.");

    bool readable = true;
    const std::vector<std::string> settings = ReadTextLines(sources.currentSetFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + sources.currentSetFile);
    CopyFileAtomically(sources.ticketsFile, InFolder(folder, kProjectTickets));
    CopyFileAtomically(sources.randomLinesFile, InFolder(folder, kProjectRandomLines));
    WriteFiltersDatabase(InFolder(folder, kProjectFilters), sources.filtersModel, mainDb,
                         filtersConnection);
    if (!WriteTextLines(projectFile, settings))
        throw ProgramError("Cannot create file \"" + projectFile + "\"");
}

LoadedProject ReadProject(const std::string& projectFile, DbConnection& filtersConnection,
                          DbConnection& mainDb) {
    LoadedProject project;
    std::error_code ec;
    bool readable = fs::is_regular_file(projectFile, ec);
    if (readable) project.settingsLines = ReadTextLines(projectFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + projectFile);

    project.folder = ProjectFolderOf(projectFile);
    const std::string filters = InFolder(project.folder, kProjectFilters);
    if (!fs::is_regular_file(filters, ec)) throw ProgramError("Cannot find file:  " + filters);
    try {
        ConnectionUse use(filtersConnection, filters);
        if (FiltersColumnCount(filtersConnection) != FiltersColumnCount(mainDb))
            throw DbError("its table Filters does not have the program's columns");
        project.filterRows = ReadFilterRows(filtersConnection);
    } catch (const DbError& error) {
        throw ProgramError("Cannot read the filters of the project: " + filters + "\n" +
                           error.what());
    }
    const std::string tickets = InFolder(project.folder, kProjectTickets);
    if (fs::is_regular_file(tickets, ec)) project.ticketsFile = tickets;
    const std::string random = InFolder(project.folder, kProjectRandomLines);
    if (fs::is_regular_file(random, ec)) project.randomLinesFile = random;
    return project;
}
