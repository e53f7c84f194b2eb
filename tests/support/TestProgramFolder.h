#pragma once

#include <filesystem>
#include <string>

// A fresh program folder in a temporary directory, laid from the build's pristine
// template, with ARDEVAL_HOME pointing at it. Removed again when the test ends.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // The folder as the program keeps it: with a trailing "/".
    std::string appDir() const { return root_.string() + "/"; }
    std::filesystem::path file(const std::string& relative) const { return root_ / relative; }

    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path root_;
};

// A file under tests/fixtures.
std::filesystem::path FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);

// A temporary directory of its own, removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return root_; }
    std::string file(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& content);

// While it lives, HOME and the user's configuration, data, cache and state folders are in a
// temporary folder of the test program's own, removed at its end: no test reads or writes the
// player's settings, Qt's file dialogs' among them. Made before the application object, since
// Qt reads those folders once.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};
