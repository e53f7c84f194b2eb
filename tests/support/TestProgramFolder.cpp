#include "support/TestProgramFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "paths/BuildPaths.h"

namespace fs = std::filesystem;

namespace {
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "ardeval-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(buffer.data());
}
}  // namespace

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteBytes(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

TestProgramFolder::TestProgramFolder() : root_(MakeTempDir()) {
    fs::copy(ProgramFolderTemplate(), root_, fs::copy_options::recursive);
    fs::remove(root_ / ".laid");
    setenv("ARDEVAL_HOME", root_.c_str(), 1);
}

TestProgramFolder::~TestProgramFolder() {
    unsetenv("ARDEVAL_HOME");
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TestProgramFolder::write(const std::string& relative, const std::string& content) const {
    WriteBytes(root_ / relative, content);
}

std::string TestProgramFolder::read(const std::string& relative) const {
    return ReadBytes(root_ / relative);
}

fs::path FixturePath(const std::string& name) { return FixturesFolder() / name; }

std::string ReadFixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

TempDir::TempDir() : root_(MakeTempDir()) {}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}
