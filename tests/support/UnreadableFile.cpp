/*
 * Both classes take permissions away and then probe with fopen, throwing if the file can still be
 * read or the folder written. When running as root, they also switch this thread's file-system
 * identity to kNobody, since root's access passes the permission bits by. restore switches back
 * first and then puts the saved permissions back; it runs from the destructor and before each
 * throw.
 */
#include "support/UnreadableFile.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
constexpr unsigned kNobody = 65534;
constexpr fs::perms kEveryoneWrites = fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::group_write |
                                      fs::perms::others_read | fs::perms::others_write;

// For root: opens everything in `reachable` to every account and is true; false for any
// other account, which these folders stop as they are.
bool OpenToEveryone(const std::vector<fs::path>& reachable) {
    // Other accounts change nothing here and are probed as they are.
    if (::geteuid() != 0) return false;
    for (const fs::path& folder : reachable) {
        // Folders get every permission so kNobody can pass through them; files get read and write
        // for all, and no execution.
        fs::permissions(folder, fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : kEveryoneWrites);
    }
    return true;
}

void BecomeNobodyNow() {
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
}

void BecomeRootAgain() {
    ::setfsuid(0);
    ::setfsgid(0);
}

}  // namespace

UnreadableFile::UnreadableFile(fs::path file, const std::vector<fs::path>& reachable)
    : file_(std::move(file)), before_(fs::status(file_).permissions()) {
    const bool root = OpenToEveryone(reachable);
    // Changed before the switch: as kNobody the thread no longer owns the file and could not
    // change its permissions.
    fs::permissions(file_, fs::perms::none);
    if (root) {
        BecomeNobodyNow();
        asNobody_ = true;
    }
    if (std::FILE* in = std::fopen(file_.c_str(), "rb")) {
        std::fclose(in);
        // Restored before throwing, since no destructor runs for an object whose constructor
        // threw.
        restore();
        throw std::runtime_error("the file can still be read: " + file_.string());
    }
}

UnreadableFile::~UnreadableFile() { restore(); }

void UnreadableFile::restore() {
    if (asNobody_) {
        BecomeRootAgain();
        asNobody_ = false;
    }
    std::error_code error;
    fs::permissions(file_, before_, error);
}

ReadOnlyFolder::ReadOnlyFolder(fs::path folder, const std::vector<fs::path>& reachable)
    : folder_(std::move(folder)), before_(fs::status(folder_).permissions()) {
    const bool root = OpenToEveryone(reachable);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    if (root) {
        BecomeNobodyNow();
        asNobody_ = true;
    }
    // fopen with "wb" tries to make a file; one that is made is removed again before the throw.
    const fs::path probe = folder_ / "probe";
    if (std::FILE* made = std::fopen(probe.c_str(), "wb")) {
        std::fclose(made);
        fs::remove(probe);
        restore();
        throw std::runtime_error("a file can still be made in " + folder_.string());
    }
}

ReadOnlyFolder::~ReadOnlyFolder() { restore(); }

void ReadOnlyFolder::restore() {
    if (asNobody_) {
        BecomeRootAgain();
        asNobody_ = false;
    }
    std::error_code error;
    fs::permissions(folder_, before_, error);
}
