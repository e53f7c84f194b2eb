/*
 * Checks how the program recognises the temporary files it writes beside a file. Starting the
 * program must delete such files left in the program folder and leave every other file and folder
 * as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Globals.h"
#include "platform/Files.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// Accepted names start with a dot and a base name, and carry a six-character tag of letters or
// digits, either last or before a final .Txt or .mdb. A longer tag, a hyphen, an empty base, no
// tag or another extension is refused.
TEST(ProgramTempName, OnlyThePatternsTheProgramMakes) {
    for (const char* name : {".Tickets.Txt.a1B2c3", ".Current_Set.ini.ZZZZZZ",
                             ".download.x1y2z3.Txt", ".Filters_Data.abcdef.mdb", ".x.000000"})
        EXPECT_TRUE(IsProgramTempName(name)) << name;
    for (const char* name : {"Tickets.Txt", ".Tickets.Txt", ".Tickets.Txt.bak",
                             ".Tickets.Txt.abc-12", "Tickets.Txt.abcdef", "..abcdef", ".abcdef",
                             ".download.x1y2z3.doc", ".Tickets.Txt.abcdefg", ""})
        EXPECT_FALSE(IsProgramTempName(name)) << name;
}

// What a killed rewrite, download or project load leaves, and what must stay beside it.
TEST(StaleTempFiles, AreRemovedAtStartAndNothingElse) {
    TestProgramFolder folder;
    const char* stale[] = {"Data/.Tickets.Txt.a1B2c3", "Drawings/.download.Xy12ab.Txt",
                           ".Lottery_Set.ini.QWErty", "Data/.Filters_Data.abc123.mdb",
                           "Delaware Midday Pick-4/.Current_Set.ini.abc123"};
    // Data/p3/.deeper.abcdef has a matching name but sits two folders down, so the sweep reaches
    // only the program folder and its direct subfolders.
    const char* kept[] = {"Data/.Tickets.Txt.bak", "Data/notes.Txt.abcdef", "Drawings/.hidden",
                          "Data/p3/.deeper.abcdef", "mine.Txt"};
    for (const char* name : stale) {
        fs::create_directories(folder.file(name).parent_path());
        folder.write(name, "left by a killed run");
    }
    std::vector<std::pair<std::string, std::string>> before;
    for (const char* name : kept) {
        fs::create_directories(folder.file(name).parent_path());
        // A file that already exists is left untouched, and its content is recorded for comparison
        // either way.
        if (!fs::exists(folder.file(name))) folder.write(name, std::string("keep ") + name);
        before.emplace_back(name, folder.read(name));
    }
    // A folder with a temporary-looking name must survive the start.
    fs::create_directories(folder.file("Data/.folder.abcdef"));
    {
        Started program;
        EXPECT_EQ(g_sAppDir, folder.appDir());
    }
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder.file(name))) << name;
    for (const auto& [name, content] : before) EXPECT_EQ(folder.read(name), content) << name;
    EXPECT_TRUE(fs::is_directory(folder.file("Data/.folder.abcdef")));
}

}  // namespace
