// Saves that survive a power cut: on every save path the new file is synced before it is
// renamed over its target and the target's folder is synced after the rename; the states
// a cut can leave are started over and lose nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "app/DataMod.h"
#include "app/DrawingsEdits.h"
#include "app/DrawingsFile.h"
#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "app/ProgramFixture.h"
#include "app/ProjectFile.h"
#include "app/U_main.h"
#include "filters/FilterSetFile.h"
#include "generation/NumbersFile.h"
#include "platform/Db.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// The renames a project save records in the main database, 0 for none.
long long RecordedRenames() {
    // With no data module there is no database to ask, so this counts as none. The PendingRenames
    // table may not exist, so sqlite_master is asked first before its rows are counted.
    if (DataMod == nullptr) return 0;
    DbQuery table(DataMod->daConnect,
                  "select count(*) from sqlite_master where name = 'PendingRenames'");
    table.Open();
    if (table.Fields(0).AsInteger() == 0) return 0;
    DbQuery rows(DataMod->daConnect, "select count(*) from PendingRenames");
    rows.Open();
    return rows.Fields(0).AsInteger();
}

// Normalised lexically so that paths written with . or .. parts compare equal; an empty path is
// returned as is.
std::string Normal(const std::string& path) {
    return path.empty() ? path : fs::path(path).lexically_normal().string();
}

// The normalised parent folder, which is the path a SyncFolder call must name after a rename into
// it.
std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().lexically_normal().string();
}

// The durable calls made while it lives, in order.
class DurableCallLog {
public:
    // recorded is the PendingRenames row count sampled when the hook fires, which lets faults()
    // see a record dropped too early.
    struct Call {
        DurableCall call;
        std::string path;
        std::string target;
        long long recorded = 0;  // renames the main database records as the call comes
    };

    // Installs itself as the global durable-call hook and clears it on destruction. The lambda
    // captures this, so copying is deleted.
    DurableCallLog() {
        g_durableCallHook = [this](DurableCall call, const std::string& path,
                                   const std::string& target) {
            calls.push_back({call, Normal(path), Normal(target), RecordedRenames()});
        };
    }
    ~DurableCallLog() { g_durableCallHook = nullptr; }
    DurableCallLog(const DurableCallLog&) = delete;
    DurableCallLog& operator=(const DurableCallLog&) = delete;

    // A file renamed before it was synced, a rename whose folder was not synced before the
    // next rename (or the end).
    std::vector<std::string> faults() const {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Call& rename = calls[i];
            if (rename.call != DurableCall::Rename) continue;
            // A sync of the same path anywhere earlier in the log counts.
            const auto synced = std::any_of(calls.begin(), calls.begin() + i, [&](const Call& c) {
                return c.call == DurableCall::SyncFile && c.path == rename.path;
            });
            if (!synced) found.push_back("renamed unsynced over " + rename.target);
            // next is the following rename or the end; it bounds the window in which the target's
            // folder must be synced. For example, SyncFile(dir/x.tmp), Rename(dir/x.tmp over
            // dir/x), SyncFolder(dir) gives no fault, while leaving out the SyncFolder gives
            // "folder left unsynced after dir/x".
            std::size_t next = i + 1;
            while (next < calls.size() && calls[next].call != DurableCall::Rename) ++next;
            const auto folderSynced =
                std::any_of(calls.begin() + i + 1, calls.begin() + next, [&](const Call& c) {
                    return c.call == DurableCall::SyncFolder && c.path == FolderOf(rename.target);
                });
            // In the same window, any call that samples fewer recorded renames than the rename did
            // is a fault. For example, 1 at the rename and then 0 on a later call before the next
            // rename.
            if (!folderSynced) found.push_back("folder left unsynced after " + rename.target);
            // A record forgotten before the renames are on disk can outlive them.
            for (std::size_t j = i + 1; j < next; ++j)
                if (calls[j].recorded < rename.recorded)
                    found.push_back("record forgotten before the folder of " + rename.target +
                                    " was synced");
        }
        return found;
    }

    // Targets of every rename, in call order, already normalised.
    std::vector<std::string> renamedTargets() const {
        std::vector<std::string> targets;
        for (const Call& c : calls)
            if (c.call == DurableCall::Rename) targets.push_back(c.target);
        return targets;
    }

    std::vector<Call> calls;
};

// save performs one save path, given the program fixture and a temporary work folder.
struct SaveCase {
    const char* name;
    std::function<void(ProgramFixture&, const TempDir&)> save;
    std::vector<std::string> targets;  // under the program folder ("@" for the work folder)
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SavePaths : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SavePaths, SyncTheFileBeforeItsRenameAndItsFolderAfter) {
    ProgramFixture program;
    g_sAppDir = program.folder.appDir();
    TempDir work;
    fs::create_directories(g_sLotteryDir);
    WriteBytes(g_sLotteryDir + "Current_Set.ini", "[LotteryParam]\r\n");
    program.setDrawings("1/1/2005 1 2 3 4\r\n");
    WriteBytes(g_sTicketsFile, "1k2k3k4ktwp");
    std::vector<std::string> expected;
    // Targets starting with "@" resolve under the work folder, the others under the program
    // folder; both are normalised like the logged paths.
    for (const std::string& target : GetParam().targets)
        expected.push_back(Normal(target.starts_with("@") ? work.file(target.substr(1))
                                                          : program.folder.appDir() + target));
    // The log starts after the setup writes, so only the save's own calls are recorded.
    DurableCallLog log;
    GetParam().save(program, work);
    const std::vector<std::string> renamed = log.renamedTargets();
    for (const std::string& target : expected)
        EXPECT_NE(std::find(renamed.begin(), renamed.end(), target), renamed.end()) << target;
    EXPECT_EQ(log.faults(), std::vector<std::string>());
    // g_sAppDir is a global set at the start of the test and cleared at its end.
    g_sAppDir.clear();
}

const std::string kDrawingsFile = "Drawings/Sample Midday39.dat";
const std::string kCurrentSet = "Sample Midday/Current_Set.ini";

// The drawings update must rename twice, over the history and over its .bak. A project save
// renames over the .pr2 and the files in the folder beside it of the same name, and a filter set
// does the same with its .FLT.
INSTANTIATE_TEST_SUITE_P(
    Saves, SavePaths,
    ::testing::Values(
        SaveCase{"SaveSelectedNumbers",
                 [](ProgramFixture&, const TempDir& work) {
                     ASSERT_TRUE(WriteNumbersFile(work.file("picks.Num"), {{{"1"}, {"2"}}}));
                 },
                 {"@picks.Num"}},
        SaveCase{"DrawingsEditorModifyAndAdd",
                 [](ProgramFixture&, const TempDir&) {
                     ASSERT_TRUE(WriteDrawingsFile(g_sDrawingsFile, {"1/2/2005 5 6 7 8"}));
                 },
                 {kDrawingsFile}},
        SaveCase{"DrawingsUpdate",
                 [](ProgramFixture&, const TempDir& work) {
                     WriteBytes(work.file("download.Txt"), "1/2/2005 5 6 7 8\r\n");
                     // An empty string is the success result the test requires.
                     ASSERT_EQ(InstallDrawingsFile(work.file("download.Txt"), g_sDrawingsFile), "");
                 },
                 {kDrawingsFile, kDrawingsFile + ".bak"}},
        SaveCase{"CurrentSetIni",
                 [](ProgramFixture&, const TempDir&) {
                     ASSERT_TRUE(IniFile(g_sLotteryDir + "Current_Set.ini")
                                     .WriteString("LotteryParam", "RightCountValue", "AND"));
                 },
                 {kCurrentSet}},
        SaveCase{"FirstCurrentSetCopy",
                 [](ProgramFixture&, const TempDir&) {
                     fs::remove(g_sLotteryDir + "Current_Set.ini");
                     // Removing Current_Set.ini first makes this the first copy of the template,
                     // which must also go through a synced rename.
                     CopyCurrentSetTemplate(g_sAppDir, g_sLotteryDir);
                 },
                 {kCurrentSet}},
        SaveCase{"SaveProject",
                 [](ProgramFixture& program, const TempDir& work) {
                     SaveProjectFiles(
                         work.file("week.pr2"),
                         {g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                          g_sAppDir + "randomlines.txt", g_sAppDir + "Data/Filters_Data.mdb"},
                         program.data);
                 },
                 {"@week.pr2", "@week/Tickets.Txt", "@week/Filters_Data.mdb"}},
        SaveCase{"SaveAllFilters",
                 [](ProgramFixture& program, const TempDir& work) {
                     SaveFilterSet(work.file("Set1"), g_sAppDir + "Data/Filters_Data.mdb",
                                   program.data);
                 },
                 {"@Set1.FLT", "@Set1/Filters_Data.mdb"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Thrown from the file-switch step hook to stop a save partway.
struct Killed {};

// A project save cut after its record: the folders of its new files were synced before the
// record was committed (a new file whose name a cut undid would count as renamed), and the
// next start's renames are durable before the record is forgotten.
TEST(ProjectSaveRecord, ComesAfterItsNewFilesAndIsForgottenAfterTheirRenamesAreSynced) {
    ProgramFixture program;
    g_sAppDir = program.folder.appDir();
    TempDir work;
    const ProjectSources sources{g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                                 g_sAppDir + "randomlines.txt",
                                 g_sAppDir + "Data/Filters_Data.mdb"};
    fs::create_directories(g_sLotteryDir);
    WriteBytes(sources.currentSetFile, "[LotteryParam]\r\n");
    WriteBytes(g_sTicketsFile, "1k2k3k4ktwp");
    DurableCallLog log;
    // The hook throws at its first call, so the save stops before any rename, as the empty
    // renamedTargets below confirms.
    g_fileSwitchStepHook = [](std::size_t) { throw Killed{}; };
    EXPECT_THROW(SaveProjectFiles(work.file("week.pr2"), sources, program.data), Killed);
    g_fileSwitchStepHook = nullptr;
    // Both the new project folder and the work folder holding week.pr2 must have been synced while
    // the record still counted no renames.
    for (const std::string& folder : {work.file("week"), work.path().string()}) {
        const auto synced = std::find_if(log.calls.begin(), log.calls.end(), [&](const auto& c) {
            return c.call == DurableCall::SyncFolder && c.path == Normal(folder) && c.recorded == 0;
        });
        EXPECT_NE(synced, log.calls.end()) << folder;
    }
    ASSERT_TRUE(log.renamedTargets().empty());
    // FinishFileSwitch carries out the recorded renames: the data file, then the tickets, with the
    // .pr2 last. It then empties the record, and the log shows no fault along the way.
    FinishFileSwitch(program.data.daConnect, g_sAppDir);
    EXPECT_EQ(log.renamedTargets(),
              (std::vector<std::string>{work.file("week/Filters_Data.mdb"),
                                        work.file("week/Tickets.Txt"), work.file("week.pr2")}));
    EXPECT_EQ(log.faults(), std::vector<std::string>());
    EXPECT_EQ(RecordedRenames(), 0);
    g_sAppDir.clear();
}

// Build on Setup 1, clicked as the player does: the tickets file is synced and its folder.
TEST(DurableSavesByUser, BuildTickets) {
    // TestProgramFolder and Started give a program folder and a running main window. The log is
    // made after the start, so only the build's calls count.
    TestProgramFolder folder;
    Started window;
    DialogScript script;
    DurableCallLog log;
    BuildTickets(script, {{1}, {2}, {3}, {4}});
    EXPECT_TRUE(script.unexpected().empty());
    const auto renamed = log.renamedTargets();
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), Normal(g_sTicketsFile)), renamed.end());
    EXPECT_EQ(log.faults(), std::vector<std::string>());
}

const std::string kStartDrawings = "Drawings/Delaware_Midday_Pick-4.dat";
const std::string kHistory = "10/1/2012 9 8 7 6\r\n10/2/2012 0 1 2 3\r\n";

// One state left on disk before the program starts.
struct DrawingsState {
    const char* name;
    std::string drawings;  // the file as a cut left it
    bool backup;           // the earlier history beside it in ".bak"
    const char* reason;    // "" when the start says nothing
};

void PrintTo(const DrawingsState& state, std::ostream* out) { *out << state.name; }

class StartOverDrawings : public ::testing::TestWithParam<DrawingsState> {};

// The states a cut can leave a drawings file in, and a file garbled otherwise, started
// over: a damaged file is told, with the earlier history beside it, and shows no drawing;
// nothing is written over either file.
TEST_P(StartOverDrawings, TellsADamagedFileAndShowsNoDrawingOfIt) {
    const DrawingsState& state = GetParam();
    TestProgramFolder folder;
    folder.write(kStartDrawings, state.drawings);
    if (state.backup) folder.write(kStartDrawings + ".bak", kHistory);
    DialogScript script;
    script.answer(MsgResult::Ok);
    Started window;
    const std::string file = folder.appDir() + kStartDrawings;
    // A reason with no characters means the start must show no dialog at all.
    if (*state.reason == 0) {
        EXPECT_TRUE(script.shown().empty());
    } else {
        // For EmptyWithBackup, the expected text is "The drawings file <path> is damaged: it is
        // empty." followed by the line naming the .bak and how to import it.
        std::string told = "The drawings file " + file + " is damaged: " + state.reason + ".";
        if (state.backup)
            told += "\nThe earlier drawings are kept in " + file +
                    ".bak; Import in Edit Drawings reads them back.";
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages()[0].toStdString(), told);
        EXPECT_EQ(script.shown()[0].caption, "Error");
        // A damaged file leaves the drawings list empty, the status text blank and no current
        // drawing.
        EXPECT_EQ(Child<QComboBox>("ComboDrawndata")->count(), 0);
        EXPECT_EQ(window->RzGlyphStatus1->text(), "");
        EXPECT_TRUE(g_vCurrentDrawing.empty());
    }
    // Both files must still hold exactly what was written, so the start neither repairs nor
    // restores anything.
    EXPECT_EQ(folder.read(kStartDrawings), state.drawings);
    if (state.backup) {
        EXPECT_EQ(folder.read(kStartDrawings + ".bak"), kHistory);
    }
}

// An empty file, an all-NUL file, binary bytes, and a good history with a NUL tail are damaged,
// and text with no parsable line holds no drawing. An empty file with no backup is a new lottery
// and starts quietly, as does a sound file beside a backup.
INSTANTIATE_TEST_SUITE_P(
    States, StartOverDrawings,
    ::testing::Values(DrawingsState{"EmptyWithBackup", "", true, "it is empty"},
                      DrawingsState{"ZeroedWithBackup", std::string(kHistory.size(), '\0'), true,
                                    "it holds bytes that no drawing holds"},
                      DrawingsState{"BinaryWithBackup",
                                    "\x7f"
                                    "ELF\x02\x01\x01\xff\xfe 1/1/2005",
                                    true, "it holds bytes that no drawing holds"},
                      DrawingsState{"ZeroedTailWithBackup", kHistory + std::string(20, '\0'), true,
                                    "it holds bytes that no drawing holds"},
                      DrawingsState{"GarbledTextWithBackup",
                                    "\xc3\xa9t\xc3\xa9 ??? ###\r\nabc def\r\n", true,
                                    "it holds no drawing"},
                      DrawingsState{"ZeroedWithoutBackup", std::string(40, '\0'), false,
                                    "it holds bytes that no drawing holds"},
                      DrawingsState{"EmptyOfANewLottery", "", false, ""},
                      DrawingsState{"SoundWithBackup", kHistory, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound history with the next one only in its temporary name (the rename not yet made):
// the start shows the history it has.
TEST(StartOverDrawings, ANewHistoryLeftInItsTemporaryNameLeavesTheOldOneShown) {
    TestProgramFolder folder;
    folder.write(kStartDrawings, kHistory);
    // The name is a dot, the history's name and a suffix, which the comment above calls its
    // temporary name. The start removes this file and keeps the history.
    folder.write("Drawings/.Delaware_Midday_Pick-4.dat.a1B2c3", "10/3/2012 5 5 5 5\r\n");
    DialogScript script;
    Started window;
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(Child<QComboBox>("ComboDrawndata")->count(), 2);
    // The status line shows the newest drawing with its weekday.
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Tuesday 10/2/2012 - 0 1 2 3");
    EXPECT_EQ(folder.read(kStartDrawings), kHistory);
    EXPECT_FALSE(fs::exists(folder.file("Drawings/.Delaware_Midday_Pick-4.dat.a1B2c3")));
}

// A project save cut after its record was committed, a first save and one over an older
// project: the program's start finishes it whole.
TEST(StartOverProjectSave, ACutAfterItsRecordIsFinishedWholeByTheStart) {
    // Run twice: once with no earlier project, and once over one whose .pr2 and tickets must be
    // replaced.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "over an older project" : "a first save");
        TestProgramFolder folder;
        TempDir work;
        if (older) {
            WriteBytes(work.file("week.pr2"), "[LotteryParam]\r\n");
            WriteBytes(work.file("week/Tickets.Txt"), "9k9k9k9ktwp");
        }
        {
            // The data module and DataMod are set up only inside this block, and DataMod is reset
            // to null before the module goes out of scope.
            TDataMod data;
            g_sAppDir = folder.appDir();
            SetLotteryPaths(g_sAppDir, "Delaware Midday Pick-4", "Delaware_Midday_Pick-4.dat");
            data.DataModuleCreate();
            DataMod = &data;
            fs::create_directories(g_sLotteryDir);
            WriteBytes(g_sLotteryDir + "Current_Set.ini",
                       "[LotteryParam]\r\nRightCountValue=AND\r\n");
            WriteBytes(g_sTicketsFile, "1k2k3k4ktwp");
            // Stops the save before any rename, as in the ProjectSaveRecord test.
            g_fileSwitchStepHook = [](std::size_t) { throw Killed{}; };
            EXPECT_THROW(SaveProjectFiles(
                             work.file("week.pr2"),
                             {g_sLotteryDir + "Current_Set.ini", g_sTicketsFile,
                              g_sAppDir + "randomlines.txt", g_sAppDir + "Data/Filters_Data.mdb"},
                             data),
                         Killed);
            g_fileSwitchStepHook = nullptr;
            DataMod = nullptr;
        }
        DialogScript script;
        // Starting the program finishes the recorded switch. The new tickets, the .pr2 with
        // RightCountValue AND and the data file are in place, and no program temporary file is
        // left in either folder.
        Started window;
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(ReadBytes(work.file("week/Tickets.Txt")), "1k2k3k4ktwp");
        EXPECT_EQ(IniFile(work.file("week.pr2")).ReadString("LotteryParam", "RightCountValue", ""),
                  "AND");
        EXPECT_TRUE(fs::is_regular_file(work.file("week/Filters_Data.mdb")));
        EXPECT_TRUE(ProgramTempFilesIn(work.file("week")).empty());
        EXPECT_TRUE(ProgramTempFilesIn(work.path().string()).empty());
    }
}

}  // namespace
