#include "platform/FileSwitch.h"

#include <sys/stat.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "create table if not exists PendingRenames (Scratch text not null, Target text not null, "
    "TargetState text)";

// `path` as a record keeps it: relative to `root` when inside it, else whole.
std::string InRecord(const std::string& root, const std::string& path) {
    if (root.empty()) return path;
    std::error_code pathError, rootError;
    const fs::path whole = fs::absolute(path, pathError).lexically_normal();
    const fs::path relative =
        whole.lexically_relative(fs::absolute(root, rootError).lexically_normal());
    if (pathError || rootError || relative.empty() || *relative.begin() == "." ||
        *relative.begin() == "..")
        return path;
    return relative.string();
}

// A path of a record as a file under `root`. Records of earlier builds hold whole paths.
std::string FromRecord(const std::string& root, const std::string& recorded) {
    const fs::path path(recorded);
    return path.is_absolute() ? recorded : (fs::path(root) / path).string();
}

constexpr std::string_view kHashedState = "xxh3:";
constexpr std::string_view kTimedState = "time:";

// "xxh3:<size>:<hash of the bytes>", which a move, a copy and a new mount keep and a later
// write changes, even one that puts the time back; nullopt when the bytes cannot be read
// (its permissions changed, a read error on a failing stick).
std::optional<std::string> HashedState(const std::string& path, const struct stat& st) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> hash(XXH3_createState(),
                                                                        &XXH3_freeState);
    XXH3_128bits_reset(hash.get());
    std::vector<char> block(1 << 20);
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0)
        XXH3_128bits_update(hash.get(), block.data(), got);
    const bool read = std::ferror(in) == 0;
    std::fclose(in);
    if (!read) return std::nullopt;
    std::string state = std::string(kHashedState) + std::to_string(st.st_size) + ":";
    XXH128_canonical_t digest;
    XXH128_canonicalFromHash(&digest, XXH3_128bits_digest(hash.get()));
    static const char* const kHex = "0123456789abcdef";
    for (const unsigned char byte : digest.digest) {
        state += kHex[byte >> 4];
        state += kHex[byte & 15];
    }
    return state;
}

// "<size>:<seconds>.<nanoseconds>", which a move, a copy with its times and a new mount keep.
std::string SizeAndTime(const struct stat& st) {
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// Which file stands at `path`: "" when none does; else its hashed state, or "time:" and its
// size and time when its bytes cannot be read.
std::string FileState(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return HashedState(path, st).value_or(std::string(kTimedState) + SizeAndTime(st));
}

enum class TargetNow { AsRecorded, WrittenLater, Unreadable };

// Whether the file at `path` is the one a record's state describes. One whose bytes cannot
// be read now may well be that one: it tells nothing. A state of its size and time (also
// what earlier builds recorded: "device:inode:size:time") needs no bytes.
TargetNow CompareWithRecord(const std::string& path, const std::string& recorded) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return TargetNow::WrittenLater;
    if (recorded.starts_with(kHashedState)) {
        const std::optional<std::string> now = HashedState(path, st);
        if (!now) return TargetNow::Unreadable;
        return *now == recorded ? TargetNow::AsRecorded : TargetNow::WrittenLater;
    }
    return recorded.ends_with(":" + SizeAndTime(st)) ? TargetNow::AsRecorded
                                                     : TargetNow::WrittenLater;
}

// A record left by a build that kept no target state gains the column.
void CreateTable(DbConnection& db) {
    db.Execute(kCreateTable);
    DbQuery layout(db, "select * from PendingRenames where 0");
    layout.Open();
    if (layout.FindField("TargetState") == nullptr)
        db.Execute("alter table PendingRenames add column TargetState text");
}

bool HasTable(DbConnection& db, const char* table) {
    DbQuery query(db, "select count(*) from sqlite_master where type = 'table' and name = ?1");
    query.SetParams({std::string(table)});
    query.Open();
    return query.Fields(0).AsInteger() > 0;
}

void DropWhenEmpty(DbConnection& db, const std::string& table) {
    DbQuery left(db, "select count(*) from " + table);
    left.Open();
    if (left.Fields(0).AsInteger() == 0) db.Execute("drop table " + table);
}

// The scratch files that `table` names, as paths under `root`.
std::vector<std::string> RecordedFiles(DbConnection& db, const std::string& root,
                                       const char* table) {
    std::vector<std::string> files;
    if (!HasTable(db, table)) return files;
    DbQuery recorded(db, std::string("select Scratch from ") + table);
    recorded.Open();
    for (recorded.First(); !recorded.Eof(); recorded.Next())
        files.push_back(FromRecord(root, recorded.Fields(0).AsString()));
    return files;
}

void Step(std::size_t renamed) {
    if (g_fileSwitchStepHook) g_fileSwitchStepHook(renamed);
}

std::string KeptForNextStart(std::size_t files) {
    return files == 1 ? "The new file is kept and takes its place at the next start."
                      : "The new files are kept and take their places at the next start.";
}

}  // namespace

FileSwitch::~FileSwitch() {
    if (committed_) return;
    for (const auto& [scratch, target] : renames_) std::remove(scratch.c_str());
}

void FileSwitch::Add(AtomicFileWriter& writer) {
    std::string scratch = writer.release();
    if (scratch.empty()) ThrowCannotCreateFile(writer.targetPath(), writer.error());
    Add(std::move(scratch), writer.targetPath());
}

void FileSwitch::Add(std::string scratch, const std::string& target) {
    renames_.emplace_back(std::move(scratch), target);
    std::error_code ec;
    if (fs::is_directory(target, ec)) ThrowCannotCreateFile(target);
}

void FileSwitch::Record(DbConnection& db) {
    // A scratch file whose name a power cut undid would count as renamed at the next start.
    std::vector<std::string> folders;
    for (const auto& [scratch, target] : renames_) {
        std::string folder = fs::path(scratch).parent_path().string();
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        if (!SyncFolder(folder)) ThrowCannotCreateFile(target, errno);
        folders.push_back(std::move(folder));
    }
    CreateTable(db);
    for (const auto& [scratch, target] : renames_) {
        const std::string recordedTarget = InRecord(root_, target);
        // A switch left unfinished for the same file must not put its older file back
        // over this one at the next start.
        DbQuery older(db, "select Scratch from PendingRenames where Target = ?1");
        older.SetParams({recordedTarget});
        older.Open();
        for (older.First(); !older.Eof(); older.Next())
            superseded_.push_back(FromRecord(root_, older.Fields(0).AsString()));
        db.Execute("delete from PendingRenames where Target = ?1", {recordedTarget});
        db.Execute("insert into PendingRenames (Scratch, Target, TargetState) values (?1, ?2, ?3)",
                   {InRecord(root_, scratch), recordedTarget, FileState(target)});
    }
}

void FileSwitch::Apply(DbConnection& db) {
    committed_ = true;
    for (const std::string& scratch : superseded_) std::remove(scratch.c_str());
    Step(0);
    for (std::size_t i = 0; i < renames_.size(); ++i) {
        const auto& [scratch, target] = renames_[i];
        if (!RenameDurably(scratch, target)) {
            const int error = errno;
            throw ProgramError(CannotCreateFileMessage(target, error) + "\n" +
                               KeptForNextStart(renames_.size() - i));
        }
        Step(i + 1);
    }
    // Every file is in place, its folder synced: the switch has happened. Only this switch's
    // renames are forgotten (another one's that failed still waits for the next start); when
    // even that write fails (a full disk), the next start finds the scratch files gone and
    // forgets them.
    try {
        for (const auto& [scratch, target] : renames_)
            db.Execute("delete from PendingRenames where Scratch = ?1", {InRecord(root_, scratch)});
        DropWhenEmpty(db, "PendingRenames");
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

void FinishFileSwitch(DbConnection& db, const std::string& root) {
    if (HasTable(db, "ForeignScratchFiles")) {
        for (const std::string& scratch : RecordedFiles(db, root, "ForeignScratchFiles")) {
            std::error_code ec;
            if (!fs::exists(scratch, ec))
                db.Execute("delete from ForeignScratchFiles where Scratch = ?1",
                           {InRecord(root, scratch)});
        }
        DropWhenEmpty(db, "ForeignScratchFiles");
    }
    if (!HasTable(db, "PendingRenames")) return;
    std::vector<std::string> failed;  // a line for each rename that waits
    DbQuery pending(db, "select rowid, * from PendingRenames order by rowid");
    pending.Open();
    const DbField* recordedState = pending.FindField("TargetState");
    for (pending.First(); !pending.Eof(); pending.Next()) {
        const std::string scratch = FromRecord(root, pending.FieldByName("Scratch").AsString());
        const std::string target = FromRecord(root, pending.FieldByName("Target").AsString());
        std::error_code ec;
        // A scratch file that is gone was renamed before the kill: the start-up clean
        // keeps every file a record names, and one program at a time runs over a folder.
        if (fs::exists(scratch, ec)) {
            // A file written at the target after the switch was recorded is the user's
            // later work, newer than the switch's file. A target that is gone loses nothing.
            const TargetNow now = recordedState != nullptr && !recordedState->IsNull() &&
                                          fs::is_regular_file(target, ec)
                                      ? CompareWithRecord(target, recordedState->AsString())
                                      : TargetNow::AsRecorded;
            if (now == TargetNow::Unreadable) {
                failed.push_back("Cannot read file \"" + target + "\"");
                continue;
            }
            if (now == TargetNow::WrittenLater) {
                std::remove(scratch.c_str());
            } else if (!RenameDurably(scratch, target)) {
                failed.push_back("Cannot create file \"" + target + "\"");
                continue;
            }
        }
        db.Execute("delete from PendingRenames where rowid = ?1", {pending.Fields(0).Value()});
    }
    pending.Close();
    DropWhenEmpty(db, "PendingRenames");
    if (failed.empty()) return;
    std::string message;
    for (const std::string& line : failed) message += line + "\n";
    message += KeptForNextStart(failed.size());
    throw ProgramError(message);
}

void KeepForeignScratchFiles(DbConnection& db, const std::string& root,
                             const std::vector<std::string>& scratchFiles) {
    if (scratchFiles.empty()) return;
    DbTransaction transaction(db);
    db.Execute("create table if not exists ForeignScratchFiles (Scratch text not null)");
    // A start that was killed before its work was done records them again.
    for (const std::string& scratch : scratchFiles)
        db.Execute(
            "insert into ForeignScratchFiles (Scratch) select ?1 where not exists "
            "(select 1 from ForeignScratchFiles where Scratch = ?1)",
            {InRecord(root, scratch)});
    transaction.Commit();
}

std::vector<std::string> PendingSwitchFiles(DbConnection& db, const std::string& root) {
    std::vector<std::string> files = RecordedFiles(db, root, "PendingRenames");
    for (std::string& foreign : RecordedFiles(db, root, "ForeignScratchFiles"))
        files.push_back(std::move(foreign));
    return files;
}
