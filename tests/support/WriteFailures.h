#pragma once

// Ways for writing a file to fail, with what the system says about each, for tests that a
// failed write says why and leaves the folder as it was.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/UnreadableFile.h"

struct WriteFailure {
    const char* name;
    const char* reason;  // the system's text for the failure
    // Makes writes in `folder` fail while the result lives; `reachable` are the test's
    // folders that must stay reachable meanwhile.
    std::function<std::shared_ptr<void>(const std::filesystem::path& folder,
                                        const std::vector<std::filesystem::path>& reachable)>
        make;
};

inline std::ostream& operator<<(std::ostream& out, const WriteFailure& failure) {
    return out << failure.name;
}

// The disk fills up after the first 4 KiB of a file.
inline const WriteFailure kFullDisk{
    "FullDisk", "File too large",
    [](const std::filesystem::path&, const std::vector<std::filesystem::path>&) {
        return std::make_shared<FileSizeLimit>(4096);
    }};
// No file can be made in the folder.
inline const WriteFailure kReadOnlyFolder{
    "ReadOnlyFolder", "Permission denied",
    [](const std::filesystem::path& folder, const std::vector<std::filesystem::path>& reachable) {
        return std::make_shared<ReadOnlyFolder>(folder, reachable);
    }};

// Bytes that no program would write: a replaced file cannot keep them by chance.
inline const std::string kOldFileBytes("old notes\r\n\xFF\x00 23 bytes kept", 27);

// The names of the files and folders in `folder`.
inline std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
