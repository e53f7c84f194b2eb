#include "app/ProjectFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/DataMod.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/LotteryCatalogue.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The new file beside `target`, with the bytes of `source` (streamed) or `text`.
void AddCopy(FileSwitch& change, const std::string& target, const std::string& source) {
    AtomicFileWriter writer(target);
    if (!writer.isOpen()) ThrowCannotCreateFile(target, writer.error());
    if (!writer.copyFrom(source)) throw ProgramError("Cannot open file:  " + source);
    change.Add(writer);
}

void AddText(FileSwitch& change, const std::string& target, const std::vector<std::string>& lines) {
    AtomicFileWriter writer(target);
    if (!writer.isOpen()) ThrowCannotCreateFile(target, writer.error());
    for (const auto& line : lines) {
        writer.write(line);
        writer.write("\r\n");
    }
    change.Add(writer);
}

}  // namespace

void RequireFolderOfItsOwn(const std::string& folder, const std::string& kind, TDataMod& data) {
    DbQuery catalogue(data.daConnect, "select * from lottery");
    std::vector<std::string> lotteries = ListLotteryNames(catalogue);
    lotteries.push_back(g_sLotteryName);
    if (IsProgramsOwnFolder(folder, g_sAppDir, lotteries))
        throw ProgramError("The folder \"" + folder + "\" is Ardeval's own and cannot hold a " +
                           kind + ".");
}

namespace {
// One of the program's folders, and whether a path shows it: the same device and inode, or
// a scratch file made in it seen there, as through a network mount (sshfs) that numbers
// its inodes itself. The file is made at the first look and removed again.
class ProgramFolderMark {
public:
    explicit ProgramFolderMark(fs::path folder) : folder_(std::move(folder)) {}
    ~ProgramFolderMark() {
        if (!mark_.empty()) ::unlink((folder_ / mark_).c_str());
    }
    ProgramFolderMark(const ProgramFolderMark&) = delete;
    ProgramFolderMark& operator=(const ProgramFolderMark&) = delete;

    bool shownAt(const fs::path& at) {
        std::error_code unknown;
        if (!fs::exists(at, unknown)) return false;
        if (fs::equivalent(at, folder_, unknown)) return true;
        if (!looked_) {
            looked_ = true;
            const std::string made = MakeUniqueTempPath(folder_.string(), "Ardeval.lock", "");
            if (!made.empty()) mark_ = fs::path(made).filename();
        }
        return !mark_.empty() && fs::exists(fs::symlink_status(at / mark_, unknown));
    }

private:
    fs::path folder_;
    fs::path mark_;
    bool looked_ = false;
};
}  // namespace

bool IsProgramsOwnFolder(const std::string& folder, const std::string& appDir,
                         const std::vector<std::string>& lotteryNames) {
    std::error_code error;
    fs::path at = fs::absolute(folder, error).lexically_normal();
    // A link to a folder of the program is that folder.
    if (fs::path resolved = fs::weakly_canonical(at, error); !error) at = std::move(resolved);
    if (at.filename().empty()) at = at.parent_path();
    const fs::path app(appDir);
    ProgramFolderMark programFolder(app);
    ProgramFolderMark data(app / "Data");
    ProgramFolderMark drawings(app / "Drawings");
    // The names of the folders from the program folder down to `folder`, the last first.
    std::vector<std::string> inside;
    for (; !programFolder.shownAt(at); at = at.parent_path()) {
        if (data.shownAt(at) || drawings.shownAt(at)) return true;
        if (inside.empty() &&
            std::any_of(lotteryNames.begin(), lotteryNames.end(), [&](const std::string& name) {
                return !name.empty() && ProgramFolderMark(app / name).shownAt(at);
            }))
            return true;
        if (at == at.parent_path()) return false;
        inside.push_back(at.filename().string());
    }
    if (inside.empty()) return true;
    const auto named = [&top = inside.back()](std::string_view name) {
        return SameIgnoringAsciiCase(top, name);
    };
    return named("Data") || named("Drawings") ||
           (inside.size() == 1 && std::any_of(lotteryNames.begin(), lotteryNames.end(), named));
}

std::string PrepareFiltersDatabase(const std::string& target, const std::string& model,
                                   TDataMod& data) {
    if (!fs::is_regular_file(model)) throw ProgramError("Cannot find file:  " + model);
    // Copied here rather than by the library, whose short copy on a full disk is told as an
    // input/output error: the failing write's own reason is the one to show.
    AtomicFileWriter copy(target);
    copy.copyFrom(model);
    const std::string temp = copy.release();
    if (temp.empty()) ThrowCannotCreateFile(target, copy.error());
    struct RemoveUnlessKept {
        const std::string& path;
        bool kept = false;
        ~RemoveUnlessKept() {
            if (!kept) std::remove(path.c_str());
        }
    } scratch{temp};
    try {
        const auto transfer = data.OpenFiltersTransfer(temp, DbFileMode::HandedOut);
        CopyFiltersTable(data.tmpQuery, data.QueFilters2);
    } catch (const DbError& error) {
        // A full disk while the rows go in: say which file could not be written.
        ThrowCannotCreateFile(target, error.DiskFull() ? ENOSPC : 0);
    }
    // The database wrote its rows unsynced: they reach the disk before it takes its place.
    if (!SyncFile(temp)) ThrowCannotCreateFile(target, errno);
    scratch.kept = true;
    return temp;
}

void WriteFiltersDatabase(const std::string& target, const std::string& model, TDataMod& data) {
    const std::string temp = PrepareFiltersDatabase(target, model, data);
    if (!RenameDurably(temp, target)) {
        const int error = errno;
        std::remove(temp.c_str());
        ThrowCannotCreateFile(target, error);
    }
}

std::string ProjectFileName(const std::string& chosen) { return WithExtension(chosen, ".pr2"); }

std::vector<std::string> ProjectFolderPaths(const std::string& projectFile) {
    const std::string folder = ProjectFolderOf(projectFile);
    return {InFolder(folder, kProjectFilters), InFolder(folder, kProjectTickets),
            InFolder(folder, kProjectRandomLines), folder};
}

std::string ProjectFolderOf(const std::string& projectFile) {
    const auto slash = projectFile.rfind('/');
    const auto dot = projectFile.rfind('.');
    const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return InAnyCase(dotInName ? projectFile.substr(0, dot) : projectFile);
}

void SaveProjectFiles(const std::string& projectFile, const ProjectSources& sources,
                      TDataMod& data) {
    RequireSavableFilters(data);
    const std::string folder = ProjectFolderOf(projectFile);
    RequireFolderOfItsOwn(folder, "project", data);
    std::error_code ec;
    std::error_code why;
    FolderMadeForSave made(folder, fs::create_directory(folder, why));
    if (!fs::is_directory(folder, ec))
        throw ProgramError(
            WithSystemReason("Cannot create:" + folder + " directory.", why.value()));
    RemoveStaleTempFilesOf(folder, {kProjectTickets, kProjectFilters, kProjectRandomLines});
    RemoveStaleTempFilesOf(fs::path(projectFile).parent_path().string(), {FileNameOf(projectFile)});

    bool readable = true;
    const std::vector<std::string> settings = ReadTextLines(sources.currentSetFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + sources.currentSetFile);

    // Every new file is written whole beside the old one before any takes its place, and
    // the project file goes last.
    FileSwitch change(g_sAppDir);
    const std::string filtersFile = InFolder(folder, kProjectFilters);
    change.Add(PrepareFiltersDatabase(filtersFile, sources.filtersModel, data), filtersFile);
    // A project always carries its tickets, none being an empty file.
    AddCopy(change, InFolder(folder, kProjectTickets), sources.ticketsFile);
    if (fs::is_regular_file(sources.randomLinesFile, ec))
        AddCopy(change, InFolder(folder, kProjectRandomLines), sources.randomLinesFile);
    AddText(change, projectFile, settings);
    change.Commit(data.daConnect);
    made.keep();
}

LoadedProject CheckProject(const std::string& projectFile) {
    LoadedProject project;
    std::error_code ec;
    bool readable = fs::is_regular_file(projectFile, ec);
    if (readable) project.settingsLines = ReadTextLines(projectFile, &readable);
    if (!readable) throw ProgramError("Cannot open file:  " + projectFile);

    project.folder = ProjectFolderOf(projectFile);
    project.filtersFile = InFolder(project.folder, kProjectFilters);
    project.ticketsFile = InFolder(project.folder, kProjectTickets);
    // Without its tickets the project's counts would describe the tickets left behind.
    for (const std::string& needed : {project.filtersFile, project.ticketsFile})
        if (!fs::is_regular_file(needed, ec)) throw ProgramError("Cannot find file:  " + needed);
    const std::string random = InFolder(project.folder, kProjectRandomLines);
    if (fs::is_regular_file(random, ec)) project.randomLinesFile = random;
    return project;
}

void ApplyProject(const LoadedProject& project, const std::string& currentSetFile,
                  const std::string& ticketsFile, TDataMod& data) {
    RequireFolderOfItsOwn(project.folder, "project", data);
    // Both files are written whole beside their targets; the rows are replaced and the
    // renames recorded in one transaction, whose commit is the moment the load happens.
    FileSwitch change(g_sAppDir);
    AddText(change, currentSetFile, project.settingsLines);
    AddCopy(change, ticketsFile, project.ticketsFile);
    try {
        DurableCommits durable(data.daConnect);
        DbTransaction transaction(data.daConnect);
        {
            const auto transfer =
                data.OpenFiltersTransfer(project.filtersFile, DbFileMode::ReadOnly);
            data.QueFilters.Close();
            CopyFiltersTable(data.QueFilters2, data.tmpQuery);
        }
        change.Record(data.daConnect);
        transaction.Commit();
    } catch (...) {
        // The rows were rolled back: show them again.
        data.tmpQuery.Close();
        try {
            data.QueFilters.Open();
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        throw;
    }
    change.Apply(data.daConnect);
}
