/*
 * Makes folders with mkdtemp and points process-wide environment variables at them. A program
 * folder is copied from the build's template and named by ARDEVAL_HOME, and a private home is
 * named by HOME and the XDG folder variables. Each object removes its folder when it ends and
 * ignores failures there. The test at the end checks, against the account's real home, that Qt's
 * writable folders and its file dialog settings land in the private home.
 */
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "paths/BuildPaths.h"

namespace fs = std::filesystem;

namespace {

// Forms the path relative to the folder: it is empty when none can be formed and starts with ".."
// when the path lies outside. For example, /tmp/a/b in /tmp gives a/b, which is true, and the
// folder itself gives ".", also true.
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = fs::weakly_canonical(path).lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "ardeval-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp fills in the XXXXXX in place, so it needs this writable, null-terminated copy; a
    // folder that was not made throws rather than return a path.
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(buffer.data());
}
}  // namespace

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened reads as an empty string.
    content << in.rdbuf();
    return content.str();
}

void WriteBytes(const fs::path& path, const std::string& content) {
    // Missing parent folders are made first, and trunc replaces any earlier content whole.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

TestProgramFolder::TestProgramFolder() : root_(MakeTempDir()) {
    fs::copy(ProgramFolderTemplate(), root_, fs::copy_options::recursive);
    // The template's .laid file is not carried into the copy.
    fs::remove(root_ / ".laid");
    setenv("ARDEVAL_HOME", root_.c_str(), 1);
}

TestProgramFolder::~TestProgramFolder() {
    // The variable is unset, not set back to what it held before, and the error code keeps removal
    // failures inside the destructor.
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

// Canonical, so that it compares with the canonical temporary directory the check below measures
// against.
PrivateHome::PrivateHome() : root_(fs::canonical(MakeTempDir())) {
    // The X server is still reached with the player's own key to it.
    if (const char* home = std::getenv("HOME");
        home != nullptr && std::getenv("XAUTHORITY") == nullptr)
        setenv("XAUTHORITY", (fs::path(home) / ".Xauthority").c_str(), 1);
    // So is the input method: ibus tells its clients where it listens in a file under the
    // configuration folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The ibus folder is found through the player's own XDG_CONFIG_HOME or HOME, so both are read
    // here before they are replaced below.
    const fs::path ownConfig = config != nullptr ? fs::path(config)
                               : home != nullptr ? fs::path(home) / ".config"
                                                 : fs::path();
    // A missing ibus folder or a failed copy only leaves the tests without the input method.
    std::error_code noInputMethod;
    if (!ownConfig.empty() && fs::is_directory(ownConfig / "ibus/bus", noInputMethod)) {
        fs::create_directories(root_ / ".config/ibus");
        fs::copy(ownConfig / "ibus/bus", root_ / ".config/ibus/bus", noInputMethod);
    }
    setenv("HOME", root_.c_str(), 1);
    for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", ".config"},
                                           {"XDG_DATA_HOME", ".local/share"},
                                           {"XDG_CACHE_HOME", ".cache"},
                                           {"XDG_STATE_HOME", ".local/state"}}) {
        fs::create_directories(root_ / folder);
        setenv(variable, (root_ / folder).c_str(), 1);
    }
}

PrivateHome::~PrivateHome() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// Every test program links this file: the check runs in each of them, whatever its start-up.
TEST(PrivateHomeTest, SettingsAndUserFoldersStayInATemporaryFolder) {
    // The real home comes from the account database, since HOME now names the private folder.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const fs::path own = fs::weakly_canonical(account->pw_dir);
    const fs::path temporary = fs::canonical(fs::temp_directory_path());
    const fs::path home = QDir::homePath().toStdString();
    EXPECT_TRUE(Inside(home, temporary)) << home;
    for (const auto location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::ConfigLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::AppDataLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::CacheLocation}) {
        const std::string folder = QStandardPaths::writableLocation(location).toStdString();
        EXPECT_TRUE(Inside(folder, home) && !Inside(folder, own)) << folder;
    }
    // A file dialog keeps where it was and how it looked in Qt's own settings.
    const fs::path qtSettings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
        "/QtProject.conf";
    // Removed first, so that finding it afterwards proves the dialog wrote it.
    fs::remove(qtSettings);
    {
        // The block ends the dialog's life before the file is looked for.
        QFileDialog dialog(nullptr, "Open", QString::fromStdString(home.string()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        dialog.reject();
    }
    EXPECT_TRUE(fs::exists(qtSettings)) << qtSettings;
    EXPECT_TRUE(Inside(qtSettings, home)) << qtSettings;
}
