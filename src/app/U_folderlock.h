#pragma once

#include <QString>
#include <memory>
#include <string>

class QLockFile;

// One program at a time over a program folder: the lock file Data/Ardeval.lock, held for
// the whole run. Starts that come at the same instant take it one after the other.
// Returns the lock on `folder`, or nullptr with `refusal` (what the user is told) when a
// program holds it now, a program on another computer may, or a lock that no program holds
// cannot be removed. A lock that no program holds is taken over, whatever it names (nothing,
// garbage, or a process of this computer: a copy of a running program's folder names that
// program). Throws ProgramError when no lock file can be made there: CannotLockMessage when
// the folder cannot be written to, "Cannot create file" alone for a folder in its place.
std::unique_ptr<QLockFile> LockProgramFolder(const std::string& folder, QString& refusal);

// What a start is told when the lock file `lockFile` cannot be made because the program
// folder `folder` cannot be written to; `error` is the system's reason (errno).
std::string CannotLockMessage(const std::string& lockFile, const std::string& folder, int error);
