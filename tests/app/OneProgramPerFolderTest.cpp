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
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "support/MainDatabase.h"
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

struct Killed {};

// (c) A load killed after it committed, and a tickets file that cannot be replaced at the
// next start: that start says so and keeps the rename with its file; the start after,
// with the way clear, finishes it.
TEST_F(StartsOverOneFolder, ARenameThatFailsAtStartIsKeptForTheNextStart) {
    {
        Started program;
        saveProjectAndMoveOn();
        g_fileSwitchStepHook = [](std::size_t) { throw Killed{}; };
        EXPECT_THROW(ApplyProject(CheckProject(project), settingsFile, ticketsFile, *DataMod),
                     Killed);
        g_fileSwitchStepHook = nullptr;
    }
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

}  // namespace
