#pragma once

#include <fcntl.h>
#include <sys/resource.h>

#include <csignal>

// Keeps the file size limit low for a while, so that writing fails half way (it fails
// for root too, unlike a read-only folder).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

// Lets no further file be opened for a while (the lowest free descriptor is the limit), so
// that even an empty file cannot be written, for root too.
class OpenFilesLimit {
public:
    OpenFilesLimit() {
        getrlimit(RLIMIT_NOFILE, &old_);
        int lowestFree = 0;
        while (fcntl(lowestFree, F_GETFD) != -1) ++lowestFree;
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~OpenFilesLimit() { setrlimit(RLIMIT_NOFILE, &old_); }
    OpenFilesLimit(const OpenFilesLimit&) = delete;
    OpenFilesLimit& operator=(const OpenFilesLimit&) = delete;

private:
    rlimit old_{};
};
