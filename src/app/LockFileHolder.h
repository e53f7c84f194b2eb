#pragma once

// How a start tells whether the process a program folder's lock file names runs over that
// folder. A folder mounted at another path or mounted again (a share mounted twice, each mount
// keeping its locks to itself) shows the lock file without the running program's hold on it,
// and so does a copy of the folder: only what that process holds open tells them apart. The
// lock file also names its folder, beyond the lines QLockFile writes (its process, program and
// computer), for a process that cannot be looked into.

#include <string>
#include <string_view>

// The line added to the lock file of `folder`: the folder with its symbolic links resolved,
// as every start over it spells it.
std::string LockedFolderLine(const std::string& folder);

// Whether a lock file's text (`lockFile`) ends with the line that names `folder`. A file
// written before the line was added names no folder.
bool LockFileNamesFolder(std::string_view lockFile, const std::string& folder);

// The text of the lock file at `path`, or "" when it cannot be read or is larger than any
// lock file this program writes.
std::string ReadLockFileText(const std::string& path);

enum class FolderHold { Holds, DoesNotHold, CannotTell };

// Whether the process `pid` of this computer, other than this one, holds the folder `folder`
// open, as a program holds its Data folder for its whole run: a file made in `folder` for the
// look, and removed again, is looked for through each folder that process has open
// (/proc/PID/fd). Whatever path each reaches the folder by and whichever mount of it each
// sees, a file made there shows in the other's; in a copy, it does not. CannotTell when that
// process cannot be looked into (another account's) or no file can be made in `folder`.
FolderHold ProcessHoldsFolder(long long pid, const std::string& folder);

// Whether the process `pid` of this computer, other than this one, runs this program: its
// executable is this process's, or its name is (a replaced executable, another build, a
// process of another account whose executable cannot be read). This process is left out: in
// a sandbox every run may get the same number, which a killed run's lock file then names.
bool RunsThisProgram(long long pid);
