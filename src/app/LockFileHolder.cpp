#include "app/LockFileHolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// QLockFile's lines (a process number, two names, two ids) and a folder's path, with room.
constexpr std::size_t kLockFileLimit = 64 * 1024;
// A process's name in /proc is at most 16 bytes with its line end.
constexpr std::size_t kProcessNameLimit = 64;

// The whole file, or nullopt when it cannot be read or is larger than `limit` bytes.
std::optional<std::string> ReadAtMost(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || static_cast<std::size_t>(in.gcount()) > limit) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string ProcessName(const std::string& process) {
    return ReadAtMost(process + "/comm", kProcessNameLimit).value_or("");
}

}  // namespace

std::string LockedFolderLine(const std::string& folder) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(folder, error);
    if (error) resolved = fs::absolute(folder, error).lexically_normal();
    std::string path = resolved.string();
    if (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return "folder " + path + "\n";
}

bool LockFileNamesFolder(std::string_view lockFile, const std::string& folder) {
    return lockFile.ends_with("\n" + LockedFolderLine(folder));
}

std::string ReadLockFileText(const std::string& path) {
    return ReadAtMost(path, kLockFileLimit).value_or("");
}

FolderHold ProcessHoldsFolder(long long pid, const std::string& folder) {
    if (pid <= 0 || pid == ::getpid()) return FolderHold::DoesNotHold;
    const fs::path open = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    fs::directory_iterator handles(open, error);
    if (error)
        return error == std::errc::no_such_file_or_directory ? FolderHold::DoesNotHold
                                                             : FolderHold::CannotTell;
    const std::string probe = MakeUniqueTempPath(folder, "Ardeval.lock", "");
    if (probe.empty()) return FolderHold::CannotTell;
    const fs::path name = fs::path(probe).filename();
    bool seen = false;
    struct stat found {};
    // A handle that is no folder finds nothing below it.
    for (; !seen && !error && handles != fs::directory_iterator(); handles.increment(error))
        seen = ::stat((handles->path() / name).c_str(), &found) == 0;
    // Only a program that holds the folder removes scratch files there while it runs.
    const bool removedByAnother = ::unlink(probe.c_str()) != 0 && errno == ENOENT;
    return seen || removedByAnother ? FolderHold::Holds : FolderHold::DoesNotHold;
}

bool RunsThisProgram(long long pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    const std::string process = "/proc/" + std::to_string(pid);
    std::error_code error;
    if (!fs::is_directory(process, error)) return false;
    const fs::path executable = fs::read_symlink(process + "/exe", error);
    if (!error && executable == fs::read_symlink("/proc/self/exe", error) && !error) return true;
    const std::string name = ProcessName(process);
    return !name.empty() && name == ProcessName("/proc/self");
}
