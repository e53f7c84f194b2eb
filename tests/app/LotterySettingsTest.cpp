/*
 * Tests the free functions behind the lottery settings and drawings files: the check of names used
 * as folders, the check of links before they are opened, the reading of a drawing line into pane
 * text and numbers, the listing of a drawings history and its damage, reading PlayLottery with
 * defaults and replaced values, writing and reading the remembered state in Current_Set.ini,
 * laying out a lottery folder, and choosing the program folder from the environment. Most tests
 * write files into a TempDir and read them back through the code under test, so each runs on its
 * own files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "app/DrawingsFile.h"
#include "app/LotterySettings.h"
#include "platform/Error.h"
#include "platform/Ini.h"
#include "support/ScopedLocale.h"
#include "support/TestProgramFolder.h"
#include "support/UnreadableFile.h"

namespace {

struct NameCase {
    const char* name;
    bool accepted;
};
// Quotes around the name show empty and blank-only cases in failure output.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << '"' << c.name << '"';
}

class FolderNameTest : public ::testing::TestWithParam<NameCase> {};

// FolderNameProblem gives an empty string for an accepted name and otherwise the problem's text,
// which is printed when a case fails.
TEST_P(FolderNameTest, RefusesNamesThatLeaveTheProgramFolder) {
    const std::string problem = FolderNameProblem(GetParam().name, "lottery name");
    EXPECT_EQ(problem.empty(), GetParam().accepted) << problem;
}

// Two dots inside a name are accepted, while ".", "..", a leading "../", either slash, a tab and a
// newline are refused.
INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest,
                         ::testing::Values(NameCase{"Delaware Midday Pick-4", true},
                                           NameCase{"Pick 3 (Evening)", true},
                                           NameCase{"a..b", true}, NameCase{"", false},
                                           NameCase{".", false}, NameCase{"..", false},
                                           NameCase{"../etc", false}, NameCase{"a/b", false},
                                           NameCase{"a\\b", false}, NameCase{"tab\there", false},
                                           NameCase{"line\nbreak", false}));

struct LinkCase {
    const char* link;
    bool openable;
};
std::ostream& operator<<(std::ostream& out, const LinkCase& c) {
    return out << '"' << c.link << '"';
}

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

// In every locale: a scheme's letter case is ASCII's, not Turkish's ("MAILTO" is "mailto").
TEST_P(LinkTest, OnlyWebAndMailAddressesAreOpened) {
    // Each iteration's ScopedLocale lives only through that iteration's check, so each locale is
    // tried on its own.
    for (const char* locale : kTestedLocales) {
        ScopedLocale under(locale);
        EXPECT_EQ(IsOpenableLink(GetParam().link), GetParam().openable) << locale;
    }
}

// Accepted: http and https in any letter case, and mailto with one address that has a local part,
// an "@" and a domain. Refused: a scheme with nothing after it, file URLs, plain paths,
// javascript, a missing scheme, a line break, the empty string, and mailto with a query, "&",
// several addresses, a fragment, a missing local part or "@", or a blank.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkCase{"https://example.org/a?b=c", true}, LinkCase{"HTTP://example.org", true},
        LinkCase{"mailto:me@example.org", true}, LinkCase{"MAILTO:info@example.com", true},
        LinkCase{"mailto:", false}, LinkCase{"http:", false}, LinkCase{"file:///etc/passwd", false},
        LinkCase{"/usr/bin/xterm", false}, LinkCase{"javascript:alert(1)", false},
        LinkCase{"example.org", false}, LinkCase{"https://exa\nmple.org", false},
        LinkCase{"", false}, LinkCase{"mailto:me@example.org?attach=/etc/passwd", false},
        LinkCase{"mailto:me@example.org&attach=x", false},
        LinkCase{"mailto:a@b.org,c@d.org", false}, LinkCase{"mailto:me@example.org#x", false},
        LinkCase{"mailto:first.last+tag@example.org", true}, LinkCase{"mailto:no-at-sign", false},
        LinkCase{"mailto:@example.org", false}, LinkCase{"mailto:me @example.org", false}));

// `label` and `line` are given to DescribeCurrentDrawing; `paneText` and `numbersRead` are what it
// should give, and `numbers` is compared only when numbersRead is true.
struct DrawingCase {
    const char* name;
    const char* label;
    const char* line;
    const char* paneText;
    bool numbersRead;
    std::vector<int> numbers;  // when read
};
std::ostream& operator<<(std::ostream& out, const DrawingCase& c) { return out << c.name; }

class CurrentDrawingTest : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(CurrentDrawingTest, GivesThePaneTextAndTheNumbers) {
    const DrawingCase& c = GetParam();
    const CurrentDrawing drawing = DescribeCurrentDrawing(c.label, c.line);
    EXPECT_EQ(drawing.paneText, c.paneText);
    EXPECT_EQ(drawing.numbersRead, c.numbersRead);
    if (c.numbersRead) {
        EXPECT_EQ(drawing.numbers, c.numbers);
    }
}

// A label that reads as a date is prefixed with its weekday (10/3/2012 is a Wednesday); a year
// below one and a label that is no date stay plain. Label and numbers are always joined by " - ".
// An unreadable number still gives the pane text but numbersRead false, and a line with no blank
// has an empty label with the whole line as its numbers. The last argument names each case by its
// `name`.
INSTANTIATE_TEST_SUITE_P(
    Lines, CurrentDrawingTest,
    ::testing::Values(
        DrawingCase{"DateLabelGivesTheWeekday",
                    "10/3/2012",
                    "10/3/2012 1 2 3",
                    "Wednesday 10/3/2012 - 1 2 3",
                    true,
                    {1, 2, 3}},
        DrawingCase{"YearBelowOneStaysPlain",
                    "1-1--2147483648",
                    "1-1--2147483648 1 2 3 4",
                    "1-1--2147483648 - 1 2 3 4",
                    true,
                    {1, 2, 3, 4}},
        DrawingCase{"LabelThatIsNoDateStaysPlain",
                    "draw7",
                    "draw7 4 5 6",
                    "draw7 - 4 5 6",
                    true,
                    {4, 5, 6}},
        DrawingCase{
            "UnreadableNumbers", "10/3/2012", "10/3/2012 1 x 3", "10/3/2012 - 1 x 3", false, {}},
        DrawingCase{"LineWithoutBlankIsItsOwnNumbers", "", "12", " - 12", true, {12}}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is the text before the first blank; a line without any blank gives an empty label.
TEST(DrawingLabelsTest, LineWithoutBlankHasNoLabel) {
    EXPECT_EQ(DrawingLabels({"7/4/2005 1 0 7", "nolabel", "x y"}),
              (TextBlock{"7/4/2005", "", "x"}));
}

// A history read in one go for the drawings list, lines crossing the reader's blocks, ended
// every way an editor leaves them, one longer than a block.
std::string LongHistory() {
    std::string text;
    const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
    for (int line = 0; line < 20000; ++line) {
        text += std::to_string(line % 12 + 1) + "/" + std::to_string(line % 28 + 1) + "/" +
                std::to_string(1900 + line / 336) + " " + std::to_string(line % 10) + " 1 2";
        if (line == 7000) text += " " + std::string(70000, '9');
        text += ends[line % 4];
    }
    return text + "12/31/2099 4 5 6";  // the last line without its end
}

// ReadTextLines reads the whole file and serves as the reference: the list's labels and last line
// must match it, and so must single lines fetched by index, at the first, a middle, the long and
// the last line. One index past the end gives nullopt.
TEST(ReadDrawingsListTest, ListsEveryLineOfALongHistoryAsTheWholeReadingDoes) {
    TempDir dir;
    const std::string path = (dir.path() / "long.dat").string();
    WriteBytes(path, LongHistory());
    const std::vector<std::string> lines = ReadTextLines(path);
    const DrawingsList list = ReadDrawingsList(path);
    EXPECT_EQ(list.damaged, "");
    EXPECT_EQ(list.labels, DrawingLabels(lines));
    EXPECT_EQ(list.lastLine, lines.back());
    for (const std::size_t index :
         {std::size_t{0}, std::size_t{3449}, std::size_t{7000}, lines.size() - 1})
        EXPECT_EQ(ReadDrawingsLine(path, index), lines[index]) << index;
    EXPECT_EQ(ReadDrawingsLine(path, lines.size()), std::nullopt);
}

struct DamagedListCase {
    const char* name;
    std::string text;
};

// Prints a case by its name only, since its text runs to megabytes.
void PrintTo(const DamagedListCase& file, std::ostream* out) { *out << file.name; }

class ReadDamagedDrawingsList : public ::testing::TestWithParam<DamagedListCase> {};

// Damage found after many lines were read lists none of them, and is told as the check of
// the file alone tells it.
TEST_P(ReadDamagedDrawingsList, ListsNothingAndTellsTheDamage) {
    // The list must report damage, with the very text DamagedDrawingsFileProblem gives for the
    // same file, and carry no labels and no last line.
    TempDir dir;
    const std::string path = (dir.path() / "damaged.dat").string();
    WriteBytes(path, GetParam().text);
    const DrawingsList list = ReadDrawingsList(path);
    EXPECT_NE(list.damaged, "");
    EXPECT_EQ(list.damaged, DamagedDrawingsFileProblem(path));
    EXPECT_EQ(list.labels, TextBlock());
    EXPECT_EQ(list.lastLine, "");
}

// Damage comes as zero bytes after a valid history, as a 0x01 byte inserted 150000 bytes in, well
// past the first lines, and as a file whose lines begin with no date.
INSTANTIATE_TEST_SUITE_P(Files, ReadDamagedDrawingsList,
                         ::testing::Values(DamagedListCase{"ZeroedTail",
                                                           LongHistory() + std::string(3000, '\0')},
                                           DamagedListCase{"ControlByteInTheMiddle",
                                                           LongHistory().insert(150000, "\x01")},
                                           DamagedListCase{"NoDatedLine", std::string(200000, 'x') +
                                                                              " 1 2\r\nab c\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no Lottery_Set.ini the defaults come back: Delaware Midday Pick-4 and its file, From 9,
// Match 4, Bouns 1, with no problem reported. The folder is passed with a trailing "/".
TEST(PlayLotteryTest, MissingFileGivesTheDefaultLottery) {
    TempDir dir;
    std::vector<std::string> problems;
    const PlayLottery lottery = ReadPlayLottery(dir.path().string() + "/", problems);
    EXPECT_EQ(lottery.lotteryName, "Delaware Midday Pick-4");
    EXPECT_EQ(lottery.lotteryFile, "Delaware_Midday_Pick-4.dat");
    EXPECT_EQ(lottery.from, 9);
    EXPECT_EQ(lottery.match, 4);
    EXPECT_EQ(lottery.bouns, 1);
    EXPECT_TRUE(problems.empty());
}

// The name ".." and a file path climbing out of the folder are each replaced by the default and
// reported, which makes two problems; the valid Match 3 is kept, and the first problem quotes the
// bad name.
TEST(PlayLotteryTest, UnsafeNamesAreReplacedAndReported) {
    TempDir dir;
    WriteBytes(dir.path() / "Lottery_Set.ini",
               "[PlayLottery]\r\nLotteryName=..\r\nMatch=3\r\nLotteryFile=../../x.dat\r\n");
    std::vector<std::string> problems;
    const PlayLottery lottery = ReadPlayLottery(dir.path().string() + "/", problems);
    EXPECT_EQ(lottery.lotteryName, "Delaware Midday Pick-4");
    EXPECT_EQ(lottery.lotteryFile, "Delaware_Midday_Pick-4.dat");
    EXPECT_EQ(lottery.match, 3);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"..\""), std::string::npos) << problems[0];
}

// From, Match and Bouns out of range are each replaced by their default and reported in that
// order, each problem naming its key and the value read.
TEST(PlayLotteryTest, GameSizesOutsideTheGameAreReplacedAndReported) {
    TempDir dir;
    WriteBytes(dir.path() / "Lottery_Set.ini",
               "[PlayLottery]\r\nFrom=2000000000\r\nMatch=1000\r\nBouns=-1\r\n");
    std::vector<std::string> problems;
    const PlayLottery lottery = ReadPlayLottery(dir.path().string() + "/", problems);
    EXPECT_EQ(lottery.from, 9);
    EXPECT_EQ(lottery.match, 4);
    EXPECT_EQ(lottery.bouns, 1);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("From 2000000000"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Match 1000"), std::string::npos) << problems[1];
}

// The lottery folder does not exist yet, so WriteRememberedState must make it. The empty second
// pick is written and read back. The drawings index, width and height are checked through their
// keys in the file, "DraingsIndex" spelled as it is stored.
TEST(RememberedStateTest, WrittenStateReadsBack) {
    TempDir dir;
    const std::string lotteryDir = dir.path().string() + "/Pick 3/";
    RememberedState state;
    state.selectedNumbers = {"1 2 ", "", "9 ", "0 "};
    state.drawingsIndex = 7;
    state.rightCountValue = "2-3";
    state.totalPage = 4;
    state.currentPage = 2;
    state.count = 321;
    state.width = 946;
    state.height = 669;
    state.pageIndex = 2;
    state.ranComboBox = 3;
    WriteRememberedState(lotteryDir, state);

    const IniFile ini(lotteryDir + "Current_Set.ini");
    const RememberedState read = ReadRememberedState(ini);
    EXPECT_EQ(read.selectedNumbers, state.selectedNumbers);
    EXPECT_EQ(read.rightCountValue, "2-3");
    EXPECT_EQ(read.totalPage, 4);
    EXPECT_EQ(read.currentPage, 2);
    EXPECT_EQ(read.count, 321);
    EXPECT_EQ(read.pageIndex, 2);
    EXPECT_EQ(read.ranComboBox, 3);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "DraingsIndex", -9), 7);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Width", 0), 946);
    EXPECT_EQ(ini.ReadInteger("LotteryParam", "Height", 0), 669);
}

// The message names the folder and gives the reason of the attempt to make it, not of a
// later look at it (which finds no folder).
TEST(RememberedStateTest, FolderThatCannotBeMadeRaisesCannotCreateAndWhy) {
    struct Case {
        const char* name;
        const char* lotteryDir;  // under the test's folder
        const char* reason;
    };
    // Each case runs in a fresh TempDir holding a plain file, a read-only folder and no "gone"
    // folder. No missing parent is made, so "gone/Lottery/" fails with the reason of the attempt
    // to make it, and the message is "Cannot create", the path, a newline and that reason.
    for (const Case& c :
         {Case{"under a file", "file/sub/", "Not a directory"},
          Case{"on a medium gone", "gone/Lottery/", "No such file or directory"},
          Case{"in a read-only folder", "readonly/Lottery/", "Permission denied"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.path() / "file", "x");
        std::filesystem::create_directory(dir.path() / "readonly");
        const ReadOnlyFolder readOnly(dir.path() / "readonly", {dir.path()});
        const std::string lotteryDir = dir.path().string() + "/" + c.lotteryDir;
        try {
            WriteRememberedState(lotteryDir, RememberedState{});
            ADD_FAILURE() << "no exception";
        } catch (const ProgramError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot create " + lotteryDir + "\n" + c.reason);
        }
    }
}

// A missing file reads as defaults: "AND" as RightCountValue, page 0, and an empty first pick.
TEST(RememberedStateTest, MissingFileReadsTheDefaults) {
    TempDir dir;
    const RememberedState read = ReadRememberedState(IniFile(dir.file("none.ini")));
    EXPECT_EQ(read.rightCountValue, "AND");
    EXPECT_EQ(read.currentPage, 0);
    EXPECT_EQ(read.selectedNumbers[0], "");
}

TEST(RememberedStateTest, PicksAreEachFollowedByOneBlank) {
    // A blank follows every pick, including the last, so no picks give an empty string.
    EXPECT_EQ(JoinPicks({"1", "10", "3"}), "1 10 3 ");
    EXPECT_EQ(JoinPicks({}), "");
}

// CreateLotteryFolder is true only when it made the folder. The template Current_Set.ini from the
// program folder is copied only where the lottery folder has none, so a copy already there, even
// one that was changed, is kept.
TEST(LotteryFolderTest, TemplateIsCopiedOnceAndNeverOverwritten) {
    TempDir dir;
    const std::string appDir = dir.path().string() + "/";
    WriteBytes(dir.path() / "Current_Set.ini", "[LotteryParam]\r\nProgramName=Ardeval\r\n");
    const std::string lotteryDir = appDir + "Lotto/";
    EXPECT_TRUE(CreateLotteryFolder(lotteryDir));
    EXPECT_FALSE(CreateLotteryFolder(lotteryDir));
    CopyCurrentSetTemplate(appDir, lotteryDir);
    EXPECT_EQ(ReadBytes(lotteryDir + "Current_Set.ini"),
              "[LotteryParam]\r\nProgramName=Ardeval\r\n");
    WriteBytes(lotteryDir + "Current_Set.ini", "mine");
    CopyCurrentSetTemplate(appDir, lotteryDir);
    EXPECT_EQ(ReadBytes(lotteryDir + "Current_Set.ini"), "mine");
}

// ARDEVAL_HOME wins over everything. Without it, the executable's folder is used once it holds
// Data/, and otherwise XDG_DATA_HOME's Ardeval/ folder. Each answer ends in "/". The variables are
// unset at the end, as setenv changes the whole process's environment for later tests.
TEST(ProgramFolderTest, EnvironmentWinsThenAWritableExecutableFolderThenTheUserFolder) {
    TempDir home;
    TempDir exe;

    setenv("ARDEVAL_HOME", home.path().c_str(), 1);
    EXPECT_EQ(ResolveProgramFolder(exe.path().string()), home.path().string() + "/");
    unsetenv("ARDEVAL_HOME");

    // No Data/ beside the executable: the user's folder (laid at start-up).
    TempDir user;
    setenv("XDG_DATA_HOME", user.path().c_str(), 1);
    EXPECT_EQ(ResolveProgramFolder(exe.path().string()), user.path().string() + "/Ardeval/");

    std::filesystem::create_directories(exe.path() / "Data");
    EXPECT_EQ(ResolveProgramFolder(exe.path().string()), exe.path().string() + "/");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
