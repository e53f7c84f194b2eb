#pragma once

// INI files with Windows semantics: sections and keys are case-insensitive, every read
// has a default (a missing file, section or key, or a non-number, gives it), values keep
// their trailing blanks, other content (order, comments) is preserved, and each write
// creates the file and section as needed and is saved atomically at once.

#include <string>
#include <vector>

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    void SetPath(const std::string& path) { path_ = path; }
    const std::string& Path() const { return path_; }
    bool FileExists() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // False when the file could not be written (the old file is then untouched).
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSection(const std::string& section) const;  // its keys
    std::vector<std::string> ReadSections() const;
    bool EraseSection(const std::string& section);
    bool DeleteKey(const std::string& section, const std::string& key);

private:
    std::string path_;
};

// An item index kept in the file: `fallback` when the key is missing or not a number, and
// when the index lies outside 0 .. choices - 1, so that its list keeps a choice.
int ReadItemIndex(const IniFile& ini, const std::string& section, const std::string& key,
                  int choices, int fallback);
