#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/ProjectFile.h"
#include "app/U_main.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
    const char* file;
    const char* folder;
};
std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.file; }
class ProjectFolder : public ::testing::TestWithParam<FolderCase> {};
TEST_P(ProjectFolder, IsTheFileWithoutItsExtension) {
    EXPECT_EQ(ProjectFolderOf(GetParam().file), GetParam().folder);
}
INSTANTIATE_TEST_SUITE_P(Paths, ProjectFolder,
                         ::testing::Values(FolderCase{"/w/Week 12.pr2", "/w/Week 12"},
                                           FolderCase{"/My.Projects/week12.pr2",
                                                      "/My.Projects/week12"},
                                           FolderCase{"/w/a.b.pr2", "/w/a.b"}));

TEST(ProjectFileName, AppendsPr2UnlessItEndsSo) {
    EXPECT_EQ(ProjectFileName("/w/week12"), "/w/week12.pr2");
    EXPECT_EQ(ProjectFileName("/w/week12.pr2"), "/w/week12.pr2");
    EXPECT_EQ(ProjectFileName("/w/week12.PR2"), "/w/week12.PR2");
    EXPECT_EQ(ProjectFileName("/w/week12.Pr2"), "/w/week12.Pr2.pr2");
}

using Rows = std::vector<std::vector<std::string>>;

// The main window on a program folder of its own, shown once as at start-up.
class Projects : public ::testing::Test {
protected:
    TestProgramFolder folder;
    TempDir work;
    TDataMod data;
    std::unique_ptr<TfrmMaim> window;

    void SetUp() override {
        g_sAppDir = folder.appDir();
        data.DataModuleCreate();
        DataMod = &data;
        window = std::make_unique<TfrmMaim>();
        window->FormShow();
    }
    void TearDown() override {
        window.reset();
        DataMod = nullptr;
    }

    void setFilters(const Rows& rows) {
        data.daConnect.Execute("delete from Filters");
        for (const auto& row : rows)
            data.daConnect.Execute("insert into Filters values (?,?,?,?,?,?,?,?,?,?,?)",
                                   std::vector<DbValue>(row.begin(), row.end()));
    }
    Rows filters() {
        DbQuery query(data.daConnect, "select * from Filters");
        query.Open();
        Rows rows;
        for (query.First(); !query.Eof(); query.Next()) {
            rows.emplace_back();
            for (int i = 0; i < query.FieldCount(); ++i)
                rows.back().push_back(query.Fields(i).AsString());
        }
        return rows;
    }
    void setState(const std::string& tickets, const Rows& rows, const std::string& random,
                  const QString& condition) {
        WriteBytes(g_sTicketsFile, tickets);
        setFilters(rows);
        folder.write("randomlines.txt", random);
        window->ui->ComboRight->setEditText(condition);
        window->SaveCurrentSet();
    }
    void save(const std::string& name, bool expectOverwrite = false) {
        DialogScript script;
        script.chooseFile(QString::fromStdString(work.file(name)));
        if (expectOverwrite) script.answer(MsgResult::Yes);
        script.answer(MsgResult::Ok);
        window->BtnSaveClick();
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(script.messages().back(),
                  QString::fromStdString("Project has been saved to: " + work.file(name)));
        if (expectOverwrite) {
            EXPECT_EQ(script.messages()[0], "File already exists, overwrite？");
        }
    }
    std::string rightCount() const {
        return IniFile(g_sLotteryDir + "Current_Set.ini")
            .ReadString("LotteryParam", "RightCountValue", "");
    }
};

const Rows kRowsA = {{"1", "1", "Sum", "Sum", "0", "7", "10-15", "memo", "", "0", "x"},
                     {"2", "0", "Odd", "Odd", "1", "3", "1 2", "", "1", "1", ""}};

TEST_F(Projects, SavedThenChangedThenLoadedBringsTicketsFiltersSettingsAndRandomLinesBack) {
    setState("1k2k3ktw4k5k6ktwp", kRowsA, "0 1 2\r\n3 4 5\r\n", "1-2 3");
    save("week12");
    EXPECT_TRUE(fs::is_regular_file(work.file("week12.pr2")));
    for (const char* name : {"Tickets.Txt", "Filters_Data.mdb", "randomlines.txt"})
        EXPECT_TRUE(fs::is_regular_file(work.file("week12/" + std::string(name)))) << name;

    setState("9 9 9\r\n", {}, "7 7 7\r\n", "AND");
    ASSERT_EQ(rightCount(), "AND");

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week12.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages(), QStringList{QString::fromStdString("Project has been open from: " +
                                                                    work.file("week12.pr2"))});
    EXPECT_EQ(ReadBytes(g_sTicketsFile), "1k2k3ktw4k5k6ktwp");
    const DbGrid* grid = window->ui->DBGridEhTickets;
    ASSERT_EQ(grid->gridModel()->rowCount(), 2);
    EXPECT_EQ(grid->cellText(1, 1), "4 5 6");
    EXPECT_EQ(filters(), kRowsA);
    EXPECT_EQ(rightCount(), "1-2 3");
    EXPECT_EQ(window->ui->ComboRight->currentText(), "1-2 3");
    QStringList random;
    for (int i = 0; i < window->ui->randomRzListBox->count(); ++i)
        random << window->ui->randomRzListBox->item(i)->text();
    EXPECT_EQ(random, (QStringList{"0 1 2", "3 4 5"}));
}

TEST_F(Projects, ASavedProjectCarriesTheCountsOfItsTicketsAndLoadingShowsThem) {
    WriteBytes(g_sTicketsFile, "1k2k3ktw4k5k6ktwp");
    iz_Count = i_TotalPage = 0;  // as after a start that lost its counts
    save("counted");
    const IniFile saved(work.file("counted.pr2"));
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "iz_Count", -1), 2);
    EXPECT_EQ(saved.ReadInteger("LotteryParam", "i_TotalPage", -1), 1);

    WriteBytes(work.file("counted/Tickets.Txt"), "1k2k3ktw4k5k6ktw7k8k9ktwp");
    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("counted.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_EQ(window->ui->LabelTotal->text(), "Total: 3 Tickets.");
    EXPECT_EQ(iz_Count, 3);
}

TEST_F(Projects, SavingTwiceAsksOnceAndReplacesTheFolderFiles) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    save("twice.pr2");
    setState("4 5 6\r\n", {}, "3 4 5\r\n", "OR");
    save("twice.pr2", true);
    EXPECT_EQ(ReadBytes(work.file("twice/Tickets.Txt")), "4 5 6\r\n");
    EXPECT_EQ(ReadBytes(work.file("twice/randomlines.txt")), "3 4 5\r\n");
    EXPECT_NE(ReadBytes(work.file("twice.pr2")).find("RightCountValue=OR"), std::string::npos);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.file("twice")))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"Filters_Data.mdb", "Tickets.Txt", "randomlines.txt"}));
}

TEST_F(Projects, AFolderFileThatCannotBeWrittenFailsTheSaveAndWritesNoProjectFile) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "AND");
    // A folder in the place of the tickets copy: renaming a file over it fails.
    fs::create_directories(work.file("blocked/Tickets.Txt"));

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("blocked"))).answer(MsgResult::Ok);
    window->BtnSaveClick();
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Cannot create file \"" +
                                                 work.file("blocked/Tickets.Txt") + "\"")});
    EXPECT_FALSE(fs::exists(work.file("blocked.pr2")));
}

TEST_F(Projects, AProjectWithoutItsFiltersDatabaseIsRefusedAndChangesNothing) {
    setState("1 2 3\r\n", kRowsA, "0 1 2\r\n", "1-2 3");
    save("broken");
    fs::remove(work.file("broken/Filters_Data.mdb"));
    setState("9 9 9\r\n", {}, "7 7 7\r\n", "AND");
    const std::string settings = ReadBytes(g_sLotteryDir + "Current_Set.ini");

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("broken.pr2"))).answer(MsgResult::Ok);
    window->BtnOpenClick();
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Cannot find file:  " +
                                                 work.file("broken/Filters_Data.mdb"))});
    EXPECT_EQ(ReadBytes(g_sTicketsFile), "9 9 9\r\n");
    EXPECT_EQ(ReadBytes(g_sLotteryDir + "Current_Set.ini"), settings);
    EXPECT_TRUE(filters().empty());
}

TEST_F(Projects, CancelledDialogsDoNothing) {
    DialogScript script;
    script.chooseFile("").chooseFile("");
    window->BtnSaveClick();
    window->BtnOpenClick();
    EXPECT_EQ(script.messages().size(), 0);
    EXPECT_TRUE(fs::is_empty(work.path()));
}

const Rows kProjectRows = {{"1", "1", "Sum", "Sum", "0", "7", "10-15", "memo", "", "0", "x"}};
const Rows kCurrentRows = {{"2", "0", "Odd", "Odd", "1", "3", "1 2", "", "1", "1", ""}};

struct LoadFailureCase {
    const char* name;
    // Spoils the saved project in `folder` (its project file is folder + ".pr2").
    std::function<void(const std::string& folder)> spoil;
    bool limitFileSize;  // writes past 64 KB fail during the load (SQLite needs 32 KB)
    std::function<std::string(const std::string& folder)> message;  // "" for any
};

std::ostream& operator<<(std::ostream& out, const LoadFailureCase& c) { return out << c.name; }

// Loading a project replaces the tickets, the settings and the filters all together or not
// at all, whichever of its files fails.
class ProjectLoadFailure : public Projects, public ::testing::WithParamInterface<LoadFailureCase> {
protected:
    std::string settings() const { return ReadBytes(g_sLotteryDir + "Current_Set.ini"); }
    // Hidden names in the folders the load writes to, beside the files it replaces.
    std::vector<std::string> scratch() const {
        std::vector<std::string> names;
        for (const std::string& dir : {g_sAppDir + "Data", g_sLotteryDir})
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename().string().starts_with("."))
                    names.push_back(entry.path().string());
        return names;
    }
};

TEST_P(ProjectLoadFailure, LeavesEveryFileAndRowAsItWas) {
    WriteBytes(g_sTicketsFile, "1k2k3ktwp");
    setFilters(kProjectRows);
    save("week");
    GetParam().spoil(work.file("week"));

    WriteBytes(g_sTicketsFile, "9k9k9ktwp");
    setFilters(kCurrentRows);
    window->ui->ComboRight->setEditText("OR");
    window->SaveCurrentSet();
    const std::string settingsBefore = settings();
    const std::string ticketsBefore = ReadBytes(g_sTicketsFile);

    DialogScript script;
    script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
    {
        std::optional<FileSizeLimit> limit;
        if (GetParam().limitFileSize) limit.emplace(64 * 1024);
        window->BtnOpenClick();
    }
    ASSERT_EQ(script.messages().size(), 1);
    const std::string expected = GetParam().message(work.file("week"));
    if (!expected.empty()) {
        EXPECT_EQ(script.messages()[0].toStdString(), expected);
    }
    EXPECT_TRUE(ReadBytes(g_sTicketsFile) == ticketsBefore);
    EXPECT_TRUE(settings() == settingsBefore);
    EXPECT_EQ(filters(), kCurrentRows);
    EXPECT_EQ(scratch(), std::vector<std::string>{});
}

std::string Large(const std::string& line, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProjectLoadFailure,
    ::testing::Values(
        LoadFailureCase{"SettingsCannotBeWritten",
                        [](const std::string& project) {
                            std::string lines = ReadBytes(project + ".pr2");
                            lines += Large("; a long remark kept with the settings\r\n", 200000);
                            WriteBytes(project + ".pr2", lines);
                        },
                        true,
                        [](const std::string&) {
                            return "Cannot create file \"" + g_sLotteryDir + "Current_Set.ini\"";
                        }},
        LoadFailureCase{
            "TicketsCannotBeWritten",
            [](const std::string& project) {
                WriteBytes(project + "/Tickets.Txt", Large("1k2k3ktw", 200000));
            },
            true,
            [](const std::string&) { return "Cannot create file \"" + g_sTicketsFile + "\""; }},
        LoadFailureCase{"FiltersDatabaseUnreadable",
                        [](const std::string& project) {
                            WriteBytes(project + "/Filters_Data.mdb",
                                       Large("not a database ", 8192));
                        },
                        false, [](const std::string&) { return std::string(); }},
        LoadFailureCase{"TicketsMissing",
                        [](const std::string& project) { fs::remove(project + "/Tickets.Txt"); },
                        false,
                        [](const std::string& project) {
                            return "Cannot find file:  " + project + "/Tickets.Txt";
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
