/*
 * Tests ExportGridToFile against a small table shown in a grid whose third column is hidden. Each
 * test sets the dialog answers with DialogScript, then calls ExportGridToFile with the grid, a
 * save-all flag and a kind: 1 for text, 2 for xls, 3 for html, matching the filters the tests
 * check. It then reads back what landed in a temporary folder. Counting that folder's entries
 * shows that no stray or temporary file was left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/U_generalunit.h"
#include "platform/Error.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/TempDatabase.h"
#include "support/XlsReader.h"

namespace {

// The visible columns of the grid below as a text export.
const char* const kGridText = "Num\tName\r\n7\tFish & \"Chips\"\r\n12\tGröße <b>\r\n";

// The rows hold &, " and < for HTML escaping and non-ASCII letters, and the Hidden column carries
// values that no export may show.
const char* const kSchema = R"(
    create table tmp (Num integer, Name text, Hidden text);
    insert into tmp values (7, 'Fish & "Chips"', 'x'), (12, 'Größe <b>', 'y');
)";

// Members are built in declaration order, so db must come before query, which takes db's
// connection when it is built.
class ExportGridToFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        query.SetSQL("select * from tmp");
        query.Open();
        grid.setQuery(&query);
        // The third entry's extra 0 and false go with its absence from kGridText and from the
        // HTML, so exports are expected to leave this column out.
        grid.setColumns({{"Num", "Num"}, {"Name", "Name"}, {"Hidden", "Hidden", 0, false}});
    }

    std::string Path(const std::string& name) const { return out.file(name); }
    // Every entry in the folder counts, subfolders too, so an unexpected directory also shows up
    // here.
    long FilesWritten() const {
        return std::distance(std::filesystem::directory_iterator(out.path()), {});
    }

    TempDir out;
    TempDatabase db{kSchema};
    DbQuery query{db.connection()};
    DbGrid grid;
};

// Each kind shows exactly one save dialog with that kind's filter. A bare name gets the filter's
// extension ("grid" becomes "grid.txt"), while "mine.xLs" is kept exactly, even though the
// extension's case differs.
TEST_F(ExportGridToFileTest, AsksForTheNameAndWritesEachKind) {
    struct Kind {
        int kind;
        const char* filter;
        const char* chosen;
        const char* written;
    };
    for (const Kind& k : {Kind{1, "Txt File(*.txt)|*.txt", "grid", "grid.txt"},
                          Kind{2, "Excel File(*.xls)|*.xls", "mine.xLs", "mine.xLs"},
                          Kind{3, "Html File(*.html)|*.html", "grid", "grid.html"}}) {
        SCOPED_TRACE(k.kind);
        DialogScript script;
        script.chooseFile(QString::fromStdString(Path(k.chosen)));
        ExportGridToFile(&grid, true, k.kind);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, ShownDialog::Kind::SaveFile);
        EXPECT_EQ(script.shown()[0].caption, "Save As");
        EXPECT_EQ(script.shown()[0].text, k.filter);
        EXPECT_FALSE(script.shown()[0].asksReplace);  // the program asks about its own name
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_TRUE(std::filesystem::exists(Path(k.written)));
    }
    // Three files, one per kind, so no kind wrote anything besides its own.
    EXPECT_EQ(FilesWritten(), 3);
    EXPECT_EQ(ReadBytes(Path("grid.txt")), kGridText);
    // Num values read back from the sheet as numbers (7.0), and Name values as strings.
    const SheetCells expected{{{0, 0}, "Num"}, {{0, 1}, "Name"},
                              {{1, 0}, 7.0},   {{1, 1}, "Fish & \"Chips\""},
                              {{2, 0}, 12.0},  {{2, 1}, "Größe <b>"}};
    EXPECT_EQ(ReadSheet(ReadBytes(Path("mine.xLs"))), expected);
    const std::string html = ReadBytes(Path("grid.html"));
    EXPECT_NE(html.find("<td>Fish &amp; &quot;Chips&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>Größe &lt;b&gt;</td>"), std::string::npos);
    EXPECT_EQ(html.find("Hidden"), std::string::npos);
}

TEST_F(ExportGridToFileTest, CancelledDialogWritesNothing) {
    DialogScript script;
    // An empty chosen name stands for a cancelled dialog.
    script.chooseFile("");
    ExportGridToFile(&grid, true, 1);
    EXPECT_EQ(FilesWritten(), 0);
}

TEST_F(ExportGridToFileTest, ReplaceQuestionDeclinedKeepsTheOldFileAcceptedReplacesIt) {
    const std::string target = Path("stat.txt");
    // The old bytes hold 0xFF and an embedded NUL. Building the string with an explicit length
    // keeps everything after the NUL, and subtracting one drops only the literal's terminator.
    const char oldBytes[] = "old\r\ncontent\xFF\x00 kept";
    const std::string old(oldBytes, sizeof oldBytes - 1);
    WriteBytes(target, old);
    const QString question = QString::fromUtf8("File：") + QString::fromStdString(target) +
                             QString::fromUtf8("Exists Replace ？");
    {
        DialogScript script;
        // "stat" gets ".txt" appended, which names the existing file, so the program asks its own
        // replace question as the second dialog.
        script.chooseFile(QString::fromStdString(Path("stat"))).answer(MsgResult::No);
        ExportGridToFile(&grid, true, 1);
        ASSERT_EQ(script.shown().size(), 2u);
        const ShownDialog& asked = script.shown()[1];
        EXPECT_EQ(asked.text, question);
        EXPECT_EQ(asked.caption, "Tip!");
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.icon, MsgIcon::Warning);
        EXPECT_EQ(ReadBytes(target), old);
    }
    {
        DialogScript script;
        script.chooseFile(QString::fromStdString(Path("stat"))).answer(MsgResult::Yes);
        ExportGridToFile(&grid, true, 1);
        EXPECT_TRUE(script.allUsed());
        EXPECT_EQ(ReadBytes(target), kGridText);
    }
    // Only stat.txt remains after the replace.
    EXPECT_EQ(FilesWritten(), 1) << "no temporary file left behind";
}

TEST_F(ExportGridToFileTest, UnwritableTargetRaisesAndLeavesNothing) {
    DialogScript script;
    // The "missing" folder does not exist, so creating the file fails, and the folder must not be
    // made along the way.
    script.chooseFile(QString::fromStdString(Path("missing/stat.html")));
    try {
        ExportGridToFile(&grid, true, 3);
        ADD_FAILURE() << "nothing raised";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.what(), "Cannot create file \"" + Path("missing/stat.html") +
                                    "\"\nNo such file or directory");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// A list longer than a spreadsheet cell holds, between other rows: every other cell keeps
// its place, the list is cut with a mark to what a cell holds, and one message after saving
// says so. The text file keeps the list whole, without a message.
TEST_F(ExportGridToFileTest, ATextLongerThanACellHoldsIsCutAndSaidOnce) {
    std::string skips;
    // Appends "n mod 250" plus a space until at least 92,032 characters, then trims to exactly
    // 92,032, far past a cell's 32,767. The expected cell keeps the first 32,766 characters and
    // adds "…".
    for (int n = 0; skips.size() < 92'032; ++n) skips += std::to_string(n % 250) + ' ';
    skips.resize(92'032);
    // '0005' must stay text rather than turn into the number 5.
    db.connection().Execute("insert into tmp values (5, ?, 'z'), (8, '0005', 'w')", {skips});
    // Reopened so the grid sees the two new rows.
    query.Open();
    {
        DialogScript script;
        script.chooseFile(QString::fromStdString(Path("long.xls"))).answer(MsgResult::Ok);
        ExportGridToFile(&grid, true, 2);
        EXPECT_TRUE(script.allUsed());
        ASSERT_EQ(script.shown().size(), 2u);
        const ShownDialog& told = script.shown()[1];
        EXPECT_EQ(told.kind, ShownDialog::Kind::Message);
        EXPECT_EQ(told.caption, "Tip!");
        EXPECT_EQ(told.icon, MsgIcon::Information);
        EXPECT_EQ(told.text,
                  "1 cell holds more than 32,767 characters, the most an Excel cell can hold: "
                  "in this file the text is cut there and ends in \"…\". A Txt or Html file "
                  "keeps it whole.");
    }
    const SheetCells expected{{{0, 0}, "Num"},
                              {{0, 1}, "Name"},
                              {{1, 0}, 7.0},
                              {{1, 1}, "Fish & \"Chips\""},
                              {{2, 0}, 12.0},
                              {{2, 1}, "Größe <b>"},
                              {{3, 0}, 5.0},
                              {{3, 1}, skips.substr(0, 32'766) + "…"},
                              {{4, 0}, 8.0},
                              {{4, 1}, "0005"}};
    const std::string xls = ReadBytes(Path("long.xls"));
    // Two independent readers must agree on the same cells.
    EXPECT_EQ(ReadSheetWithXlrd(xls), expected);
    EXPECT_EQ(ReadSheet(xls), expected);

    DialogScript script;
    script.chooseFile(QString::fromStdString(Path("long.txt")));
    ExportGridToFile(&grid, true, 1);
    EXPECT_EQ(script.shown().size(), 1u);
    // The text export shows only the save dialog and keeps the long value uncut.
    EXPECT_NE(ReadBytes(Path("long.txt")).find("\r\n5\t" + skips + "\r\n8\t0005\r\n"),
              std::string::npos);
}

TEST_F(ExportGridToFileTest, WithoutSaveAllOnlyTheSelectedRowsAreSaved) {
    // Only the second row (12) is selected, so with saveAll false only it follows the titles.
    grid.selectRow(1);
    DialogScript script;
    script.chooseFile(QString::fromStdString(Path("one.txt")));
    ExportGridToFile(&grid, false, 1);
    EXPECT_EQ(ReadBytes(Path("one.txt")), "Num\tName\r\n12\tGröße <b>\r\n");
}

}  // namespace
