#include "platform/FileSwitch.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "create table if not exists PendingRenames (Scratch text not null, Target text not null, "
    "TargetState text)";

// Which file stands at `path`: "" when none does. A file written there later has another
// inode, size or time, so a waiting rename can tell it from the file it was to replace.
std::string FileState(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// A record left by a build that kept no target state gains the column.
void CreateTable(DbConnection& db) {
    db.Execute(kCreateTable);
    DbQuery layout(db, "select * from PendingRenames where 0");
    layout.Open();
    if (layout.FindField("TargetState") == nullptr)
        db.Execute("alter table PendingRenames add column TargetState text");
}

bool HasRecord(DbConnection& db) {
    DbQuery query(db,
                  "select count(*) from sqlite_master where type = 'table' and "
                  "name = 'PendingRenames'");
    query.Open();
    return query.Fields(0).AsInteger() > 0;
}

void DropWhenEmpty(DbConnection& db) {
    DbQuery left(db, "select count(*) from PendingRenames");
    left.Open();
    if (left.Fields(0).AsInteger() == 0) db.Execute("drop table PendingRenames");
}

void Step(std::size_t renamed) {
    if (g_fileSwitchStepHook) g_fileSwitchStepHook(renamed);
}

}  // namespace

FileSwitch::~FileSwitch() {
    if (committed_) return;
    for (const auto& [scratch, target] : renames_) std::remove(scratch.c_str());
}

void FileSwitch::Add(AtomicFileWriter& writer) {
    std::string scratch = writer.release();
    if (scratch.empty()) ThrowCannotCreateFile(writer.targetPath());
    Add(std::move(scratch), writer.targetPath());
}

void FileSwitch::Add(std::string scratch, const std::string& target) {
    renames_.emplace_back(std::move(scratch), target);
    std::error_code ec;
    if (fs::is_directory(target, ec)) ThrowCannotCreateFile(target);
}

void FileSwitch::Record(DbConnection& db) {
    CreateTable(db);
    for (const auto& [scratch, target] : renames_) {
        // A switch left unfinished for the same file must not put its older file back
        // over this one at the next start.
        DbQuery older(db, "select Scratch from PendingRenames where Target = ?1");
        older.SetParams({target});
        older.Open();
        for (older.First(); !older.Eof(); older.Next())
            superseded_.push_back(older.Fields(0).AsString());
        db.Execute("delete from PendingRenames where Target = ?1", {target});
        db.Execute("insert into PendingRenames (Scratch, Target, TargetState) values (?1, ?2, ?3)",
                   {scratch, target, FileState(target)});
    }
}

void FileSwitch::Apply(DbConnection& db) {
    committed_ = true;
    for (const std::string& scratch : superseded_) std::remove(scratch.c_str());
    Step(0);
    for (std::size_t i = 0; i < renames_.size(); ++i) {
        const auto& [scratch, target] = renames_[i];
        if (std::rename(scratch.c_str(), target.c_str()) != 0) ThrowCannotCreateFile(target);
        Step(i + 1);
    }
    // Every file is in place: the switch has happened. Only this switch's renames are
    // forgotten (another one's that failed still waits for the next start); when even that
    // write fails (a full disk), the next start finds the scratch files gone and forgets them.
    try {
        for (const auto& [scratch, target] : renames_)
            db.Execute("delete from PendingRenames where Scratch = ?1", {scratch});
        DropWhenEmpty(db);
    } catch (const DbError&) {
    }
}

void FileSwitch::Commit(DbConnection& db) {
    {
        DurableCommits durable(db);
        DbTransaction transaction(db);
        Record(db);
        transaction.Commit();
    }
    Apply(db);
}

DurableCommits::DurableCommits(DbConnection& db) : db_(db) {
    db_.Execute("pragma synchronous = full");
}

DurableCommits::~DurableCommits() {
    try {
        db_.Execute("pragma synchronous = normal");
    } catch (const DbError&) {
        // A connection closed meanwhile takes its setting with it.
    }
}

void FinishFileSwitch(DbConnection& db) {
    if (!HasRecord(db)) return;
    std::vector<std::string> failed;
    DbQuery pending(db, "select rowid, * from PendingRenames order by rowid");
    pending.Open();
    const DbField* recordedState = pending.FindField("TargetState");
    for (pending.First(); !pending.Eof(); pending.Next()) {
        const std::string scratch = pending.FieldByName("Scratch").AsString();
        const std::string target = pending.FieldByName("Target").AsString();
        std::error_code ec;
        // A scratch file that is gone was renamed before the kill: the start-up clean
        // keeps every file a record names, and one program at a time runs over a folder.
        if (fs::exists(scratch, ec)) {
            // A file written at the target after the switch was recorded is the user's
            // later work, newer than the switch's file. A target that is gone loses nothing.
            const bool overwritten = recordedState != nullptr && !recordedState->IsNull() &&
                                     fs::is_regular_file(target, ec) &&
                                     FileState(target) != recordedState->AsString();
            if (overwritten) {
                std::remove(scratch.c_str());
            } else if (std::rename(scratch.c_str(), target.c_str()) != 0) {
                failed.push_back(target);
                continue;
            }
        }
        db.Execute("delete from PendingRenames where rowid = ?1", {pending.Fields(0).Value()});
    }
    pending.Close();
    DropWhenEmpty(db);
    if (failed.empty()) return;
    std::string message;
    for (const std::string& target : failed) message += "Cannot create file \"" + target + "\"\n";
    message += failed.size() == 1
                   ? "The new file is kept and takes its place at the next start."
                   : "The new files are kept and take their places at the next start.";
    throw ProgramError(message);
}

std::vector<std::string> PendingSwitchFiles(DbConnection& db) {
    std::vector<std::string> files;
    if (!HasRecord(db)) return files;
    DbQuery pending(db, "select Scratch from PendingRenames");
    pending.Open();
    for (pending.First(); !pending.Eof(); pending.Next())
        files.push_back(pending.Fields(0).AsString());
    return files;
}
