#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/LockFileHolder.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// QLockFile's lines: process, program, computer and the computer's and boot's ids.
const std::string kQtLines = "4242\nardeval\nthis-computer\n0123abcd\n4567ef01\n";

// The lock file's last line names its folder, through whatever link or spelling a start
// reaches it by, and no other folder: not a copy, nor a folder inside it.
TEST(LockFileFolder, NamesTheFolderItLocksAndNoOther) {
    TempDir work;
    const fs::path folder = work.path() / "Ardeval";
    for (const char* made : {"Ardeval/Data", "copy", "Ardeval2"})
        fs::create_directories(work.path() / made);
    fs::create_directory_symlink(folder, work.path() / "linked");
    const std::string lockFile = kQtLines + LockedFolderLine(folder.string() + "/");

    const std::pair<fs::path, bool> kFolders[] = {
        {folder, true},
        {folder / "", true},
        {folder / "Data/..", true},
        {work.path() / "linked", true},
        {work.path() / "copy", false},
        {work.path() / "Ardeval2", false},
        {folder / "Data", false},
        {work.path(), false},
    };
    for (const auto& [start, named] : kFolders)
        EXPECT_EQ(LockFileNamesFolder(lockFile, start.string()), named) << start;

    // A lock file of an older build, or one whose last line is not the folder's, names none.
    for (const std::string& other :
         {kQtLines, lockFile + "more\n", lockFile.substr(0, lockFile.size() - 1)})
        EXPECT_FALSE(LockFileNamesFolder(other, folder.string())) << other;
}

// A lock file is read whole; a larger file than any lock file is not read at all.
TEST(LockFileText, IsReadWholeUpToTheSizeOfAnyLockFile) {
    TempDir work;
    const std::string lockFile = kQtLines + LockedFolderLine(work.path().string());
    WriteBytes(work.file("lock"), lockFile);
    EXPECT_EQ(ReadLockFileText(work.file("lock")), lockFile);
    WriteBytes(work.file("large"), std::string(1 << 20, '\n') + lockFile);
    EXPECT_EQ(ReadLockFileText(work.file("large")), "");
    EXPECT_EQ(ReadLockFileText(work.file("missing")), "");
}

// A child that runs until the test lets it end: a fork of this program when `program` is
// null, otherwise that program, once the exec has happened.
class Child {
public:
    explicit Child(const char* program) {
        int input[2], exec[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(exec, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Its standard input ends when the test closes the pipe's other end.
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[1]);
            if (program) ::execl(program, program, static_cast<char*>(nullptr));
            char byte = 0;
            while (::read(STDIN_FILENO, &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(input[0]);
        ::close(exec[1]);
        // The exec closes the child's end of `exec`.
        char byte = 0;
        if (program && ::read(exec[0], &byte, 1) != 0) pid_ = -1;
        ::close(exec[0]);
        input_ = input[1];
    }
    ~Child() { end(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    void end() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// A process runs this program when it is one of this program's, other than this process;
// another program, an ended process and no process do not.
TEST(RunsThisProgram, OnlyForAnotherProcessOfThisProgram) {
    Child same(nullptr);
    ASSERT_GT(same.pid(), 0);
    EXPECT_TRUE(RunsThisProgram(same.pid()));
    Child cat("/bin/cat");
    ASSERT_GT(cat.pid(), 0);
    EXPECT_FALSE(RunsThisProgram(cat.pid()));
    EXPECT_FALSE(RunsThisProgram(::getpid()));
    const pid_t ended = same.pid();
    same.end();
    EXPECT_FALSE(RunsThisProgram(ended));
    for (const long long none : {0LL, -1LL, 1LL << 40}) EXPECT_FALSE(RunsThisProgram(none));
}

// A process holds a folder when it has that very folder open, whatever path the look takes:
// not a copy of it, nor the folder around it. Neither does this process, nor one that has
// ended. Where no file can be made for the look, it cannot be told. The look leaves nothing.
TEST(ProcessHoldsFolder, OnlyWhenTheProcessHasThatFolderOpen) {
    TempDir work;
    const fs::path data = work.path() / "Ardeval/Data";
    fs::create_directories(data);
    fs::create_directories(work.path() / "copy/Data");
    fs::create_directory_symlink(work.path() / "Ardeval", work.path() / "linked");
    const int open = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(open, 0);
    Child holder(nullptr);
    ASSERT_GT(holder.pid(), 0);

    const std::pair<fs::path, FolderHold> kLooks[] = {
        {data, FolderHold::Holds},
        {work.path() / "linked/Data", FolderHold::Holds},
        {work.path() / "copy/Data", FolderHold::DoesNotHold},
        {work.path() / "Ardeval", FolderHold::DoesNotHold},
        {work.path() / "missing", FolderHold::CannotTell},
    };
    for (const auto& [folder, hold] : kLooks)
        EXPECT_EQ(ProcessHoldsFolder(holder.pid(), folder.string()), hold) << folder;
    EXPECT_EQ(ProcessHoldsFolder(::getpid(), data.string()), FolderHold::DoesNotHold);
    const pid_t ended = holder.pid();
    holder.end();
    EXPECT_EQ(ProcessHoldsFolder(ended, data.string()), FolderHold::DoesNotHold);
    ::close(open);
    for (const auto& entry : fs::recursive_directory_iterator(work.path()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

}  // namespace
