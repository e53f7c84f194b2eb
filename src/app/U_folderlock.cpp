#include "app/U_folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/Error.h"
#include "platform/Files.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An exclusive lock on the Data folder while a start takes the program folder's lock.
// Without it a start could read the lock file that another start has just made and not
// yet written, take the empty file for one left by a power cut and remove it: both would
// run. The folder is never removed, unlike the lock file. A file system that cannot lock
// a folder leaves the starts as they come.
class OneStartAtATime {
public:
    explicit OneStartAtATime(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~OneStartAtATime() {
        if (fd_ >= 0) ::close(fd_);
    }
    OneStartAtATime(const OneStartAtATime&) = delete;
    OneStartAtATime& operator=(const OneStartAtATime&) = delete;

private:
    int fd_;
};

// Why no file can be made in `folder` by this process: errno, or 0 when it may write there.
int WriteRefusal(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Removes the lock file unless a program holds it locked: 0 when it is gone, EWOULDBLOCK
// when it is held, otherwise why it cannot be removed. It is only read, so that a file
// that cannot be written (immutable, or another user's) gets the true reason.
int RemoveUnheldLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    int failure = 0;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        failure = EWOULDBLOCK;
    else if (::unlink(path.c_str()) != 0)
        failure = errno;
    ::close(fd);
    return failure;
}

}  // namespace

std::unique_ptr<QLockFile> LockProgramFolder(const std::string& folder, QString& refusal) {
    const std::filesystem::path data = std::filesystem::path(folder) / "Data";
    std::error_code made;
    std::filesystem::create_directories(data, made);
    const std::string path = (data / "Ardeval.lock").string();
    const OneStartAtATime turn(data);
    auto lock = std::make_unique<QLockFile>(Q(path));
    // Only a lock whose program is gone is stale, however long a run lasts.
    lock->setStaleLockTime(0);
    for (bool removed = false;; removed = true) {
        if (lock->tryLock()) return lock;
        if (lock->error() != QLockFile::LockFailedError) {
            const int reason = made ? made.value() : WriteRefusal(data);
            if (reason != 0) throw ProgramError(CannotLockMessage(path, folder, reason));
            ThrowCannotCreateFile(path);
        }
        // Anything but a file in the lock's place (a folder) is no other program's lock.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) ThrowCannotCreateFile(path);
        qint64 pid = 0;
        QString host, program;
        const bool named = lock->getLockInfo(&pid, &host, &program);
        if (named && !host.isEmpty() && host != QSysInfo::machineHostName()) {
            // Whether a program on another computer still runs cannot be told from here.
            refusal = "Ardeval on the computer \"" + host + "\" is running over the folder \"" +
                      Q(folder) + "\".\nIf that program has ended, delete the file \"" + Q(path) +
                      "\" and start Ardeval again.";
            return nullptr;
        }
        // Only a lock that a program holds now refuses: the process it names may run without
        // holding it (a copy of a running program's folder, a process id taken again), and it
        // may name none (a power cut between its creation and its write). Qt removes that of
        // an ended process itself, but only when it can open it for writing. A lock found
        // again after a removal is another program's.
        const int failure = removed ? EWOULDBLOCK : RemoveUnheldLockFile(path);
        if (failure == 0) continue;
        if (failure == EWOULDBLOCK) {
            refusal = "Ardeval is already running over the folder \"" + Q(folder) + "\".";
        } else {
            refusal = "The lock file \"" + Q(path) +
                      "\" was left behind by a program that has ended, but it cannot be "
                      "removed: " +
                      Q(std::generic_category().message(failure)) +
                      ".\nDelete that file and start Ardeval again.";
        }
        return nullptr;
    }
}

std::string CannotLockMessage(const std::string& lockFile, const std::string& folder, int error) {
    return "Cannot create file \"" + lockFile + "\": " + std::generic_category().message(error) +
           ".\nArdeval writes in its program folder: name a writable copy of the folder \"" +
           folder + "\" in ARDEVAL_HOME and start Ardeval again.";
}
