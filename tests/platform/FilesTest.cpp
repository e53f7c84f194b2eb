/*
 * Exercises the file helpers that saves rely on. MappedFile gives a read-only view of a whole
 * file. AtomicFileWriter collects bytes in a temporary file beside its target and renames it over
 * the target on commit. Free functions pick save names, make temporary files, read whole files and
 * find names that differ only in letter case. Each test works in its own TempDir and counts the
 * folder's entries to prove that no temporary file was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MappedFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"
#include "support/UnreadableFile.h"

namespace fs = std::filesystem;

namespace {

// Counts only the folder's direct entries, so a temporary left beside a target shows up as one
// extra.
int FileCount(const fs::path& folder) {
    return static_cast<int>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The result of stat is not checked: a path it cannot reach keeps the zeroed struct and gives 0.
// The mask drops the file-type bits, so a regular file's 0100640 becomes 0640.
mode_t Permissions(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(MappedFile, MapsTheWholeFileAndAnEmptyFileIsAnEmptyView) {
    TempDir dir;
    WriteBytes(dir.file("full"), "1k2k3ktwp");
    WriteBytes(dir.file("empty"), "");
    MappedFile full;
    ASSERT_TRUE(full.open(dir.file("full")));
    EXPECT_EQ(full.view(), "1k2k3ktwp");
    MappedFile empty;
    ASSERT_TRUE(empty.open(dir.file("empty")));
    // An empty file still counts as open, so a caller tells "empty" from "failed" by isOpen and
    // not by the view.
    EXPECT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.view().empty());
}

TEST(MappedFile, MissingFileOrFolderDoesNotOpen) {
    TempDir dir;
    MappedFile file;
    EXPECT_FALSE(file.open(dir.file("missing")));
    // A folder fails to open just as a missing path does, and neither failure leaves the object
    // open.
    EXPECT_FALSE(file.open(dir.path().string()));
    EXPECT_FALSE(file.isOpen());
}

TEST(MappedFile, MovedMappingStaysValid) {
    TempDir dir;
    WriteBytes(dir.file("t"), "abc");
    MappedFile first;
    ASSERT_TRUE(first.open(dir.file("t")));
    // The mapping moves with the object: the source reports closed, while the target still reads
    // the same bytes.
    MappedFile second = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.view(), "abc");
}

TEST(AtomicFileWriter, CommitReplacesTheFileAndLeavesNothingBeside) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.isOpen());
    writer.write("new ");
    writer.put('!');
    EXPECT_EQ(ReadBytes(path), "old");  // nothing shows before the commit
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(ReadBytes(path), "new !");
    EXPECT_EQ(Permissions(path), 0640u);
    // One entry means the temporary became the target by rename and nothing was left beside it.
    EXPECT_EQ(FileCount(dir.path()), 1);
}

TEST(AtomicFileWriter, WithoutCommitTheOldFileStaysAndTheTemporaryGoes) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    WriteBytes(path, "old");
    {
        AtomicFileWriter writer(path);
        writer.write("half written");
    }
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(FileCount(dir.path()), 1);
}

TEST(AtomicFileWriter, MissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    EXPECT_FALSE(WriteFileAtomically(dir.file("missing/file.txt"), "x"));
    // The writer does not create missing parent folders.
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

// The rename is the last step that can fail: a folder in the target's place refuses it.
TEST(AtomicFileWriter, FailedRenameKeepsWhatStoodThereAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("Tickets.Txt");
    // A folder with content stands at the target path, so only the final rename can fail.
    WriteBytes(dir.path() / "Tickets.Txt" / "kept.txt", "kept");
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.isOpen());
    writer.write("new tickets");
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadBytes(dir.path() / "Tickets.Txt" / "kept.txt"), "kept");
    EXPECT_EQ(FileCount(dir.path()), 1);
    // A second try through WriteFileAtomically fails the same way and also leaves no temporary.
    EXPECT_FALSE(WriteFileAtomically(path, "again"));
    EXPECT_EQ(FileCount(dir.path()), 1);
}

// Whatever step fails, the writer keeps what the system said, and the messages carry it.
TEST(AtomicFileWriter, EveryFailureKeepsTheSystemsReason) {
    struct Case {
        const char* name;
        const char* target;
        // Whatever make returns is held in a shared_ptr for the whole case: a FileSizeLimit stays
        // in force until the loop body ends, and nullptr means nothing needs setting up.
        std::function<std::shared_ptr<void>(const TempDir&)> make;
        const char* reason;
    };
    // 131072 bytes, well past the 4096-byte limit of the "full disk" case.
    const std::string big(1 << 17, 'x');  // beyond the writer's buffer
    const Case cases[] = {
        {"missing folder", "missing/file.txt", [](const TempDir&) { return nullptr; },
         "No such file or directory"},
        {"full disk", "file.txt",
         [](const TempDir&) { return std::make_shared<FileSizeLimit>(4096); }, "File too large"},
        {"a folder in the target's place", "file.txt",
         [](const TempDir& dir) {
             fs::create_directories(dir.path() / "file.txt" / "kept");
             return nullptr;
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file(c.target);
        const auto failing = c.make(dir);
        AtomicFileWriter writer(path);
        writer.write(big);
        EXPECT_FALSE(writer.commit());
        // error() holds an errno value, and the generic category turns it into the system's own
        // text.
        EXPECT_EQ(std::generic_category().message(writer.error()), c.reason);
        // Cleared so that the next check sees only what WriteFileAtomically set.
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(path, big));
        EXPECT_EQ(std::generic_category().message(errno), c.reason);
        try {
            ThrowCannotCreateFile(path, writer.error());
            ADD_FAILURE() << "nothing raised";
        } catch (const ProgramError& error) {
            // The message is "Cannot create file" with the quoted path, then the reason on its own
            // line.
            EXPECT_EQ(error.what(), "Cannot create file \"" + path + "\"\n" + c.reason);
        }
        // Only the folder case leaves one entry, the folder itself; the other cases leave the
        // folder empty.
        EXPECT_EQ(FileCount(dir.path()), fs::is_directory(path) ? 1 : 0) << "a file left behind";
    }
    // A reason of 0 adds nothing to the message.
    EXPECT_EQ(WithSystemReason("Write File Error!", 0), "Write File Error!");
}

// A copy whose source cannot be read says why, as a failed write does.
TEST(AtomicFileWriter, AnUnreadableSourceGivesTheSystemsReasonAndNoFile) {
    TempDir dir;
    WriteBytes(dir.file("from.Txt"), "tickets");
    fs::create_directory(dir.path() / "out");
    const UnreadableFile unreadable(dir.path() / "from.Txt", {dir.path()});
    AtomicFileWriter writer(dir.file("out/to.Tck"));
    EXPECT_FALSE(writer.copyFrom(dir.file("from.Txt")));
    EXPECT_EQ(std::generic_category().message(writer.error()), "Permission denied");
    // After a failed copy, commit fails as well, so no partial file appears in "out".
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
}

// chosen is the name typed, extension is the one the save wants, and written is the name expected.
struct ExtensionCase {
    const char* chosen;
    const char* extension;
    const char* written;
};

// Lets gtest print a failing case by its name and extension instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ExtensionCase& c) {
    return out << '"' << c.chosen << "\" with " << c.extension;
}

class SaveTargetName : public ::testing::TestWithParam<ExtensionCase> {};

// The name typed is the file written when it ends in the extension, in any letter case:
// on this file system "t3.TXT" and "t3.TXT.Txt" are two files.
TEST_P(SaveTargetName, IsTheNameTypedWhenItEndsInTheExtension) {
    EXPECT_EQ(WithExtension(GetParam().chosen, GetParam().extension), GetParam().written);
}

// "/d/stat.Txt2" ends in "Txt2", not ".Txt", so ".Txt" is appended. A dot in a folder
// ("/d.txt/stat") does not count. A name that is only the extension ("/d/.FLT") still gets it
// added.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveTargetName,
    ::testing::Values(ExtensionCase{"/d/mine", ".Tck", "/d/mine.Tck"},
                      ExtensionCase{"/d/mine.Tck", ".Tck", "/d/mine.Tck"},
                      ExtensionCase{"/d/mine.tck", ".Tck", "/d/mine.tck"},
                      ExtensionCase{"/d/tk.txt", ".Txt", "/d/tk.txt"},
                      ExtensionCase{"/d/t3.TXT", ".Txt", "/d/t3.TXT"},
                      ExtensionCase{"/d/f2.TXT", ".txt", "/d/f2.TXT"},
                      ExtensionCase{"/d/mine.xLs", ".xls", "/d/mine.xLs"},
                      ExtensionCase{"/d/stat.HTML", ".html", "/d/stat.HTML"},
                      ExtensionCase{"/d/week.PR2", ".pr2", "/d/week.PR2"},
                      ExtensionCase{"/d/stat.Txt2", ".Txt", "/d/stat.Txt2.Txt"},
                      ExtensionCase{"/d/stat.htm", ".html", "/d/stat.htm.html"},
                      ExtensionCase{"/d/stat.xls", ".txt", "/d/stat.xls.txt"},
                      ExtensionCase{"/d/statxls", ".xls", "/d/statxls.xls"},
                      ExtensionCase{"/d/v1.5/stat", ".txt", "/d/v1.5/stat.txt"},
                      ExtensionCase{"/d.txt/stat", ".txt", "/d.txt/stat.txt"},
                      ExtensionCase{"/d/.FLT", ".FLT", "/d/.FLT.FLT"},
                      ExtensionCase{"Num", ".Num", "Num.Num"}));

TEST(MakeUniqueTempPath, GivesAFreshReadableFileEachTime) {
    TempDir dir;
    const std::string first = MakeUniqueTempPath(dir.path().string(), "tmp", ".Txt");
    const std::string second = MakeUniqueTempPath(dir.path().string(), "tmp", ".Txt");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::path(first).filename().string().ends_with(".Txt"));
    // The temporary already exists as a file, created with mode 0644. A missing folder gives an
    // empty path.
    EXPECT_EQ(Permissions(first), 0644u);
    EXPECT_TRUE(MakeUniqueTempPath(dir.file("missing"), "tmp", ".Txt").empty());
}

TEST(ReadWholeFile, MissingFileIsEmptyAndAFolderCannotBeRead) {
    TempDir dir;
    std::string content = "stale";
    // A missing file counts as read: true, and the stale content is cleared.
    EXPECT_TRUE(ReadWholeFile(dir.file("missing"), content));
    EXPECT_TRUE(content.empty());
    WriteBytes(dir.file("f"), std::string("a\0b", 3));
    ASSERT_TRUE(ReadWholeFile(dir.file("f"), content));
    // Embedded NUL bytes are kept, so the read is byte-exact and not a C-string copy.
    EXPECT_EQ(content, std::string("a\0b", 3));
    EXPECT_FALSE(ReadWholeFile(dir.path().string(), content));
}

// A long file is read whole, its bytes in order, with a call between its blocks.
TEST(ReadWholeFile, ReadsALongFileWholeCallingBetweenBlocks) {
    TempDir dir;
    std::string bytes;
    // Numbers 0 to 39999 with CRLF make 268890 bytes, enough to need several blocks.
    for (int i = 0; i < 40000; ++i) bytes += std::to_string(i) + "\r\n";
    WriteBytes(dir.file("long"), bytes);
    std::string content = "stale";
    int blocks = 0;
    ASSERT_TRUE(ReadWholeFile(dir.file("long"), content, [&blocks] { ++blocks; }));
    EXPECT_EQ(content, bytes);
    EXPECT_GE(blocks, 3);
}

// Every name the file system takes can be written atomically, the longest included, in
// ASCII and in characters of three bytes: the temporary name beside it is cut to fit, and
// never splits a character. A killed save's temporary file of such a name is known as its.
TEST(AtomicFileWriter, WritesEveryNameTheFileSystemTakes) {
    TempDir dir;
    const std::size_t longest = LongestNameIn(dir.path().string());
    const std::string wide = "\xE6\x95\xB0";  // 数
    // The names are the longest a's, one byte less in b's, and then longest%3 c's followed by
    // three-byte characters that fill the limit exactly. With a limit of 255 the last name is 85
    // characters and no c's.
    for (const std::string& name : {std::string(longest, 'a'), std::string(longest - 1, 'b'),
                                    std::string(longest % 3, 'c') + [&] {
                                        std::string all;
                                        for (std::size_t i = 0; i < longest / 3; ++i) all += wide;
                                        return all;
                                    }()}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir.file(name);
        ASSERT_TRUE(WriteFileAtomically(path, "whole")) << std::strerror(errno);
        EXPECT_EQ(ReadBytes(path), "whole");
        fs::remove(path);

        AtomicFileWriter killed(path);
        ASSERT_TRUE(killed.isOpen());
        // release hands back the temporary's path and leaves the file on disk, as a killed save
        // would.
        const std::string left = killed.release();
        ASSERT_FALSE(left.empty());
        const std::string leftName = fs::path(left).filename().string();
        EXPECT_LE(leftName.size(), longest);
        // A UTF-8 round trip through QString changes a cut multi-byte sequence, so equality proves
        // no character was split.
        EXPECT_EQ(QString::fromUtf8(leftName.c_str()).toUtf8().toStdString(), leftName)
            << "a character split";
        // The count is of temporaries removed: one belonging to another name matches nothing, and
        // its own name matches the one left.
        EXPECT_EQ(RemoveStaleTempFilesOf(dir.path().string(), {"x" + name}), 0);
        EXPECT_EQ(RemoveStaleTempFilesOf(dir.path().string(), {name}), 1);
        EXPECT_FALSE(fs::exists(left));
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    const std::string tooLong = std::string(longest + 1, 'z');
    // One byte over the limit fails with ENAMETOOLONG and creates nothing.
    EXPECT_FALSE(WriteFileAtomically(dir.file(tooLong), "x"));
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A name longer than its folder takes is refused before anything is tried, with a message that
// shows its beginning only; the longest is taken.
TEST(RequireNameThatFits, RefusesOnlyANameLongerThanTheFolderTakes) {
    TempDir dir;
    const std::size_t longest = LongestNameIn(dir.path().string());
    // A name of exactly the longest length is accepted.
    EXPECT_NO_THROW(RequireNameThatFits(dir.file(std::string(longest, 'a'))));
    try {
        RequireNameThatFits(dir.file(std::string(longest + 1, 'a')));
        ADD_FAILURE() << "taken";
    } catch (const ProgramError& error) {
        // The message quotes only the first 40 bytes followed by an ellipsis, then states the
        // limit and the actual length.
        EXPECT_EQ(std::string(error.what()),
                  "The name \"" + std::string(40, 'a') +
                      "…\" is too long: a file name here holds at most " + std::to_string(longest) +
                      " bytes, this one has " + std::to_string(longest + 1) + ".");
    }
}

// What a save would write over: the path itself, or a name in its folder that differs only in
// letter case, as a stick that ignores case takes it; a folder counts as much as a file.
TEST(ExistingInAnyCase, FindsThePathOrItsNameInAnotherCase) {
    TempDir dir;
    WriteBytes(dir.file("p.PR2"), "");
    fs::create_directory(dir.file("Week"));
    // A symlink whose target does not exist is still an entry in the folder.
    fs::create_directory_symlink(dir.file("gone"), dir.file("link"));
    EXPECT_EQ(ExistingInAnyCase(dir.file("p.PR2")), dir.file("p.PR2"));
    EXPECT_EQ(ExistingInAnyCase(dir.file("p.pr2")), dir.file("p.PR2"));
    EXPECT_EQ(ExistingInAnyCase(dir.file("P.Pr2")), dir.file("p.PR2"));
    EXPECT_EQ(ExistingInAnyCase(dir.file("week")), dir.file("Week"));
    EXPECT_EQ(ExistingInAnyCase(dir.file("link")), dir.file("link"));
    // The whole name is compared, so "p.pr" does not match "p.PR2".
    EXPECT_EQ(ExistingInAnyCase(dir.file("p.pr")), "");
    EXPECT_EQ(ExistingInAnyCase(dir.file("missing/p.PR2")), "");
    // Candidates are tried in list order: "WEEK" is found as "Week" before "p.pr2" is reached.
    EXPECT_EQ(FirstExistingInAnyCase({dir.file("new.pr2"), dir.file("WEEK"), dir.file("p.pr2")}),
              dir.file("Week"));
    EXPECT_EQ(FirstExistingInAnyCase({dir.file("new.pr2"), dir.file("new")}), "");
}

}  // namespace
