#include "app/U_folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/LockFileHolder.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The lock file, in the program folder.
constexpr char kLockFile[] = "Data/Ardeval.lock";

QString AlreadyRunning(const std::string& folder) {
    return "Ardeval is already running over the folder \"" + Q(folder) + "\".";
}

// The Data folder, open for the whole run, so that other starts find it among what this
// program holds (ProcessHoldsFolder), and flocked exclusively where the file system can lock
// a folder, tried without waiting. Unlike the lock file's own flock, no deletion or replacement
// of a file gives that up. While it is held no other start through the same mount touches the
// lock file, so none finds it half made by another start or half removed by an ending program.
class DataFolderFlock {
public:
    explicit DataFolderFlock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Without a Data folder the lock file says why.
        if (fd_ < 0) return;
        int locked = 0;
        while ((locked = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        // A file system that cannot lock a folder leaves the lock file alone to hold it.
        heldByAnother_ = locked != 0 && errno == EWOULDBLOCK;
    }
    ~DataFolderFlock() {
        if (fd_ >= 0) ::close(fd_);
    }
    DataFolderFlock(const DataFolderFlock&) = delete;
    DataFolderFlock& operator=(const DataFolderFlock&) = delete;

    bool heldByAnother() const { return heldByAnother_; }
    // The open folder, flocked where it can be, or -1; no longer closed here.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
    bool heldByAnother_ = false;
};

// Why no file can be made in `folder` by this process: errno, or 0 when it may write there.
int WriteRefusal(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Adds the folder's line to the lock file just taken. Without it the file still locks; it only
// cannot tell a start over a folder mounted again that the program runs there.
void NameTheFolder(const std::string& path, const std::string& folder) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    const std::string line = LockedFolderLine(folder);
    // A short write leaves a line that names no folder, as a lock file of an older build.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

// Whether the lock file names a program of this computer that runs over this very folder,
// told by what that program holds open. Where it cannot be looked into, the folder it names
// must be this one: a folder mounted again, its path unchanged, has lost that program's hold.
bool RunningOverThisFolder(const QLockFile& lock, const std::string& path,
                           const std::string& folder, const std::filesystem::path& data) {
    qint64 pid = 0;
    QString host, program;
    if (!lock.getLockInfo(&pid, &host, &program) ||
        !(host.isEmpty() || host == QSysInfo::machineHostName()))
        return false;
    switch (ProcessHoldsFolder(pid, data.string())) {
        case FolderHold::Holds:
            return true;
        case FolderHold::DoesNotHold:
            return false;
        case FolderHold::CannotTell:
            break;
    }
    return RunsThisProgram(pid) && LockFileNamesFolder(ReadLockFileText(path), folder);
}

// Removes the lock file unless a program holds it locked: 0 when it is gone (removed here or
// by another start), EWOULDBLOCK when it is held, otherwise why it cannot be removed. It is
// only read, so that a file that cannot be written (immutable, or another user's) gets the
// true reason.
int RemoveUnheldLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    int failure = 0;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        failure = EWOULDBLOCK;
    else if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        failure = errno;
    ::close(fd);
    return failure;
}

// The lock file Data/Ardeval.lock of `folder` taken, or nullptr with `refusal`; `made` says
// why the Data folder could not be made, if it could not.
std::unique_ptr<QLockFile> TakeLockFile(const std::string& folder,
                                        const std::filesystem::path& data,
                                        const std::error_code& made, QString& refusal) {
    const std::string path = (std::filesystem::path(folder) / kLockFile).string();
    auto lock = std::make_unique<QLockFile>(Q(path));
    // Only a lock whose program is gone is stale, however long a run lasts.
    lock->setStaleLockTime(0);
    for (bool removed = false;; removed = true) {
        // Asked before Qt judges the file stale by signs of its own, which differ from these.
        if (RunningOverThisFolder(*lock, path, folder, data)) {
            refusal = AlreadyRunning(folder);
            return nullptr;
        }
        if (lock->tryLock()) {
            NameTheFolder(path, folder);
            return lock;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            const int reason = made ? made.value() : WriteRefusal(data);
            if (reason != 0) throw ProgramError(CannotLockMessage(path, folder, reason));
            ThrowCannotCreateFile(path);
        }
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::status(path, error).type();
        // Gone since it was read: its program has just ended (where the folder cannot be
        // locked to keep starts from that moment), or another start has taken it over.
        if (type == std::filesystem::file_type::not_found) continue;
        // Anything but a file in the lock's place (a folder) is no other program's lock.
        if (type != std::filesystem::file_type::regular) ThrowCannotCreateFile(path);
        qint64 pid = 0;
        QString host, program;
        const bool named = lock->getLockInfo(&pid, &host, &program);
        if (named && !host.isEmpty() && host != QSysInfo::machineHostName()) {
            // Whether a program on another computer still runs cannot be told from here.
            refusal = "Ardeval on the computer \"" + host + "\" is running over the folder \"" +
                      Q(folder) + "\"";
            // Where the lock file cannot be deleted, the way out is a copy without it.
            if (const int reason = WriteRefusal(data); reason != 0)
                refusal += ", which cannot be written to here: " +
                           Q(std::generic_category().message(reason)) +
                           ".\nIf that program has ended, name a writable copy of that folder, "
                           "without its file \"" +
                           kLockFile + "\", in ARDEVAL_HOME and start Ardeval again.";
            else
                refusal += ".\nIf that program has ended, delete the file \"" + Q(path) +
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
            refusal = AlreadyRunning(folder);
            return nullptr;
        }
        // Where no file can be removed, none can be made either: the way out is elsewhere.
        if (const int reason = WriteRefusal(data); reason != 0)
            throw ProgramError(CannotLockMessage(path, folder, reason));
        refusal = "The lock file \"" + Q(path) +
                  "\" was left behind by a program that has ended, but it cannot be removed: " +
                  Q(std::generic_category().message(failure)) +
                  ".\nDelete that file and start Ardeval again.";
        return nullptr;
    }
}

}  // namespace

ProgramFolderLock::ProgramFolderLock(int dataFolder, std::unique_ptr<QLockFile> lockFile)
    : dataFolder_(dataFolder), lockFile_(std::move(lockFile)) {}

ProgramFolderLock::~ProgramFolderLock() {
    // The lock file goes while the folder is still held, so that a start never finds it
    // there with its program ending.
    lockFile_.reset();
    if (dataFolder_ >= 0) ::close(dataFolder_);
}

std::unique_ptr<ProgramFolderLock> LockProgramFolder(const std::string& folder, QString& refusal) {
    const std::filesystem::path data = std::filesystem::path(folder) / "Data";
    std::error_code made;
    std::filesystem::create_directories(data, made);
    DataFolderFlock held(data);
    if (held.heldByAnother()) {
        refusal = AlreadyRunning(folder);
        return nullptr;
    }
    std::unique_ptr<QLockFile> lockFile = TakeLockFile(folder, data, made, refusal);
    if (!lockFile) return nullptr;
    return std::make_unique<ProgramFolderLock>(held.release(), std::move(lockFile));
}

std::string CannotLockMessage(const std::string& lockFile, const std::string& folder, int error) {
    return "Cannot create file \"" + lockFile + "\": " + std::generic_category().message(error) +
           ".\nArdeval writes in its program folder: name a writable copy of the folder \"" +
           folder + "\" in ARDEVAL_HOME and start Ardeval again.";
}
