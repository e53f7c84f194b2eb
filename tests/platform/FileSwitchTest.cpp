#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/Db.h"
#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "support/TempDatabase.h"
#include "support/TestProgramFolder.h"
#include "support/UnreadableFile.h"

namespace fs = std::filesystem;

namespace {

class FileSwitches : public ::testing::Test {
protected:
    TempDatabase database{"create table Other (a)"};
    TempDir folder;
    std::string root() const { return folder.path().string(); }

    // A switch of `target` to `content`, committed; false when its rename failed.
    bool switchTo(const std::string& target, const std::string& content) {
        FileSwitch change(root());
        AtomicFileWriter writer(target);
        writer.write(content);
        change.Add(writer);
        if (blocked_ == target) fs::create_directories(target + "/held");
        try {
            change.Commit(database.connection());
        } catch (const ProgramError&) {
            return false;
        }
        return true;
    }
    // Something no file can replace takes the target's place once the new file is written.
    void block(const std::string& target) { blocked_ = target; }
    void unblock() {
        fs::remove_all(blocked_);
        blocked_.clear();
    }

private:
    std::string blocked_;
};

// A switch whose rename failed waits for the next start, whatever other switches finish
// meanwhile.
TEST_F(FileSwitches, AFinishedSwitchLeavesAnotherWaitingForTheNextStart) {
    const std::string waiting = folder.file("Tickets.Txt");
    const std::string other = folder.file("Current_Set.ini");
    block(waiting);
    EXPECT_FALSE(switchTo(waiting, "new tickets"));
    unblock();
    EXPECT_TRUE(switchTo(other, "new settings"));
    EXPECT_EQ(ReadBytes(other), "new settings");
    EXPECT_FALSE(fs::exists(waiting));

    FinishFileSwitch(database.connection(), root());
    EXPECT_EQ(ReadBytes(waiting), "new tickets");
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()), std::vector<std::string>{});
}

// A later switch of the same file is newer than the one waiting: the next start does not
// put the older file back, and its scratch file goes.
TEST_F(FileSwitches, ALaterSwitchOfTheSameFileSupersedesTheWaitingOne) {
    const std::string target = folder.file("Tickets.Txt");
    block(target);
    EXPECT_FALSE(switchTo(target, "older"));
    unblock();
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()).size(), 1u);
    EXPECT_TRUE(switchTo(target, "newer"));

    FinishFileSwitch(database.connection(), root());
    EXPECT_EQ(ReadBytes(target), "newer");
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// Every rename that cannot be made at start is named, and the others are made.
TEST_F(FileSwitches, TheStartNamesEveryFileItCouldNotReplace) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string settings = folder.file("Current_Set.ini");
    {
        FileSwitch change(root());
        for (const std::string& target : {tickets, settings}) {
            AtomicFileWriter writer(target);
            writer.write("new");
            change.Add(writer);
        }
        g_fileSwitchStepHook = [](std::size_t) { throw std::runtime_error("killed"); };
        EXPECT_THROW(change.Commit(database.connection()), std::runtime_error);
        g_fileSwitchStepHook = nullptr;
    }
    fs::create_directories(tickets + "/held");
    fs::create_directories(settings + "/held");
    try {
        FinishFileSwitch(database.connection(), root());
        ADD_FAILURE() << "finished";
    } catch (const ProgramError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + tickets + "\"\nCannot create file \"" + settings +
                      "\"\nThe new files are kept and take their places at the next start.");
    }
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()).size(), 2u);
    fs::remove_all(settings);
    EXPECT_THROW(FinishFileSwitch(database.connection(), root()), ProgramError);
    EXPECT_EQ(ReadBytes(settings), "new");
    fs::remove_all(tickets);
    FinishFileSwitch(database.connection(), root());
    EXPECT_EQ(ReadBytes(tickets), "new");
}

// A run killed right after its switch committed: the files wait for the next start.
void KillAfterCommit(DbConnection& db, const std::string& root,
                     const std::vector<std::string>& targets) {
    FileSwitch change(root);
    for (const std::string& target : targets) {
        AtomicFileWriter writer(target);
        writer.write("the switch's " + fs::path(target).filename().string());
        change.Add(writer);
    }
    g_fileSwitchStepHook = [](std::size_t) { throw std::runtime_error("killed"); };
    EXPECT_THROW(change.Commit(db), std::runtime_error);
    g_fileSwitchStepHook = nullptr;
}

// What the user did to the tickets file between the kill and the next start, and whether
// that start puts the switch's file in its place.
struct LaterWork {
    const char* name;
    std::function<void(const std::string& tickets)> act;
    bool switched;
};

class FilesWrittenAfterTheSwitch : public FileSwitches,
                                   public ::testing::WithParamInterface<LaterWork> {};

// A file written after its switch was recorded is newer than the switch: the next start
// keeps it and drops that rename with its scratch file; the switch's other files finish.
TEST_P(FilesWrittenAfterTheSwitch, AreKeptOverTheWaitingRename) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string settings = folder.file("Current_Set.ini");
    WriteBytes(tickets, "old tickets");
    WriteBytes(settings, "old settings");
    KillAfterCommit(database.connection(), root(), {tickets, settings});
    GetParam().act(tickets);
    const std::string before = fs::exists(tickets) ? ReadBytes(tickets) : "";

    FinishFileSwitch(database.connection(), root());
    EXPECT_EQ(ReadBytes(tickets), GetParam().switched ? "the switch's Tickets.Txt" : before);
    EXPECT_EQ(ReadBytes(settings), "the switch's Current_Set.ini");
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    , FilesWrittenAfterTheSwitch,
    ::testing::Values(LaterWork{"Untouched", [](const std::string&) {}, true},
                      LaterWork{"Removed", [](const std::string& t) { fs::remove(t); }, true},
                      LaterWork{"ReplacedByANewFile",
                                [](const std::string& t) {
                                    ASSERT_TRUE(WriteFileAtomically(t, "filtered"));
                                },
                                false},
                      // Same inode, same size: only the time tells.
                      LaterWork{"RewrittenInPlace",
                                [](const std::string& t) {
                                    const auto recorded = fs::last_write_time(t);
                                    WriteBytes(t, "new tickets");
                                    fs::last_write_time(t, recorded + std::chrono::seconds(1));
                                },
                                false},
                      // As a copy with its times leaves it (cp -p, rsync -t): only the
                      // bytes tell.
                      LaterWork{"RewrittenWithItsTimePutBack",
                                [](const std::string& t) {
                                    const auto recorded = fs::last_write_time(t);
                                    WriteBytes(t, "new tickets");
                                    fs::last_write_time(t, recorded);
                                },
                                false},
                      // The same bytes in a new inode, as a backup restored leaves them.
                      LaterWork{"CopiedAwayAndBackWithItsTimes",
                                [](const std::string& t) {
                                    fs::copy_file(t, t + ".away");
                                    fs::last_write_time(t + ".away", fs::last_write_time(t));
                                    fs::remove(t);
                                    fs::rename(t + ".away", t);
                                },
                                true},
                      LaterWork{"CopiedAwayAndBack",
                                [](const std::string& t) {
                                    fs::copy_file(t, t + ".away");
                                    fs::last_write_time(t + ".away", fs::last_write_time(t) +
                                                                         std::chrono::seconds(5));
                                    fs::remove(t);
                                    fs::rename(t + ".away", t);
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A target that cannot be read (its permissions changed, a failing stick) tells nothing of
// a later write: its rename waits with its file and is named, as one that cannot be made;
// once the file can be read again the next start makes it.
TEST_F(FileSwitches, ATargetThatCannotBeReadWaitsAndIsNamed) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string settings = folder.file("Current_Set.ini");
    const std::string project = folder.file("week.pr2");
    for (const std::string& target : {tickets, settings, project}) WriteBytes(target, "old");
    DbConnection& db = database.connection();
    KillAfterCommit(db, root(), {tickets, settings, project});
    fs::remove(settings);
    fs::create_directories(settings + "/held");
    {
        const UnreadableFile unreadable(tickets,
                                        {folder.path(), fs::path(db.Path()).parent_path()});
        try {
            FinishFileSwitch(db, root());
            ADD_FAILURE() << "finished";
        } catch (const ProgramError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot read file \"" + tickets + "\"\nCannot create file \"" + settings +
                          "\"\nThe new files are kept and take their places at the next start.");
        }
    }
    EXPECT_EQ(ReadBytes(tickets), "old");
    EXPECT_EQ(ReadBytes(project), "the switch's week.pr2");
    EXPECT_EQ(PendingSwitchFiles(db, root()).size(), 2u);
    fs::remove_all(settings);
    FinishFileSwitch(db, root());
    EXPECT_EQ(ReadBytes(tickets), "the switch's Tickets.Txt");
    EXPECT_EQ(ReadBytes(settings), "the switch's Current_Set.ini");
    EXPECT_EQ(PendingSwitchFiles(db, root()), std::vector<std::string>{});
}

// A target that could not be read as its switch was recorded is told from a later file by
// its size and time, whether it can be read at the next start or not.
TEST_F(FileSwitches, ATargetUnreadableAsTheSwitchIsRecordedIsToldByItsSizeAndTime) {
    const std::string tickets = folder.file("Tickets.Txt");
    DbConnection& db = database.connection();
    const std::vector<fs::path> reachable = {folder.path(), fs::path(db.Path()).parent_path()};
    const struct {
        bool readableAtStart;
        bool writtenLater;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& [readableAtStart, writtenLater] : cases) {
        WriteBytes(tickets, "old tickets");
        {
            const UnreadableFile unreadable(tickets, reachable);
            KillAfterCommit(db, root(), {tickets});
            if (!readableAtStart) FinishFileSwitch(db, root());
        }
        if (writtenLater) {
            const auto recorded = fs::last_write_time(tickets);
            WriteBytes(tickets, "new tickets");
            fs::last_write_time(tickets, recorded + std::chrono::seconds(1));
        }
        if (readableAtStart) FinishFileSwitch(db, root());
        EXPECT_EQ(ReadBytes(tickets), writtenLater ? "new tickets" : "the switch's Tickets.Txt")
            << readableAtStart;
        EXPECT_EQ(PendingSwitchFiles(db, root()), std::vector<std::string>{});
    }
}

// Once every file is in place the switch has happened, even when its record cannot be
// cleared (a full disk): no failure is reported, and the next start clears the record.
TEST_F(FileSwitches, ARecordThatCannotBeClearedDoesNotFailTheSwitch) {
    const std::string tickets = folder.file("Tickets.Txt");
    DbConnection& db = database.connection();
    g_fileSwitchStepHook = [&db](std::size_t) { db.Execute("pragma query_only = 1"); };
    EXPECT_TRUE(switchTo(tickets, "new tickets"));
    g_fileSwitchStepHook = nullptr;
    EXPECT_THROW(db.Execute("insert into Other values (1)"), DbError);
    db.Execute("pragma query_only = 0");
    EXPECT_EQ(ReadBytes(tickets), "new tickets");
    EXPECT_EQ(PendingSwitchFiles(db, root()).size(), 1u);

    FinishFileSwitch(db, root());
    EXPECT_EQ(ReadBytes(tickets), "new tickets");
    DbQuery table(db, "select count(*) from sqlite_master where name = 'PendingRenames'");
    table.Open();
    EXPECT_EQ(table.Fields(0).AsInteger(), 0);
}

// A switch an earlier build recorded, without the state of its targets, still finishes, and
// a new switch recorded beside it keeps that state.
TEST_F(FileSwitches, ARecordWithoutTargetStatesFinishes) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string scratch = folder.file(".Tickets.Txt.a1B2c3");
    WriteBytes(tickets, "later tickets");
    WriteBytes(scratch, "waiting tickets");
    DbConnection& db = database.connection();
    db.Execute("create table PendingRenames (Scratch text not null, Target text not null)");
    db.Execute("insert into PendingRenames values (?1, ?2)", {scratch, tickets});
    KillAfterCommit(db, root(), {folder.file("Current_Set.ini")});

    FinishFileSwitch(db, root());
    EXPECT_EQ(ReadBytes(tickets), "waiting tickets");
    EXPECT_EQ(ReadBytes(folder.file("Current_Set.ini")), "the switch's Current_Set.ini");
    EXPECT_EQ(PendingSwitchFiles(db, root()), std::vector<std::string>{});
}

// A record names the files inside the folder relative to it: once the folder is moved, its
// switch finishes there. A file outside it (a project of the user's) keeps its place.
TEST_F(FileSwitches, ASwitchFinishesInTheFolderMovedWithIt) {
    TempDir elsewhere;
    const std::string inside = folder.file("Data/Tickets.Txt");
    const std::string outside = elsewhere.file("week.pr2");
    WriteBytes(inside, "old tickets");
    WriteBytes(outside, "old project");
    KillAfterCommit(database.connection(), root(), {inside, outside});
    const fs::path moved = elsewhere.path() / "moved";
    fs::rename(folder.path(), moved);

    FinishFileSwitch(database.connection(), moved.string());
    fs::rename(moved, folder.path());
    EXPECT_EQ(ReadBytes(inside), "the switch's Tickets.Txt");
    EXPECT_EQ(ReadBytes(outside), "the switch's week.pr2");
    EXPECT_EQ(PendingSwitchFiles(database.connection(), root()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("Data")), fs::directory_iterator()),
              1);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);
}

// An earlier build recorded "device:inode:size:time"; a move, a copy with its times and a
// new mount keep only the size and the time, and those still tell a later write.
TEST_F(FileSwitches, ARecordOfAnEarlierBuildComparesSizeAndTime) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string scratch = folder.file(".Tickets.Txt.a1B2c3");
    const auto recorded =
        std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(
            std::chrono::seconds(1700000000) + std::chrono::nanoseconds(123456789)));
    const std::string state = "64769:4242:11:1700000000.123456789";
    DbConnection& db = database.connection();
    const struct {
        const char* later;
        std::chrono::seconds after;
        bool switched;
    } cases[] = {{"old tickets", std::chrono::seconds(0), true},
                 {"new tickets", std::chrono::seconds(1), false},
                 {"new tickets!", std::chrono::seconds(0), false}};
    for (const auto& [later, after, switched] : cases) {
        WriteBytes(tickets, later);
        fs::last_write_time(tickets, recorded + after);
        WriteBytes(scratch, "waiting tickets");
        db.Execute(
            "create table PendingRenames (Scratch text not null, Target text not null, "
            "TargetState text)");
        db.Execute("insert into PendingRenames values (?1, ?2, ?3)", {scratch, tickets, state});

        FinishFileSwitch(db, root());
        EXPECT_EQ(ReadBytes(tickets), switched ? "waiting tickets" : later);
        EXPECT_FALSE(fs::exists(scratch));
        EXPECT_EQ(PendingSwitchFiles(db, root()), std::vector<std::string>{});
    }
}

// Scratch files that a database laid anew found stay no stale files for as long as they
// are there; those gone are forgotten.
TEST_F(FileSwitches, ForeignScratchFilesAreKeptUntilTheyAreGone) {
    const std::string tickets = folder.file("Data/.Tickets.Txt.a1B2c3");
    const std::string settings = folder.file("Lottery/.Current_Set.ini.x1y2z3");
    WriteBytes(tickets, "a waiting switch's tickets");
    WriteBytes(settings, "a waiting switch's settings");
    DbConnection& db = database.connection();
    KeepForeignScratchFiles(db, root(), {tickets, settings});
    FinishFileSwitch(db, root());
    EXPECT_EQ(PendingSwitchFiles(db, root()), (std::vector<std::string>{tickets, settings}));

    // The folder moved: the files are named where they are now.
    TempDir elsewhere;
    const fs::path moved = elsewhere.path() / "moved";
    fs::rename(folder.path(), moved);
    fs::remove(moved / "Data/.Tickets.Txt.a1B2c3");
    FinishFileSwitch(db, moved.string());
    EXPECT_EQ(PendingSwitchFiles(db, moved.string()),
              std::vector<std::string>{(moved / "Lottery/.Current_Set.ini.x1y2z3").string()});
    fs::rename(moved, folder.path());

    fs::remove(settings);
    FinishFileSwitch(db, root());
    DbQuery table(db, "select count(*) from sqlite_master where name = 'ForeignScratchFiles'");
    table.Open();
    EXPECT_EQ(table.Fields(0).AsInteger(), 0);
}

}  // namespace
