#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes a file through a unique temporary file in the same folder (its name cut to fit, so
// that any name the folder takes can be written), renamed over the target on commit. Until then,
// and on every failure, the old file stays whole; the temporary file is removed on every path out.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string targetPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file cannot be created (missing or read-only folder).
    bool isOpen() const { return file_ != nullptr; }
    void write(std::string_view bytes);
    void put(char c);
    // Appends the bytes of the file at `source` a block at a time, so a file of any size
    // costs one block of memory. False when it cannot be read (a missing file adds nothing);
    // the writer has then failed, error() saying why.
    bool copyFrom(const std::string& source);
    // Flushes and syncs the temporary file, so that only the rename of commit() is left:
    // several files can be made ready before any replaces its target. False (the
    // temporary file removed) on any failure.
    bool finish();
    // Finishes when not yet done and renames over the target. False (old file kept) on
    // any failure.
    bool commit();
    // Finishes and hands the temporary file over to the caller, who renames or removes it;
    // "" (nothing left behind) on any failure.
    std::string release();
    const std::string& targetPath() const { return target_; }
    // The system's error number of the first failure (a full disk, a folder that cannot
    // be written), 0 while there is none.
    int error() const { return error_; }

private:
    void discard();
    void fail();

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool finished_ = false;
    int error_ = 0;
};

// `message` followed, on a line of its own, by the system's text for `error` ("No space
// left on device"); `message` alone for 0.
std::string WithSystemReason(const std::string& message, int error);

// "Cannot create file "<path>"", for a file that could not be written, with the system's
// reason when `error` names one.
std::string CannotCreateFileMessage(const std::string& path, int error);
// Throws ProgramError with CannotCreateFileMessage.
[[noreturn]] void ThrowCannotCreateFile(const std::string& path, int error = 0);

// True when the file name in `path` ends in `extension` (".Txt") in any letter case and
// holds more than the extension.
bool HasExtension(const std::string& path, std::string_view extension);
// The file a save writes for the name chosen in its dialog: that name when it has the
// extension (HasExtension: "t3.TXT" is the file the user named), otherwise the name with
// `extension` appended.
std::string WithExtension(const std::string& chosen, std::string_view extension);

// The whole content at once; false when anything failed (the old file is then untouched
// and errno says why).
bool WriteFileAtomically(const std::string& path, std::string_view content);

// The longest file name, in bytes, that the file system holding `folder` takes (255 where it
// does not say).
std::size_t LongestNameIn(const std::string& folder);

// Throws ProgramError when the file name in `path` is longer than its folder takes: "The name
// "<the name's beginning>…" is too long: a file name here holds at most <n> bytes, this one
// has <m>.", the name cut so that the message stays within its box.
void RequireNameThatFits(const std::string& path);

// The path `path` names in its folder as the folder holds it: `path` itself when it exists
// (a link, even a broken one, included), otherwise an entry of its folder whose name differs
// only in letter case, as a file system that ignores case would take it; "" for neither.
std::string ExistingInAnyCase(const std::string& path);

// The first of `paths` that exists in any letter case (ExistingInAnyCase), "" for none.
std::string FirstExistingInAnyCase(const std::vector<std::string>& paths);

// The file or folder a save writes for `path`: the one there in any letter case
// (ExistingInAnyCase), so that it is replaced rather than joined by a second one of the same
// name, or else `path` itself.
std::string InAnyCase(const std::string& path);

// A folder a save made, removed again when the save fails while the folder is still empty,
// so that a failed save leaves no folder behind. Declared before what writes into the folder,
// so that their scratch files are gone when it goes.
class FolderMadeForSave {
public:
    FolderMadeForSave(std::string folder, bool made) : folder_(std::move(folder)), made_(made) {}
    ~FolderMadeForSave();
    FolderMadeForSave(const FolderMadeForSave&) = delete;
    FolderMadeForSave& operator=(const FolderMadeForSave&) = delete;
    void keep() { made_ = false; }

private:
    std::string folder_;
    bool made_;
};

// Makes the renames and removals done in `folder` survive a power cut; false (errno set)
// when it cannot.
bool SyncFolder(const std::string& folder);

// Forces the bytes of the finished file at `path` to the disk; false (errno set) when it cannot.
bool SyncFile(const std::string& path);

// Renames a synced file over `to` and syncs the folder of `to`, so that the rename is not
// undone by a power cut. False (errno set) when the rename fails (nothing renamed) or the
// folder cannot be synced (the file renamed, but maybe not on disk).
bool RenameDurably(const std::string& from, const std::string& to);

// A byte copy, streamed, through a temporary file beside the target. A missing source
// copies nothing and returns false; so does a failure, with the target left as it was.
bool CopyFileAtomically(const std::string& from, const std::string& to);

// The calls that make a write survive a power cut.
enum class DurableCall { SyncFile, Rename, SyncFolder };

// For tests: told of each such call as it is made, with the file or folder it is made on
// and, for a rename, its target.
inline std::function<void(DurableCall call, const std::string& path, const std::string& target)>
    g_durableCallHook;

// Creates an empty file with a unique name in `folder` ("." + stem + ".XXXXXX" + suffix, the
// stem cut where the name would be longer than the folder takes) and returns its path, or an empty
// text when the folder cannot take it. The caller removes it.
std::string MakeUniqueTempPath(const std::string& folder, const std::string& stem,
                               const std::string& suffix);

// True for the name of a temporary file this program makes: "." + name + "." + six letters
// or digits (AtomicFileWriter), then possibly one of the suffixes MakeUniqueTempPath is
// given (".Txt", ".mdb").
bool IsProgramTempName(const std::string& name);

// The name of the file a temporary file of the program stands for (".Tickets.Txt.a1B2c3"
// and ".Tickets.a1B2c3.Txt" stand for "Tickets.Txt"); "" for any other name.
std::string TempFileTarget(const std::string& name);

// The program's temporary files in `folder` (not in its subfolders).
std::vector<std::string> ProgramTempFilesIn(const std::string& folder);

// Removes the program's temporary files that a killed run left in `folder` (not in its
// subfolders), except those named in `keep`; other files stay. Returns how many were
// removed.
int RemoveStaleTempFiles(const std::string& folder, const std::vector<std::string>& keep = {});

// The same in a folder of the user's: only the temporary files of the named files go (of a
// long name, those whose cut name it begins with).
int RemoveStaleTempFilesOf(const std::string& folder, const std::vector<std::string>& names);

// Reads a whole file into `content`. A missing file is empty content and true; false
// only when the file exists but cannot be read. `onBlock` is called after each block read,
// so that a window stays painted over a long file.
bool ReadWholeFile(const std::string& path, std::string& content,
                   const std::function<void()>& onBlock = {});

// The whole content of a file that must be there; throws ProgramError ("Cannot open
// file ...") when it is missing or cannot be read.
std::string ReadExistingFile(const std::string& path);
