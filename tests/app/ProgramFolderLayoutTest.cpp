/*
 * Tests how a program folder is laid from the shipped files and how startup treats the folder that
 * ARDEVAL_HOME names. A fresh folder must match the build template, and a missing or empty home is
 * laid at startup. A folder of foreign files is refused and left untouched, an older build's
 * folder keeps the user's files and gains what it lacks, and a failing script leaves no database
 * behind. A log left without its database is set aside under a unique time-stamped name.
 * FilesUnder and Rows compare folders and databases, and HomeFolder sets ARDEVAL_HOME for one
 * scope.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/ProgramFolder.h"
#include "app/U_main.h"
#include "paths/BuildPaths.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/gui/Dialogs.h"
#include "support/LoggedDatabase.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Every file under `root` by its relative path.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    // Only regular files are kept, so empty directories such as Drawings never appear in the set.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Read only: the build's template is copied by tests running beside this one, which must
// never meet a log file that comes and goes.
int Rows(const fs::path& database, const std::string& table) {
    DbConnection db;
    db.Open(database.string(), DbFileMode::ReadOnly);
    DbQuery query(db);
    query.SetSQL("select count(*) from " + table);
    query.Open();
    // count(*) yields one row, so field 0 holds the table's row count.
    return query.Fields(0).AsInteger();
}

class HomeFolder {
public:
    // The last argument 1 replaces any value already set; the destructor removes the variable, so
    // later tests start without it.
    explicit HomeFolder(const fs::path& folder) { setenv("ARDEVAL_HOME", folder.c_str(), 1); }
    ~HomeFolder() { unsetenv("ARDEVAL_HOME"); }
};

TEST(ProgramFolderLayout, TheProgramCarriesEverythingTheBuildTemplateHolds) {
    TempDir laid;
    SettleProgramFolder(ShippedFiles(), laid.file("home"));
    const fs::path tmpl = ProgramFolderTemplate();
    std::set<std::string> expected = FilesUnder(tmpl);
    // The template's .laid file is expected only in the template, not in the laid folder.
    expected.erase(".laid");
    EXPECT_EQ(FilesUnder(laid.path() / "home"), expected);
    for (const std::string& file : expected) {
        // Databases are not compared byte for byte; they are checked below by the row counts of
        // their Filters and lottery tables.
        if (file.ends_with(".mdb")) continue;
        EXPECT_EQ(ReadBytes(laid.path() / "home" / file), ReadBytes(tmpl / file)) << file;
    }
    for (const char* table : {"Filters", "lottery"})
        EXPECT_EQ(Rows(laid.path() / "home" / "Data" / "Morvethian_data.mdb", table),
                  Rows(tmpl / "Data" / "Morvethian_data.mdb", table))
            << table;
}

TEST(ProgramFolderLayout, StartOnAMissingOrEmptyFolderLaysItAndShowsTheShippedFilters) {
    // The first pass has no home folder at all; the second has the folder but leaves it empty.
    for (const bool exists : {false, true}) {
        TempDir root;
        const fs::path home = root.path() / "new home";
        if (exists) fs::create_directories(home);
        HomeFolder env(home);
        DialogScript script;
        {
            // Checks inside this scope run while the main window is up; it closes at the scope's
            // end, before the settings file is checked.
            Started window;
            EXPECT_TRUE(fs::is_regular_file(home / "Data" / "Morvethian_data.mdb"));
            EXPECT_TRUE(fs::is_regular_file(home / "Data" / "p4" / "quads.Txt"));
            EXPECT_TRUE(fs::is_directory(home / "Drawings"));
            EXPECT_GT(DataMod->QueFilters.RecordCount(), 0);
        }
        // At the end the lottery folder and its settings were written, and nothing failed.
        EXPECT_TRUE(fs::is_regular_file(home / "Delaware Midday Pick-4" / "Current_Set.ini"));
        // DialogScript records every dialog shown, so an empty list means no message appeared; its
        // text is printed if one did.
        EXPECT_TRUE(script.shown().empty()) << script.messages().join("\n").toStdString();
    }
}

TEST(ProgramFolderLayout, AFolderOfSomethingElseIsRefusedAndLeftAsItWas) {
    TempDir home;
    WriteBytes(home.path() / "thesis.odt", "mine");
    HomeFolder env(home.path());
    try {
        // Startup must throw a ProgramError whose text names both the folder and the variable;
        // reaching the next line means the folder was accepted.
        CreateStartupWindows();
        ADD_FAILURE() << "the folder was taken";
    } catch (const ProgramError& error) {
        EXPECT_NE(std::string(error.what()).find(home.path().string()), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("ARDEVAL_HOME"), std::string::npos);
    }
    // Runs after the failed start and before the checks, so they see the state left once startup
    // is undone.
    DestroyStartupWindows();
    EXPECT_EQ(FilesUnder(home.path()), std::set<std::string>{"thesis.odt"});
    EXPECT_EQ(frmMaim, nullptr);
}

TEST(ProgramFolderLayout, AFolderOfAnOlderBuildKeepsTheUsersFilesAndGetsWhatItLacks) {
    TestProgramFolder folder;
    folder.write("Current_Set.ini", "[LotteryParam]\r\nProgramName=Mine\r\n");
    folder.write("Data/Tickets.Txt", "1 2 3 4\r\n");
    // These removals and the emptied Filters table stand in for an older build's folder.
    fs::remove_all(folder.file("Data/p4"));
    fs::remove(folder.file("Data/Filters_Data.mdb"));
    {
        DbConnection db;
        db.Open(folder.file("Data/Morvethian_data.mdb").string());
        db.Execute("delete from Filters");
    }
    SettleProgramFolder(ShippedFiles(), folder.appDir());
    EXPECT_EQ(folder.read("Current_Set.ini"), "[LotteryParam]\r\nProgramName=Mine\r\n");
    EXPECT_EQ(folder.read("Data/Tickets.Txt"), "1 2 3 4\r\n");
    // Settling adds missing files but does not refill an existing database, so the emptied table
    // stays at 0 rows.
    EXPECT_EQ(Rows(folder.file("Data/Morvethian_data.mdb"), "Filters"), 0);
    EXPECT_TRUE(fs::is_regular_file(folder.file("Data/p4/quads.Txt")));
    EXPECT_TRUE(fs::is_regular_file(folder.file("Data/Filters_Data.mdb")));
    EXPECT_EQ(InspectProgramFolder(folder.appDir()), ProgramFolderKind::Laid);
}

TEST(ProgramFolderLayout, AFailingScriptLeavesNoDatabaseBehind) {
    TempDir home;
    // The rows script inserts into a table the schema never creates, so settling must fail partway
    // through.
    const std::vector<ShippedFile> broken = {{"Broken.sql", "create table T(a);"},
                                             {"Broken.rows.sql", "insert into Missing values(1);"}};
    EXPECT_THROW(SettleProgramFolder(broken, home.path().string()), ProgramError);
    EXPECT_FALSE(fs::exists(home.path() / "Data" / "Broken.mdb"));
    for (const std::string& file : FilesUnder(home.path() / "Data"))
        EXPECT_EQ(file.find("Broken"), std::string::npos) << file;
}

// A database laid anew beside the log of one that went (a kill, then the file deleted) is
// the shipped database: the log is set aside, not replayed into it, and a later one, even
// within the same second, replaces none, as only its own log gives a database back.
TEST(ProgramFolderLayout, ADatabaseLaidBesideALogLeftWithoutItIsTheShippedOne) {
    // The same check runs for both kinds of log a database can leave.
    for (const DatabaseLog log : {DatabaseLog::WriteAheadLog, DatabaseLog::HotJournal}) {
        TestProgramFolder folder;
        const std::string database = folder.file("Data/Filters_Data.mdb").string();
        const FilterRows shipped = OrdinaryRows(database);
        const std::string model = folder.file("model.mdb").string();
        fs::copy_file(database, model);
        std::map<std::string, std::string> setAside;  // file name, the log it holds
        // Two rounds, so the second set-aside log has to get a name that differs from the first.
        for (int round = 0; round < 2; ++round) {
            LeaveWithLog(log, model, database);
            // The log's bytes are read before the database goes, so the set-aside copy can be
            // compared with them.
            const std::string left = ReadBytes(LogOf(log, database));
            fs::remove(database);
            const std::vector<SetAsideLog> told =
                SettleProgramFolder(ShippedFiles(), folder.appDir()).setAside;
            EXPECT_EQ(OrdinaryRows(database), shipped) << LogOf(log, database);
            EXPECT_FALSE(fs::exists(LogOf(log, database)));
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].database, database);
            EXPECT_EQ(told[0].log, LogOf(log, database));
            setAside[fs::path(told[0].setAside).filename().string()] = left;
        }
        EXPECT_EQ(setAside.size(), 2u);
        for (const std::string& file : FilesUnder(folder.file("Data"))) {
            // Every Filters file other than the database itself must be one of the set-aside logs
            // with its exact bytes; the ASSERT fails on any extra file.
            if (!file.starts_with("Filters") || file == "Filters_Data.mdb") continue;
            ASSERT_TRUE(setAside.contains(file)) << file;
            EXPECT_TRUE(folder.read("Data/" + file) == setAside[file]) << file;
            setAside.erase(file);
        }
        // A name left here is a set-aside log that was reported but not found in Data.
        EXPECT_TRUE(setAside.empty());
    }
}

// A log is set aside under the local time it was set aside; one set aside in the same
// second as another gets a name of its own.
TEST(ProgramFolderLayout, SetAsideLogsAreNamedByTheirTimeEachItsOwn) {
    TempDir data;
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // tm_mon counts from zero, so 11 is December, the 12 in the expected name.
    local.tm_mon = 11;
    local.tm_mday = 13;
    local.tm_hour = 21;
    local.tm_min = 45;
    // -1 lets mktime work out daylight saving itself, so the local wall time stays 21:45.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::string log = data.file("Morvethian_data.mdb-wal");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        names.push_back(SetAsideLogPath(log, when));
        // Each name is written before the next call, so that call finds it taken and adds a
        // suffix: no suffix, then -2, then -3.
        WriteBytes(names.back(), "a log");
    }
    // tm_sec was zero-initialised, so the stamp ends in 00 seconds: 214500.
    const std::string first = log + ".set-aside-2026-12-13-214500";
    EXPECT_EQ(names, (std::vector<std::string>{first, first + "-2", first + "-3"}));
}

}  // namespace
