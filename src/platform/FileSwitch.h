#pragma once

// Files that must change together (a project's files, the settings and tickets a project
// load replaces): each new file is written whole beside its target first, then the list
// of renames is committed in the program's database (in the same transaction as any rows
// that change with them), and only then are the files renamed. A run killed before the
// commit leaves every old file (its scratch files are stale and cleaned at the next
// start); one killed after it is finished by FinishFileSwitch at the next start, whose
// clean keeps the files a record names.
//
// A record outlives a move of the program folder (`root`), a copy of it (new inodes, on
// another file system) and a new mount (another device number): the files inside the
// folder are recorded relative to it, those outside (a project the user saved elsewhere)
// by their whole path, and a target is told from a later file by its size and a hash of
// its bytes (by its size and time when they cannot be read as the switch is recorded).

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AtomicFileWriter;
class DbConnection;

class FileSwitch {
public:
    explicit FileSwitch(std::string root) : root_(std::move(root)) {}
    // Removes the scratch files unless the switch was committed.
    ~FileSwitch();
    FileSwitch(const FileSwitch&) = delete;
    FileSwitch& operator=(const FileSwitch&) = delete;

    // Takes the writer's finished file to put in the place of its target. ProgramError
    // "Cannot create file "<target>"" when it cannot be finished (a full disk) or the
    // target is a folder, which no file can replace.
    void Add(AtomicFileWriter& writer);
    // A scratch file made elsewhere, finished, beside `target`.
    void Add(std::string scratch, const std::string& target);

    // Inside a transaction on `db`: records the renames, each with the file its target is
    // now (its bytes are read); they count once it commits. A rename still recorded for the same
    // target by an unfinished switch is dropped: this one's file is the newer. The commit must
    // survive a power cut before any rename does: open a DurableCommits on `db` before the
    // transaction.
    void Record(DbConnection& db);
    // After the commit: renames every file in order and forgets this switch's record.
    // ProgramError "Cannot create file "<target>"", the system's reason and that the new
    // files are kept for the next start, when a rename fails; the record then stays, for
    // the next start to finish. Once every file is renamed the switch has
    // happened: a record that cannot be forgotten now is forgotten by the next start.
    void Apply(DbConnection& db);
    // Record in a transaction of its own, then Apply.
    void Commit(DbConnection& db);

private:
    std::string root_;
    std::vector<std::pair<std::string, std::string>> renames_;  // scratch, target
    std::vector<std::string> superseded_;  // scratch files of older records, removed on Apply
    bool committed_ = false;
};

// Makes every commit on the connection reach the disk before it returns, for as long as
// it lives (the program's connections otherwise trade that for speed).
class DurableCommits {
public:
    explicit DurableCommits(DbConnection& db);
    ~DurableCommits();
    DurableCommits(const DurableCommits&) = delete;
    DurableCommits& operator=(const DurableCommits&) = delete;

private:
    DbConnection& db_;
};

// Finishes the switches that a killed run committed in `db` but did not complete, the
// files of the program folder found under `root` where it is now. A target that a file
// was written to after its switch was recorded keeps that later file: the rename is
// dropped with its scratch file. A rename that cannot be made, and one whose target cannot
// be read (which tells nothing of a later write), stays recorded, with its scratch file,
// for the next start; after the others are made, ProgramError names each such file. Forgets the
// foreign scratch files that are gone.
void FinishFileSwitch(DbConnection& db, const std::string& root);

// A database laid anew knows nothing of the switches that the one it replaces still waits
// to finish, and that one may come back. Records `scratchFiles`, the program's scratch
// files found then, as another database's: each stays until it is gone (the start of a
// database whose switch names it renames it, or the user deletes it).
void KeepForeignScratchFiles(DbConnection& db, const std::string& root,
                             const std::vector<std::string>& scratchFiles);

// The scratch files that are no stale files: those of recorded switches that are not
// finished, and the foreign ones; as paths under `root`.
std::vector<std::string> PendingSwitchFiles(DbConnection& db, const std::string& root);

// For tests: called after the switch's commit with 0, then after each rename with the
// renames made so far. Throwing from it stands for a kill at that moment.
inline std::function<void(std::size_t renamed)> g_fileSwitchStepHook;
