#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <filesystem>
#include <map>
#include <optional>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "app/U_main.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "support/MainDatabase.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

const Rows kProjectRows = {{"1", "1", "Sum", "Sum", "0", "7", "10-15", "memo", "", "0", "x"}};
const Rows kCurrentRows = {{"2", "0", "Odd", "Odd", "1", "3", "1 2", "", "1", "1", ""}};

void SetFilters(const Rows& rows) {
    DataMod->daConnect.Execute("delete from Filters");
    for (const auto& row : rows)
        DataMod->daConnect.Execute("insert into Filters values (?,?,?,?,?,?,?,?,?,?,?)",
                                   std::vector<DbValue>(row.begin(), row.end()));
}

// Every file under the program folder with its bytes and time.
using FolderState = std::map<std::string, std::pair<std::string, long long>>;
FolderState StateOf(const fs::path& root) {
    FolderState state;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        state[fs::relative(entry.path(), root).string()] = {
            ReadBytes(entry.path()), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return state;
}

// The program's scratch files in the folders a switch writes to.
std::vector<std::string> ScratchFiles(const std::vector<std::string>& folders) {
    std::vector<std::string> names;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder))
            if (IsProgramTempName(entry.path().filename().string()))
                names.push_back(entry.path().string());
    return names;
}

// A second start over the folder of the running program, at a moment of its work: it
// must say so and leave every file as it found it.
class SecondStart {
public:
    // Runs `command` of the running program, starting the program again over `folder` the
    // first time `query` opens meanwhile.
    void during(QAction* command, DbQuery& query, const fs::path& folder) {
        const int listener = query.AddListener([&](DbEvent event) {
            if (event != DbEvent::Opened || started_) return;
            before_ = StateOf(folder);
            started_ = CreateStartupWindows();
            after_ = StateOf(folder);
        });
        user::ClickAction(command);
        query.RemoveListener(listener);
    }
    void expectRefusedTouchingNothing() const {
        ASSERT_TRUE(started_.has_value());
        EXPECT_FALSE(*started_);
        EXPECT_TRUE(after_ == before_);
    }

private:
    std::optional<bool> started_;
    FolderState before_, after_;
};

std::string AlreadyRunning(const TestProgramFolder& folder) {
    return "Ardeval is already running over the folder \"" + folder.appDir() + "\".";
}

// The texts of the message boxes shown so far, one a line.
std::string Messages(const DialogScript& script) {
    return script.messages().join("\n").toStdString();
}

// The played lottery's state when a project is saved, and the state it replaces.
struct ProgramState {
    std::string tickets;
    Rows filters;
    QString condition;
};
const ProgramState kProjectState = {"1k2k3ktwp", kProjectRows, "1-2"};
const ProgramState kCurrentState = {"9k9k9ktwp", kCurrentRows, "OR"};

void SetState(const ProgramState& state) {
    WriteBytes(g_sTicketsFile, state.tickets);
    SetFilters(state.filters);
    frmMaim->ui->ComboRight->setEditText(state.condition);
    frmMaim->SaveCurrentSet();
}

void SaveProject(const std::string& file) {
    DialogScript script;
    script.chooseFile(QString::fromStdString(file)).answer(MsgResult::Ok);
    user::ClickAction(frmMaim->ui->BtnSave);
    ASSERT_EQ(Messages(script), "Project has been saved to: " + file);
}

struct Killed {};

// A program folder whose played lottery has a project saved, then moved on.
class StartsOverOneFolder : public ::testing::Test {
protected:
    TestProgramFolder folder;
    TempDir work;
    std::string project = work.file("week.pr2");
    std::string projectSettings, settingsFile, ticketsFile;

    // With the program started.
    void saveProjectAndMoveOn() {
        SetState(kProjectState);
        SaveProject(project);
        projectSettings = ReadBytes(project);
        SetState(kCurrentState);
        settingsFile = g_sLotteryDir + "Current_Set.ini";
        ticketsFile = g_sTicketsFile;
    }
    // A run that saves the project, moves on, and is killed loading it right after the load
    // committed: the project's rows are in, its files wait for the next start.
    void killLoadAfterCommit() {
        Started program;
        saveProjectAndMoveOn();
        g_fileSwitchStepHook = [](std::size_t) { throw Killed{}; };
        EXPECT_THROW(ApplyProject(CheckProject(project), settingsFile, ticketsFile, *DataMod),
                     Killed);
        g_fileSwitchStepHook = nullptr;
    }
    // With the program started again: the project's settings, tickets and filters, and no
    // scratch file left.
    void expectTheWholeProject() const {
        EXPECT_EQ(ReadBytes(ticketsFile), kProjectState.tickets);
        EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
        EXPECT_EQ(ReadTable("Filters"), kProjectRows);
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}), std::vector<std::string>{});
    }
};

// (a) A second start while the first loads a project: the second says that the program
// runs there and touches nothing; the load replaces settings, tickets and filters, and
// the next start finds all three.
TEST_F(StartsOverOneFolder, ASecondStartDuringAProjectLoadLeavesTheLoadWhole) {
    {
        Started program;
        saveProjectAndMoveOn();
        // The project's files are written beside the program's, nothing is committed yet.
        DialogScript script;
        script.chooseFile(QString::fromStdString(project))
            .answer(MsgResult::Ok)
            .answer(MsgResult::Ok);
        SecondStart second;
        second.during(program->ui->BtnOpen, DataMod->QueFilters2, folder.path());
        second.expectRefusedTouchingNothing();
        EXPECT_EQ(Messages(script),
                  AlreadyRunning(folder) + "\nProject has been open from: " + project);
    }
    Started next;
    expectTheWholeProject();
}

// (b) A second start while the first saves a project kept in the program folder: the save
// is whole and says so, and the next start finds the whole new project.
TEST_F(StartsOverOneFolder, ASecondStartDuringAProjectSaveLeavesTheSaveWhole) {
    project = folder.appDir() + "week.pr2";
    {
        Started program;
        SetState(kCurrentState);
        SaveProject(project);
        SetState(kProjectState);

        // The project's new filters database is being written beside the old one.
        DialogScript script;
        script.chooseFile(QString::fromStdString(project))
            .answer(MsgResult::Yes)
            .answer(MsgResult::Ok)
            .answer(MsgResult::Ok);
        SecondStart second;
        second.during(program->ui->BtnSave, DataMod->tmpQuery, folder.path());
        second.expectRefusedTouchingNothing();
        EXPECT_EQ(Messages(script), "File already exists, overwrite？\n" + AlreadyRunning(folder) +
                                        "\nProject has been saved to: " + project);
    }
    Started next;
    EXPECT_EQ(IniFile(project).ReadString("LotteryParam", "RightCountValue", ""),
              kProjectState.condition.toStdString());
    EXPECT_EQ(folder.read("week/Tickets.Txt"), kProjectState.tickets);
    DbConnection saved;
    saved.Open(folder.appDir() + "week/Filters_Data.mdb", DbFileMode::ReadOnly);
    DbQuery rows(saved, "select * from Filters");
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.Fields(6).AsString(), kProjectRows[0][6]);
    EXPECT_EQ(ScratchFiles({folder.appDir(), folder.appDir() + "week"}),
              std::vector<std::string>{});
}

// (c) A load killed after it committed, and a tickets file that cannot be replaced at the
// next start: that start says so and keeps the rename with its file; the start after,
// with the way clear, finishes it.
TEST_F(StartsOverOneFolder, ARenameThatFailsAtStartIsKeptForTheNextStart) {
    killLoadAfterCommit();
    // Something in the place of the tickets file that no file can replace.
    fs::remove(ticketsFile);
    fs::create_directories(ticketsFile + "/held");
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        EXPECT_EQ(Messages(script),
                  "Cannot create file \"" + ticketsFile +
                      "\"\nThe new file is kept and takes its place at the next start.");
        EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
        EXPECT_EQ(ReadTable("Filters"), kProjectRows);
        const std::vector<std::string> kept = ScratchFiles({g_sAppDir + "Data"});
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), kProjectState.tickets);
    }
    fs::remove_all(ticketsFile);
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
}

// A run killed while it held the folder leaves its lock file: the next start takes it.
TEST_F(StartsOverOneFolder, AStartAfterAKilledRunGoesOn) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + "Data/Ardeval.lock";
    const pid_t killed = ::fork();
    if (killed == 0) {
        QLockFile lock(QString::fromStdString(lockFile));
        ::_exit(lock.tryLock() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(fs::exists(lockFile));

    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
}

// Without its main database a start cannot know which scratch files a switch still
// waits for: it removes none.
TEST_F(StartsOverOneFolder, AStartWithoutItsMainDatabaseRemovesNoScratchFile) {
    { Started laid; }
    folder.write("Data/.Tickets.Txt.a1B2c3", "the tickets a switch waits to put in place");
    folder.write("Data/Morvethian_data.mdb", "no database");
    DialogScript script;
    script.answer(MsgResult::Ok);
    {
        Started program;
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_EQ(script.messages()[0].toStdString(),
                  "file is not a database: " + folder.appDir() + "Data/Morvethian_data.mdb");
    }
    EXPECT_EQ(folder.read("Data/.Tickets.Txt.a1B2c3"),
              "the tickets a switch waits to put in place");
}

// Tickets filtered in the session after a start that could not put a project's tickets in
// place are newer than the project's: the next start keeps them, and the project's other
// files stay in.
TEST_F(StartsOverOneFolder, TicketsFilteredAfterAWaitingRenameStay) {
    killLoadAfterCommit();
    fs::remove(ticketsFile);
    fs::create_directories(ticketsFile + "/held");
    std::string filtered;
    {
        DialogScript script;
        script.answer(MsgResult::Ok);  // "Cannot create file ..."
        Started program;
        ASSERT_EQ(script.messages().size(), 1);
        fs::remove_all(ticketsFile);
        BuildTickets(script, {{1, 2}, {0, 3}, {5}, {7, 8}});
        const std::string built = ReadBytes(ticketsFile);
        EXPECT_GE(StartFiltering(script), 0);
        filtered = ReadBytes(ticketsFile);
        ASSERT_NE(filtered, built);
    }
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    EXPECT_EQ(ReadBytes(ticketsFile), filtered);
    EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
    EXPECT_EQ(ReadTable("Filters")[0][6], kProjectRows[0][6]);
    EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}), std::vector<std::string>{});
}

// A start without its main database (put away) lays a new one, which records no switch: the
// scratch files of a switch waiting in the one put away stay, and once it is back the next
// start finishes that switch.
TEST_F(StartsOverOneFolder, AStartThatLaysANewMainDatabaseLeavesTheWaitingFiles) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    const std::string away = work.file("Morvethian_data.mdb");
    fs::rename(database, away);
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_NE(ReadTable("Filters"), kProjectRows);
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}).size(), 2u);
    }
    fs::rename(away, database);
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
}

// Once a project load has put every file in place it has happened, even when the database
// then refuses to clear the load's record: it says so and shows the project's settings, says
// why its tickets cannot be shown, and the next start clears the record.
TEST_F(StartsOverOneFolder, ALoadWhoseRecordCannotBeClearedHasHappened) {
    {
        Started program;
        saveProjectAndMoveOn();
        DialogScript script;
        script.chooseFile(QString::fromStdString(project))
            .answer(MsgResult::Ok)
            .answer(MsgResult::Ok);
        g_fileSwitchStepHook = [](std::size_t) {
            DataMod->daConnect.Execute("pragma query_only = 1");
        };
        user::ClickAction(program->ui->BtnOpen);
        g_fileSwitchStepHook = nullptr;
        DataMod->daConnect.Execute("pragma query_only = 0");
        EXPECT_EQ(Messages(script),
                  "The tickets cannot be shown: the database refused the write (attempt to "
                  "write a readonly database). The tickets file keeps them all; turn the page to "
                  "show them once the database can be written.\nProject has been open from: " +
                      project);
        EXPECT_EQ(program->ui->ComboRight->currentText(), kProjectState.condition);
        EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect).size(), 2u);
        expectTheWholeProject();
    }
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
    EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect), std::vector<std::string>{});
}

const std::string kLockFile = "Data/Ardeval.lock";

// A lock file from which no holder can be read (a power cut between its creation and its
// write) is no running program's: the start takes it over.
TEST_F(StartsOverOneFolder, ALockNamingNoHolderIsTakenOver) {
    { Started laid; }
    for (const std::string content : {"", "\x7f garbage\nof a disk\n"}) {
        folder.write(kLockFile, content);
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        qint64 pid = 0;
        QString host, name;
        ASSERT_TRUE(QLockFile(QString::fromStdString(folder.appDir() + kLockFile))
                        .getLockInfo(&pid, &host, &name));
        EXPECT_EQ(pid, ::getpid());
    }
}

// A second start beside a program running in another process is refused, and touches
// nothing.
TEST_F(StartsOverOneFolder, AStartBesideALiveProgramIsRefused) {
    { Started laid; }
    int held[2], done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t running = ::fork();
    if (running == 0) {
        ::close(done[1]);  // so that the parent's close ends the read below
        QLockFile lock(QString::fromStdString(folder.appDir() + kLockFile));
        const char locked = lock.tryLock() ? 1 : 0;
        char ignored = 0;
        if (::write(held[1], &locked, 1) != 1 || ::read(done[0], &ignored, 1) < 0) ::_exit(2);
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(held[0], &locked, 1), 1);
    ASSERT_EQ(locked, 1);

    const FolderState before = StateOf(folder.path());
    DialogScript script;
    script.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateStartupWindows());
    EXPECT_EQ(Messages(script), AlreadyRunning(folder));
    EXPECT_TRUE(StateOf(folder.path()) == before);

    ::close(done[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    EXPECT_EQ(status, 0);
    for (const int fd : {held[0], held[1], done[0]}) ::close(fd);
}

// Whether a program on another computer still runs cannot be told: the start is refused,
// naming that computer and the file to delete once that program has ended.
TEST_F(StartsOverOneFolder, ALockOfAnotherComputerNamesItAndTheFileToDelete) {
    { Started laid; }
    const std::string lock = "4242\nardeval\nthe-other-computer\n";
    folder.write(kLockFile, lock);
    DialogScript script;
    script.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateStartupWindows());
    EXPECT_EQ(Messages(script),
              "Ardeval on the computer \"the-other-computer\" is running over the folder \"" +
                  folder.appDir() + "\".\nIf that program has ended, delete the file \"" +
                  folder.appDir() + kLockFile + "\" and start Ardeval again.");
    EXPECT_EQ(folder.read(kLockFile), lock);
}

// Something in the lock's place that no lock file can replace is said to be so, not taken
// for a running program.
TEST_F(StartsOverOneFolder, ALockThatCannotBeMadeIsReportedAsSuch) {
    { Started laid; }
    fs::create_directories(folder.appDir() + kLockFile + "/held");
    DialogScript script;
    try {
        CreateStartupWindows();
        ADD_FAILURE() << "started";
    } catch (const ProgramError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + folder.appDir() + kLockFile + "\"");
    }
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
}

}  // namespace
