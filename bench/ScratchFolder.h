#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "paths/BuildPaths.h"

// A folder of its own in the system's temporary folder, removed again at the end, so that
// two benchmark runs at once never share a file.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in the temporary folder");
        root_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::string file(const std::string& relative) const { return (root_ / relative).string(); }

    // Copies the main database of the build's program-folder template to `relative`.
    std::string CopyTemplateDatabase(const std::string& relative) const {
        const std::filesystem::path target = root_ / relative;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(ProgramFolderTemplate() / "Data/Morvethian_data.mdb", target);
        return target.string();
    }

    // Lays the build's whole program-folder template into this folder.
    void CopyTemplate() const {
        std::filesystem::copy(ProgramFolderTemplate(), root_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};

// Ends the benchmark program when a fixture could not be laid, so that no figure is
// reported over missing data.
inline void RequireFixture(bool laid, const std::string& what) {
    if (!laid) throw std::runtime_error("cannot lay the benchmark's " + what);
}
