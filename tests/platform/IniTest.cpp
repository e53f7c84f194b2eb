/*
 * Fixture-based tests of IniFile reading and rewriting a settings file. They cover names matched
 * whatever their case under several locales, defaults for missing or unreadable values, and
 * byte-exact rewrites that change only the touched lines. They also check writes that are refused
 * because they would make new lines, and failed saves that leave the file and its folder as they
 * were. Each test starts from kSettings in a fresh TempDir, so tests share no file state; tests
 * that need other content write their own file beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Ini.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedLocale.h"
#include "support/TestProgramFolder.h"

namespace {

// CRLF text with a value ending in a blank, a padded number, a non-number, a bool word, a line
// without '=', comments and blank lines. Several tests compare rewrites against it byte for byte,
// so editing it changes what they expect.
const std::string kSettings =
    "; remembered state\r\n"
    "[LotteryParam]\r\n"
    "SelectedNumbers_1=1 2 3 \r\n"
    "ProgramName = Ardeval\r\n"
    "Count=12\r\n"
    "Broken=12x\r\n"
    "Padded= 7 \r\n"
    "Flag=1\r\n"
    "Word=true\r\n"
    "\r\n"
    "[Multi-Number Combination of Stat]\r\n"
    "Digits=3\r\n"
    "a line a user left\r\n"
    "\r\n"
    "; tail comment\r\n";

class IniTest : public ::testing::Test {
protected:
    IniTest() {
        WriteBytes(dir.path() / "Current_Set.ini", kSettings);
        ini.SetPath(dir.file("Current_Set.ini"));
    }

    // Sorted names of every entry directly in the temp folder, used to prove that operations leave
    // no extra files; directory_iterator gives no fixed order, hence the sort.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    IniFile ini;
};

// In every locale: "PROGRAMNAME" is "ProgramName" in Turkish too.
TEST_F(IniTest, ReadsSectionsAndKeysWhateverTheirCase) {
    // Each pass runs under one locale, and SCOPED_TRACE tags its failures. The last check proves
    // that a key from another section is not found.
    for (const char* locale : kTestedLocales) {
        ScopedLocale under(locale);
        SCOPED_TRACE(locale);
        EXPECT_EQ(ini.ReadString("lotteryparam", "PROGRAMNAME", ""), "Ardeval");
        EXPECT_EQ(ini.ReadInteger("MULTI-NUMBER combination OF STAT", "DIGITS", 0), 3);
        EXPECT_TRUE(ini.SectionExists("lotteryParam"));
        EXPECT_TRUE(ini.ValueExists("LotteryParam", "count"));
        EXPECT_FALSE(ini.ValueExists("LotteryParam", "Digits"));
    }
}

TEST_F(IniTest, ValuesKeepTheirTrailingBlanks) {
    // ReadString keeps the blank after 3, although section and key names are trimmed.
    EXPECT_EQ(ini.ReadString("LotteryParam", "SelectedNumbers_1", ""), "1 2 3 ");
    ASSERT_TRUE(ini.WriteString("LotteryParam", "SelectedNumbers_2", "4 5 "));
    EXPECT_EQ(ini.ReadString("LotteryParam", "SelectedNumbers_2", ""), "4 5 ");
}

TEST_F(IniTest, DefaultsWhenAnythingIsMissingOrUnreadable) {
    EXPECT_EQ(ini.ReadString("LotteryParam", "Missing", "AND"), "AND");
    EXPECT_EQ(ini.ReadString("NoSection", "Count", "x"), "x");
    // An integer is read only when the value, blanks aside, is a number: 12x and Ardeval give the
    // default, while " 7 " gives 7.
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Broken", 9), 9);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "ProgramName", -1), -1);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Padded", 0), 7);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Count", 0), 12);
    // ReadBool takes both 1 and the word true as true; a missing key gives the default.
    EXPECT_TRUE(ini.ReadBool("LotteryParam", "Flag", false));
    EXPECT_TRUE(ini.ReadBool("LotteryParam", "Word", false));
    EXPECT_FALSE(ini.ReadBool("LotteryParam", "ProgramName", false));
    EXPECT_TRUE(ini.ReadBool("LotteryParam", "Missing", true));

    // A file that does not exist reads as empty: every read gives its default and there are no
    // sections.
    IniFile missing(dir.file("None.ini"));
    EXPECT_FALSE(missing.FileExists());
    EXPECT_EQ(missing.ReadString("PlayLottery", "LotteryName", "Delaware Midday Pick-4"),
              "Delaware Midday Pick-4");
    EXPECT_EQ(missing.ReadInteger("PlayLottery", "Match", 4), 4);
    EXPECT_TRUE(missing.ReadSections().empty());
}

TEST_F(IniTest, WritesChangeOnlyTheirLine) {
    ASSERT_TRUE(ini.WriteInteger("lotteryparam", "count", 40));
    ASSERT_TRUE(ini.WriteString("Multi-Number Combination of Stat", "Pairs", "1"));
    std::string expected = kSettings;
    // Count's line is rewritten in place, keeping the file's spelling of the key, although the
    // write named it in lower case. Pairs is inserted after the section's last key, Digits=3,
    // before the stray line, with the file's CRLF ending.
    expected.replace(expected.find("Count=12"), 8, "Count=40");
    expected.insert(expected.find("a line a user left"), "Pairs=1\r\n");
    EXPECT_EQ(ReadBytes(dir.path() / "Current_Set.ini"), expected);
    // Keys come in file order; the stray line has no '=' and is not listed.
    EXPECT_EQ(ini.ReadSection("Multi-Number Combination of Stat"),
              (std::vector<std::string>{"Digits", "Pairs"}));
}

TEST_F(IniTest, WriteCreatesFileAndSection) {
    IniFile fresh(dir.file("Lottery_Set.ini"));
    ASSERT_TRUE(fresh.WriteString("PlayLottery", "LotteryName", "Ohio Pick 3"));
    ASSERT_TRUE(fresh.WriteInteger("PlayLottery", "Match", 3));
    ASSERT_TRUE(fresh.WriteBool("SelectForm", "Shown", true));
    // A file made from nothing gets LF endings, and each new section is appended at the end.
    EXPECT_EQ(ReadBytes(dir.path() / "Lottery_Set.ini"),
              "[PlayLottery]\nLotteryName=Ohio Pick 3\nMatch=3\n[SelectForm]\nShown=1\n");
    EXPECT_EQ(fresh.ReadSections(), (std::vector<std::string>{"PlayLottery", "SelectForm"}));

    // A last line without a line ending is ended before the new section.
    WriteBytes(dir.path() / "Open.ini", "[A]\r\nk=1");
    IniFile open(dir.file("Open.ini"));
    ASSERT_TRUE(open.WriteString("B", "k", "2"));
    // The new section takes the file's CRLF, and the unended k=1 is ended first.
    EXPECT_EQ(ReadBytes(dir.path() / "Open.ini"), "[A]\r\nk=1\r\n[B]\r\nk=2\r\n");
}

TEST_F(IniTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    IniFile lost(dir.file("NoFolder/Current_Set.ini"));
    // The write fails rather than creating NoFolder, and the folder keeps only the fixture's file.
    EXPECT_FALSE(lost.WriteString("LotteryParam", "Width", "946"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NoFolder"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Current_Set.ini"});
}

TEST_F(IniTest, WritesLeaveNoTemporaryFileBehind) {
    ASSERT_TRUE(ini.WriteInteger("LotteryParam", "Width", 946));
    ASSERT_TRUE(ini.DeleteKey("LotteryParam", "Broken"));
    ASSERT_TRUE(ini.EraseSection("Multi-Number Combination of Stat"));
    // None of the three saves may leave a second file in the folder.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Current_Set.ini"});
    EXPECT_FALSE(ini.ValueExists("LotteryParam", "Broken"));
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"LotteryParam"});
}

TEST_F(IniTest, RefusesWritesThatWouldMakeOtherLines) {
    const std::string before = ReadBytes(dir.path() / "Current_Set.ini");
    // Each write is refused: a value with a line break, a key with '=', a section name with ']'
    // and an empty key would each change how the file parses. The file must stay byte for byte as
    // it was.
    EXPECT_FALSE(ini.WriteString("LotteryParam", "Key", "1\r\n[Other]"));
    EXPECT_FALSE(ini.WriteString("LotteryParam", "a=b", "1"));
    EXPECT_FALSE(ini.WriteString("Bad]Section", "Key", "1"));
    EXPECT_FALSE(ini.WriteString("LotteryParam", "", "1"));
    EXPECT_EQ(ReadBytes(dir.path() / "Current_Set.ini"), before);
}

TEST_F(IniTest, FirstOfRepeatedSectionsAndKeysCounts) {
    // The sections differ only in case, and k appears twice. Only the first [S] and its first k
    // count, so j in the later [s] is not found, and the write replaces only k=1.
    WriteBytes(dir.path() / "Twice.ini", "[S]\nk=1\nk=2\n[s]\nk=3\nj=4\n");
    IniFile twice(dir.file("Twice.ini"));
    EXPECT_EQ(twice.ReadInteger("S", "k", 0), 1);
    EXPECT_FALSE(twice.ValueExists("S", "j"));
    ASSERT_TRUE(twice.WriteInteger("s", "K", 5));
    EXPECT_EQ(ReadBytes(dir.path() / "Twice.ini"), "[S]\nk=5\nk=2\n[s]\nk=3\nj=4\n");
}

// A byte-order mark, comments, blank and stray lines and both line endings, as editors leave
// them: deleting a key or a section takes out its lines and nothing else.
TEST_F(IniTest, DeleteKeyAndEraseSectionTakeOutOnlyTheirLines) {
    const std::string path = dir.file("Lottery_Set.ini");
    WriteBytes(path,
               "\xEF\xBB\xBF[PlayLottery]\r\n"
               "LotteryName=Ohio Pick 3\r\n"
               "; chosen by hand\r\n"
               "stray text\r\n"
               "Match=3\r\n"
               "\r\n"
               "[SelectForm]\n"
               "Left=10\n"
               "; end of the form\n"
               "[Update]\r\n"
               "Server=127.0.0.1\r\n");
    IniFile settings(path);
    EXPECT_EQ(settings.ReadString("PlayLottery", "LotteryName", ""), "Ohio Pick 3");
    // Deleting Match takes out only its line, keeping the comment, the stray text and the blank
    // line. Erasing SelectForm takes its header, its key and its trailing comment, up to [Update].
    // The byte-order mark and the mixed endings stay as they were.
    ASSERT_TRUE(settings.DeleteKey("playlottery", "MATCH"));
    ASSERT_TRUE(settings.EraseSection("selectform"));
    const std::string expected =
        "\xEF\xBB\xBF[PlayLottery]\r\n"
        "LotteryName=Ohio Pick 3\r\n"
        "; chosen by hand\r\n"
        "stray text\r\n"
        "\r\n"
        "[Update]\r\n"
        "Server=127.0.0.1\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // What is not there is already deleted: the file stays as it is.
    EXPECT_TRUE(settings.DeleteKey("PlayLottery", "Match"));
    EXPECT_TRUE(settings.DeleteKey("Nowhere", "Match"));
    EXPECT_TRUE(settings.EraseSection("SelectForm"));
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(settings.ReadSections(), (std::vector<std::string>{"PlayLottery", "Update"}));
}

TEST_F(IniTest, DeleteAndEraseThatCannotBeSavedKeepTheFile) {
    const std::string path = dir.path() / "Current_Set.ini";
    const std::string before = ReadBytes(path);
    {
        // While this FileSizeLimit is in scope each save fails. All three calls must report false,
        // and afterwards the original bytes and the single file remain.
        const FileSizeLimit limit(16);
        EXPECT_FALSE(ini.DeleteKey("LotteryParam", "Broken"));
        EXPECT_FALSE(ini.EraseSection("Multi-Number Combination of Stat"));
        EXPECT_FALSE(ini.WriteInteger("LotteryParam", "Count", 13));
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Current_Set.ini"});
}

}  // namespace
