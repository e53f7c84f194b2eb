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
}  // namespace

UnreadableFile::UnreadableFile(fs::path file, const std::vector<fs::path>& reachable)
    : file_(std::move(file)), before_(fs::status(file_).permissions()) {
    if (::geteuid() == 0) {
        for (const fs::path& folder : reachable) {
            fs::permissions(folder, fs::perms::all);
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                fs::permissions(entry.path(),
                                entry.is_directory() ? fs::perms::all : kEveryoneWrites);
        }
    }
    fs::permissions(file_, fs::perms::none);
    if (::geteuid() == 0) {
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        asNobody_ = true;
    }
    if (std::FILE* in = std::fopen(file_.c_str(), "rb")) {
        std::fclose(in);
        restore();
        throw std::runtime_error("the file can still be read: " + file_.string());
    }
}

UnreadableFile::~UnreadableFile() { restore(); }

void UnreadableFile::restore() {
    if (asNobody_) {
        ::setfsuid(0);
        ::setfsgid(0);
        asNobody_ = false;
    }
    std::error_code error;
    fs::permissions(file_, before_, error);
}
