/*
 * Saves and loads filter sets, each kept as a marker file plus a folder beside it that holds the
 * set's database. The marker, folder and database paths are all derived from the chosen name, so
 * save and load find the same files. A save checks the rows and the folder before writing, makes
 * the folder, removes leftover temporary files, writes the database and only then the empty
 * marker. A load reads the set's database read-only and copies its table Filters into the main one
 * through QueFilters2 and tmpQuery.
 */
#include "filters/FilterSetFile.h"

#include <cerrno>
#include <filesystem>

#include "app/DataMod.h"
#include "app/ProjectFile.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kMarkerExtension = ".FLT";
}  // namespace

std::string FilterSetMarkerName(const std::string& chosen) {
    return WithExtension(chosen, kMarkerExtension);
}

std::string FilterSetFolderOf(const std::string& marker) {
    // "Sets/Week.FLT" becomes "Sets/Week"; a name without the ending is used whole, and either
    // result goes through InAnyCase.
    return InAnyCase(HasExtension(marker, kMarkerExtension)
                         ? marker.substr(0, marker.size() - kMarkerExtension.size())
                         : marker);
}

std::string FilterSetDatabaseOf(const std::string& marker) {
    return FilterSetFolderOf(marker) + "/" + kFilterSetDatabase;
}

std::vector<std::string> FilterSetFolderPaths(const std::string& marker) {
    return {FilterSetDatabaseOf(marker), FilterSetFolderOf(marker)};
}

std::string SaveFilterSet(const std::string& chosen, const std::string& stagingModel,
                          TDataMod& data) {
    RequireSavableFilters(data);
    const std::string marker = FilterSetMarkerName(chosen);
    const std::string folder = FilterSetFolderOf(marker);
    RequireFolderOfItsOwn(folder, "filter set", data);
    std::error_code ec;
    std::error_code why;
    // create_directory returns false both on failure and when the folder already exists, so `made`
    // only records whether this call made it.
    FolderMadeForSave made(folder, fs::create_directory(folder, why));
    // Success is judged by the folder being there, which also accepts an existing folder; `why`
    // keeps the creation error for the message.
    if (!fs::is_directory(folder, ec))
        throw ProgramError(WithSystemReason("Cannot create " + folder + "/", why.value()));
    RemoveStaleTempFilesOf(folder, {kFilterSetDatabase});
    RemoveStaleTempFilesOf(fs::path(marker).parent_path().string(),
                           {fs::path(marker).filename().string()});
    WriteFiltersDatabase(FilterSetDatabaseOf(marker), stagingModel, data);
    // The marker goes last so any earlier failure leaves no marker. errno is read right after the
    // failed write.
    if (!WriteFileAtomically(marker, "")) ThrowCannotCreateFile(marker, errno);
    // Only after both files are written is a folder made by this save kept.
    made.keep();
    return marker;
}

void LoadFilterSet(const std::string& marker, TDataMod& data) {
    const std::string database = FilterSetDatabaseOf(marker);
    std::error_code ec;
    if (!fs::is_regular_file(database, ec)) throw ProgramError("Cannot find file:  " + database);
    // `transfer` stays alive until the function returns, which covers the copy below.
    const auto transfer = data.OpenFiltersTransfer(database, DbFileMode::ReadOnly);
    data.QueFilters.Close();
    CopyFiltersTable(data.QueFilters2, data.tmpQuery);
}
