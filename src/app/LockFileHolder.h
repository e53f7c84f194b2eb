#pragma once

// What a program folder's lock file tells of the program that holds it, beyond the lines
// QLockFile writes (its process, program and computer): the folder it locks. A file system
// mounted again while the program runs (sshfs unmounted lazily) loses the lock's hold but
// shows the file as it was, and a copy of the folder carries the file too: only the folder
// it names tells the two apart.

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

// Whether the process `pid` of this computer, other than this one, runs this program: its
// executable is this process's, or its name is (a replaced executable, another build, a
// process of another account whose executable cannot be read). This process is left out: in
// a sandbox every run may get the same number, which a killed run's lock file then names.
bool RunsThisProgram(long long pid);
