#include "app/ProjectFile.h"

#include <cstdio>
#include <filesystem>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

[[noreturn]] void ThrowCannotCreate(const std::string& path) {
    throw ProgramError("Cannot create file \"" + path + "\"");
}

// A missing source copies nothing; a copy that fails throws.
void CopyIfPresent(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::is_regular_file(from, ec) && !CopyFileAtomically(from, to)) ThrowCannotCreate(to);
}

}  // namespace

// The model database copied beside the target, filled, then renamed over it.
void WriteFiltersDatabase(const std::string& target, const std::string& model, TDataMod& data) {
    if (!fs::is_regular_file(model)) throw ProgramError("Cannot find file:  " + model);
    const std::string temp =
        MakeUniqueTempPath(fs::path(target).parent_path().string(), ".Filters_Data", ".mdb");
    if (temp.empty()) ThrowCannotCreate(target);
    struct RemoveTemp {
        const std::string& path;
        ~RemoveTemp() { std::remove(path.c_str()); }
    } removeTemp{temp};
    std::error_code ec;
    if (!fs::copy_file(model, temp, fs::copy_options::overwrite_existing, ec))
        ThrowCannotCreate(target);
    {
        const auto transfer = data.OpenFiltersTransfer(temp);
        CopyFiltersTable(data.tmpQuery, data.QueFilters2);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) ThrowCannotCreate(target);
}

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

void SaveProjectFiles(const std::string& projectFile, const ProjectSources& sources,
                      TDataMod& data) {
    const std::string folder = ProjectFolderOf(projectFile);
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (!fs::is_directory(folder, ec))
        throw ProgramError("Cannot create:" + folder + " directory.");

    bool readable = true;
    const std::vector<std::string> settings = ReadTextLines(sources.currentSetFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + sources.currentSetFile);
    CopyIfPresent(sources.ticketsFile, InFolder(folder, kProjectTickets));
    CopyIfPresent(sources.randomLinesFile, InFolder(folder, kProjectRandomLines));
    WriteFiltersDatabase(InFolder(folder, kProjectFilters), sources.filtersModel, data);
    if (!WriteTextLines(projectFile, settings)) ThrowCannotCreate(projectFile);
}

LoadedProject CheckProject(const std::string& projectFile) {
    LoadedProject project;
    std::error_code ec;
    bool readable = fs::is_regular_file(projectFile, ec);
    if (readable) project.settingsLines = ReadTextLines(projectFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + projectFile);

    project.folder = ProjectFolderOf(projectFile);
    project.filtersFile = InFolder(project.folder, kProjectFilters);
    if (!fs::is_regular_file(project.filtersFile, ec))
        throw ProgramError("Cannot find file:  " + project.filtersFile);
    const std::string tickets = InFolder(project.folder, kProjectTickets);
    if (fs::is_regular_file(tickets, ec)) project.ticketsFile = tickets;
    const std::string random = InFolder(project.folder, kProjectRandomLines);
    if (fs::is_regular_file(random, ec)) project.randomLinesFile = random;
    return project;
}

void ApplyProject(const LoadedProject& project, const std::string& currentSetFile,
                  const std::string& ticketsFile, TDataMod& data) {
    {
        const auto transfer = data.OpenFiltersTransfer(project.filtersFile);
        data.QueFilters.Close();
        CopyFiltersTable(data.QueFilters2, data.tmpQuery);
    }
    if (!WriteTextLines(currentSetFile, project.settingsLines)) ThrowCannotCreate(currentSetFile);
    CopyIfPresent(project.ticketsFile, ticketsFile);
}
