#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "app/ProjectFile.h"
#include "app/U_main.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "support/FileSizeLimit.h"
#include "support/LoggedDatabase.h"
#include "support/SmallFileSystem.h"
#include "support/SshfsMount.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* file;
    const char* folder;
};
std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.file; }
class ProjectFolder : public ::testing::TestWithParam<FolderCase> {};
TEST_P(ProjectFolder, IsTheFileWithoutItsExtension) {
    EXPECT_EQ(ProjectFolderOf(GetParam().file), GetParam().folder);
}
INSTANTIATE_TEST_SUITE_P(Paths, ProjectFolder,
                         ::testing::Values(FolderCase{"/w/Week 12.pr2", "/w/Week 12"},
                                           FolderCase{"/My.Projects/week12.pr2",
                                                      "/My.Projects/week12"},
                                           FolderCase{"/w/a.b.pr2", "/w/a.b"}));

TEST(ProjectFileName, AppendsPr2UnlessItEndsSo) {
    EXPECT_EQ(ProjectFileName("/w/week12"), "/w/week12.pr2");
    EXPECT_EQ(ProjectFileName("/w/week12.pr2"), "/w/week12.pr2");
    EXPECT_EQ(ProjectFileName("/w/week12.PR2"), "/w/week12.PR2");
    EXPECT_EQ(ProjectFileName("/w/week12.Pr2"), "/w/week12.Pr2");
}

// Folders in and beside a program folder, and whether each is one the program keeps.
TEST(ProgramsOwnFolder, IsTheProgramFolderDataDrawingsOrALotteryFolderInAnyLetterCase) {
    TempDir work;
    const fs::path program = work.path() / "Ardeval";
    for (const char* made : {"Data/p3", "Drawings", "Pick 3 Day", "week12/Data"})
        fs::create_directories(program / made);
    fs::create_directories(work.path() / "elsewhere/Data");
    fs::create_directory_symlink(program / "Data", work.path() / "linked");
    const std::vector<std::string> lotteries = {"Pick 3 Day", "Pick 4 Night"};
    const std::pair<fs::path, bool> kFolders[] = {
        {program, true},
        {program / "", true},
        {program / "Data", true},
        {program / "data", true},
        {program / "DATA", true},
        {program / "dRAWINGS", true},
        {program / "Data/p3", true},
        {program / "Data/week12", true},
        {program / "week12/../Data", true},
        {program / "pick 3 DAY", true},
        {program / "Pick 4 Night", true},  // not played yet: no folder so far
        {program / "week12", false},
        {program / "Data2", false},
        {program / "week12/Data", false},
        {program / "Pick 3 Day/week12", false},
        {work.path(), false},
        {work.path() / "elsewhere/Data", false},
        {work.path() / "linked", true},
    };
    for (const auto& [folder, own] : kFolders)
        EXPECT_EQ(IsProgramsOwnFolder(folder.string(), program.string() + "/", lotteries), own)
            << folder;
}

// The program's folders mounted elsewhere (mount --bind) are still the program's: known by
// device and inode, not by how the path reads. The mounts are made in a child of its own
// mount namespace, so nothing is left mounted; where it cannot mount, the test is skipped.
TEST(ProgramsOwnFolder, IsKnownThroughABindMountElsewhere) {
    TempDir work;
    const fs::path program = work.path() / "Ardeval";
    for (const char* made : {"Data/p3", "Drawings", "Pick 3 Day"})
        fs::create_directories(program / made);
    const std::pair<const char*, const char*> kMounted[] = {
        {"Data", "mnt/data"}, {"Drawings", "mnt/drawings"}, {"Pick 3 Day", "mnt/lottery"}};
    for (const auto& [from, at] : kMounted) fs::create_directories(work.path() / at);
    fs::create_directories(work.path() / "mnt/plain");
    // Each folder, and whether it is one the program keeps.
    const std::pair<fs::path, bool> kFolders[] = {
        {work.path() / "mnt/data", true},
        {work.path() / "mnt/data/p3", true},
        {work.path() / "mnt/data/week12", true},  // not made yet: a folder in Data
        {work.path() / "mnt/drawings", true},
        {work.path() / "mnt/lottery", true},
        {work.path() / "mnt/lottery/week12", false},
        {work.path() / "mnt/plain", false},
    };
    constexpr int kCannotMount = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kCannotMount);
        for (const auto& [from, at] : kMounted)
            if (mount((program / from).c_str(), (work.path() / at).c_str(), nullptr, MS_BIND,
                      nullptr) != 0)
                _exit(kCannotMount);
        int wrong = 0;
        for (const auto& [folder, own] : kFolders)
            wrong = wrong * 2 + (IsProgramsOwnFolder(folder.string(), program.string() + "/",
                                                     {"Pick 3 Day"}) != own);
        _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no bind mount can be made here";
    // A bit for each folder judged wrong, the first folder highest.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

using Rows = std::vector<std::vector<std::string>>;

// The main window on a program folder of its own, shown once as at start-up.
class Projects : public ::testing::Test {
protected:
    TestProgramFolder folder;
    TempDir work;
    TDataMod data;
    std::unique_ptr<TfrmMaim> window;

    void SetUp() override {
        g_sAppDir = folder.appDir();
        data.DataModuleCreate();
        DataMod = &data;
        window = std::make_unique<TfrmMaim>();
        window->FormShow();
    }
    void TearDown() override {
        window.reset();
        DataMod = nullptr;
    }

    void setFilters(const Rows& rows) {
        data.daConnect.Execute("delete from Filters");
        for (const auto& row : rows)
            data.daConnect.Execute("insert into Filters values (?,?,?,?,?,?,?,?,?,?,?)",
                                   std::vector<DbValue>(row.begin(), row.end()));
    }
    Rows filters() {
        DbQuery query(data.daConnect, "select * from Filters");
        query.Open();
        Rows rows;
        for (query.First(); !query.Eof(); query.Next()) {
            rows.emplace_back();
            for (int i = 0; i < query.FieldCount(); ++i)
                rows.back().push_back(query.Fields(i).AsString());
        }
        return rows;
    }
    void setState(const std::string& tickets, const Rows& rows, const std::string& random,
                  const QString& condition) {
        WriteBytes(g_sTicketsFile, tickets);
        setFilters(rows);
        folder.write("randomlines.txt", random);
        window->ui->ComboRight->setEditText(condition);
        window->SaveCurrentSet();
    }
    void save(const std::string& name, bool expectOverwrite = false) {
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(name)));
        if (expectOverwrite) script.answer(MsgResult::Yes);
        script.answer(MsgResult::Ok);
        window->BtnSaveClick();
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages().back(),
                  QString::fromStdString("Project has been saved to: " + work.file(name)));
        if (expectOverwrite) {
            EXPECT_EQ(script.messages()[0], "File already exists, overwrite？");
        }
    }
    std::string rightCount() const {
        return IniFile(g_sLotteryDir + "Current_Set.ini")
            .ReadString("LotteryParam", "RightCountValue", "");
    }
};

const Rows kRowsA = {{"1", "1", "Sum", "Sum", "0", "7", "10-15", "memo", "", "0", "x"},
                     {"2", "0", "Odd", "Odd", "1", "3", "1 2", "", "1", "1", ""}};

TEST_F(Projects, SavedThenChangedThenLoadedBringsTicketsFiltersSettingsAndRandomLinesBack) {
    setState("1k2k3ktw4k5k6ktwp", kRowsA, "0 1 2\r\n3 4 5\r\n", "1-2 3");
    save("week12");
    EXPECT_TRUE(fs::is_regular_file(work.file("week12.pr2")));
    for (const char* name : {"Tickets.Txt", "Filters_Data.mdb", "randomlines.txt"})
        EXPECT_TRUE(fs::is_regular_file(work.file("week12/" + std::string(name)))) << name;

    setState("9 9 9\r\n", {}, "7 7 7\r\n", "AND");
    ASSERT_EQ(rightCount(), "AND");

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week12.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(), QStringList{QString::fromStdString("Project has been open from: " +
                                                                    work.file("week12.pr2"))});
    EXPECT_EQ(ReadBytes(g_sTicketsFile), "1k2k3ktw4k5k6ktwp");
    const DbGrid* grid = window->ui->DBGridEhTickets;
    ASSERT_EQ(grid->gridModel()->rowCount(), 2);
    EXPECT_EQ(grid->cellText(1, 1), "4 5 6");
    EXPECT_EQ(filters(), kRowsA);
    EXPECT_EQ(rightCount(), "1-2 3");
    EXPECT_EQ(window->ui->ComboRight->currentText(), "1-2 3");
    QStringList random;
    for (int i = 0; i < window->ui->randomRzListBox->count(); ++i)
        random << window->ui->randomRzListBox->item(i)->text();
    EXPECT_EQ(random, (QStringList{"0 1 2", "3 4 5"}));
}

TEST_F(Projects, ASavedProjectCarriesTheCountsOfItsTicketsAndLoadingShowsThem) {
    WriteBytes(g_sTicketsFile, "1k2k3ktw4k5k6ktwp");
    iz_Count = i_TotalPage = 0;  // as after a start that lost its counts
    save("counted");
    const IniFile saved(work.file("counted.pr2"));
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "iz_Count", -1), 2);
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "i_TotalPage", -1), 1);

    WriteBytes(work.file("counted/Tickets.Txt"), "1k2k3ktw4k5k6ktw7k8k9ktwp");
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("counted.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_EQ(window->ui->LabelTotal->text(), "Total: 3 Tickets.");
    EXPECT_EQ(iz_Count, 3);
}

// The tool bar's Save and Open clicked by the user on the started program.
TEST(ProjectsByUser, SaveCountsTheTicketsFileAndOpenShowsTheProjectsCount) {
    TestProgramFolder folder;
    TempDir work;
    Started window;
    ASSERT_EQ(iz_Count, 0);
    // Tickets written since the start: the counts the window holds are stale.
    WriteBytes(g_sTicketsFile, "1k2k3ktw4k5k6ktwp");
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("counted"))).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnSave);
    const IniFile saved(work.file("counted.pr2"));
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "iz_Count", -1), 2);
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "i_TotalPage", -1), 1);
    EXPECT_EQ(window->ui->LabelTotal->text(), "Total: 2 Tickets.");

    WriteBytes(work.file("counted/Tickets.Txt"), "1k2k3ktw4k5k6ktw7k8k9ktwp");
    script.chooseFile(QString::fromStdString(work.file("counted.pr2"))).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnOpen);
    EXPECT_EQ(window->ui->LabelTotal->text(), "Total: 3 Tickets.");
    EXPECT_EQ(iz_Count, 3);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// Every file under `folder` with its bytes, and every folder (with no bytes), but for the
// index of a database's write-ahead log, which SQLite changes as it reads.
std::map<std::string, std::string> BytesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) files[entry.path().string() + "/"] = "";
        if (entry.is_regular_file() && !entry.path().string().ends_with("-shm"))
            files[entry.path().string()] = ReadBytes(entry.path());
    }
    return files;
}

// Save Project onto a name whose folder is one the program keeps, in any letter case, is
// refused with a message and leaves the program's files byte for byte; Load Project refuses a
// project there too.
TEST(ProjectsByUser, AFolderOfTheProgramsOwnHoldsNoProject) {
    TestProgramFolder folder;
    TempDir work;
    Started window;
    WriteBytes(g_sTicketsFile, "1k2k3ktw4k5k6ktwp");
    {
        // A save elsewhere first, which brings the lottery's settings up to date.
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file("week"))).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnSave);
        ASSERT_TRUE(fs::exists(work.file("week/Tickets.Txt")));
    }
    const auto programFiles = BytesUnder(folder.path());
    const std::string app = folder.appDir();
    const auto refusal = [](const std::string& projectFolder) {
        return QStringList{QString::fromStdString(
            "The folder \"" + projectFolder + "\" is Ardeval's own and cannot hold a project.")};
    };
    const std::pair<std::string, std::string> kChosen[] = {
        {app + "Data", app + "Data"},
        // The folder named is the one there, in its own letter case.
        {app + "data.pr2", app + "Data"},
        {app + "DATA.pr2", app + "Data"},
        {app + "drawings.PR2", app + "Drawings"},
        {app + g_sLotteryName + ".pr2", app + g_sLotteryName},
        {folder.path().string() + ".pr2", folder.path().string()},
    };
    for (const auto& [chosen, projectFolder] : kChosen) {
        SCOPED_TRACE(chosen);
        DialogScript script;
        script.chooseFile(QString::fromStdString(chosen)).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnSave);
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages(), refusal(projectFolder));
        EXPECT_TRUE(BytesUnder(folder.path()) == programFiles);
        EXPECT_FALSE(fs::is_regular_file(chosen) || fs::is_regular_file(chosen + ".pr2"));
    }

    // A project file beside the Data folder, whose files a project's would be.
    folder.write("Data.pr2", ReadBytes(g_sLotteryDir + "Current_Set.ini"));
    const auto withProjectFile = BytesUnder(folder.path());
    DialogScript script;
    script.chooseFile(QString::fromStdString(app + "Data.pr2")).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnOpen);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(), refusal(app + "Data"));
    EXPECT_TRUE(BytesUnder(folder.path()) == withProjectFile);
}

// The program folder mounted elsewhere by sshfs, whose folders have inode numbers of their
// own: a project saved into the mount's Data, Drawings or lottery folder is refused as in the
// folder itself, and one in a folder of the player's there is saved.
TEST(ProjectsByUser, AFolderOfTheProgramsOwnHoldsNoProjectThroughAnSshfsMount) {
    TestProgramFolder folder;
    TempDir work;
    Started window;
    SshfsMount mount(folder.path(), work.path() / "mnt", work.path());
    if (!mount.mounted()) GTEST_SKIP() << "sshfs cannot mount here";
    const std::string mnt = work.file("mnt");
    WriteBytes(g_sTicketsFile, "1k2k3ktw4k5k6ktwp");
    const auto programFiles = BytesUnder(folder.path());
    const std::pair<std::string, std::string> kRefused[] = {
        {mnt + "/Data/week", mnt + "/Data/week"},
        {mnt + "/data.pr2", mnt + "/Data"},
        {mnt + "/Drawings/week.PR2", mnt + "/Drawings/week"},
        {mnt + "/" + g_sLotteryName, mnt + "/" + g_sLotteryName},
        {mnt + ".pr2", mnt},
    };
    for (const auto& [chosen, projectFolder] : kRefused) {
        SCOPED_TRACE(chosen);
        DialogScript script;
        script.chooseFile(QString::fromStdString(chosen)).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnSave);
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages(),
                  QStringList{QString::fromStdString("The folder \"" + projectFolder +
                                                     "\" is Ardeval's own and cannot hold a "
                                                     "project.")});
        EXPECT_TRUE(BytesUnder(folder.path()) == programFiles);
    }

    fs::create_directory(folder.file("mine"));
    DialogScript script;
    script.chooseFile(QString::fromStdString(mnt + "/mine/week")).answer(MsgResult::Ok);
    user::ClickAction(window->ui->BtnSave);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(
        script.messages(),
        QStringList{QString::fromStdString("Project has been saved to: " + mnt + "/mine/week")});
    EXPECT_EQ(ReadBytes(folder.file("mine/week/Tickets.Txt")), "1k2k3ktw4k5k6ktwp");
}

// How the database fails right after a project load put its files in place, and how it
// recovers.
struct UnwritableCase {
    const char* name;
    std::vector<const char*> fail;  // run once the load's files are in place
    const char* recover;            // run once the load is over
    const char* why;
};
std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.name; }

// The project's files fit, a page of its tickets does not fit in the database.
class LoadOntoAnUnwritableDatabase : public ::testing::TestWithParam<UnwritableCase> {
protected:
    // Saves `count` tickets as a project, shows other tickets, then opens the project while
    // the database fails, and makes it writable again. The player is told why the grid is
    // empty, the grid shows none of the tickets it held before, and the tickets file holds
    // the project's tickets.
    void OpenProjectOntoFailingDatabase(int count) {
        const std::string tickets = NumberedTickets(count);
        WriteBytes(g_sTicketsFile, tickets);
        script.chooseFile(QString::fromStdString(work.file("week"))).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnSave);
        WriteBytes(g_sTicketsFile, "9k9k9ktwp");
        window->RefreshTicketsView();
        ASSERT_EQ(grid->gridModel()->rowCount(), 1);

        ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
        g_fileSwitchStepHook = [this](std::size_t) {
            for (const char* statement : GetParam().fail) DataMod->daConnect.Execute(statement);
        };
        script.chooseFile(QString::fromStdString(work.file("week.pr2")))
            .answer(MsgResult::Ok)
            .answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnOpen);
        g_fileSwitchStepHook = nullptr;
        EXPECT_EQ(script.messages().mid(1).join("\n").toStdString(),
                  "The tickets cannot be shown: " + std::string(GetParam().why) +
                      ". The tickets file keeps them all; turn the page to show them once the "
                      "database can be written.\nProject has been open from: " +
                      work.file("week.pr2"));
        EXPECT_EQ(ReadBytes(g_sTicketsFile), tickets);
        EXPECT_EQ(window->ui->LabelTotal->text().toStdString(),
                  "Total: " + std::to_string(count) + " Tickets.");
        EXPECT_EQ(grid->gridModel()->rowCount(), 0);
        DataMod->daConnect.Execute(GetParam().recover);
    }

    void TearDown() override {
        EXPECT_EQ(script.messages().size(), 3);
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
    }

    TestProgramFolder folder;
    TempDir work;
    Started window;
    DialogScript script;
    const DbGrid* grid = window->ui->DBGridEhTickets;
};

TEST_P(LoadOntoAnUnwritableDatabase, PriorOnTheFirstPageShowsItAndNextTheOneAfter) {
    ASSERT_NO_FATAL_FAILURE(OpenProjectOntoFailingDatabase(150));
    user::Click(window->ui->BitBtnPrior);
    ASSERT_EQ(grid->gridModel()->rowCount(), 100);
    EXPECT_EQ(grid->cellText(0, 1), "0 0 0 1");
    EXPECT_EQ(grid->cellText(99, 1), "0 1 0 0");
    user::Click(window->ui->BitBtnNext);
    ASSERT_EQ(grid->gridModel()->rowCount(), 50);
    EXPECT_EQ(grid->cellText(49, 1), "0 1 5 0");
}

// One page: there is no page after it, yet Next shows it, as the message says.
TEST_P(LoadOntoAnUnwritableDatabase, NextOnTheOnlyPageShowsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenProjectOntoFailingDatabase(100));
    user::Click(window->ui->BitBtnNext);
    ASSERT_EQ(grid->gridModel()->rowCount(), 100);
    EXPECT_EQ(grid->cellText(0, 1), "0 0 0 1");
    EXPECT_EQ(grid->cellText(99, 1), "0 1 0 0");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LoadOntoAnUnwritableDatabase,
    ::testing::Values(
        // The database cannot grow by a page: SQLite's own "database or disk is full". The
        // old page is deleted, the new one does not fit.
        UnwritableCase{"DiskFull",
                       {"vacuum", "pragma max_page_count = 1"},
                       "pragma max_page_count = 1000000",
                       "the disk is full"},
        // Not even the old page can be deleted.
        UnwritableCase{"WritesRefused",
                       {"pragma query_only = 1"},
                       "pragma query_only = 0",
                       "the database refused the write (attempt to write a readonly database)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projects, SavingTwiceAsksOnceAndReplacesTheFolderFiles) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    save("twice.pr2");
    setState("4 5 6\r\n", {}, "3 4 5\r\n", "OR");
    save("twice.pr2", true);
    EXPECT_EQ(ReadBytes(work.file("twice/Tickets.Txt")), "4 5 6\r\n");
    EXPECT_EQ(ReadBytes(work.file("twice/randomlines.txt")), "3 4 5\r\n");
    EXPECT_NE(ReadBytes(work.file("twice.pr2")).find("RightCountValue=OR"), std::string::npos);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.file("twice")))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"Filters_Data.mdb", "Tickets.Txt", "randomlines.txt"}));
}

TEST_F(Projects, AFolderFileThatCannotBeWrittenFailsTheSaveAndWritesNoProjectFile) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    // A folder in the place of the tickets copy: renaming a file over it fails.
    fs::create_directories(work.file("blocked/Tickets.Txt"));

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("blocked")))
        .answer(MsgResult::Yes)
        .answer(MsgResult::Ok);
    window->BtnSaveClick();
    EXPECT_EQ(script.messages(),
              (QStringList{"File already exists, overwrite？",
                           QString::fromStdString("Cannot create file \"" +
                                                  work.file("blocked/Tickets.Txt") + "\"")}));
    EXPECT_FALSE(fs::exists(work.file("blocked.pr2")));
}

TEST_F(Projects, AProjectWithoutItsFiltersDatabaseIsRefusedAndChangesNothing) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "1-2 3");
    save("broken");
    fs::remove(work.file("broken/Filters_Data.mdb"));
    setState("9 9 9\r\n", {}, "7 7 7\r\n", "AND");
    const std::string settings = ReadBytes(g_sLotteryDir + "Current_Set.ini");

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("broken.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Cannot find file:  " +
                                                 work.file("broken/Filters_Data.mdb"))});
    EXPECT_EQ(ReadBytes(g_sTicketsFile), "9 9 9\r\n");
    EXPECT_EQ(ReadBytes(g_sLotteryDir + "Current_Set.ini"), settings);
    EXPECT_TRUE(filters().empty());
}

TEST_F(Projects, CancelledDialogsDoNothing) {
    DialogScript script;
    script.chooseFile("").chooseFile("");
    window->BtnSaveClick();
    window->BtnOpenClick();
    EXPECT_EQ(script.messages().size(), 0);
    EXPECT_TRUE(fs::is_empty(work.path()));
}

const Rows kProjectRows = {{"1", "1", "Sum", "Sum", "0", "7", "10-15", "memo", "", "0", "x"}};
const Rows kCurrentRows = {{"2", "0", "Odd", "Odd", "1", "3", "1 2", "", "1", "1", ""}};

struct LoadFailureCase {
    const char* name;
    // Spoils the saved project in `folder` (its project file is folder + ".pr2").
    std::function<void(const std::string& folder)> spoil;
    bool limitFileSize;  // writes past 64 KB fail during the load (SQLite needs 32 KB)
    std::function<std::string(const std::string& folder)> message;  // "" for any
};

std::ostream& operator<<(std::ostream& out, const LoadFailureCase& c) { return out << c.name; }

// Loading a project replaces the tickets, the settings and the filters all together or not
// at all, whichever of its files fails.
class ProjectLoadFailure : public Projects, public ::testing::WithParamInterface<LoadFailureCase> {
protected:
    std::string settings() const { return ReadBytes(g_sLotteryDir + "Current_Set.ini"); }
    // Hidden names in the folders the load writes to, beside the files it replaces.
    std::vector<std::string> scratch() const {
        std::vector<std::string> names;
        for (const std::string& dir : {g_sAppDir + "Data", g_sLotteryDir})
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename().string().starts_with("."))
                    names.push_back(entry.path().string());
        return names;
    }
};

TEST_P(ProjectLoadFailure, LeavesEveryFileAndRowAsItWas) {
    WriteBytes(g_sTicketsFile, "1k2k3ktwp");
    setFilters(kProjectRows);
    save("week");
    GetParam().spoil(work.file("week"));

    WriteBytes(g_sTicketsFile, "9k9k9ktwp");
    setFilters(kCurrentRows);
    window->ui->ComboRight->setEditText("OR");
    window->SaveCurrentSet();
    const std::string settingsBefore = settings();
    const std::string ticketsBefore = ReadBytes(g_sTicketsFile);

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
    {
        std::optional<FileSizeLimit> limit;
        if (GetParam().limitFileSize) limit.emplace(64 * 1024);
        window->BtnOpenClick();
    }
    ASSERT_EQ(script.messages().size(), 1);
    const std::string expected = GetParam().message(work.file("week"));
    if (!expected.empty()) {
        EXPECT_EQ(script.messages()[0].toStdString(), expected);
    }
    EXPECT_TRUE(ReadBytes(g_sTicketsFile) == ticketsBefore);
    EXPECT_TRUE(settings() == settingsBefore);
    EXPECT_EQ(filters(), kCurrentRows);
    EXPECT_EQ(scratch(), std::vector<std::string>{});
}

std::string Large(const std::string& line, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectLoadFailure,
    ::testing::Values(
        LoadFailureCase{"SettingsCannotBeWritten",
                        [](const std::string& project) {
                            std::string lines = ReadBytes(project + ".pr2");
                            lines += Large("; a long remark kept with the settings\r\n", 200000);
                            WriteBytes(project + ".pr2", lines);
                        },
                        true,
                        [](const std::string&) {
                            return "Cannot create file \"" + g_sLotteryDir +
                                   "Current_Set.ini\"\nFile too large";
                        }},
        LoadFailureCase{
            "TicketsCannotBeWritten",
            [](const std::string& project) {
                WriteBytes(project + "/Tickets.Txt", Large("1k2k3ktw", 200000));
            },
            true,
            [](const std::string&) {
                return "Cannot create file \"" + g_sTicketsFile + "\"\nFile too large";
            }},
        LoadFailureCase{"FiltersDatabaseUnreadable",
                        [](const std::string& project) {
                            WriteBytes(project + "/Filters_Data.mdb",
                                       Large("not a database ", 8192));
                        },
                        false, [](const std::string&) { return std::string(); }},
        LoadFailureCase{"ACaptionLongerThanAnyEditorWrites",
                        [](const std::string& project) {
                            DbConnection set;
                            set.Open(project + "/Filters_Data.mdb", DbFileMode::HandedOut);
                            set.Execute(
                                "update Filters set Condition_Caption = "
                                "replace(hex(zeroblob(65537)), '00', 'x')");
                        },
                        false,
                        [](const std::string& project) {
                            return "Row 1 of the table Filters of \"" + project +
                                   "/Filters_Data.mdb\" holds a text longer than 65536 bytes "
                                   "in column \"Condition_Caption\".";
                        }},
        LoadFailureCase{"TicketsMissing",
                        [](const std::string& project) { fs::remove(project + "/Tickets.Txt"); },
                        false,
                        [](const std::string& project) {
                            return "Cannot find file:  " + project + "/Tickets.Txt";
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file of a saved project, by name, with its bytes (the filters database as its rows).
using ProjectFiles = std::map<std::string, std::string>;

Rows RowsOf(const std::string& database) {
    DbConnection connection;
    connection.Open(database, DbFileMode::ReadOnly);
    DbQuery query(connection, "select * from Filters");
    query.Open();
    Rows rows;
    for (query.First(); !query.Eof(); query.Next()) {
        rows.emplace_back();
        for (int i = 0; i < query.FieldCount(); ++i)
            rows.back().push_back(query.Fields(i).AsString());
    }
    return rows;
}

std::string Joined(const Rows& rows) {
    std::string text;
    for (const auto& row : rows)
        for (const auto& cell : row) text += cell + "|";
    return text;
}

// The project's files and the hidden names beside them.
ProjectFiles FilesOf(const TempDir& work, const std::string& name) {
    ProjectFiles files;
    for (const std::string& dir : {work.path().string(), work.file(name)})
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_directory()) continue;
            const std::string relative = fs::relative(entry.path(), work.path()).string();
            files[relative] = relative.ends_with(".mdb") ? Joined(RowsOf(entry.path().string()))
                                                         : ReadBytes(entry.path());
        }
    return files;
}

const Rows kNewRows = {{"5", "1", "Odd", "Odd", "1", "3", "2", "", "1", "1", "new"}};

// Two states of the program, each saved as the same project.
class ProjectSaveOver : public Projects {
protected:
    void SetUp() override {
        Projects::SetUp();
        setState("1k2k3ktwp", kRowsA, "0 1 2\r\n", "AND");
        save("week");
        oldProject = FilesOf(work, "week");
        setState("4k5k6ktwp7k8k9ktwp", kNewRows, "3 4 5\r\n", "OR");
    }
    ProjectSources sources() const {
        return {g_sLotteryDir + "Current_Set.ini", g_sTicketsFile, g_sAppDir + "randomlines.txt",
                g_sAppDir + "Data/Filters_Data.mdb"};
    }
    ProjectFiles oldProject;
};

struct SaveFailureCase {
    const char* name;
    std::function<void(ProjectSaveOver&)> enlarge;  // makes one new file too large
    const char* file;                               // the one named in the message
    const char* reason;  // the system's, after the name: none where the database refused
};
std::ostream& operator<<(std::ostream& out, const SaveFailureCase& c) { return out << c.name; }

class ProjectSaveFailure : public ProjectSaveOver,
                           public ::testing::WithParamInterface<SaveFailureCase> {};

// A full disk half way through saving over a project leaves the whole old project, and the
// message names the file that could not be written.
TEST_P(ProjectSaveFailure, LeavesTheWholeOldProject) {
    GetParam().enlarge(*this);
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week")))
        .answer(MsgResult::Yes)
        .answer(MsgResult::Ok);
    {
        FileSizeLimit limit(64 * 1024);
        window->BtnSaveClick();
    }
    EXPECT_TRUE(script.unexpected().empty());
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_EQ(script.messages()[1].toStdString(),
              "Cannot create file \"" + work.file(GetParam().file) + "\"" + GetParam().reason);
    EXPECT_EQ(FilesOf(work, "week"), oldProject);
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectSaveFailure,
                         ::testing::Values(
                             // The tickets fit, the filters database does not.
                             SaveFailureCase{"FiltersDatabase",
                                             [](ProjectSaveOver&) {
                                                 DataMod->daConnect.Execute(
                                                     "update Filters set Condition_Memo = ?1",
                                                     {std::string(100 * 1024, 'm')});
                                             },
                                             "week/Filters_Data.mdb", ""},
                             // The filters database is written, then the disk is full.
                             SaveFailureCase{"Tickets",
                                             [](ProjectSaveOver&) {
                                                 WriteBytes(g_sTicketsFile,
                                                            Large("1k2k3ktw", 100 * 1024));
                                             },
                                             "week/Tickets.Txt", "\nFile too large"},
                             SaveFailureCase{"RandomLines",
                                             [](ProjectSaveOver&) {
                                                 WriteBytes(g_sAppDir + "randomlines.txt",
                                                            Large("1 2 3\r\n", 100 * 1024));
                                             },
                                             "week/randomlines.txt", "\nFile too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A filter holding a text its load would refuse: the save says which filter and column, and
// writes nothing, neither over the old project nor as a new one. At the bound it saves and
// loads back whole.
TEST_F(ProjectSaveOver, AFilterTextItsLoadWouldRefuseIsNotSaved) {
    const auto setMemo = [](std::size_t bytes) {
        DataMod->daConnect.Execute("update Filters set Condition_Memo = ?1",
                                   {std::string(bytes, 'm')});
    };
    setMemo(kMaxConditionMemoBytes + 1);
    for (const char* name : {"week", "month"}) {
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(name)));
        if (std::string(name) == "week") script.answer(MsgResult::Yes);
        script.answer(MsgResult::Ok);
        window->BtnSaveClick();
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages().back().toStdString(),
                  "The filter \"Odd\" holds a text longer than " +
                      std::to_string(kMaxConditionMemoBytes) +
                      " bytes in column \"Condition_Memo\", more than a filter set or a project "
                      "takes back. Nothing was saved.");
    }
    EXPECT_EQ(FilesOf(work, "week"), oldProject);
    EXPECT_FALSE(fs::exists(work.file("month")));
    EXPECT_FALSE(fs::exists(work.file("month.pr2")));

    setMemo(kMaxConditionMemoBytes);
    const Rows saved = filters();
    save("week", true);
    setMemo(0);
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(filters(), saved);
}

// What a kill leaves at each moment of the switch, and what the next start makes of it.
class ProjectSaveKilled : public ProjectSaveOver, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        g_fileSwitchStepHook = nullptr;
        ProjectSaveOver::TearDown();
    }
};

struct Killed {};

TEST_P(ProjectSaveKilled, TheNextStartFinishesTheNewProject) {
    // The new project as a save that is not killed writes it.
    SaveProjectFiles(work.file("reference.pr2"), sources(), data);
    ProjectFiles expected;
    for (const auto& [name, content] : FilesOf(work, "reference"))
        if (name != "reference.pr2" && name != "week.pr2")
            expected[name.substr(std::string("reference/").size())] = content;
    expected["week.pr2"] = ReadBytes(work.file("reference.pr2"));
    fs::remove_all(work.file("reference"));
    fs::remove(work.file("reference.pr2"));

    const std::size_t killAt = static_cast<std::size_t>(GetParam());
    g_fileSwitchStepHook = [killAt](std::size_t renamed) {
        if (renamed == killAt) throw Killed{};
    };
    EXPECT_THROW(SaveProjectFiles(work.file("week.pr2"), sources(), data), Killed);
    g_fileSwitchStepHook = nullptr;

    TDataMod restarted;
    restarted.DataModuleCreate();
    ProjectFiles files;
    for (const auto& [name, content] : FilesOf(work, "week"))
        files[name.starts_with("week/") ? name.substr(5) : name] = content;
    EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(AfterRenames, ProjectSaveKilled, ::testing::Values(0, 1, 2, 3));

// A save cut between its renames (a folder comes where the next file goes, as a medium
// pulled would refuse it): the message names the file, says why, and that the new files
// left wait for the next start.
TEST_F(ProjectSaveOver, CutBetweenItsRenamesTellsThatTheNextStartFinishes) {
    struct Case {
        std::size_t cutAfter;  // renames made
        const char* refused;   // the file whose rename fails
        const char* waiting;
    };
    for (const Case& c :
         {Case{1, "week/Tickets.Txt",
               "The new files are kept and take their places at the next start."},
          Case{3, "week.pr2", "The new file is kept and takes its place at the next start."}}) {
        SCOPED_TRACE(c.refused);
        const std::string refused = work.file(c.refused);
        g_fileSwitchStepHook = [&](std::size_t renamed) {
            if (renamed != c.cutAfter) return;
            fs::remove(refused);
            fs::create_directories(fs::path(refused) / "in the way");
        };
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file("week")))
            .answer(MsgResult::Yes)
            .answer(MsgResult::Ok);
        window->BtnSaveClick();
        g_fileSwitchStepHook = nullptr;
        EXPECT_TRUE(script.allUsed());
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_EQ(script.messages()[1].toStdString(),
                  "Cannot create file \"" + refused + "\"\nIs a directory\n" + c.waiting);
        fs::remove_all(refused);
    }
}

TEST_F(Projects, TheNextSaveRemovesScratchFilesAKilledSaveLeft) {
    fs::create_directory(work.file("week"));
    const char* stale[] = {"week/.Tickets.Txt.a1B2c3", "week/.Filters_Data.abc123.mdb",
                           "week/.randomlines.txt.ZZZZZZ", ".week.pr2.Q1w2E3"};
    const char* kept[] = {"week/.notes.txt.abc123", ".other.pr2.Q1w2E3", "week/.Tickets.Txt"};
    for (const char* name : stale) WriteBytes(work.file(name), "left by a killed save");
    for (const char* name : kept) WriteBytes(work.file(name), "someone else's");
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    save("week", true);  // the folder is there
    for (const char* name : stale) EXPECT_FALSE(fs::exists(work.file(name))) << name;
    for (const char* name : kept) EXPECT_EQ(ReadBytes(work.file(name)), "someone else's") << name;
}

// A project's filters database is handed out as a rollback-journal database and read back
// without a byte or its time changing, from a read-only folder too.
TEST_F(Projects, AProjectIsReadWithoutChangingItsFiles) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    save("week");
    const std::string database = work.file("week/Filters_Data.mdb");
    EXPECT_EQ(ReadBytes(database).substr(18, 2), std::string("\x01\x01"));
    fs::permissions(work.file("week"), fs::perms::owner_read | fs::perms::owner_exec);
    const auto modified = fs::last_write_time(database);
    const std::string bytes = ReadBytes(database);
    setFilters({});

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_EQ(filters(), kRowsA);
    EXPECT_TRUE(ReadBytes(database) == bytes);
    EXPECT_EQ(fs::last_write_time(database), modified);
    EXPECT_EQ(std::distance(fs::directory_iterator(work.file("week")), fs::directory_iterator()),
              3);
    fs::permissions(work.file("week"), fs::perms::owner_all);
}

// A project whose filters database was left with a log by a killed writer: the load
// brings the rows an ordinary reader of the file sees, and the project's files keep every
// byte and their times.
TEST_F(Projects, AFiltersDatabaseWithALogBesideItLoadsWhatAnOrdinaryReaderSees) {
    for (const DatabaseLog log : {DatabaseLog::WriteAheadLog, DatabaseLog::HotJournal}) {
        SCOPED_TRACE(log == DatabaseLog::WriteAheadLog ? "write-ahead log" : "hot journal");
        setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
        const std::string name = log == DatabaseLog::WriteAheadLog ? "wal" : "hot";
        save(name);
        const std::string database = work.file(name + "/Filters_Data.mdb");
        const Rows committed = LeaveWithLog(log, g_sAppDir + "Data/Filters_Data.mdb", database);
        ASSERT_EQ(OrdinaryRows(database), committed);
        const ProjectFiles files = FilesOf(work, name);
        const auto modified = fs::last_write_time(database);
        const auto logModified = fs::last_write_time(LogOf(log, database));
        const std::string bytes = ReadBytes(database);
        ScratchFolder scratch;

        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(name + ".pr2"))).answer(MsgResult::Ok);
        window->BtnOpenClick();
        EXPECT_EQ(script.messages(),
                  QStringList{QString::fromStdString("Project has been open from: " +
                                                     work.file(name + ".pr2"))});
        EXPECT_EQ(filters(), committed);
        EXPECT_EQ(FilesOf(work, name), files);  // the log's bytes among them
        EXPECT_EQ(fs::last_write_time(database), modified);
        EXPECT_EQ(fs::last_write_time(LogOf(log, database)), logModified);
        EXPECT_TRUE(ReadBytes(database) == bytes);
        EXPECT_TRUE(scratch.empty());
    }
}

// A load killed after it committed is finished by the next start: the program folder holds
// the whole project (settings, tickets and filters) and no scratch file.
class ProjectLoadKilled : public Projects, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        g_fileSwitchStepHook = nullptr;
        Projects::TearDown();
    }
};

TEST_P(ProjectLoadKilled, TheNextStartFindsTheWholeProject) {
    WriteBytes(g_sTicketsFile, "1k2k3ktwp");
    setFilters(kProjectRows);
    window->ui->ComboRight->setEditText("1-2");
    window->SaveCurrentSet();
    save("week");
    const std::string projectSettings = ReadBytes(work.file("week.pr2"));
    WriteBytes(g_sTicketsFile, "9k9k9ktwp");
    setFilters(kCurrentRows);
    const std::string settingsFile = g_sLotteryDir + "Current_Set.ini";

    const std::size_t killAt = static_cast<std::size_t>(GetParam());
    g_fileSwitchStepHook = [killAt](std::size_t renamed) {
        if (renamed == killAt) throw Killed{};
    };
    const LoadedProject project = CheckProject(work.file("week.pr2"));
    EXPECT_THROW(ApplyProject(project, settingsFile, g_sTicketsFile, data), Killed);
    g_fileSwitchStepHook = nullptr;
    window.reset();
    DataMod = nullptr;
    data.daConnect.Close();

    Started program;
    EXPECT_EQ(ReadBytes(g_sTicketsFile), "1k2k3ktwp");
    EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
    EXPECT_EQ(RowsOf(g_sAppDir + "Data/Morvethian_data.mdb"), kProjectRows);
    for (const std::string& dir : {g_sAppDir + "Data", g_sLotteryDir})
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(AfterRenames, ProjectLoadKilled, ::testing::Values(0, 1));

// A project whose folder is there already, beside a project file in another letter case or
// none, would write over that folder's files: the save asks first, and No keeps every file.
TEST_F(Projects, ASaveAsksWhenItsFolderIsThereInAnyLetterCase) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    save("p.PR2");
    fs::create_directories(work.file("q"));
    const auto before = FilesOf(work, "p");
    setState("4 5 6\r\n", {}, "3 4 5\r\n", "OR");
    // The question names the project found when its letter case is another.
    const QString namingThePr2 =
        QString::fromStdString("File：" + work.file("p.PR2") + "Exists Replace ？");
    for (const auto& [chosen, question] :
         {std::pair<const char*, QString>{"p.PR2", "File already exists, overwrite？"},
          {"p.pr2", namingThePr2},
          {"P.pr2", namingThePr2},
          {"q", "File already exists, overwrite？"}}) {
        SCOPED_TRACE(chosen);
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(chosen))).answer(MsgResult::No);
        window->BtnSaveClick();
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages(), QStringList{question});
        EXPECT_EQ(FilesOf(work, "p"), before);
    }
    EXPECT_FALSE(fs::exists(work.file("p.pr2")));
    EXPECT_FALSE(fs::exists(work.file("P.pr2")));
    EXPECT_TRUE(fs::is_empty(work.file("q")));
}

// Yes to a project there in another letter case, of its file or of its folder, replaces that
// project: one project file and one folder after the save, holding the new state, and the
// project file opens it.
TEST_F(Projects, YesReplacesTheProjectThereInAnotherLetterCase) {
    struct Case {
        const char* saved;     // the project there
        const char* folderAs;  // its folder renamed so ("" keeps it)
        const char* chosen;
        const char* asked;  // "" for the question about the same name
        const char* file;   // the project file after the save, beside `folder`
        const char* folder;
    };
    for (const Case& c : {Case{"Proj.pr2", "", "Proj.PR2", "Proj.pr2", "Proj.pr2", "Proj"},
                          Case{"Proj.pr2", "", "proj", "Proj.pr2", "Proj.pr2", "Proj"},
                          Case{"Proj.PR2", "", "PROJ.pr2", "Proj.PR2", "Proj.PR2", "Proj"},
                          Case{"Proj.pr2", "PROJ", "Proj", "", "Proj.pr2", "PROJ"},
                          Case{"Proj.pr2", "proj", "PROJ", "Proj.pr2", "Proj.pr2", "proj"}}) {
        SCOPED_TRACE(std::string(c.chosen) + " over " + c.saved + " " + c.folderAs);
        fs::remove_all(work.path());
        fs::create_directory(work.path());
        setState("1k2k3ktwp", kRowsA, "0 1 2\r\n", "AND");
        save(c.saved);
        if (*c.folderAs) fs::rename(work.file("Proj"), work.file(c.folderAs));
        setState("4k5k6ktwp7k8k9ktwp", kNewRows, "3 4 5\r\n", "OR");

        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(c.chosen)))
            .answer(MsgResult::Yes)
            .answer(MsgResult::Ok);
        window->BtnSaveClick();
        EXPECT_TRUE(script.unexpected().empty());
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(script.messages()[0].toStdString(),
                  *c.asked ? "File：" + work.file(c.asked) + "Exists Replace ？"
                           : std::string("File already exists, overwrite？"));
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected{c.file, c.folder};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        const std::string folder = work.file(c.folder);
        EXPECT_NE(ReadBytes(work.file(c.file)).find("RightCountValue=OR"), std::string::npos);
        EXPECT_EQ(ReadBytes(folder + "/Tickets.Txt"), "4k5k6ktwp7k8k9ktwp");
        EXPECT_EQ(ReadBytes(folder + "/randomlines.txt"), "3 4 5\r\n");
        EXPECT_EQ(RowsOf(folder + "/Filters_Data.mdb"), kNewRows);

        // The project file opens what was saved, from its folder in whatever letter case.
        setState("", kRowsA, "", "AND");
        script.chooseFile(QString::fromStdString(work.file(c.file))).answer(MsgResult::Ok);
        window->BtnOpenClick();
        EXPECT_EQ(ReadBytes(g_sTicketsFile), "4k5k6ktwp7k8k9ktwp");
        EXPECT_EQ(filters(), kNewRows);
    }
}

// A new project that the disk cannot take leaves nothing behind: no project file, no folder.
TEST_F(Projects, ANewProjectOnAFullDiskLeavesNoFolder) {
    setState(Large("1k2k3ktw", 100 * 1024), kRowsA, "0 1 2\r\n", "AND");
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("full"))).answer(MsgResult::Ok);
    {
        FileSizeLimit limit(64 * 1024);
        window->BtnSaveClick();
    }
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString(
                  "Cannot create file \"" + work.file("full/Tickets.Txt") + "\"\nFile too large")});
    EXPECT_TRUE(fs::is_empty(work.path()));
}

// A new project on a disk that is really full: the message gives the system's reason, in
// whichever file the room runs out, and nothing is left behind.
TEST_F(Projects, ANewProjectOnAFullDiskIsToldTheSystemsReason) {
    struct Case {
        const char* name;
        std::size_t diskBytes;
        std::size_t memoBytes;    // in every filter row
        std::size_t ticketBytes;  // of the tickets file
        const char* file;         // the one named in the message
    };
    for (const Case& c : {Case{"the filters database's first copy", 4096, 0, 9, "Filters_Data.mdb"},
                          Case{"the filters' rows", 32 * 1024, 60 * 1024, 9, "Filters_Data.mdb"},
                          Case{"the tickets", 64 * 1024, 0, 100 * 1024, "Tickets.Txt"}}) {
        SCOPED_TRACE(c.name);
        SmallFileSystem disk(work.path() / "disk", c.diskBytes);
        if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here";
        setState(Large("1k2k3ktw", c.ticketBytes), kRowsA, "0 1 2\r\n", "AND");
        data.daConnect.Execute("update Filters set Condition_Memo = ?1",
                               {std::string(c.memoBytes, 'm')});
        DialogScript script;
        script.chooseFile(QString::fromStdString(disk.file("full"))).answer(MsgResult::Ok);
        window->BtnSaveClick();
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages(),
                  QStringList{QString::fromStdString("Cannot create file \"" +
                                                     disk.file("full/" + std::string(c.file)) +
                                                     "\"\nNo space left on device")});
        EXPECT_TRUE(fs::is_empty(disk.path()));
    }
}

// Every name the file system takes saves a project, the longest included; a longer one is
// refused with the program's own message, short enough for its box, and nothing is written.
TEST_F(Projects, TheLongestNameSavesAndALongerOneIsToldPlainly) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    const std::size_t longest = LongestNameIn(work.path().string());
    const std::string name = std::string(longest - 4, 'n');
    save(name + ".pr2");
    EXPECT_TRUE(fs::is_regular_file(work.file(name + ".pr2")));
    EXPECT_TRUE(fs::is_regular_file(work.file(name + "/Tickets.Txt")));

    const auto before = BytesUnder(work.path());
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file(name + "n"))).answer(MsgResult::Ok);
    window->BtnSaveClick();
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString(
                  "The name \"" + std::string(40, 'n') +
                  "…\" is too long: a file name here holds at most " + std::to_string(longest) +
                  " bytes, this one has " + std::to_string(longest + 1) + ".")});
    EXPECT_TRUE(BytesUnder(work.path()) == before);
}

}  // namespace
