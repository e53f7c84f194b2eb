#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/LockFileHolder.h"
#include "app/LotterySettings.h"
#include "app/ProgramFolder.h"
#include "app/ProjectFile.h"
#include "app/U_folderlock.h"
#include "app/U_main.h"
#include "paths/BuildPaths.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/gui/Application.h"
#include "platform/gui/Dialogs.h"
#include "support/MainDatabase.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UnreadableFile.h"
#include "support/UserInput.h"
#include "tickets/TicketPage.h"

namespace fs = std::filesystem;

namespace {
// Set while starts race: the moment between the creation of a lock file and its lock, in
// which another start could take the new, still empty file for one left behind, is
// stretched by giving the processor away, so that a race there shows within a few rounds.
bool stretchLockCreation = false;
// Set while starts race a program's exit: the moment between a start's reading of a lock
// that names a running process and what it does about it is stretched the same way.
bool stretchLockReading = false;
// Set to stand for a file system that cannot lock a folder.
bool foldersCannotBeLocked = false;
// Set in a start over a mount that keeps its locks to itself (a share mounted twice): no flock
// there reaches a program that runs over the same folder through another mount.
bool locksStayOnTheirMount = false;
// In a program that is to be paused as it ends: the pipe on which it says that it stops itself
// (SIGSTOP) as it removes its lock file, which it no longer holds then; -1 for none.
int stopAtLockFileRemoval = -1;

void GiveTheProcessorAway() {
    for (int i = 0; i < 50; ++i) ::sched_yield();
}
}  // namespace

// Every flock of the test program comes here; QLockFile locks the file it has just made
// read-write.
extern "C" int flock(int fd, int operation) noexcept {
    if (locksStayOnTheirMount) return 0;
    struct stat st {};
    if (foldersCannotBeLocked && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = ENOLCK;
        return -1;
    }
    if (stretchLockCreation && operation == (LOCK_EX | LOCK_NB) &&
        (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR)
        GiveTheProcessorAway();
    const int result = static_cast<int>(::syscall(SYS_flock, fd, operation));
    // A start that finds a lock file unheld removes it.
    if (stretchLockReading && operation == (LOCK_SH | LOCK_NB)) GiveTheProcessorAway();
    return result;
}

// QLockFile asks here whether the process that a lock names still runs.
extern "C" int kill(pid_t pid, int signal) noexcept {
    if (stretchLockReading && signal == 0) GiveTheProcessorAway();
    return static_cast<int>(::syscall(SYS_kill, pid, signal));
}

namespace {
// In a child that is to be killed: the number of the call that changes a file at which it
// kills itself, before the call (0: none), and the calls counted so far.
std::atomic<long> killAtChange{0};
std::atomic<long> changesMade{0};

void CountChange() {
    const long killAt = killAtChange.load();
    if (killAt > 0 && ++changesMade == killAt) ::raise(SIGKILL);
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

// The calls through which the program, Qt and SQLite change files come here too (stdio's
// writes are counted at their fsync and rename).
extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static auto* const real = Real<ssize_t(int, const void*, size_t)>("write");
    // The event loop's wake-ups and the pipes change no file.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) CountChange();
    return real(fd, data, size);
}
extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static auto* const real = Real<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    CountChange();
    return real(fd, data, size, offset);
}
extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static auto* const real = Real<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    CountChange();
    return real(fd, data, size, offset);
}
extern "C" int ftruncate(int fd, off_t length) noexcept {
    static auto* const real = Real<int(int, off_t)>("ftruncate");
    CountChange();
    return real(fd, length);
}
extern "C" int fsync(int fd) {
    static auto* const real = Real<int(int)>("fsync");
    CountChange();
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto* const real = Real<int(int)>("fdatasync");
    CountChange();
    return real(fd);
}
extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const real = Real<int(const char*, const char*)>("rename");
    CountChange();
    return real(from, to);
}
extern "C" int unlink(const char* path) noexcept {
    static auto* const real = Real<int(const char*)>("unlink");
    if (stopAtLockFileRemoval >= 0 && std::string_view(path).ends_with("/Ardeval.lock")) {
        const char stopping = 'S';
        if (::write(std::exchange(stopAtLockFileRemoval, -1), &stopping, 1) == 1) ::raise(SIGSTOP);
    }
    CountChange();
    return real(path);
}
extern "C" int remove(const char* path) noexcept {
    static auto* const real = Real<int(const char*)>("remove");
    CountChange();
    return real(path);
}

namespace {
// In a start's process: what happens at its first look into another process's open files.
std::function<void()> atLookIntoAnotherProcess;
}  // namespace

extern "C" int stat(const char* path, struct stat* status) noexcept {
    static auto* const real = Real<int(const char*, struct stat*)>("stat");
    if (atLookIntoAnotherProcess && std::string_view(path).starts_with("/proc/"))
        std::exchange(atLookIntoAnotherProcess, nullptr)();
    return real(path, status);
}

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
// Another project, loaded over another main database.
const ProgramState kOtherProjectState = {
    "4k5k6ktwp", {{"1", "1", "Sum", "Sum", "0", "7", "11-14", "other", "", "0", "x"}}, "3-4"};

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

// The main database's files as a kill leaves them: the file, its write-ahead log and its
// shared-memory index, copied at the kill and put back once the program, which goes on
// here, has closed them.
class KilledDatabaseFiles {
public:
    explicit KilledDatabaseFiles(std::string database) : database_(std::move(database)) {}
    void capture() const {
        for (const char* suffix : kSuffixes)
            if (fs::exists(database_ + suffix)) fs::copy_file(database_ + suffix, copy(suffix));
    }
    void putBack() const {
        for (const char* suffix : kSuffixes) {
            fs::remove(database_ + suffix);
            if (fs::exists(copy(suffix))) fs::copy_file(copy(suffix), database_ + suffix);
        }
    }

private:
    static constexpr const char* kSuffixes[] = {"", "-wal", "-shm"};
    std::string copy(const char* suffix) const { return copies_.file(std::string("db") + suffix); }
    std::string database_;
    TempDir copies_;
};

void ExpectSound(DbConnection& db) {
    DbQuery check(db, "pragma integrity_check");
    check.Open();
    EXPECT_EQ(check.Fields(0).AsString(), "ok");
}

// A program folder whose played lottery has a project saved, then moved on.
class StartsOverOneFolder : public ::testing::Test {
protected:
    TestProgramFolder folder;
    TempDir work;
    std::string project = work.file("week.pr2");
    std::string projectSettings, settingsFile, ticketsFile;

    // With the program started.
    void saveProjectAndMoveOn(const ProgramState& saved = kProjectState) {
        SetState(saved);
        SaveProject(project);
        projectSettings = ReadBytes(project);
        SetState(kCurrentState);
        settingsFile = g_sLotteryDir + "Current_Set.ini";
        ticketsFile = g_sTicketsFile;
    }
    // A run that saves the project, moves on, and is killed loading it right after the load
    // committed: the project's rows are in (in the main database's log), its files wait for
    // the next start.
    void killLoadAfterCommit(const ProgramState& saved = kProjectState) {
        const KilledDatabaseFiles killed(folder.appDir() + kMainDatabase);
        {
            Started program;
            saveProjectAndMoveOn(saved);
            g_fileSwitchStepHook = [&killed](std::size_t) {
                killed.capture();
                throw Killed{};
            };
            EXPECT_THROW(ApplyProject(CheckProject(project), settingsFile, ticketsFile, *DataMod),
                         Killed);
            g_fileSwitchStepHook = nullptr;
        }
        killed.putBack();
    }
    // A start that says nothing, over a sound main database, with the whole project.
    void startOverTheWholeProject() const {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        ExpectSound(DataMod->daConnect);
        expectTheWholeProject();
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

// What keeps a killed load's tickets file from its place at the next start, while it lives.
struct TicketsInTheWay {
    const char* name;
    const char* said;  // the start's words for the tickets file
    std::function<std::shared_ptr<void>(const std::string& tickets, const fs::path& folder)> put;
};

std::ostream& operator<<(std::ostream& out, const TicketsInTheWay& way) { return out << way.name; }

class TicketsKeptFromTheirPlace : public StartsOverOneFolder,
                                  public ::testing::WithParamInterface<TicketsInTheWay> {};

// (c) A load killed after it committed, and a tickets file that cannot be replaced at the
// next start, or cannot be read there (which tells nothing of a later write): that start
// names it and keeps the rename with its file, the load's other files in place; the start
// after, with the way clear, finishes it.
TEST_P(TicketsKeptFromTheirPlace, UntilTheNextStart) {
    killLoadAfterCommit();
    {
        const std::shared_ptr<void> inTheWay = GetParam().put(ticketsFile, folder.path());
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        EXPECT_EQ(Messages(script),
                  std::string(GetParam().said) + " \"" + ticketsFile +
                      "\"\nThe new file is kept and takes its place at the next start.");
        EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
        EXPECT_EQ(ReadTable("Filters"), kProjectRows);
        const std::vector<std::string> kept = ScratchFiles({g_sAppDir + "Data"});
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), kProjectState.tickets);
    }
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
}

// Something in its place that no file can replace.
std::shared_ptr<void> PutAFolderInItsPlace(const std::string& tickets, const fs::path&) {
    fs::remove(tickets);
    fs::create_directories(tickets + "/held");
    return std::shared_ptr<void>(nullptr, [tickets](void*) { fs::remove_all(tickets); });
}

// Its permissions changed.
std::shared_ptr<void> TakeItsReadPermission(const std::string& tickets, const fs::path& folder) {
    return std::make_shared<UnreadableFile>(tickets, std::vector<fs::path>{folder});
}

INSTANTIATE_TEST_SUITE_P(, TicketsKeptFromTheirPlace,
                         ::testing::Values(TicketsInTheWay{"CannotBeReplaced", "Cannot create file",
                                                           PutAFolderInItsPlace},
                                           TicketsInTheWay{"CannotBeRead", "Cannot read file",
                                                           TakeItsReadPermission}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run killed while it held the folder leaves its lock file: the next start takes it.
TEST_F(StartsOverOneFolder, AStartAfterAKilledRunGoesOn) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + "Data/Ardeval.lock";
    const pid_t killed = ::fork();
    if (killed == 0) {
        QString refusal;
        ::_exit(LockProgramFolder(folder.appDir(), refusal) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(fs::exists(lockFile));

    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
}

// A main database that is no database is used by no start: it says so, naming the file and
// what to do, and the file, a log beside it and the scratch files of a switch that may wait in
// the database it stands for stay as they are.
TEST_F(StartsOverOneFolder, AMainDatabaseThatIsNoDatabaseIsLeftWithItsLog) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    const std::string log = ReadBytes(database + "-wal");
    ASSERT_FALSE(log.empty());
    const std::string noDatabase(8192, 'n');
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "alone");
        WriteBytes(database, noDatabase);
        if (!withLog) fs::remove(database + "-wal");
        {
            DialogScript script;
            script.answer(MsgResult::Ok);
            Started program;
            EXPECT_EQ(Messages(script), NotADatabaseMessage(database));
            EXPECT_TRUE(program->isVisible());
        }
        EXPECT_TRUE(ReadBytes(database) == noDatabase);
        EXPECT_EQ(fs::exists(database + "-wal"), withLog);
        if (withLog) {
            EXPECT_TRUE(ReadBytes(database + "-wal") == log);
        }
        EXPECT_EQ(
            ScratchFiles({folder.appDir() + "Data", fs::path(settingsFile).parent_path().string()})
                .size(),
            2u);
    }
}

// A laying killed before its rename leaves the database's scratch copy, and an older build's
// its journal: the next start lays the databases and removes what the killed one left, which no
// switch waits for, and keeps the scratch files that a switch recorded in the database it
// replaces may wait for.
TEST_F(StartsOverOneFolder, AStartRemovesWhatAKilledLayingLeft) {
    { Started laid; }
    const std::string database = folder.appDir() + kMainDatabase;
    const std::string filters = folder.appDir() + "Data/Filters_Data.mdb";
    const std::vector<std::string> killedLaying = {
        folder.appDir() + "Data/.Morvethian_data.a1B2c3.mdb",
        folder.appDir() + "Data/.Morvethian_data.a1B2c3.mdb-journal",
        folder.appDir() + "Data/.Filters_Data.d4E5f6.mdb"};
    fs::copy_file(database, killedLaying[0]);
    WriteBytes(killedLaying[1], "the journal of a killed laying");
    fs::copy_file(filters, killedLaying[2]);
    fs::remove(database);
    fs::remove(filters);
    folder.write("Data/.Tickets.Txt.a1B2c3", "the tickets a switch waits to put in place");
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir),
                  std::vector<std::string>{folder.appDir() + "Data/.Tickets.Txt.a1B2c3"});
    }
    EXPECT_TRUE(fs::exists(database));
    EXPECT_TRUE(fs::exists(filters));
    for (const std::string& left : killedLaying) EXPECT_FALSE(fs::exists(left)) << left;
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

// Starts without the main database (put away with its log) lay a new one, which records no
// switch: the scratch files of a switch waiting in the one put away stay through every start
// over the new one, and once the old one is back the next start finishes that switch.
TEST_F(StartsOverOneFolder, StartsOverANewMainDatabaseLeaveTheWaitingFiles) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    ASSERT_TRUE(fs::exists(database + "-wal"));
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::rename(database + suffix, work.file(std::string("away") + suffix));
    for (int start = 0; start < 2; ++start) {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_NE(ReadTable("Filters"), kProjectRows);
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}).size(), 2u) << start;
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::rename(work.file(std::string("away") + suffix), database + suffix);
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
    EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir), std::vector<std::string>{});
}

// A copy of the folder `from` at `to` with every file's time kept (cp -a, a backup
// restored): new inodes.
void CopyWithTimes(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(from))
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
}

// A folder on another file system than the temporary folder's where this machine has one
// (/dev/shm), else beside the others: a copy there has new inodes all the same.
class FolderElsewhere {
public:
    FolderElsewhere() {
        struct stat shm {};
        struct stat temp {};
        const bool other = ::stat("/dev/shm", &shm) == 0 &&
                           ::stat(fs::temp_directory_path().c_str(), &temp) == 0 &&
                           shm.st_dev != temp.st_dev && ::access("/dev/shm", W_OK) == 0;
        std::string pattern = other ? "/dev/shm/ardeval-test-XXXXXX"
                                    : (fs::temp_directory_path() / "ardeval-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~FolderElsewhere() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    const fs::path& path() const { return root_; }

private:
    fs::path root_;
};

// What happens to the program folder between a killed project load and the next start,
// with a folder on the same file system and one on another; returns where the folder is
// then.
struct FolderJourney {
    const char* name;
    std::function<fs::path(const fs::path& folder, const fs::path& beside,
                           const fs::path& elsewhere)>
        travel;
    // A rewrite of the played lottery's tickets after the journey, or none.
    std::function<void(const std::string& tickets)> laterWork;
};

std::ostream& operator<<(std::ostream& out, const FolderJourney& journey) {
    return out << journey.name;
}

class FoldersAfterAKilledLoad : public StartsOverOneFolder,
                                public ::testing::WithParamInterface<FolderJourney> {};

// A move, a copy with its times (to another file system, or away and back to the same
// path) and a new mount keep the relative places, sizes and bytes of the files: the next
// start finishes the load, and still keeps a tickets file written meanwhile.
TEST_P(FoldersAfterAKilledLoad, FinishTheLoadWherever) {
    killLoadAfterCommit();
    const FolderElsewhere elsewhere;
    const fs::path home = GetParam().travel(folder.path(), work.path(), elsewhere.path());
    setenv("ARDEVAL_HOME", home.c_str(), 1);
    for (std::string* file : {&settingsFile, &ticketsFile})
        *file = (home / fs::relative(*file, folder.path())).string();
    std::string tickets = kProjectState.tickets;
    if (GetParam().laterWork) {
        GetParam().laterWork(ticketsFile);
        tickets = ReadBytes(ticketsFile);
    }

    DialogScript script;
    Started program;
    EXPECT_EQ(g_sAppDir, home.string() + "/");
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    EXPECT_EQ(ReadBytes(ticketsFile), tickets);
    EXPECT_EQ(ReadBytes(settingsFile), projectSettings);
    EXPECT_EQ(ReadTable("Filters"), kProjectRows);
    EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}), std::vector<std::string>{});
    EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir), std::vector<std::string>{});
}

fs::path Moved(const fs::path& folder, const fs::path& beside, const fs::path&) {
    fs::rename(folder, beside / "moved");
    return beside / "moved";
}

fs::path CopiedElsewhere(const fs::path& folder, const fs::path&, const fs::path& elsewhere) {
    CopyWithTimes(folder, elsewhere / "copy");
    fs::remove_all(folder);
    return elsewhere / "copy";
}

fs::path CopiedAwayAndBack(const fs::path& folder, const fs::path&, const fs::path& elsewhere) {
    CopyWithTimes(folder, elsewhere / "copy");
    fs::remove_all(folder);
    CopyWithTimes(elsewhere / "copy", folder);
    return folder;
}

INSTANTIATE_TEST_SUITE_P(
    , FoldersAfterAKilledLoad,
    ::testing::Values(FolderJourney{"Moved", Moved, nullptr},
                      FolderJourney{"CopiedToAnotherFileSystem", CopiedElsewhere, nullptr},
                      FolderJourney{"CopiedAwayAndBack", CopiedAwayAndBack, nullptr},
                      // The same size, its time put back (cp -p, rsync -t): only the bytes tell.
                      FolderJourney{"MovedThenTicketsRewrittenWithTheirTimePutBack", Moved,
                                    [](const std::string& tickets) {
                                        const auto recorded = fs::last_write_time(tickets);
                                        WriteBytes(tickets, "5k5k5ktwp");
                                        fs::last_write_time(tickets, recorded);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row of every table of a main database a start laid anew, by table: the build's
// shipped rows, and in Tickets the page of the tickets file that the start shows.
std::map<std::string, Table> LaidAnewTables() {
    DbConnection shipped;
    shipped.Open((ProgramFolderTemplate() / kMainDatabase).string(), DbFileMode::ReadOnly);
    DbQuery tables(shipped, "select name from sqlite_master where type = 'table'");
    tables.Open();
    std::map<std::string, Table> rows;
    for (tables.First(); !tables.Eof(); tables.Next()) rows[tables.Fields(0).AsString()] = {};
    tables.Close();
    for (auto& [table, content] : rows) content = TableRows(shipped, table);
    rows["Tickets"] = TicketPageRows(g_sTicketsFile, g_iCurrentPage);
    return rows;
}

// The logs (write-ahead logs and rollback journals) set aside beside the main database.
std::set<std::string> SetAsideMainLogs(const TestProgramFolder& folder) {
    std::set<std::string> paths;
    const std::string database = fs::path(kMainDatabase).filename().string();
    for (const auto& entry : fs::directory_iterator(folder.file("Data"))) {
        const std::string name = entry.path().filename().string();
        for (const char* log : {"-wal", "-journal"})
            if (name.starts_with(database + log + kSetAsideLogSuffix))
                paths.insert(entry.path().string());
    }
    return paths;
}

// Where the log set aside at `setAside` lay.
std::string LogSetAside(const std::string& setAside) {
    return setAside.substr(0, setAside.rfind(kSetAsideLogSuffix));
}

// What the start that lays the main database anew beside a log says.
std::string MainDatabaseLaidAnew(const TestProgramFolder& folder, const std::string& setAside) {
    const std::string database = folder.appDir() + kMainDatabase;
    return "The database \"" + database +
           "\" was missing and has been laid anew from the shipped one.\nThe log the old "
           "database left, \"" +
           LogSetAside(setAside) + "\", now lies at \"" + setAside +
           "\".\nTo bring the old database back, close Ardeval, put the old database back as \"" +
           database + "\" and that log as \"" + LogSetAside(setAside) +
           "\", replacing the files there, then start Ardeval again.";
}

// A player who deletes only the main database after a kill, to start afresh, leaves its log
// behind: the start lays the shipped database, the log set aside beside it, not replayed,
// and says where it lies.
TEST_F(StartsOverOneFolder, AMainDatabaseLaidBesideTheLogOfTheOldOneIsTheShippedOne) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    const std::string log = ReadBytes(database + "-wal");
    ASSERT_FALSE(log.empty());
    fs::remove(database);
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        const std::set<std::string> setAside = SetAsideMainLogs(folder);
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_EQ(Messages(script), MainDatabaseLaidAnew(folder, *setAside.begin()));
        ExpectSound(DataMod->daConnect);
        for (const auto& [table, rows] : LaidAnewTables())
            EXPECT_EQ(ReadTable(table), rows) << table;
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}).size(), 2u);
        EXPECT_TRUE(ReadBytes(*setAside.begin()) == log)
            << "the log set aside is not the killed run's";
    }
}

// Two kills in a row, each followed by a start without the main database (the first moved
// away without its log, the second deleted): each log is set aside under a name of its own.
// The first database put back with the log its start named comes back whole, its load
// finished, whatever the second one's load left.
TEST_F(StartsOverOneFolder, TheFirstOfTwoDatabasesLaidAnewComesBackWholeWithItsOwnLog) {
    const std::string database = folder.appDir() + kMainDatabase;
    killLoadAfterCommit();
    const std::string firstLog = ReadBytes(database + "-wal");
    const std::string firstSettings = projectSettings;
    fs::rename(database, work.file("first.mdb"));
    std::string firstSetAside;
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        const std::set<std::string> setAside = SetAsideMainLogs(folder);
        ASSERT_EQ(setAside.size(), 1u);
        firstSetAside = *setAside.begin();
        EXPECT_EQ(Messages(script), MainDatabaseLaidAnew(folder, firstSetAside));
    }
    project = work.file("other.pr2");
    killLoadAfterCommit(kOtherProjectState);
    fs::remove(database);
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        std::set<std::string> setAside = SetAsideMainLogs(folder);
        ASSERT_EQ(setAside.size(), 2u);
        ASSERT_EQ(setAside.erase(firstSetAside), 1u);
        EXPECT_TRUE(ReadBytes(firstSetAside) == firstLog) << "the first log was replaced";
        EXPECT_EQ(Messages(script), MainDatabaseLaidAnew(folder, *setAside.begin()));
    }

    // As the README says: the old database and its log back under their own names.
    fs::rename(work.file("first.mdb"), database);
    fs::rename(firstSetAside, database + "-wal");
    projectSettings = firstSettings;
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    ExpectSound(DataMod->daConnect);
    expectTheWholeProject();
    EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir), std::vector<std::string>{});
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
        EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir).size(), 2u);
        expectTheWholeProject();
    }
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    expectTheWholeProject();
    EXPECT_EQ(PendingSwitchFiles(DataMod->daConnect, g_sAppDir), std::vector<std::string>{});
}

// The start, and with ARDEVAL_LOAD the load of that project, of the test below, run in a
// process of its own (a forked one would wait forever for its parent's drawing threads). It
// kills itself before its ARDEVAL_KILL_AT'th change of a file, and writes on
// ARDEVAL_REPORT_FD the messages the start showed, or after a load how many changes were
// made by the end of the start, at the load's commit, by its last rename and in all.
TEST(KilledStarts, DISABLED_Child) {
    const char* killAt = std::getenv("ARDEVAL_KILL_AT");
    const char* load = std::getenv("ARDEVAL_LOAD");
    const char* report = std::getenv("ARDEVAL_REPORT_FD");
    ASSERT_TRUE(killAt != nullptr && report != nullptr);
    changesMade = 0;
    killAtChange = std::stol(killAt) > 0 ? std::stol(killAt) : std::numeric_limits<long>::max();
    if (std::getenv("ARDEVAL_KILL_AT_MESSAGE") != nullptr) {
        // Killed while its first message is up, shown as the program shows it: the box's own
        // event loop runs the kill. A start that shows none ends as it would.
        QTimer::singleShot(0, [] { ::raise(SIGKILL); });
        if (CreateStartupWindows()) frmMaim->show();
        DestroyStartupWindows();
        ::close(std::stoi(report));
        return;
    }
    DialogScript script;
    std::string said;
    if (load != nullptr) {
        script.chooseFile(load);
        long committed = 0, lastRename = 0;
        g_fileSwitchStepHook = [&](std::size_t renamed) {
            (renamed == 0 ? committed : lastRename) = changesMade.load();
        };
        Started program;
        const long started = changesMade.load();
        user::ClickAction(program->ui->BtnOpen);
        g_fileSwitchStepHook = nullptr;
        for (const long count : {started, committed, lastRename, changesMade.load()})
            said += std::to_string(count) + " ";
    } else {
        // As the program starts: it runs, or says why not.
        for (int i = 0; i < 8; ++i) script.answer(MsgResult::Ok);
        try {
            if (CreateStartupWindows()) frmMaim->show();
        } catch (...) {
            ShowCurrentException();
        }
        DestroyStartupWindows();
        said = Messages(script);
    }
    killAtChange = 0;
    const int fd = std::stoi(report);
    ASSERT_EQ(::write(fd, said.data(), said.size()), static_cast<ssize_t>(said.size()));
    ::close(fd);
}

// How a child ended.
struct ChildEnd {
    int status = -1;     // waitpid's
    std::string report;  // what it wrote on ARDEVAL_REPORT_FD
    std::string errors;  // its standard error
};

// A command and its environment, the test's with `settings` ("NAME=value") in place of its
// own, made ready before a fork for the child to run.
class ChildCommand {
public:
    ChildCommand(std::vector<std::string> command, const std::vector<std::string>& settings)
        : command_(std::move(command)) {
        for (char** setting = environ; *setting != nullptr; ++setting)
            environment_.push_back(*setting);
        for (const std::string& setting : settings) {
            const std::string name = setting.substr(0, setting.find('=') + 1);
            std::erase_if(environment_,
                          [&](const std::string& had) { return had.starts_with(name); });
            environment_.push_back(setting);
        }
        for (std::string& setting : environment_) envp_.push_back(setting.data());
        envp_.push_back(nullptr);
        for (std::string& word : command_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    // In the child.
    [[noreturn]] void run() {
        ::execve(argv_[0], argv_.data(), envp_.data());
        ::_exit(127);
    }

private:
    std::vector<std::string> command_, environment_;
    std::vector<char*> argv_, envp_;
};

// Runs `command` over the current program folder with `settings` in its environment in place
// of the test's.
ChildEnd RunProgram(std::vector<std::string> command, std::vector<std::string> settings) {
    const TempDir place;
    const std::string errorsFile = place.file("errors");
    int report[2];
    if (::pipe(report) != 0) return {};
    settings.insert(settings.begin(), "ARDEVAL_REPORT_FD=" + std::to_string(report[1]));
    ChildCommand program(std::move(command), settings);
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        const int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        ::close(report[0]);
        program.run();
    }
    ::close(report[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        end.report.append(buffer, got);
    ::close(report[0]);
    ::waitpid(child, &end.status, 0);
    end.errors = ReadBytes(errorsFile);
    return end;
}

// The child test above, with `settings`.
ChildEnd RunChild(const std::vector<std::string>& settings) {
    return RunProgram(
        {QCoreApplication::applicationFilePath().toStdString(), "--gtest_also_run_disabled_tests",
         "--gtest_filter=KilledStarts.DISABLED_Child"},
        settings);
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "?";
}

// What the start that sets aside a log beside a database that did not write it says.
std::string ForeignLogSetAside(const TestProgramFolder& folder, const std::string& setAside) {
    const std::string database = folder.appDir() + kMainDatabase;
    return "The log \"" + LogSetAside(setAside) + "\" lay beside the database \"" + database +
           "\", which did not write it (it is another database's, or that of a later state of "
           "this one), so it was not replayed into it.\nIt now lies at \"" +
           setAside +
           "\".\nTo bring back the database that wrote it, close Ardeval, put that database "
           "back as \"" +
           database + "\" and the log as \"" + LogSetAside(setAside) +
           "\", replacing the files there, then start Ardeval again.";
}

// With the start that set it aside running: the one log set aside beside the main database,
// which holds `log` and is named as `said` names it, and the main database sound. Returns
// where it lies.
using SetAsideMessage = std::string (*)(const TestProgramFolder&, const std::string&);
std::string ExpectOneLogSetAside(const TestProgramFolder& folder, const DialogScript& script,
                                 const std::string& log, SetAsideMessage said) {
    const std::set<std::string> setAside = SetAsideMainLogs(folder);
    EXPECT_EQ(setAside.size(), 1u);
    if (setAside.size() != 1) return "";
    EXPECT_EQ(Messages(script), said(folder, *setAside.begin()));
    EXPECT_TRUE(ReadBytes(*setAside.begin()) == log) << "the log set aside is not the one left";
    ExpectSound(DataMod->daConnect);
    return *setAside.begin();
}

// A start that lays the main database anew beside the log of a killed load, ended while it
// tells of the log: the scratch files that the load left waiting are in the new database
// before the message, so the next start keeps them, and the README's steps give the project
// back whole.
TEST_F(StartsOverOneFolder, AStartEndedWhileItTellsOfALogLeavesTheLoadWaiting) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    fs::rename(database, work.file("old.mdb"));
    const ChildEnd ended = RunChild({"ARDEVAL_KILL_AT=0", "ARDEVAL_KILL_AT_MESSAGE=1"});
    ASSERT_EQ(HowItEnded(ended.status), "signal 9") << ended.errors;
    const std::set<std::string> setAside = SetAsideMainLogs(folder);
    ASSERT_EQ(setAside.size(), 1u);
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
    }

    fs::rename(work.file("old.mdb"), database);
    fs::rename(*setAside.begin(), database + "-wal");
    startOverTheWholeProject();
}

// The database a player put away, put back beside the log of a load killed over the database
// laid in its place: the log is set aside and named, not replayed, and the database keeps its
// own rows. The log's database put back with it then finishes that load.
TEST_F(StartsOverOneFolder, ADatabasePutBackBesideAnothersLogKeepsItsOwnRows) {
    const std::string database = folder.appDir() + kMainDatabase;
    {
        Started program;
        SetState(kCurrentState);
    }
    const Table ownFilters = [&] {
        DbConnection db;
        db.Open(database, DbFileMode::ReadOnly);
        return TableRows(db, "Filters");
    }();
    fs::rename(database, work.file("first.mdb"));
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
    }
    killLoadAfterCommit();
    const std::string log = ReadBytes(database + "-wal");
    fs::rename(database, work.file("second.mdb"));
    fs::rename(work.file("first.mdb"), database);
    std::string setAsideLog;
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        setAsideLog = ExpectOneLogSetAside(folder, script, log, ForeignLogSetAside);
        EXPECT_EQ(ReadTable("Filters"), ownFilters);
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}).size(), 2u);
    }

    // As the README says: the log's own database back with it.
    fs::rename(work.file("second.mdb"), database);
    fs::rename(setAsideLog, database + "-wal");
    startOverTheWholeProject();
}

// A copy of the main database from before the loads of a run put back beside the log that the
// run's kill left: the log is of a later state, so it is set aside and named, and the copy
// keeps its rows.
TEST_F(StartsOverOneFolder, ABackupPutBackBesideTheLogOfALaterRunKeepsItsRows) {
    const std::string database = folder.appDir() + kMainDatabase;
    {
        Started program;
        SetState(kCurrentState);
    }
    fs::copy_file(database, work.file("backup.mdb"));
    killLoadAfterCommit();
    const std::string log = ReadBytes(database + "-wal");
    ASSERT_FALSE(log.empty());
    fs::copy_file(work.file("backup.mdb"), database, fs::copy_options::overwrite_existing);
    DialogScript script;
    script.answer(MsgResult::Ok);
    Started program;
    ExpectOneLogSetAside(folder, script, log, ForeignLogSetAside);
    EXPECT_EQ(ReadTable("Filters"), kCurrentRows);
}

// A main database left empty (0 bytes, as a failed copy leaves one) is laid anew, and the log
// beside it is set aside and named, never deleted.
TEST_F(StartsOverOneFolder, AnEmptyMainDatabaseIsLaidAnewAndItsLogSetAside) {
    killLoadAfterCommit();
    const std::string database = folder.appDir() + kMainDatabase;
    const std::string log = ReadBytes(database + "-wal");
    ASSERT_FALSE(log.empty());
    WriteBytes(database, "");
    DialogScript script;
    script.answer(MsgResult::Ok);
    Started program;
    ExpectOneLogSetAside(folder, script, log, MainDatabaseLaidAnew);
    for (const auto& [table, rows] : LaidAnewTables()) EXPECT_EQ(ReadTable(table), rows) << table;
}

// Another program writing the main database in rollback mode: it commits filters with a memo
// of 400 zeros, then is killed in the middle of a write that lengthens every memo, whose pages
// have partly reached the file. The journal that undoes that write lies beside it.
void KillAWriterInRollbackMode(const std::string& database) {
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        // A small cache writes the pages of the write into the file before it commits.
        sqlite3_exec(db,
                     "pragma journal_mode = delete; delete from Filters; with recursive n(i) as "
                     "(select 1 union all select i + 1 from n where i < 3000) insert into "
                     "Filters select i, 0, 'Filter', 'Name', 0, 1, '1-9', hex(zeroblob(200)), "
                     "'', 0, '' from n; pragma cache_size = 10; begin; update Filters set "
                     "Condition_Memo = hex(zeroblob(400))",
                     nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_EQ(HowItEnded(status), "signal 9");
    ASSERT_TRUE(fs::exists(database + "-journal"));
}

// The filters as the writer above committed them, its unfinished write undone.
void ExpectTheWritersCommittedFilters() {
    const Table filters = ReadTable("Filters");
    EXPECT_EQ(filters.size(), 3000u);
    EXPECT_TRUE(std::all_of(filters.begin(), filters.end(),
                            [](const auto& row) { return row[7] == std::string(400, '0'); }));
}

// A start without the main database beside the journal of another program's killed write
// lays it anew and sets the journal aside; the old database and that journal put back as the
// start says give the database back whole, the write undone.
TEST_F(StartsOverOneFolder, TheStepsForAJournalGiveTheDatabaseBackWhole) {
    const std::string database = folder.appDir() + kMainDatabase;
    { Started laid; }
    KillAWriterInRollbackMode(database);
    const std::string journal = ReadBytes(database + "-journal");
    fs::rename(database, work.file("away.mdb"));
    std::string setAside;
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        setAside = ExpectOneLogSetAside(folder, script, journal, MainDatabaseLaidAnew);
    }
    ASSERT_EQ(LogSetAside(setAside), database + "-journal");

    fs::rename(work.file("away.mdb"), database);
    fs::rename(setAside, database + "-journal");
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    ExpectSound(DataMod->daConnect);
    ExpectTheWritersCommittedFilters();
    EXPECT_FALSE(fs::exists(database + "-journal"));
}

// A journal beside a main database that did not write it is not rolled back into it: beside a
// sound one it is set aside and named; beside one that a write left half done, whose own
// journal is missing, the start says so and leaves both as they are. Its own journal back
// beside it then undoes that write.
TEST_F(StartsOverOneFolder, AJournalIsRolledBackOnlyIntoTheDatabaseWhoseWriteItUndoes) {
    const std::string database = folder.appDir() + kMainDatabase;
    { Started laid; }
    KillAWriterInRollbackMode(database);
    const std::string halfWritten = work.file("half.mdb");
    const std::string ownJournal = work.file("half.mdb-journal");
    fs::rename(database, halfWritten);
    fs::rename(database + "-journal", ownJournal);
    ASSERT_FALSE(DatabaseFileIsSound(halfWritten));
    {
        Started program;
        SetFilters(kProjectRows);
    }

    fs::copy_file(ownJournal, database + "-journal");
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        ExpectOneLogSetAside(folder, script, ReadBytes(ownJournal), ForeignLogSetAside);
        EXPECT_EQ(ReadTable("Filters"), kProjectRows);
    }

    KillAWriterInRollbackMode(database);
    const std::string othersJournal = ReadBytes(database + "-journal");
    fs::copy_file(halfWritten, database, fs::copy_options::overwrite_existing);
    {
        DialogScript script;
        script.answer(MsgResult::Ok);
        Started program;
        EXPECT_EQ(Messages(script), HalfWrittenDatabaseMessage(database));
        EXPECT_TRUE(program->isVisible());
    }
    EXPECT_TRUE(ReadBytes(database) == ReadBytes(halfWritten));
    EXPECT_TRUE(ReadBytes(database + "-journal") == othersJournal);

    fs::copy_file(ownJournal, database + "-journal", fs::copy_options::overwrite_existing);
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    ExpectSound(DataMod->daConnect);
    ExpectTheWritersCommittedFilters();
    EXPECT_EQ(SetAsideMainLogs(folder).size(), 1u);
}

// A start ended right after it set aside the log beside a database that did not write it has
// recorded in that database the files that wait for the log's own: the next start keeps them,
// and the log's database put back with it finishes its load.
TEST_F(StartsOverOneFolder, AStartEndedRightAfterASetAsideLeavesTheWaitingFilesRecorded) {
    const std::string database = folder.appDir() + kMainDatabase;
    { Started laid; }
    fs::rename(database, work.file("first.mdb"));
    killLoadAfterCommit();
    fs::rename(database, work.file("second.mdb"));
    fs::rename(work.file("first.mdb"), database);
    g_logSetAsideHook = [] { throw Killed{}; };
    EXPECT_THROW(SettleProgramFolder(ShippedFiles(), folder.appDir()), Killed);
    g_logSetAsideHook = nullptr;
    const std::set<std::string> setAside = SetAsideMainLogs(folder);
    ASSERT_EQ(setAside.size(), 1u);
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_EQ(ScratchFiles({g_sAppDir + "Data", g_sLotteryDir}).size(), 2u);
    }

    fs::rename(work.file("second.mdb"), database);
    fs::rename(*setAside.begin(), database + "-wal");
    startOverTheWholeProject();
}

// The program, started in a process of its own, commits, another program checkpoints its
// database (ARDEVAL_CHECKPOINT: passive, restart or truncate), the program commits again, and
// is killed.
TEST(KilledStarts, DISABLED_CheckpointedByAnotherProgram) {
    const char* mode = std::getenv("ARDEVAL_CHECKPOINT");
    ASSERT_NE(mode, nullptr);
    Started program;
    SetFilters(kCurrentRows);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((g_sAppDir + kMainDatabase).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, (std::string("pragma wal_checkpoint(") + mode + ")").c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    SetFilters(kProjectRows);
    ::raise(SIGKILL);
}

// Another program's checkpoint lets the main database's log begin again: the log that a kill
// of the program after its next commits leaves is still its database's, and the next start
// replays it, setting nothing aside.
TEST_F(StartsOverOneFolder, ALogBegunAgainByAnotherProgramsCheckpointBringsItsRowsBack) {
    { Started laid; }
    for (const char* mode : {"passive", "restart", "truncate"}) {
        SCOPED_TRACE(mode);
        const ChildEnd killed =
            RunProgram({QCoreApplication::applicationFilePath().toStdString(),
                        "--gtest_also_run_disabled_tests",
                        "--gtest_filter=KilledStarts.DISABLED_CheckpointedByAnotherProgram"},
                       {std::string("ARDEVAL_CHECKPOINT=") + mode});
        ASSERT_EQ(HowItEnded(killed.status), "signal 9") << killed.errors;
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_EQ(ReadTable("Filters"), kProjectRows);
        EXPECT_TRUE(SetAsideMainLogs(folder).empty());
        SetFilters({});
    }
}

// A program folder whose played lottery has a project saved, kept aside to start each round
// of kills from, and where the changes of a whole start and load of the project fall.
class KilledRounds : public StartsOverOneFolder {
protected:
    void SetUp() override {
        {
            Started program;
            saveProjectAndMoveOn();
        }
        oldSettings = ReadBytes(settingsFile);
        fs::copy(folder.path(), before, fs::copy_options::recursive);
        const ChildEnd whole = RunChild({"ARDEVAL_KILL_AT=0", load});
        ASSERT_EQ(HowItEnded(whole.status), "exit 0") << whole.errors;
        long started = 0, committed = 0, lastRename = 0, changes = 0;
        std::istringstream(whole.report) >> started >> committed >> lastRename >> changes;
        ASSERT_TRUE(0 < started && started < committed && committed < lastRename &&
                    lastRename < changes)
            << whole.report;
        startSpan = {1, started};
        loadSpan = {started + 1, changes};
        renameSpan = {committed + 1, lastRename};
        const char* replay = std::getenv("KILL_SEED");
        seed = replay != nullptr ? std::stoul(replay) : std::random_device()();
        std::cout << "KILL_SEED=" << seed << " (changes: " << whole.report << ")\n";
        random.seed(seed);
    }
    void restoreTheFolder() const {
        fs::remove_all(folder.path());
        fs::copy(before, folder.path(), fs::copy_options::recursive);
    }
    // Runs a child with `settings` killed at a change drawn from `span`; returns what the
    // round's trace tells of it.
    std::string killAtRandom(std::pair<long, long> span, std::vector<std::string> settings) {
        const long at = std::uniform_int_distribution<long>(span.first, span.second)(random);
        settings.push_back("ARDEVAL_KILL_AT=" + std::to_string(at));
        const ChildEnd killed = RunChild(settings);
        const std::string ended = HowItEnded(killed.status);
        EXPECT_TRUE(ended == "signal 9" || ended == "exit 0") << ended << killed.errors;
        return " " + std::to_string(at) + " (" + ended + ")";
    }
    std::string trace(int round, const std::string& kills) const {
        return "KILL_SEED=" + std::to_string(seed) + ", round " + std::to_string(round) +
               ", killed at" + kills;
    }
    // A start that says nothing, then the played lottery wholly as it was or wholly as the
    // project has it, no scratch file left.
    void expectAStartOverAWholeFolder() const {
        const ChildEnd next = RunChild({"ARDEVAL_KILL_AT=0"});
        ASSERT_EQ(HowItEnded(next.status), "exit 0") << next.errors;
        EXPECT_EQ(next.report, "");
        const std::string tickets = ReadBytes(ticketsFile);
        const bool loaded = tickets == kProjectState.tickets;
        const ProgramState& state = loaded ? kProjectState : kCurrentState;
        EXPECT_EQ(tickets, state.tickets);
        EXPECT_EQ(ReadBytes(settingsFile), loaded ? projectSettings : oldSettings);
        DbConnection database;
        database.Open(folder.appDir() + kMainDatabase, DbFileMode::ReadOnly);
        EXPECT_EQ(TableRows(database, "Filters"), state.filters);
        EXPECT_EQ(
            ScratchFiles({folder.appDir() + "Data", fs::path(settingsFile).parent_path().string()}),
            std::vector<std::string>{});
    }

    const std::string load = "ARDEVAL_LOAD=" + project;
    std::pair<long, long> startSpan, loadSpan, renameSpan;
    std::mt19937 random;

private:
    TempDir saved;
    fs::path before = saved.path() / "folder";
    std::string oldSettings;
    unsigned seed = 0;
};

// Starts and project loads killed at random changes of files, once or twice in a row, then
// a start: it ends as the program ends (it runs, or says why not), never by a signal, and
// the played lottery is wholly as it was or wholly as the project has it, no scratch file
// left. KILL_SEED=<n> replays a run.
TEST_F(KilledRounds, AStartAfterKilledStartsAndLoadsRunsOverAWholeFolder) {
    // Kills in the start, in the load, and between the load's commit and its last rename, a
    // few changes only, where a start must finish what the load began.
    const std::pair<long, long> spans[] = {startSpan, loadSpan, renameSpan};
    for (int round = 0; round < 8; ++round) {
        restoreTheFolder();
        std::string kills;
        for (int kill = 0, count = 1 + static_cast<int>(random() % 2); kill < count; ++kill)
            kills += killAtRandom(spans[random() % std::size(spans)], {load});
        SCOPED_TRACE(trace(round, kills));
        expectAStartOverAWholeFolder();
    }
}

// A project load killed at a random change, the main database then moved away without its
// log, and a start over the folder killed at a random change or while it tells of the log,
// then a start: the README's steps, the database back with the log that a start set aside,
// give the played lottery back wholly as it was or wholly as the project has it.
TEST_F(KilledRounds, TheReadmeStepsAfterStartsWithoutTheDatabaseGiveAWholeFolderBack) {
    const std::string database = folder.appDir() + kMainDatabase;
    // The start lays the database anew: a few times the changes of a start over it.
    const std::pair<long, long> layingStart = {1, 6 * startSpan.second};
    for (int round = 0; round < 6; ++round) {
        restoreTheFolder();
        std::string kills = killAtRandom(random() % 2 ? loadSpan : renameSpan, {load});
        fs::rename(database, work.file("away.mdb"));
        if (random() % 3 == 0) {
            const ChildEnd killed = RunChild({"ARDEVAL_KILL_AT=0", "ARDEVAL_KILL_AT_MESSAGE=1"});
            kills += ", at its message (" + HowItEnded(killed.status) + ")";
        } else {
            kills += ", in a start at" + killAtRandom(layingStart, {});
        }
        SCOPED_TRACE(trace(round, kills));
        const ChildEnd next = RunChild({"ARDEVAL_KILL_AT=0"});
        ASSERT_EQ(HowItEnded(next.status), "exit 0") << next.errors;

        const std::set<std::string> setAside = SetAsideMainLogs(folder);
        ASSERT_LE(setAside.size(), 1u);
        fs::rename(work.file("away.mdb"), database);
        if (!setAside.empty()) fs::rename(*setAside.begin(), database + "-wal");
        expectAStartOverAWholeFolder();
    }
}

// A start without a display to show its windows on (none there, or no way to reach one) ends
// with Qt's reason and a failure status, never by a signal, and touches nothing.
TEST_F(StartsOverOneFolder, AStartWithoutADisplayEndsWithItsReason) {
    { Started laid; }
    const FolderState before = StateOf(folder.path());
    for (const char* platform : {"QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=no-such-platform"}) {
        const ChildEnd end =
            RunProgram({ProgramExecutable().string()}, {platform, "DISPLAY=:65500"});
        EXPECT_EQ(HowItEnded(end.status), "exit 1") << platform;
        EXPECT_THAT(end.errors, ::testing::HasSubstr("no Qt platform plugin could be initialized"));
        EXPECT_TRUE(StateOf(folder.path()) == before) << platform;
    }
}

const std::string kLockFile = "Data/Ardeval.lock";
const std::string kGarbageLock = "\x7f garbage\nof a disk\n";
const std::string kOtherComputersLock = "4242\nardeval\nthe-other-computer\n";

// A lock left behind by a process of this computer that has ended.
std::string LockOfAnEndedProcess() {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return std::to_string(ended) + "\nardeval\n" + QSysInfo::machineHostName().toStdString() + "\n";
}

// The process a lock file names; 0 when none can be read.
qint64 ProcessNamedBy(const std::string& lockFile) {
    qint64 pid = 0;
    QString host, name;
    QLockFile(QString::fromStdString(lockFile)).getLockInfo(&pid, &host, &name);
    return pid;
}

// A lock file from which no holder can be read (a power cut between its creation and its
// write) is no running program's: the start takes it over.
TEST_F(StartsOverOneFolder, ALockNamingNoHolderIsTakenOver) {
    { Started laid; }
    for (const std::string& content : {std::string(), kGarbageLock}) {
        folder.write(kLockFile, content);
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_EQ(ProcessNamedBy(folder.appDir() + kLockFile), ::getpid());
    }
}

// Holds the program folder `folder` as a start does, says on `held` whether it took it (1) or
// not (0), and ends once `done` ends, keeping the lock file as a killed program does.
[[noreturn]] void HoldTheFolderUntilDone(const std::string& folder, int held, int done) {
    QString refusal;
    const auto lock = LockProgramFolder(folder, refusal);
    const char locked = lock ? 1 : 0;
    char ignored = 0;
    ::_exit(::write(held, &locked, 1) != 1 || ::read(done, &ignored, 1) < 0 ? 2 : 0);
}

// The program of ProgramInAnotherProcess when it is another executable: the folder ARDEVAL_HOME
// names held, said on ARDEVAL_REPORT_FD, until its standard input ends.
TEST(RunningProgram, DISABLED_HoldsItsFolder) {
    const char* report = std::getenv("ARDEVAL_REPORT_FD");
    ASSERT_NE(report, nullptr);
    HoldTheFolderUntilDone(std::getenv("ARDEVAL_HOME"), std::stoi(report), STDIN_FILENO);
}

// While it lives, the file system stands for one that cannot lock a folder, in this process
// and in those it forks.
struct FoldersCannotBeLocked {
    FoldersCannotBeLocked() { foldersCannotBeLocked = true; }
    ~FoldersCannotBeLocked() { foldersCannotBeLocked = false; }
};

// A program running over a program folder in another process: a child that holds the
// folder as a start does until it is ended. Given an `executable` (another build of this
// program), the child runs that.
class ProgramInAnotherProcess {
public:
    explicit ProgramInAnotherProcess(const std::string& folder,
                                     const fs::path& executable = fs::path()) {
        int held[2], done[2];
        if (::pipe(held) != 0 || ::pipe(done) != 0) return;
        std::optional<ChildCommand> program;
        if (!executable.empty())
            program.emplace(
                std::vector<std::string>{executable.string(), "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=RunningProgram.DISABLED_HoldsItsFolder"},
                std::vector<std::string>{"ARDEVAL_HOME=" + folder,
                                         "ARDEVAL_REPORT_FD=" + std::to_string(held[1])});
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(done[1]);  // so that the parent's close ends the read below
            if (!program) HoldTheFolderUntilDone(folder, held[1], done[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(done[0], STDIN_FILENO);
            program->run();
        }
        char locked = 0;
        holds_ = ::read(held[0], &locked, 1) == 1 && locked == 1;
        done_ = done[1];
        for (const int fd : {held[0], held[1], done[0]}) ::close(fd);
    }
    ~ProgramInAnotherProcess() { end(); }
    ProgramInAnotherProcess(const ProgramInAnotherProcess&) = delete;
    ProgramInAnotherProcess& operator=(const ProgramInAnotherProcess&) = delete;

    bool holdsTheLock() const { return holds_; }
    // Lets it end; its exit status, 0 when it held the lock until then.
    int end() {
        if (pid_ <= 0) return -1;
        ::close(done_);
        int status = -1;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool holds_ = false;
};

// A second start beside a program running in another process is refused, and touches
// nothing.
TEST_F(StartsOverOneFolder, AStartBesideALiveProgramIsRefused) {
    { Started laid; }
    ProgramInAnotherProcess running(folder.appDir());
    ASSERT_TRUE(running.holdsTheLock());

    const FolderState before = StateOf(folder.path());
    DialogScript script;
    script.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateStartupWindows());
    EXPECT_EQ(Messages(script), AlreadyRunning(folder));
    EXPECT_TRUE(StateOf(folder.path()) == before);
    EXPECT_EQ(running.end(), 0);
}

// Where the file system cannot lock a folder, the lock file holds it alone: a start beside a
// running program is refused, and runs once that program has ended.
TEST_F(StartsOverOneFolder, WhereAFolderCannotBeLockedTheLockFileHoldsIt) {
    { Started laid; }
    const FoldersCannotBeLocked here;
    {
        ProgramInAnotherProcess running(folder.appDir());
        ASSERT_TRUE(running.holdsTheLock());
        DialogScript script;
        script.answer(MsgResult::Ok);
        EXPECT_FALSE(CreateStartupWindows());
        EXPECT_EQ(Messages(script), AlreadyRunning(folder));
        EXPECT_EQ(running.end(), 0);
    }
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
}

// A running program's lock file garbled in place (by another build, a damaged disk) still
// stops a second start, which leaves it as it is.
TEST_F(StartsOverOneFolder, AGarbledLockThatAProgramHoldsRefuses) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + kLockFile;
    ProgramInAnotherProcess running(folder.appDir());
    ASSERT_TRUE(running.holdsTheLock());
    struct stat held {};
    ASSERT_EQ(::stat(lockFile.c_str(), &held), 0);
    for (const std::string& garbage : {kGarbageLock, std::string(), LockOfAnEndedProcess()}) {
        folder.write(kLockFile, garbage);
        struct stat now {};
        ASSERT_EQ(::stat(lockFile.c_str(), &now), 0);
        ASSERT_EQ(now.st_ino, held.st_ino);
        DialogScript script;
        script.answer(MsgResult::Ok);
        EXPECT_FALSE(CreateStartupWindows());
        EXPECT_EQ(Messages(script), AlreadyRunning(folder));
        EXPECT_EQ(folder.read(kLockFile), garbage);
    }
    EXPECT_EQ(running.end(), 0);
}

// A running program's lock file deleted, or replaced by a rename of another file over it (as
// a sync tool or a copy back does), still leaves the folder the program's: a second start is
// refused and touches nothing.
TEST_F(StartsOverOneFolder, WhateverBefallsTheLockFileASecondStartIsRefused) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + kLockFile;
    const std::pair<const char*, std::function<void()>> kFates[] = {
        {"deleted", [&] { fs::remove(lockFile); }}, {"replaced by a rename", [&] {
                                                         fs::copy_file(lockFile,
                                                                       lockFile + ".synced");
                                                         fs::rename(lockFile + ".synced", lockFile);
                                                     }}};
    for (const auto& [fate, befall] : kFates) {
        SCOPED_TRACE(fate);
        ProgramInAnotherProcess running(folder.appDir());
        ASSERT_TRUE(running.holdsTheLock());
        befall();
        const FolderState before = StateOf(folder.path());
        DialogScript script;
        script.answer(MsgResult::Ok);
        EXPECT_FALSE(CreateStartupWindows());
        EXPECT_EQ(Messages(script), AlreadyRunning(folder));
        EXPECT_TRUE(StateOf(folder.path()) == before);
        EXPECT_EQ(running.end(), 0);
    }
}

// A copy of the folder of a running program (cp -a) holds a lock naming that program, which
// holds no lock there: a start over the copy runs; one over the original is still refused.
TEST_F(StartsOverOneFolder, AStartOverACopyOfARunningProgramsFolderRuns) {
    { Started laid; }
    ProgramInAnotherProcess running(folder.appDir());
    ASSERT_TRUE(running.holdsTheLock());
    const fs::path copy = work.path() / "copy";
    CopyWithTimes(folder.path(), copy);
    ASSERT_EQ(ReadBytes(copy / kLockFile), folder.read(kLockFile));
    setenv("ARDEVAL_HOME", copy.c_str(), 1);
    {
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
        EXPECT_EQ(g_sAppDir, copy.string() + "/");
        EXPECT_EQ(ProcessNamedBy((copy / kLockFile).string()), ::getpid());
    }
    setenv("ARDEVAL_HOME", folder.path().c_str(), 1);
    DialogScript script;
    script.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateStartupWindows());
    EXPECT_EQ(Messages(script), AlreadyRunning(folder));
    EXPECT_EQ(running.end(), 0);
}

// What a start in a child, once `enter` has made the child what the start is to be, says:
// "started" and the messages it showed, or the message of the exception that ended it; none
// when `enter` fails (this machine cannot do it).
std::optional<std::string> WhatAStartSays(const std::function<bool()>& enter) {
    constexpr int kCannotEnter = 4;
    int told[2];
    if (::pipe(told) != 0) return "no pipe";
    const pid_t start = ::fork();
    if (start == 0) {
        ::close(told[0]);
        if (!enter()) ::_exit(kCannotEnter);
        DialogScript script;
        script.answer(MsgResult::Ok);
        std::string said;
        try {
            if (CreateStartupWindows()) said = "started\n";
            said += Messages(script);
        } catch (const std::exception& error) {
            said = error.what();
            if (!script.shown().empty()) said += "\n" + Messages(script);
        }
        const bool sent =
            ::write(told[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(told[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    ::close(told[0]);
    int status = -1;
    EXPECT_EQ(::waitpid(start, &status, 0), start);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotEnter) return std::nullopt;
    EXPECT_EQ(status, 0);
    return said;
}

// This process's mounts made its own: what it mounts no other process sees.
bool MountsOfItsOwn() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In a start's process: the program folder `folder` mounted again at `at` (its own place, or
// another path), on a mount that keeps its locks to itself, as a share mounted twice does, and
// the start pointed there. False where this machine cannot mount.
bool MountAgain(const fs::path& folder, const fs::path& at) {
    if (!MountsOfItsOwn() || ::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    locksStayOnTheirMount = true;
    return ::setenv("ARDEVAL_HOME", at.c_str(), 1) == 0;
}

// A folder mounted again while a program runs over it, at its place (sshfs unmounted lazily
// and mounted again) or at another path (a share mounted twice), shows the lock file naming
// that program without the program's locks, which stay on the mount it runs through: a start
// there is refused and touches nothing, and the program's lock file stays after it. The
// program is told by the folder it holds, whatever its executable: another build, or one
// replaced while it runs, or over a file system that cannot lock a folder. The same lock file
// left once that program has ended is taken over.
TEST_F(StartsOverOneFolder, AFolderMountedAgainStaysTheRunningProgramsFolder) {
    { Started laid; }
    const fs::path secondPath = work.path() / "second mount";
    fs::create_directory(secondPath);
    const fs::path thisBuild = QCoreApplication::applicationFilePath().toStdString();
    const fs::path anotherBuild = work.path() / "another build" / thisBuild.filename();
    fs::create_directory(anotherBuild.parent_path());
    fs::copy_file(thisBuild, anotherBuild);
    // As an update does: another file renamed over it.
    const auto replaceAnotherBuild = [&] {
        WriteBytes(anotherBuild.string() + ".new", "#!/bin/sh\n");
        fs::rename(anotherBuild.string() + ".new", anotherBuild);
    };
    const struct {
        const char* program;
        fs::path executable;
        bool replacedWhileItRuns;
        bool foldersLockable;
        fs::path mountedAt;
    } kCases[] = {
        {"this build, at its place", {}, false, true, folder.path()},
        {"this build, at another path", {}, false, true, secondPath},
        {"another build, at its place", anotherBuild, false, true, folder.path()},
        {"another build replaced while it runs, at its place", anotherBuild, true, true,
         folder.path()},
        {"this build, folders not lockable, at another path", {}, false, false, secondPath},
    };
    for (const auto& [program, executable, replacedWhileItRuns, foldersLockable, mountedAt] :
         kCases) {
        SCOPED_TRACE(program);
        std::optional<FoldersCannotBeLocked> unlockable;
        if (!foldersLockable) unlockable.emplace();
        const std::string refused =
            "Ardeval is already running over the folder \"" + mountedAt.string() + "/\".";
        const auto startThere = [&] {
            return WhatAStartSays([&] { return MountAgain(folder.path(), mountedAt); });
        };
        ProgramInAnotherProcess running(folder.appDir(), executable);
        ASSERT_TRUE(running.holdsTheLock());
        if (replacedWhileItRuns) replaceAnotherBuild();
        const std::string lock = folder.read(kLockFile);
        const FolderState before = StateOf(folder.path());
        const std::optional<std::string> said = startThere();
        if (!said) GTEST_SKIP() << "this machine cannot mount a folder";
        EXPECT_EQ(*said, refused);
        EXPECT_TRUE(StateOf(folder.path()) == before);
        EXPECT_EQ(running.end(), 0);

        folder.write(kLockFile, lock);
        EXPECT_EQ(startThere(), "started\n");
    }
}

// A lock left by a killed run names a process number that a program running over another
// folder has now: the start takes it over.
TEST_F(StartsOverOneFolder, ALeftLockNamingAProgramOverAnotherFolderIsTakenOver) {
    { Started laid; }
    const TempDir other;
    ProgramInAnotherProcess running(other.path().string() + "/");
    ASSERT_TRUE(running.holdsTheLock());
    // The lock of a run over this folder that had the number the running program has now.
    std::string lock = ReadBytes(other.path() / kLockFile);
    ASSERT_TRUE(LockFileNamesFolder(lock, other.path().string()));
    lock.resize(lock.size() - LockedFolderLine(other.path().string()).size());
    folder.write(kLockFile, lock + LockedFolderLine(folder.appDir()));

    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    EXPECT_EQ(ProcessNamedBy(folder.appDir() + kLockFile), ::getpid());
    EXPECT_EQ(running.end(), 0);
}

// Whether a program on another computer still runs cannot be told: the start is refused,
// naming that computer and the file to delete once that program has ended.
TEST_F(StartsOverOneFolder, ALockOfAnotherComputerNamesItAndTheFileToDelete) {
    { Started laid; }
    folder.write(kLockFile, kOtherComputersLock);
    DialogScript script;
    script.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateStartupWindows());
    EXPECT_EQ(Messages(script),
              "Ardeval on the computer \"the-other-computer\" is running over the folder \"" +
                  folder.appDir() + "\".\nIf that program has ended, delete the file \"" +
                  folder.appDir() + kLockFile + "\" and start Ardeval again.");
    EXPECT_EQ(folder.read(kLockFile), kOtherComputersLock);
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

// A start at each byte on `go`: it says on `told` whether it took the lock ('T'), was told
// that Ardeval runs there ('R') or something else ('?'), and keeps the lock until a byte on
// `release`, which it sends back on `told` once it has let go.
[[noreturn]] void StartAtEachSignal(const std::string& folder, const std::string& running, int go,
                                    int release, int told) {
    char byte = 0;
    while (::read(go, &byte, 1) == 1) {
        QString refusal;
        std::unique_ptr<ProgramFolderLock> lock;
        try {
            lock = LockProgramFolder(folder, refusal);
        } catch (...) {
        }
        const char answer = lock ? 'T' : refusal.toStdString() == running ? 'R' : '?';
        if (::write(told, &answer, 1) != 1 || ::read(release, &byte, 1) != 1) break;
        lock.reset();
        if (::write(told, &byte, 1) != 1) break;
    }
    ::_exit(0);
}

// Child processes, each running StartAtEachSignal over one program folder, that start at the
// same instant.
class StartsInChildren {
public:
    StartsInChildren(const TestProgramFolder& folder, int count) : count_(count) {
        if (::pipe(go_) != 0 || ::pipe(release_) != 0 || ::pipe(told_) != 0)
            throw std::runtime_error("no pipe");
        for (int i = 0; i < count; ++i) {
            const pid_t start = ::fork();
            if (start == 0) {
                ::close(go_[1]);  // so that the parent's close ends the starts
                StartAtEachSignal(folder.appDir(), AlreadyRunning(folder), go_[0], release_[0],
                                  told_[1]);
            }
            starts_.push_back(start);
        }
        ::close(told_[1]);  // so that a read fails once every start has gone
    }
    // Ends the starts, which end well.
    ~StartsInChildren() {
        ::close(go_[1]);
        for (const pid_t start : starts_) {
            int status = -1;
            EXPECT_EQ(::waitpid(start, &status, 0), start);
            EXPECT_EQ(status, 0);
        }
        for (const int fd : {go_[0], release_[0], release_[1], told_[0]}) ::close(fd);
    }
    StartsInChildren(const StartsInChildren&) = delete;
    StartsInChildren& operator=(const StartsInChildren&) = delete;

    void start() const { send(go_[1]); }
    // What each start has said, sorted.
    std::string answers() const {
        std::string answers = receive();
        std::sort(answers.begin(), answers.end());
        return answers;
    }
    void release() const { send(release_[1]); }
    void waitUntilReleased() const { receive(); }

private:
    void send(int fd) const {
        const std::string oneEach(count_, 'x');
        if (::write(fd, oneEach.data(), count_) != count_) throw std::runtime_error("no start");
    }
    std::string receive() const {
        std::string bytes(count_, ' ');
        for (char& byte : bytes)
            if (::read(told_[0], &byte, 1) != 1) throw std::runtime_error("a start has gone");
        return bytes;
    }

    int count_;
    int go_[2], release_[2], told_[2];
    std::vector<pid_t> starts_;
};

// Eight starts made at the same instant over a lock left behind (empty, garbage, or of an
// ended process), round after round: one runs, every other says that Ardeval runs there.
TEST_F(StartsOverOneFolder, StartsAtTheSameInstantOverALeftLockLetOneRun) {
    { Started laid; }
    const std::pair<const char*, std::string> kLeftLocks[] = {
        {"empty", ""}, {"garbage", kGarbageLock}, {"ended", LockOfAnEndedProcess()}};
    constexpr int kRounds = 40;
    stretchLockCreation = true;
    const StartsInChildren starts(folder, 8);
    stretchLockCreation = false;
    for (const auto& [name, content] : kLeftLocks) {
        int failedRounds = 0;
        std::string firstFailure;
        for (int round = 0; round < kRounds; ++round) {
            folder.write(kLockFile, content);
            starts.start();
            const std::string answers = starts.answers();
            if (answers != "RRRRRRRT" && failedRounds++ == 0) firstFailure = answers;
            starts.release();
            starts.waitUntilReleased();
        }
        EXPECT_EQ(failedRounds, 0) << name << " lock, the first such round: " << firstFailure;
    }
}

// Eight starts made at the instant a running program ends, round after round: each runs or
// is told that Ardeval runs there, and where the folder can be locked no two run (where it
// cannot, the lock file alone does not keep two starts at one instant from both running).
TEST_F(StartsOverOneFolder, StartsAtTheInstantAProgramEndsRunOrAreToldWhyNot) {
    { Started laid; }
    constexpr int kRounds = 40;
    for (const bool foldersLock : {true, false}) {
        SCOPED_TRACE(foldersLock ? "a folder can be locked" : "no folder can be locked");
        stretchLockReading = true;
        foldersCannotBeLocked = !foldersLock;
        const StartsInChildren program(folder, 1);
        const StartsInChildren starts(folder, 8);
        stretchLockReading = false;
        foldersCannotBeLocked = false;
        int failedRounds = 0;
        std::string firstFailure;
        for (int round = 0; round < kRounds; ++round) {
            program.start();
            ASSERT_EQ(program.answers(), "T");
            starts.start();
            program.release();
            const std::string answers = starts.answers();
            program.waitUntilReleased();
            const bool unanswered = answers.find('?') != std::string::npos;
            const bool twoRun = std::count(answers.begin(), answers.end(), 'T') > 1;
            if ((unanswered || (foldersLock && twoRun)) && failedRounds++ == 0)
                firstFailure = answers;
            starts.release();
            starts.waitUntilReleased();
        }
        EXPECT_EQ(failedRounds, 0) << "the first such round: " << firstFailure;
    }
}

// A program that ends gives its folder up only once its lock file is gone. A start made while
// it removes that file (paused there, the file's own lock let go) is told that Ardeval runs
// there, and takes no lock file that the ending program would then remove; once that program
// has ended, a start runs and keeps its lock file.
TEST_F(StartsOverOneFolder, AnEndingProgramKeepsItsFolderUntilItsLockFileIsGone) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + kLockFile;
    int stopping[2];
    ASSERT_EQ(::pipe(stopping), 0);
    const pid_t ending = ::fork();
    if (ending == 0) {
        ::close(stopping[0]);
        QString refusal;
        std::unique_ptr<ProgramFolderLock> lock = LockProgramFolder(folder.appDir(), refusal);
        if (!lock) ::_exit(2);
        stopAtLockFileRemoval = stopping[1];
        lock.reset();
        ::_exit(0);
    }
    ::close(stopping[1]);
    char byte = 0;
    // None when the program has ended without stopping.
    const bool stopped = ::read(stopping[0], &byte, 1) == 1;
    ::close(stopping[0]);
    int status = -1;
    if (stopped) {
        ASSERT_EQ(::waitpid(ending, &status, WUNTRACED), ending);
        DialogScript script;
        script.answer(MsgResult::Ok);
        const bool started = CreateStartupWindows();
        ::kill(ending, SIGCONT);
        ::waitpid(ending, &status, 0);
        EXPECT_FALSE(started) << (fs::exists(lockFile) ? "" : "its lock file then removed");
        if (started) DestroyStartupWindows();
        EXPECT_EQ(Messages(script), AlreadyRunning(folder));
    } else {
        ::waitpid(ending, &status, 0);
        ADD_FAILURE() << "the program did not stop as it removed its lock file";
    }
    EXPECT_EQ(status, 0);
    DialogScript script;
    Started program;
    EXPECT_TRUE(script.shown().empty()) << Messages(script);
    EXPECT_EQ(ProcessNamedBy(lockFile), ::getpid());
}

// The immutable flag on or off; false where the file system or the account refuses it.
bool SetImmutable(const std::string& path, bool immutable) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

struct MadeMutableAtTheEnd {
    std::string path;
    ~MadeMutableAtTheEnd() { SetImmutable(path, false); }
};

std::string CannotBeRemoved(const TestProgramFolder& folder, const std::string& reason) {
    return "The lock file \"" + folder.appDir() + kLockFile +
           "\" was left behind by a program that has ended, but it cannot be removed: " + reason +
           ".\nDelete that file and start Ardeval again.";
}

// A lock left behind that the start cannot remove is not taken for a running program: the
// start names the file, why it stays, and that deleting it lets Ardeval start.
TEST_F(StartsOverOneFolder, AnImmutableLeftLockSaysWhyItStaysAndWhatToDo) {
    { Started laid; }
    const std::string lockFile = folder.appDir() + kLockFile;
    for (const std::string& content : {std::string(), LockOfAnEndedProcess()}) {
        folder.write(kLockFile, content);
        const MadeMutableAtTheEnd cleanup{lockFile};
        if (!SetImmutable(lockFile, true))
            GTEST_SKIP() << "the file system here refuses the immutable flag (" << lockFile << ")";
        {
            DialogScript script;
            script.answer(MsgResult::Ok);
            EXPECT_FALSE(CreateStartupWindows());
            EXPECT_EQ(Messages(script), CannotBeRemoved(folder, "Operation not permitted"));
            EXPECT_EQ(folder.read(kLockFile), content);
        }
        SetImmutable(lockFile, false);
        fs::remove(lockFile);
        DialogScript script;
        Started program;
        EXPECT_TRUE(script.shown().empty()) << Messages(script);
    }
}

constexpr uid_t kNobody = 65534;

bool BecomeNobody() { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; }

// Every account may look into the program folder; only its owner may write there.
void LetOthersRead(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

// The lock of a run under another account (sudo) that has ended, in a Data folder that every
// account may write to: this account may not remove it, and is told so.
TEST_F(StartsOverOneFolder, ALeftLockOfAnotherAccountSaysWhyItStaysAndWhatToDo) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can start as another account";
    { Started laid; }
    const std::string content = LockOfAnEndedProcess();
    folder.write(kLockFile, content);
    LetOthersRead(folder.path());
    fs::permissions(folder.file("Data"), fs::perms::all | fs::perms::sticky_bit);
    EXPECT_EQ(WhatAStartSays(BecomeNobody), CannotBeRemoved(folder, "Operation not permitted"));
    EXPECT_EQ(folder.read(kLockFile), content);
}

// A program of another account cannot be looked into: over a folder mounted again at its place,
// a start tells it by its name and the folder its lock file names, and is refused.
TEST_F(StartsOverOneFolder, AProgramOfAnotherAccountIsToldByTheFolderItsLockNames) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can start as another account";
    { Started laid; }
    ProgramInAnotherProcess running(folder.appDir());
    ASSERT_TRUE(running.holdsTheLock());
    LetOthersRead(folder.path());
    fs::permissions(folder.file("Data"), fs::perms::all);
    const std::string lock = folder.read(kLockFile);
    const std::optional<std::string> said =
        WhatAStartSays([&] { return MountAgain(folder.path(), folder.path()) && BecomeNobody(); });
    if (!said) GTEST_SKIP() << "this machine cannot mount a folder";
    EXPECT_EQ(*said, AlreadyRunning(folder));
    EXPECT_EQ(folder.read(kLockFile), lock);
    EXPECT_EQ(running.end(), 0);
}

// A start over a folder mounted again that looks into the running program just as it removes
// the scratch files there (as every start does) finds the file made for the look gone: only a
// program that holds the folder does that, so the start is refused.
TEST_F(StartsOverOneFolder, AFileMadeForTheLookRemovedByTheRunningProgramRefuses) {
    { Started laid; }
    ProgramInAnotherProcess running(folder.appDir());
    ASSERT_TRUE(running.holdsTheLock());
    const std::string lock = folder.read(kLockFile);
    const std::optional<std::string> said = WhatAStartSays([&] {
        atLookIntoAnotherProcess = [&] { RemoveStaleProgramTempFiles(folder.appDir()); };
        return MountAgain(folder.path(), folder.path());
    });
    if (!said) GTEST_SKIP() << "this machine cannot mount a folder";
    EXPECT_EQ(*said, AlreadyRunning(folder));
    EXPECT_EQ(folder.read(kLockFile), lock);
    EXPECT_EQ(running.end(), 0);
}

// What a start is told over a program folder in which no file can be made.
std::string CannotWrite(const std::string& lockFile, const std::string& folder,
                        const std::string& reason) {
    return "Cannot create file \"" + lockFile + "\": " + reason +
           ".\nArdeval writes in its program folder: name a writable copy of the folder \"" +
           folder + "\" in ARDEVAL_HOME and start Ardeval again.";
}

TEST(CannotLockMessage, NamesTheSystemsReasonAndAWayOut) {
    EXPECT_EQ(CannotLockMessage("/media/cd/Ardeval/Data/Ardeval.lock", "/media/cd/Ardeval/", EROFS),
              CannotWrite("/media/cd/Ardeval/Data/Ardeval.lock", "/media/cd/Ardeval/",
                          "Read-only file system"));
}

// The program folder `folder` on a read-only mount, seen so by this process alone.
bool MountReadOnly(const fs::path& folder) {
    const char* path = folder.c_str();
    return MountsOfItsOwn() && ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// A program folder in which a start can make no file, and the system's reason.
struct UnwritableFolder {
    const char* name;
    const char* reason;
    // In the test: makes `top` (the Data folder, or the program folder `folder` without one)
    // so; false where this machine cannot.
    std::function<bool(const fs::path& folder, const fs::path& top)> make;
    // In the start's process, before it starts: false where this machine cannot.
    std::function<bool(const fs::path& folder)> enter;
};

std::ostream& operator<<(std::ostream& out, const UnwritableFolder& kind) {
    return out << kind.name;
}

class UnwritableProgramFolder : public StartsOverOneFolder,
                                public ::testing::WithParamInterface<UnwritableFolder> {};

// What a start is told over a program folder in which no file can be made, when the lock file
// there names another computer: the way out of the folder, as that file cannot be deleted.
std::string OtherComputerCannotWrite(const std::string& folder, const std::string& reason) {
    const std::string wayOut =
        "If that program has ended, name a writable copy of that folder, "
        "without its file \"" +
        kLockFile + "\", in ARDEVAL_HOME and start Ardeval again.";
    return "Ardeval on the computer \"the-other-computer\" is running over the folder \"" + folder +
           "\", which cannot be written to here: " + reason + ".\n" + wayOut;
}

// With nothing in its Data folder, a lock left behind there, or no Data folder: the start
// says why it cannot write there, and the way out, and touches nothing. Over a lock of another
// computer it names that computer too, and the lock file to leave out of the copy.
TEST_P(UnwritableProgramFolder, SaysWhyAndWhatToDo) {
    { Started laid; }
    const fs::path data = folder.file("Data");
    const std::string cannotWrite =
        CannotWrite(folder.appDir() + kLockFile, folder.appDir(), GetParam().reason);
    const std::tuple<const char*, std::function<void()>, std::string> kDataFolders[] = {
        {"nothing left", [] {}, cannotWrite},
        {"a lock left behind", [&] { folder.write(kLockFile, LockOfAnEndedProcess()); },
         cannotWrite},
        {"a lock of another computer", [&] { folder.write(kLockFile, kOtherComputersLock); },
         OtherComputerCannotWrite(folder.appDir(), GetParam().reason)},
        {"no Data folder", [&] { fs::remove_all(data); }, cannotWrite}};
    for (const auto& [left, leave, told] : kDataFolders) {
        SCOPED_TRACE(left);
        leave();
        const fs::path top = fs::exists(data) ? data : folder.path();
        const MadeMutableAtTheEnd cleanup{top.string()};
        if (!GetParam().make(folder.path(), top))
            GTEST_SKIP() << "this machine cannot make a folder so";
        const FolderState before = StateOf(folder.path());
        const std::optional<std::string> said =
            WhatAStartSays([&] { return GetParam().enter(folder.path()); });
        if (!said) GTEST_SKIP() << "this machine cannot start over a folder so";
        EXPECT_EQ(*said, told);
        EXPECT_TRUE(StateOf(folder.path()) == before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , UnwritableProgramFolder,
    ::testing::Values(UnwritableFolder{"ReadOnlyFileSystem", "Read-only file system",
                                       [](const fs::path&, const fs::path&) { return true; },
                                       MountReadOnly},
                      UnwritableFolder{"Immutable", "Operation not permitted",
                                       [](const fs::path&, const fs::path& top) {
                                           return SetImmutable(top.string(), true);
                                       },
                                       [](const fs::path&) { return true; }},
                      UnwritableFolder{"OfAnotherAccount", "Permission denied",
                                       [](const fs::path& folder, const fs::path& top) {
                                           if (::geteuid() != 0) return false;
                                           for (const fs::path& place : {folder, top})
                                               LetOthersRead(place);
                                           return true;
                                       },
                                       [](const fs::path&) { return BecomeNobody(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
