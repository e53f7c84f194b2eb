#pragma once

#include <filesystem>
#include <vector>

// Takes every permission from a file while it lives, so that opening it to read fails.
// Root opens any file all the same: when the tests run as root, this thread reaches files as
// the account nobody meanwhile (its file-system identity only), and every other file and
// folder in the folders `reachable` is opened to every account for that.
class UnreadableFile {
public:
    UnreadableFile(std::filesystem::path file, const std::vector<std::filesystem::path>& reachable);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    void restore();
    std::filesystem::path file_;
    std::filesystem::perms before_;
    bool asNobody_ = false;
};

// Takes the write permission from a folder while it lives, so that no file can be made in
// it; for root this thread reaches files as the account nobody meanwhile, the folders
// `reachable` (and what they hold) opened to every account, as UnreadableFile does.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(std::filesystem::path folder,
                   const std::vector<std::filesystem::path>& reachable);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void restore();
    std::filesystem::path folder_;
    std::filesystem::perms before_;
    bool asNobody_ = false;
};
