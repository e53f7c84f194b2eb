#include "platform/FileSwitch.h"

#include <cstdio>
#include <filesystem>

#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "create table if not exists PendingRenames (Scratch text not null, Target text not null)";

bool HasRecord(DbConnection& db) {
    DbQuery query(db,
                  "select count(*) from sqlite_master where type = 'table' and "
                  "name = 'PendingRenames'");
    query.Open();
    return query.Fields(0).AsInteger() > 0;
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
    db.Execute(kCreateTable);
    for (const auto& [scratch, target] : renames_)
        db.Execute("insert into PendingRenames (Scratch, Target) values (?1, ?2)",
                   {scratch, target});
}

void FileSwitch::Apply(DbConnection& db) {
    committed_ = true;
    Step(0);
    for (std::size_t i = 0; i < renames_.size(); ++i) {
        const auto& [scratch, target] = renames_[i];
        if (std::rename(scratch.c_str(), target.c_str()) != 0) ThrowCannotCreateFile(target);
        Step(i + 1);
    }
    db.Execute("drop table if exists PendingRenames");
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
    DbQuery pending(db, "select rowid, Scratch, Target from PendingRenames order by rowid");
    pending.Open();
    for (pending.First(); !pending.Eof(); pending.Next()) {
        const std::string scratch = pending.Fields(1).AsString();
        std::error_code ec;
        // A scratch file that is gone was renamed before the kill.
        if (fs::exists(scratch, ec) &&
            std::rename(scratch.c_str(), pending.Fields(2).AsString().c_str()) != 0)
            continue;
        db.Execute("delete from PendingRenames where rowid = ?1", {pending.Fields(0).Value()});
    }
    pending.Close();
    DbQuery left(db, "select count(*) from PendingRenames");
    left.Open();
    if (left.Fields(0).AsInteger() == 0) db.Execute("drop table PendingRenames");
}
