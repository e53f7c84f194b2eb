#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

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

    std::string file(const std::string& relative) const { return (root_ / relative).string(); }

    // Copies the main database of the build's program-folder template to `relative`.
    std::string CopyTemplateDatabase(const std::string& relative) const {
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path target = root_ / relative;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(
            exe.parent_path().parent_path() / "template/Data/Morvethian_data.mdb", target);
        return target.string();
    }

private:
    std::filesystem::path root_;
};
