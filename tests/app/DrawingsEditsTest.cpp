/*
 * Tests the helpers behind the editor without a window: listing lines with their weekdays,
 * building lines and editing them by index, keeping one weekday, naming export files, checking
 * text before import, and installing a new history file with the old one kept beside it. Each
 * works on plain string vectors or on files in a TempDir.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DrawingsEdits.h"
#include "platform/Error.h"
#include "support/TestProgramFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Fourteen daily drawings from Saturday 1/1/2005: two of each weekday.
Lines TwoWeeks() {
    // Day 10 gives the first number 0 through day % 10, so the Mondays read "3 0 7" and "0 0 7".
    Lines lines;
    for (int day = 1; day <= 14; ++day)
        lines.push_back("1/" + std::to_string(day) + "/2005 " + std::to_string(day % 10) + " 0 7");
    return lines;
}

TEST(DrawingsListing, ItemsCarryTheWeekdayAndTheNamesAreSorted) {
    // Slash and dash dates are both listed; the names come out sorted, Monday before Saturday,
    // though the lines are in the other order.
    const DrawingsListing listing = ListDrawingLines({"1/1/2005 1 0 7", "07-04-2005 3 3 3"});
    EXPECT_EQ(listing.items, (TextBlock{"Saturday 1/1/2005 - 1 0 7", "Monday 07-04-2005 - 3 3 3"}));
    EXPECT_EQ(Lines(listing.weekdayNames.begin(), listing.weekdayNames.end()),
              (Lines{"Monday", "Saturday"}));
    EXPECT_EQ(listing.error, "");
}

TEST(DrawingsListing, StopsAtALabelThatIsNotADate) {
    // The second label fails on "x", so listing stops there and the third line, though valid, is
    // not listed.
    const DrawingsListing listing =
        ListDrawingLines({"1/1/2005 1 0 7", "x/1/2005 1", "1/2/2005 2"});
    EXPECT_EQ(listing.items, (TextBlock{"Saturday 1/1/2005 - 1 0 7"}));
    EXPECT_EQ(listing.error, "'x' is not a valid integer value");
}

TEST(DrawingLine, NewLineHasTheDateLabelAndTheTrimmedNumbers) {
    EXPECT_EQ(MakeDrawingLine(MakeDrawingLabel(2005, 7, 4), "  1 0 7  "), "7/4/2005 1 0 7");
    // Blank numbers trim to empty, leaving the label and one trailing blank.
    EXPECT_EQ(MakeDrawingLine(MakeDrawingLabel(2004, 12, 31), "   "), "12/31/2004 ");
}

TEST(DrawingLineEdits, ChangeOnlyTheNamedLine) {
    // Replace at 1 gives a B c, insert at 0 gives first a B c, and remove at 3 takes c.
    Lines lines{"a", "b", "c"};
    EXPECT_TRUE(ReplaceLineAt(lines, 1, "B"));
    EXPECT_TRUE(InsertLineAt(lines, 0, "first"));
    EXPECT_TRUE(RemoveLineAt(lines, 3));
    EXPECT_EQ(lines, (Lines{"first", "a", "B"}));
    // Both -1 and 3, the size, are refused by all three edits, so insert cannot append at the end;
    // the vector is left as it was.
    for (int index : {-1, 3}) {
        EXPECT_FALSE(ReplaceLineAt(lines, index, "x")) << index;
        EXPECT_FALSE(RemoveLineAt(lines, index)) << index;
        EXPECT_FALSE(InsertLineAt(lines, index, "x")) << index;
    }
    EXPECT_EQ(lines, (Lines{"first", "a", "B"}));
}

TEST(KeepWeekday, KeepsTheMondaysInTheirOrder) {
    EXPECT_EQ(KeepWeekday(TwoWeeks(), "Monday"), (Lines{"1/3/2005 3 0 7", "1/10/2005 0 0 7"}));
}

TEST(KeepWeekday, ALabelThatIsNotADateKeepsNothing) {
    Lines lines = TwoWeeks();
    lines.push_back("bad 1 2 3");
    // A bad label anywhere throws rather than returning the Mondays found before it.
    EXPECT_THROW(KeepWeekday(lines, "Monday"), ConversionError);
}

struct ExportNameCase {
    const char* chosen;
    const char* target;
};
std::ostream& operator<<(std::ostream& out, const ExportNameCase& c) { return out << c.chosen; }
class DrawingsExportNameOf : public ::testing::TestWithParam<ExportNameCase> {};
// ".Txt" is added unless the name already ends in .txt in any letter case, so "a.dat" becomes
// "a.dat.Txt".
TEST_P(DrawingsExportNameOf, IsTheNameTypedWhenItEndsInTxt) {
    EXPECT_EQ(DrawingsExportName(GetParam().chosen), GetParam().target);
}
INSTANTIATE_TEST_SUITE_P(Names, DrawingsExportNameOf,
                         ::testing::Values(ExportNameCase{"backup", "backup.Txt"},
                                           ExportNameCase{"backup.TXT", "backup.TXT"},
                                           ExportNameCase{"backup.txt", "backup.txt"},
                                           ExportNameCase{"backup.tXt", "backup.tXt"},
                                           ExportNameCase{"a.dat", "a.dat.Txt"}));

struct TextCase {
    const char* name;
    const char* text;
    bool allowEmpty;
    bool accepted;
};
std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }
class DrawingsTextCheck : public ::testing::TestWithParam<TextCase> {};
// The result is the problem text, empty when the text is accepted; empty input is accepted only
// when allowEmpty is set.
TEST_P(DrawingsTextCheck, AcceptsOnlyDrawings) {
    const std::string problem = DrawingsTextProblem(GetParam().text, GetParam().allowEmpty);
    EXPECT_EQ(problem.empty(), GetParam().accepted) << problem;
}
INSTANTIATE_TEST_SUITE_P(
    Texts, DrawingsTextCheck,
    ::testing::Values(TextCase{"crlf", "7/4/2005 1 0 7\r\n7/5/2005 2 2 2\r\n", false, true},
                      TextCase{"lf_no_last_end", "7/4/2005 1 0 7\n7/5/2005 2 2 2", false, true},
                      TextCase{"dash_dates", "07-04-2005 1 0 7\r\n", false, true},
                      TextCase{"html_page", "<html><body>Not here</body></html>\r\n", false, false},
                      TextCase{"one_bad_line", "7/4/2005 1 0 7\r\n7/5/2005 1 x 7\r\n", false,
                               false},
                      TextCase{"no_numbers", "7/4/2005\r\n", false, false},
                      TextCase{"empty_refused", "", false, false},
                      TextCase{"empty_allowed", "", true, true}));

// The new file is renamed over the history, the old history is kept as ".bak" beside it, and
// "new.tmp" is gone.
TEST(InstallDrawingsFile, RenamesOverTheHistoryAndKeepsTheOldOneBeside) {
    TempDir dir;
    const std::string history = dir.file("Sample39.dat");
    WriteBytes(history, "1/1/2005 1 0 7\r\n");
    WriteBytes(dir.file("new.tmp"), "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n");
    EXPECT_EQ(InstallDrawingsFile(dir.file("new.tmp"), history), "");
    EXPECT_EQ(ReadBytes(history), "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n");
    EXPECT_EQ(ReadBytes(history + ".bak"), "1/1/2005 1 0 7\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.tmp")));
}

TEST(InstallDrawingsFile, AMissingHistoryIsCreatedWithoutBackup) {
    TempDir dir;
    WriteBytes(dir.file("new.tmp"), "1/1/2005 1 0 7\r\n");
    EXPECT_EQ(InstallDrawingsFile(dir.file("new.tmp"), dir.file("h.dat")), "");
    EXPECT_EQ(ReadBytes(dir.file("h.dat")), "1/1/2005 1 0 7\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("h.dat.bak")));
}

// A folder occupies the ".bak" name, so the backup fails and the history and new file are left as
// they were.
TEST(InstallDrawingsFile, ABackupThatCannotBeWrittenStopsBeforeTheHistoryIsTouched) {
    TempDir dir;
    const std::string history = dir.file("Sample39.dat");
    WriteBytes(history, "1/1/2005 1 0 7\r\n");
    WriteBytes(dir.file("new.tmp"), "1/2/2005 2 2 2\r\n");
    std::filesystem::create_directory(history + ".bak");  // a folder in the backup's place
    EXPECT_EQ(InstallDrawingsFile(dir.file("new.tmp"), history),
              "The previous drawings could not be kept as " + history + ".bak.");
    EXPECT_EQ(ReadBytes(history), "1/1/2005 1 0 7\r\n");
    EXPECT_EQ(ReadBytes(dir.file("new.tmp")), "1/2/2005 2 2 2\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(history + ".bak"));
    // Exactly the history, the new file and the backup folder remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

// The new file is a folder, so the backup is made but the history is not replaced.
TEST(InstallDrawingsFile, ANewFileThatCannotBeRenamedLeavesTheHistory) {
    TempDir dir;
    const std::string history = dir.file("Sample39.dat");
    WriteBytes(history, "1/1/2005 1 0 7\r\n");
    std::filesystem::create_directory(dir.file("new.tmp"));  // no file to put in its place
    EXPECT_EQ(InstallDrawingsFile(dir.file("new.tmp"), history),
              "The drawings file " + history + " could not be replaced.");
    EXPECT_EQ(ReadBytes(history), "1/1/2005 1 0 7\r\n");
    EXPECT_EQ(ReadBytes(history + ".bak"), "1/1/2005 1 0 7\r\n");
}

}  // namespace
