/*
 * Tests the print layout built by PrintLines and WritePrintFile, the print settings kept in an ini
 * file, and the export written by FormateExportLine and WriteFormateExport. Plain gives a layout
 * with no title, date or blank lines, so each case shows ticket lines alone after the leading
 * empty line every layout starts with. As the cases show, each cell ends in three spaces and an
 * index is right-aligned in five characters before ". ". File-writing tests expect a CRLF after
 * each line, and failures raise ProgramError without touching an existing target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/Error.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "tickets/FormateExport.h"
#include "tickets/PrintLayout.h"
#include "tickets/TicketsTestData.h"

namespace {

using Lines = std::vector<std::string>;

// The layout with no header lines, so that a case shows the ticket lines alone.
PrintLayout Plain(int columns, const std::string& separator, bool addIndex) {
    PrintLayout layout;
    layout.printTitle = false;
    layout.printDateTime = false;
    layout.blankLines = false;
    layout.columns = columns;
    layout.separator = separator;
    layout.addIndex = addIndex;
    return layout;
}

struct PrintCase {
    const char* name;
    std::string tickets;
    PrintLayout layout;
    Lines lines;
};
std::ostream& operator<<(std::ostream& out, const PrintCase& c) { return out << c.name; }

// Blank lines are turned on with a block of `every` ticket lines. Seven tickets in three columns
// with two lines a block give two full lines, an empty line, then 0007. Six tickets end with the
// empty line after their full block.
PrintLayout WithBlankLines(PrintLayout layout, int every) {
    layout.blankLines = true;
    layout.linesPerBlock = every;
    return layout;
}

class PrintLayoutCases : public ::testing::TestWithParam<PrintCase> {};
TEST_P(PrintLayoutCases, LaysOutTheTickets) {
    EXPECT_EQ(PrintLines(GetParam().tickets, GetParam().layout), GetParam().lines);
}
// The cases show PrintSeparator(3) joining numbers with nothing, (2) with "-", and (1) with ", ".
// A "yw" ticket prints like a "tw" one, and a ticket without numbers still gets its index cell. No
// tickets leave only the leading empty line.
INSTANTIATE_TEST_SUITE_P(
    Tickets, PrintLayoutCases,
    ::testing::Values(
        PrintCase{"ThreeColumnsIndexBlank",
                  "1k2k3k4ktw5k6k7k8kyw9k0k1k2ktw3k4k5k6ktwp",
                  Plain(3, " ", true),
                  {"", "    1. 1 2 3 4       2. 5 6 7 8       3. 9 0 1 2   ", "    4. 3 4 5 6   "}},
        PrintCase{"SevenTicketsTwoLinesABlock",
                  NumberedTickets(7),
                  WithBlankLines(Plain(3, "", false), 2),
                  {"", "0001   0002   0003   ", "0004   0005   0006   ", "", "0007   "}},
        PrintCase{"BlankLineAfterAFullLastBlock",
                  NumberedTickets(6),
                  WithBlankLines(Plain(3, "", false), 2),
                  {"", "0001   0002   0003   ", "0004   0005   0006   ", ""}},
        PrintCase{
            "IndexOffNull", "1k2k3k4ktwp", Plain(1, PrintSeparator(3), false), {"", "1234   "}},
        PrintCase{"ThreePositionsDash",
                  "4k7k1ktwp",
                  Plain(1, PrintSeparator(2), false),
                  {"", "4-7-1   "}},
        PrintCase{
            "CommaAndBlank", "4k7k1ktwp", Plain(1, PrintSeparator(1), false), {"", "4, 7, 1   "}},
        // Bonus numbers get the separator like the ticket's own numbers.
        PrintCase{"BonusNumbersSeparated",
                  "01k02k03k04k15ktwp",
                  Plain(1, "-", false),
                  {"", "1-2-3-4-15   "}},
        PrintCase{"FilteredOutLikeKept",
                  "1k2k3kyw4k5k6ktwp",
                  Plain(2, " ", false),
                  {"", "1 2 3   4 5 6   "}},
        PrintCase{"TicketWithoutNumbers", "twp", Plain(1, " ", true), {"", "    1.    "}},
        PrintCase{"NoTickets", "", Plain(3, " ", true), {""}}),
    CaseName());

TEST(PrintLayout, IndexIsRightAlignedInFiveCharactersAndGrowsPastThem) {
    // The leading empty line puts ticket n at lines[n], so 123456 tickets give 123457 lines. An
    // index wider than five characters is not cut and pushes its ticket right.
    const Lines lines = PrintLines(NumberedTickets(123456), Plain(1, " ", true));
    ASSERT_EQ(lines.size(), 123457u);
    EXPECT_EQ(lines[9], "    9. 0 0 0 9   ");
    EXPECT_EQ(lines[12345], "12345. 2 3 4 5   ");
    EXPECT_EQ(lines[123456], "123456. 3 4 5 6   ");
}

// A ticket of a thousand numbers prints as far as a page shows; the cells after it whole.
TEST(PrintLayout, ALongTicketIsPrintedCut) {
    // Only the first cell is cut at kShownChars and marked "…". The next cell follows on the same
    // line unchanged.
    const Lines lines = PrintLines(CountingTicketBytes(1000) + "5k6k7k8ktwp", Plain(2, " ", true));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "    1. " + CountingTicketText(1000).substr(0, kShownChars) + "…   " +
                            "    2. 5 6 7 8   ");
}

TEST(PrintLayout, TitleAndDateLinesComeFirst) {
    PrintLayout layout = Plain(3, " ", false);
    layout.printTitle = true;
    layout.title = "Friday";
    layout.printDateTime = true;
    layout.dateTime = "12/12/26 20:10";
    // The title line and the date line are each preceded by an empty line, and one more empty line
    // comes before the tickets.
    const Lines expected = {"", "           Friday",
                            "", "                        Print datetime：12/12/26 20:10",
                            "", "1 2 3   "};
    EXPECT_EQ(PrintLines("1k2k3ktwp", layout), expected);
}

TEST(PrintLayout, FileGetsCrLfAfterEveryLine) {
    TempDir dir;
    const std::string tickets = dir.file("Tickets.Txt");
    WriteBytes(tickets, "1k2k3ktw4k5k6kywp");
    // The returned lines include the leading empty one, and each line in the file, the empty one
    // too, ends in CRLF.
    const Lines lines = WritePrintFile(tickets, dir.file("Tickets_Print.Txt"), Plain(1, "-", true));
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(ReadBytes(dir.file("Tickets_Print.Txt")),
              "\r\n    1. 1-2-3   \r\n    2. 4-5-6   \r\n");
}

TEST(PrintLayout, NoTicketsToReadRaisesAndWritesNothing) {
    // An empty file, a missing file, and a folder in the tickets file's place all raise "Read File
    // Error!" and create no print file. Note that PrintLines("") by contrast returns {""}.
    for (const char* tickets : {"", "missing", "folder"}) {
        TempDir dir;
        const std::string path = dir.file("Tickets.Txt");
        if (std::string(tickets) == "") WriteBytes(path, "");
        if (std::string(tickets) == "folder") std::filesystem::create_directory(path);
        try {
            WritePrintFile(path, dir.file("Tickets_Print.Txt"), PrintLayout());
            ADD_FAILURE() << tickets << ": nothing raised";
        } catch (const ProgramError& e) {
            EXPECT_STREQ(e.what(), "Read File Error!") << tickets;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file("Tickets_Print.Txt"))) << tickets;
    }
}

// The print-out is held whole for the preview, so a file too large for it is refused
// before any line is laid out, and the print file of an earlier run stays as it was.
TEST(PrintLayout, MoreTicketsThanAPrintOutTakesAreRefused) {
    TempDir dir;
    std::string tickets;
    // The <= gives kMaxPrintTickets + 1 tickets, one past the limit.
    for (int i = 0; i <= kMaxPrintTickets; ++i) tickets += "1ktw";
    WriteBytes(dir.file("Tickets.Txt"), tickets);
    WriteBytes(dir.file("Tickets_Print.Txt"), "old");
    try {
        WritePrintFile(dir.file("Tickets.Txt"), dir.file("Tickets_Print.Txt"), PrintLayout());
        ADD_FAILURE() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), kTooManyToPrint);
    }
    EXPECT_EQ(ReadBytes(dir.file("Tickets_Print.Txt")), "old");
}

// With no ini file, the indexes and flags take their designed values with the flags on. With the
// section present but no keys, the indexes stay the same while the title is empty and the flags
// read as off.
TEST(PrintSettings, DesignedStateWithoutAFileKeyDefaultsWithOne) {
    TempDir dir;
    IniFile ini(dir.file("Print_Set.ini"));
    const PrintSettings designed = ReadPrintSettings(ini);
    EXPECT_EQ(designed.columnsIndex, 2);
    EXPECT_EQ(designed.linesIndex, 4);
    EXPECT_TRUE(designed.lines && designed.printTitle && designed.printDateTime);

    WriteBytes(ini.Path(), "[Print_Set]\r\n");
    const PrintSettings keyDefaults = ReadPrintSettings(ini);
    EXPECT_EQ(keyDefaults.columnsIndex, 2);
    EXPECT_EQ(keyDefaults.linesIndex, 4);
    EXPECT_EQ(keyDefaults.title, "");
    EXPECT_FALSE(keyDefaults.lines || keyDefaults.printTitle || keyDefaults.printDateTime);
}

TEST(PrintSettings, IndexOutsideItsListReadsAsTheDefault) {
    TempDir dir;
    IniFile ini(dir.file("Print_Set.ini"));
    // Column indexes -1, 16 and "x" and line indexes 20, -3 and 99 all fall back. The next test
    // shows 15 is a valid column index and 0 a valid line index.
    for (const auto& [columns, lines] : {std::pair{"-1", "20"}, {"16", "-3"}, {"x", "99"}}) {
        WriteBytes(ini.Path(), std::string("[Print_Set]\r\nComboBox1=") + columns +
                                   "\r\nComboBox2=" + lines + "\r\n");
        EXPECT_EQ(ReadPrintSettings(ini).columnsIndex, 2) << columns;
        EXPECT_EQ(ReadPrintSettings(ini).linesIndex, 4) << lines;
    }
}

TEST(PrintSettings, WrittenInTheirOrderAndReadBack) {
    TempDir dir;
    IniFile ini(dir.file("Print_Set.ini"));
    const PrintSettings chosen{15, 0, "My tickets ", false, true, false};
    ASSERT_TRUE(WritePrintSettings(ini, chosen));
    // The booleans are stored as 0 or 1 in the order lines, printTitle, printDateTime, under
    // CheckBox1, CheckBox4 and CheckBox3. The title's trailing space is kept.
    EXPECT_EQ(ReadBytes(ini.Path()),
              "[Print_Set]\nComboBox1=15\nComboBox2=0\nRzEdit1=My tickets \n"
              "CheckBox1=0\nCheckBox4=1\nCheckBox3=0\n");
    const PrintSettings read = ReadPrintSettings(ini);
    EXPECT_EQ(read.columnsIndex, 15);
    EXPECT_EQ(read.linesIndex, 0);
    EXPECT_EQ(read.title, "My tickets ");
    EXPECT_FALSE(read.lines);
    EXPECT_TRUE(read.printTitle);
    EXPECT_FALSE(read.printDateTime);
}

struct ExportLineCase {
    const char* name;
    int layout;
    int index;
    std::vector<int> numbers;
    std::string line;
};
std::ostream& operator<<(std::ostream& out, const ExportLineCase& c) { return out << c.name; }

class FormateExportLines : public ::testing::TestWithParam<ExportLineCase> {};
TEST_P(FormateExportLines, FollowTheLayout) {
    const auto& c = GetParam();
    EXPECT_EQ(FormateExportLine(c.layout, c.index, c.numbers), c.line);
}
// Layouts 0 to 3 are blanks, dashes, numbered blanks and numbered dashes. Numbers print without
// leading zeros, and with no numbers the numbered form drops its trailing blank, giving "3.".
INSTANTIATE_TEST_SUITE_P(
    Layouts, FormateExportLines,
    ::testing::Values(ExportLineCase{"Blanks", 0, 7, {1, 2, 3, 4}, "1 2 3 4"},
                      ExportLineCase{"Dashes", 1, 7, {1, 2, 3, 4}, "1-2-3-4"},
                      ExportLineCase{"NumberedBlanks", 2, 7, {1, 2, 3, 4}, "7. 1 2 3 4"},
                      ExportLineCase{"NumberedDashes", 3, 12, {0, 9, 5}, "12. 0-9-5"},
                      ExportLineCase{"TwoDigitNumbers", 1, 1, {1, 2, 3, 4, 12}, "1-2-3-4-12"},
                      ExportLineCase{"NoNumbersTrimmed", 2, 3, {}, "3."}),
    CaseName());

TEST(FormateExport, EveryTicketOnACrLfLineFilteredOutIncluded) {
    TempDir dir;
    // The "\r\n" between tickets in the input is skipped, the "yw" ticket is exported too, and
    // numbering starts at 1.
    WriteBytes(dir.file("Tickets.Txt"), "1k2k3ktw4k5k6kyw\r\n7k8k9ktwp");
    WriteFormateExport(dir.file("Tickets.Txt"), dir.file("out.txt"), 3);
    EXPECT_EQ(ReadBytes(dir.file("out.txt")), "1. 1-2-3\r\n2. 4-5-6\r\n3. 7-8-9\r\n");
    EXPECT_EQ(FolderListing(dir.path()), "Tickets.Txt;out.txt;");
}

TEST(FormateExport, MissingOrEmptyTicketsExportAnEmptyFile) {
    TempDir dir;
    // A missing tickets file still produces an empty target, and an empty one empties an existing
    // target.
    WriteFormateExport(dir.file("Tickets.Txt"), dir.file("a.txt"), 0);
    WriteBytes(dir.file("Tickets.Txt"), "");
    WriteBytes(dir.file("b.txt"), "old");
    WriteFormateExport(dir.file("Tickets.Txt"), dir.file("b.txt"), 0);
    EXPECT_EQ(ReadBytes(dir.file("a.txt")), "");
    EXPECT_EQ(ReadBytes(dir.file("b.txt")), "");
}

TEST(FormateExport, UnreadableTicketsOrUnwritableTargetRaiseAndLeaveTheTargetAlone) {
    TempDir dir;
    WriteBytes(dir.file("out.txt"), "old");
    // A folder in the tickets file's place fails at reading, before the existing target is
    // touched.
    std::filesystem::create_directory(dir.file("Tickets.Txt"));
    try {
        WriteFormateExport(dir.file("Tickets.Txt"), dir.file("out.txt"), 0);
        ADD_FAILURE() << "nothing raised";
    } catch (const ProgramError& e) {
        EXPECT_STREQ(e.what(), "Read File Error!");
    }
    EXPECT_EQ(ReadBytes(dir.file("out.txt")), "old");

    std::filesystem::remove(dir.file("Tickets.Txt"));
    WriteBytes(dir.file("Tickets.Txt"), "1ktwp");
    const std::string target = dir.file("no/such/folder/out.txt");
    try {
        WriteFormateExport(dir.file("Tickets.Txt"), target, 0);
        ADD_FAILURE() << "nothing raised";
    } catch (const ProgramError& e) {
        // The message quotes the target path and then gives the system's reason on its own line.
        EXPECT_EQ(e.what(), "Cannot create file \"" + target + "\"\nNo such file or directory");
    }
}

}  // namespace
