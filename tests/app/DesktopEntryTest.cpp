#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QSettings>
#include <QWidget>
#include <filesystem>

#include "app/U_main.h"
#include "paths/BuildPaths.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// The desktop entry that is installed with the program.
fs::path DesktopEntry() {
    const fs::path folder = FixturesFolder().parent_path().parent_path() / "data" / "desktop";
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".desktop") return entry.path();
    return {};
}

// Each size the icon is drawn at, drawn at that size: a desktop scales none of them.
void ExpectTheProgramIcon(const QIcon& icon, const char* window) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << window << " " << size;
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << window << " " << size;
    }
}

}  // namespace

// The Wayland app id is the desktop file name: the desktop finds the entry, and so the
// program's name and icon, by it. The entry's icon is installed under the same name.
TEST(DesktopEntryTest, TheProgramNamesItsEntry) {
    const fs::path entry = DesktopEntry();
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), entry.stem().string());
    QSettings read(QString::fromStdString(entry.string()), QSettings::IniFormat);
    EXPECT_EQ(read.value("Desktop Entry/Icon").toString(), QGuiApplication::desktopFileName());
}

TEST(DesktopEntryTest, EveryWindowCarriesTheProgramIcon) {
    TestProgramFolder folder;
    Started window;
    ExpectTheProgramIcon(frmMaim->windowIcon(), "main window");
    QWidget other;
    ExpectTheProgramIcon(other.windowIcon(), "another window");
}
