#pragma once

#include <QString>
#include <memory>
#include <string>

class QLockFile;

// One program at a time over a program folder: the lock file Data/Ardeval.lock, held for
// the whole run. Starts that come at the same instant take it one after the other.
// Returns the lock on `folder`, or nullptr with `refusal` (what the user is told) when a
// running program holds it, a program on another computer may, or a lock left behind by a
// program that has ended cannot be removed. A lock naming no holder (empty or garbage) or
// a process of this computer that has ended is taken over. Throws ProgramError when no
// lock file can be made there (a folder in its place).
std::unique_ptr<QLockFile> LockProgramFolder(const std::string& folder, QString& refusal);
