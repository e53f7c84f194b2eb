#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Error.h"
#include "platform/FileSwitch.h"
#include "platform/Files.h"
#include "support/TempDatabase.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSwitches : public ::testing::Test {
protected:
    TempDatabase database{"create table Other (a)"};
    TempDir folder;

    // A switch of `target` to `content`, committed; false when its rename failed.
    bool switchTo(const std::string& target, const std::string& content) {
        FileSwitch change;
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

    FinishFileSwitch(database.connection());
    EXPECT_EQ(ReadBytes(waiting), "new tickets");
    EXPECT_EQ(PendingSwitchFiles(database.connection()), std::vector<std::string>{});
}

// A later switch of the same file is newer than the one waiting: the next start does not
// put the older file back, and its scratch file goes.
TEST_F(FileSwitches, ALaterSwitchOfTheSameFileSupersedesTheWaitingOne) {
    const std::string target = folder.file("Tickets.Txt");
    block(target);
    EXPECT_FALSE(switchTo(target, "older"));
    unblock();
    EXPECT_EQ(PendingSwitchFiles(database.connection()).size(), 1u);
    EXPECT_TRUE(switchTo(target, "newer"));

    FinishFileSwitch(database.connection());
    EXPECT_EQ(ReadBytes(target), "newer");
    EXPECT_EQ(PendingSwitchFiles(database.connection()), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// Every rename that cannot be made at start is named, and the others are made.
TEST_F(FileSwitches, TheStartNamesEveryFileItCouldNotReplace) {
    const std::string tickets = folder.file("Tickets.Txt");
    const std::string settings = folder.file("Current_Set.ini");
    {
        FileSwitch change;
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
        FinishFileSwitch(database.connection());
        ADD_FAILURE() << "finished";
    } catch (const ProgramError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + tickets + "\"\nCannot create file \"" + settings +
                      "\"\nThe new files are kept and take their places at the next start.");
    }
    EXPECT_EQ(PendingSwitchFiles(database.connection()).size(), 2u);
    fs::remove_all(settings);
    EXPECT_THROW(FinishFileSwitch(database.connection()), ProgramError);
    EXPECT_EQ(ReadBytes(settings), "new");
    fs::remove_all(tickets);
    FinishFileSwitch(database.connection());
    EXPECT_EQ(ReadBytes(tickets), "new");
}

}  // namespace
