#pragma once

#include <QString>
#include <memory>
#include <string>

class QLockFile;

// A run's hold on its program folder, given up when it is destroyed.
class ProgramFolderLock {
public:
    // `dataFolder`: the Data folder open and flocked, or -1 where it cannot be locked.
    ProgramFolderLock(int dataFolder, std::unique_ptr<QLockFile> lockFile);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

private:
    int dataFolder_;
    std::unique_ptr<QLockFile> lockFile_;
};

// One program at a time over a program folder, held for the whole run by its Data folder, open
// and exclusively flocked, which no deletion or replacement of a file there gives up, and by
// the lock file Data/Ardeval.lock, which names this program's process to other starts of this
// computer and this computer to programs on others (and is all there is where the file system
// cannot lock a folder).
// Returns the hold on `folder`, or nullptr with `refusal` (what the user is told) when a
// program holds it now, a program on another computer may, the running program of this
// computer that the lock file names holds this Data folder open (through another path or
// mount, which its locks do not reach), or a lock file that no program holds cannot be
// removed. Any other lock file that no program holds is taken over, whatever it names
// (nothing, garbage, an ended process, or a running one over another folder: a copy of a
// running program's folder names that program). Throws
// ProgramError when no lock file can be made there: CannotLockMessage when the folder cannot be
// written to, "Cannot create file" alone for a folder in its place.
std::unique_ptr<ProgramFolderLock> LockProgramFolder(const std::string& folder, QString& refusal);

// What a start is told when the lock file `lockFile` cannot be made because the program
// folder `folder` cannot be written to; `error` is the system's reason (errno).
std::string CannotLockMessage(const std::string& lockFile, const std::string& folder, int error);
