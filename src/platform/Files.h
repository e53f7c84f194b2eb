#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Writes a file through a unique temporary file in the same folder, renamed over the
// target on commit. Until then, and on every failure, the old file stays whole; the
// temporary file is removed on every path out.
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
    // Flushes, syncs and renames over the target. False (old file kept) on any failure.
    bool commit();
    const std::string& targetPath() const { return target_; }

private:
    void discard();

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// The whole content at once; false when anything failed (the old file is then untouched).
bool WriteFileAtomically(const std::string& path, std::string_view content);

// Creates an empty file with a unique name in `folder` ("<stem>XXXXXX<suffix>") and returns
// its path, or an empty text when the folder cannot take it. The caller removes it.
std::string MakeUniqueTempPath(const std::string& folder, const std::string& stem,
                               const std::string& suffix);

// Reads a whole file into `content`. A missing file is empty content and true; false
// only when the file exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);
