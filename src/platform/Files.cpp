/*
 * Writes files so that a crash never leaves a half-written target, and finds and removes the
 * scratch files this leaves behind. AtomicFileWriter makes a scratch file named "." + stem +
 * ".XXXXXX" in the target's folder and buffers writes into it, keeping the errno of the first
 * failure. finish() flushes and syncs that file, and commit() renames it over the target through
 * RenameDurably; release() instead gives the finished file to the caller. TempFileTarget reads
 * these names back to the file they stand for, which is how the cleanup functions tell the
 * program's scratch files from other files. Each sync and rename is reported to g_durableCallHook
 * before it is made.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Text.h"

namespace {
// A bare name gives "." rather than an empty folder, so pathconf, open and the mkstemp pattern get
// a real folder: "Tickets.Txt" gives ".", "/a/b.txt" gives "/a".
std::string FolderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Runs before the call it reports, so a hook that throws stops that call from being made.
void Tell(DurableCall call, const std::string& path, const std::string& target = {}) {
    if (g_durableCallHook) g_durableCallHook(call, path, target);
}

constexpr std::size_t kTempNameExtra = 8;  // the "." before and ".XXXXXX" after the stem

// The part of `name` that a temporary file's name in `folder` keeps: "." + it + ".XXXXXX" +
// a suffix of `suffixBytes` fits the longest name the folder takes. A character is not split.
std::string TempNameStem(const std::string& folder, const std::string& name,
                         std::size_t suffixBytes) {
    // Worked example: if the folder takes 255 bytes and the suffix is ".Txt", room is 255 - 8 - 4
    // = 243. A folder that takes too little for the extras still keeps one byte of the name.
    const std::size_t longest = LongestNameIn(folder);
    const std::size_t room = longest > kTempNameExtra + suffixBytes
                                 ? longest - kTempNameExtra - suffixBytes
                                 : std::size_t{1};
    if (name.size() <= room) return name;
    // cut < name.size() here, so name[cut] is in range. Stepping back over UTF-8 continuation
    // bytes (10xxxxxx) ends the stem before a character's first byte, so no character is split.
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}
}  // namespace

std::size_t LongestNameIn(const std::string& folder) {
    constexpr std::size_t kUsual = 255;
    // pathconf gives -1 on error or when there is no limit; both fall back to 255.
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : kUsual;
}

void RequireNameThatFits(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t longest = LongestNameIn(FolderOf(path));
    // Lengths are compared in bytes, not characters, since the file system's limit counts bytes.
    if (name.size() <= longest) return;
    constexpr std::size_t kShownNameChars = 40;
    throw ProgramError("The name \"" + ShownText(name, kShownNameChars) +
                       "\" is too long: a file name here holds at most " + std::to_string(longest) +
                       " bytes, this one has " + std::to_string(name.size()) + ".");
}

std::string ExistingInAnyCase(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status does not follow links, so a broken link still counts as existing.
    if (fs::exists(fs::symlink_status(path, error))) return path;
    const fs::path wanted(path);
    const std::string name = wanted.filename().string();
    const fs::path folder = wanted.parent_path().empty() ? fs::path(".") : wanted.parent_path();
    // Directory order is unspecified, so if several entries differ from the name only in case, any
    // of them may be returned. A folder that cannot be listed gives "".
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string found = it->path().filename().string();
        // Joined to the parent as given, so a relative path stays relative.
        if (SameIgnoringAsciiCase(found, name)) return (wanted.parent_path() / found).string();
    }
    return {};
}

std::string FirstExistingInAnyCase(const std::vector<std::string>& paths) {
    // The order of `paths` sets which one wins when several exist.
    for (const std::string& path : paths)
        if (std::string existing = ExistingInAnyCase(path); !existing.empty()) return existing;
    return {};
}

std::string InAnyCase(const std::string& path) {
    std::string existing = ExistingInAnyCase(path);
    return existing.empty() ? path : existing;
}

FolderMadeForSave::~FolderMadeForSave() {
    std::error_code error;
    // A folder that is gone or cannot be checked (error set) is left alone; keep() stops the
    // removal.
    if (made_ && std::filesystem::is_empty(folder_, error) && !error)
        std::filesystem::remove(folder_, error);
}

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : target_(std::move(targetPath)) {
    const std::string folder = FolderOf(target_);
    std::string pattern =
        folder + "/." +
        TempNameStem(folder, std::filesystem::path(target_).filename().string(), 0) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemp fills in the X's in `buffer`. On failure file_ stays null, so isOpen() is false and
    // error() says why.
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temp_.assign(buffer.data());
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
        return;
    }
    // mkstemp creates 0600; the new file takes the old one's permissions.
    struct stat old {};
    ::fchmod(fd, ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    // setvbuf must come before any other use of the stream; it sets a 64 KiB buffer.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::write(std::string_view bytes) {
    if (file_ == nullptr || bytes.empty()) return;
    // Writes keep going after a failure, but fail() keeps only the first errno, so error() reports
    // the cause rather than a later symptom.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
}

void AtomicFileWriter::put(char c) {
    if (file_ != nullptr && std::fputc(c, file_) == EOF) fail();
}

void AtomicFileWriter::fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
}

// A failed write during the copy does not change the return value here; it sets failed_, which
// makes finish() fail.
bool AtomicFileWriter::copyFrom(const std::string& source) {
    std::error_code ec;
    if (!std::filesystem::exists(source, ec)) return true;
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) {
        fail();
        return false;
    }
    std::vector<char> block(1 << 20);
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0) write({block.data(), got});
    const bool read = std::ferror(in) == 0;
    if (!read) fail();  // before fclose, which may set errno anew
    std::fclose(in);
    return read;
}

bool AtomicFileWriter::finish() {
    if (finished_) return true;
    if (file_ == nullptr) return false;
    // fflush moves stdio's buffer to the kernel and fsync moves it to the disk; both must succeed,
    // in that order, before the rename is worth making.
    bool ok = !failed_ && std::fflush(file_) == 0;
    if (ok) {
        Tell(DurableCall::SyncFile, temp_);
        ok = ::fsync(::fileno(file_)) == 0;
    }
    if (!ok && !failed_) error_ = errno;
    // fclose is always called. Its error counts only when nothing failed before, so the first
    // cause stays in error_.
    if (std::fclose(file_) != 0 && ok) {
        error_ = errno;
        ok = false;
    }
    file_ = nullptr;
    // file_ is already null, so discard() here only unlinks the scratch file.
    if (!ok) discard();
    finished_ = ok;
    return ok;
}

bool AtomicFileWriter::commit() {
    if (!finish()) return false;
    // Reset so that a later finish() does not report a file that commit has already used.
    finished_ = false;
    if (!RenameDurably(temp_, target_)) {
        error_ = errno;
        discard();
        return false;
    }
    temp_.clear();
    return true;
}

std::string AtomicFileWriter::release() {
    if (!finish()) return {};
    finished_ = false;
    // Emptying temp_ stops the destructor's discard() from unlinking the file the caller now owns.
    return std::exchange(temp_, std::string());
}

// After commit() or release(), temp_ is empty and nothing is unlinked; calling it again does
// nothing.
void AtomicFileWriter::discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

std::string WithSystemReason(const std::string& message, int error) {
    // For ENOSPC this adds "No space left on device" on its own line.
    return error == 0 ? message : message + "\n" + std::generic_category().message(error);
}

std::string CannotCreateFileMessage(const std::string& path, int error) {
    return WithSystemReason("Cannot create file \"" + path + "\"", error);
}

void ThrowCannotCreateFile(const std::string& path, int error) {
    throw ProgramError(CannotCreateFileMessage(path, error));
}

bool HasExtension(const std::string& path, std::string_view extension) {
    const std::string name = std::filesystem::path(path).filename().string();
    // The name must be longer than the extension: "t3.TXT" matches ".Txt", but ".Txt" alone does
    // not.
    return name.size() > extension.size() &&
           SameIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                 extension);
}

std::string WithExtension(const std::string& chosen, std::string_view extension) {
    return HasExtension(chosen, extension) ? chosen : chosen + std::string(extension);
}

bool WriteFileAtomically(const std::string& path, std::string_view content) {
    AtomicFileWriter writer(path);
    writer.write(content);
    if (writer.commit()) return true;
    // Sets errno from the writer's first failure, not from the unlink done in cleanup.
    errno = writer.error();
    return false;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    std::error_code ec;
    // A missing or non-regular source fails before any scratch file is made, and errno is left as
    // it was.
    if (!std::filesystem::is_regular_file(from, ec)) return false;
    AtomicFileWriter writer(to);
    if (writer.copyFrom(from) && writer.commit()) return true;
    errno = writer.error();
    return false;
}

bool SyncFolder(const std::string& folder) {
    Tell(DurableCall::SyncFolder, folder);
    // O_DIRECTORY makes the open fail on anything that is not a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // A file system that cannot sync a folder (EINVAL) keeps its renames as well as it can.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved across close so that the caller sees fsync's errno.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool SyncFile(const std::string& path) {
    Tell(DurableCall::SyncFile, path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

bool RenameDurably(const std::string& from, const std::string& to) {
    Tell(DurableCall::Rename, from, to);
    // ::rename does not move a file across file systems. On failure nothing is synced, and errno
    // is rename's.
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    return SyncFolder(FolderOf(to)) &&
           (FolderOf(from) == FolderOf(to) || SyncFolder(FolderOf(from)));
}

std::string MakeUniqueTempPath(const std::string& folder, const std::string& stem,
                               const std::string& suffix) {
    std::string pattern =
        folder + "/." + TempNameStem(folder, stem, suffix.size()) + ".XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps keeps the suffix after the random part: folder "/p", stem "Tickets" and suffix
    // ".Txt" give "/p/.Tickets.a1B2c3.Txt". Only the name is returned; the empty file stays on
    // disk.
    const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {};
    // Scratch files may be renamed into place (a downloaded history): not owner-only.
    ::fchmod(fd, 0644);
    ::close(fd);
    return std::string(buffer.data());
}

std::string TempFileTarget(const std::string& name) {
    std::string_view rest = name;
    std::string_view suffix;
    // Case-sensitive, and only the first suffix that matches is stripped.
    for (const std::string_view known : {".Txt", ".mdb"}) {
        if (rest.ends_with(known)) {
            suffix = known;
            rest.remove_suffix(known.size());
            break;
        }
    }
    constexpr std::size_t kUnique = 6;
    // "." + at least one character + "." + the unique part.
    if (rest.size() < kUnique + 3 || rest.front() != '.') return {};
    const std::string_view unique = rest.substr(rest.size() - kUnique);
    const auto isAlnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (rest[rest.size() - kUnique - 1] != '.' ||
        !std::all_of(unique.begin(), unique.end(), isAlnum))
        return {};
    // Trace: ".Tickets.Txt.a1B2c3" has 19 bytes, so substr(1, 11) gives "Tickets.Txt". For
    // ".Tickets.a1B2c3.Txt", ".Txt" is stripped, "Tickets" is kept and ".Txt" is added back.
    return std::string(rest.substr(1, rest.size() - kUnique - 2)) + std::string(suffix);
}

// A matching name always gives at least one character, so an empty result means the name does not
// match.
bool IsProgramTempName(const std::string& name) { return !TempFileTarget(name).empty(); }

namespace {
template <typename Wanted>
std::vector<std::filesystem::path> FilesNamed(const std::string& folder, Wanted wanted) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Listing stops at the first error and returns what it found so far. An entry whose type
    // cannot be read is skipped.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && wanted(it->path())) files.push_back(it->path());
    }
    return files;
}

template <typename Stale>
int RemoveFilesNamed(const std::string& folder, Stale isStale) {
    int removed = 0;
    for (const std::filesystem::path& file : FilesNamed(folder, isStale)) {
        std::error_code removeError;
        // A file that cannot be removed is skipped and not counted.
        if (std::filesystem::remove(file, removeError)) ++removed;
    }
    return removed;
}

bool HasProgramTempName(const std::filesystem::path& path) {
    return IsProgramTempName(path.filename().string());
}
}  // namespace

std::vector<std::string> ProgramTempFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const std::filesystem::path& file : FilesNamed(folder, HasProgramTempName))
        files.push_back(file.string());
    return files;
}

int RemoveStaleTempFiles(const std::string& folder, const std::vector<std::string>& keep) {
    return RemoveFilesNamed(folder, [&](const std::filesystem::path& path) {
        std::error_code error;
        return HasProgramTempName(path) &&
               std::none_of(keep.begin(), keep.end(), [&](const std::string& kept) {
                   // Compared by file identity, not by text, so a kept file reached by another
                   // spelling of its path still matches.
                   return std::filesystem::equivalent(path, kept, error);
               });
    });
}

int RemoveStaleTempFilesOf(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> stems;
    // Cut the same way the writer cuts, so the temporary files of a long name are matched by its
    // cut form.
    for (const std::string& name : names) stems.push_back(TempNameStem(folder, name, 0));
    return RemoveFilesNamed(folder, [&stems](const std::filesystem::path& path) {
        const std::string target = TempFileTarget(path.filename().string());
        return !target.empty() && std::find(stems.begin(), stems.end(), target) != stems.end();
    });
}

bool ReadWholeFile(const std::string& path, std::string& content,
                   const std::function<void()>& onBlock) {
    content.clear();
    std::error_code ec;
    // A missing file gives true with empty content; a folder or other non-regular entry gives
    // false.
    if (!std::filesystem::exists(path, ec)) return true;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read straight into the text at its size: a long history is not copied while it grows.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) content.reserve(size);
    char block[1 << 16];
    // The last block is short, so read() fails but gcount() is above zero; it is appended before
    // eof ends the loop. Only bad() counts as a read failure.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        content.append(block, static_cast<std::size_t>(in.gcount()));
        if (onBlock) onBlock();
        if (in.eof()) break;
    }
    if (in.bad()) return false;
    return true;
}

std::string ReadExistingFile(const std::string& path) {
    std::string content;
    std::error_code error;
    // Checked first because ReadWholeFile treats a missing file as empty success.
    if (!std::filesystem::is_regular_file(path, error) || !ReadWholeFile(path, content)) {
        throw ProgramError("Cannot open file \"" + path + "\".");
    }
    return content;
}
