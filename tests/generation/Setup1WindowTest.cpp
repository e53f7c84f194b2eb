/*
 * Runs the Setup 1 generator page of the main window in a test folder, driving it with mouse
 * clicks, actions and scripted dialogs. Each test builds a TestProgramFolder and a Started window,
 * finds widgets with Child by object name, and reads the result back from memos, labels, the
 * tickets file, the DbGrid and the globals g_vSelectedNumbers and g_vOneLineNumbers. A
 * DialogScript has to be armed with its answers before the click that opens a message or modal
 * dialog. Helpers below map a position and number to its button, and read a button's picked state
 * from its text colour.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <ostream>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "app/U_random.h"
#include "platform/Random.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/FileSizeLimit.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

// The history file quick picks read from. One test copies the fixture history there.
const std::string kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";
const std::string kTickets = "Data/Tickets.Txt";
// A picked button shows its text in this colour, and Selected compares against it.
const QColor kSelected(255, 69, 0);

// The number button of a position (1 to 4) and number (0 to 9).
QPushButton* NumberButton(int position, int number) {
    // The buttons are named in one run of 1 to 40. Position 3 and number 7 give (3-1)*10+7+1 = 28.
    return Child<QPushButton>(
        QString("RzButton%1").arg((position - 1) * 10 + number + 1).toUtf8().constData());
}

// A real mouse click goes through the same signal path a user's click does.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void Click(const char* name) { Click(Child<QAbstractButton>(name)); }

void Pick(int position, std::initializer_list<int> numbers) {
    for (const int n : numbers) Click(NumberButton(position, n));
}

bool Selected(QPushButton* button) {
    return button->palette().color(QPalette::ButtonText) == kSelected;
}

// The numbers whose buttons show as picked, per position.
std::vector<std::vector<int>> MarkedNumbers() {
    // Numbers are read from the buttons in ascending order, whatever order they were picked in.
    std::vector<std::vector<int>> marked(4);
    for (int p = 1; p <= 4; ++p)
        for (int n = 0; n <= 9; ++n)
            if (Selected(NumberButton(p, n))) marked[p - 1].push_back(n);
    return marked;
}

QString Memo(const char* name) { return Child<QPlainTextEdit>(name)->toPlainText(); }

void ShowTab(int index) { Child<QTabWidget>("GenRzPageControl")->setCurrentIndex(index); }

void Trigger(const char* name) { Child<QAction>(name)->trigger(); }

// Picks a quick-select item of a position's list as the user would.
void Choose(const char* list, const QString& item) {
    auto* box = Child<QComboBox>(list);
    box->setCurrentIndex(box->findText(item));
    emit box->activated(box->currentIndex());
}

// Answers the next input dialog with `text` and OK.
void AnswerInput(DialogScript& script, const QString& text) {
    // The next modal dialog is taken to be the number input form, so this must be armed just
    // before the action that opens it.
    script.onModal([text](QDialog* dialog) {
        auto* form = static_cast<TrandomForm*>(dialog);
        form->Edit1->setText(text);
        Click(form->BitBtnOk);
    });
}

QString GridCell(int row, const QString& title) {
    auto* grid = Child<DbGrid>("DBGridEhTickets");
    // The column is found by its header title. If no title matches, "?" comes back and the
    // comparison fails.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            return grid->cellText(row, c);
    return "?";
}

QString Tip(int lines) {
    return QString("Total generated: %1 lines!\nYou can use filters to further optimize!")
        .arg(lines);
}

// Setup 1 worked with the mouse only: its tabs, the number buttons and Build.
TEST(Setup1Window, TabsNumberButtonsAndBuildByMouse) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    auto* tabs = Child<QTabWidget>("GenRzPageControl");
    // Tabs hidden in this setup cannot be clicked, so they are skipped.
    for (int tab = tabs->count() - 1; tab >= 0; --tab) {
        if (!tabs->isTabVisible(tab)) continue;
        user::ClickTab(tabs, tab);
        EXPECT_EQ(tabs->currentIndex(), tab);
    }
    // The clicks come out of order, yet MarkedNumbers reads them back ascending.
    for (const auto& [position, number] : {std::pair{1, 2}, {1, 1}, {2, 0}, {3, 7}, {3, 5}, {4, 9}})
        user::Click(NumberButton(position, number));
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{1, 2}, {0}, {5, 7}, {9}}));
    DialogScript script;
    // Building ends with a modal tip, so its answer is queued before the click.
    script.answer(MsgResult::Ok);
    user::Click(Child<QPushButton>("BitBtnBuild"));
    EXPECT_EQ(script.messages(), QStringList{Tip(4)});
    // Choosing 2, 1, 2 and 1 numbers per position gives four tickets.
    EXPECT_EQ(folder.read(kTickets), "1k0k5k9ktw1k0k7k9ktw2k0k5k9ktw2k0k7k9ktwp");
    EXPECT_EQ(GridCell(3, "Tickets"), "2 0 7 9");
}

TEST(Setup1Window, ClickedNumbersBuildTicketsShownOnPageOne) {
    TestProgramFolder folder;
    Started window;
    Pick(1, {2, 1});
    Pick(2, {0});
    Pick(3, {7, 5});
    Pick(4, {9});
    // Numbers picked by clicking are kept ascending, although 2 was clicked before 1.
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Memo("MemInfo"),
              "Position 1:  1 2\nPosition 2:  0\nPosition 3:  5 7\nPosition 4:  9\n"
              "Total: 4 Combinations.");

    DialogScript script;
    script.answer(MsgResult::Ok);
    Click("BitBtnBuild");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].caption, "Tip");
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(script.messages(), QStringList{Tip(4)});
    EXPECT_EQ(folder.read(kTickets), "1k0k5k9ktw1k0k7k9ktw2k0k5k9ktw2k0k7k9ktwp");
    // The query holds the rows of one page. Four tickets fit on one page.
    EXPECT_EQ(DataMod->QueTickets.RecordCount(), 4);
    EXPECT_EQ(GridCell(0, "Tickets"), "1 0 5 9");
    // Row 3 is the fourth and last ticket.
    EXPECT_EQ(GridCell(3, "Tickets"), "2 0 7 9");
    EXPECT_EQ(Child<QLabel>("LabelTotal")->text(), "Total: 4 Tickets.");
    EXPECT_EQ(Child<QLabel>("LabelPage")->text(), "Total: 1 Pages.");
    EXPECT_EQ(Child<QLabel>("Label4")->text(), "Positon 4:");

    // A box type keeps only its tickets; the menu item builds the same way.
    Click("RzButton41");
    Pick(1, {1});
    Pick(2, {1});
    Pick(3, {1});
    Pick(4, {1, 2});
    // With the type set to index 3, the two combinations 1 1 1 1 and 1 1 1 2 give one ticket, as
    // Tip(1) confirms.
    Child<QComboBox>("sdtRzComboBox")->setCurrentIndex(3);
    script.answer(MsgResult::Ok);
    Trigger("buildTickets1");
    EXPECT_EQ(folder.read(kTickets), "1k1k1k2ktwp");
    EXPECT_EQ(script.messages().last(), Tip(1));
    EXPECT_TRUE(script.unexpected().empty());
}

// Building on a disk that takes no more: the message names the file that could not be
// written and says why, not SQLite's words alone.
TEST(Setup1Window, BuildingOnAFailingDiskNamesTheFileAndWhy) {
    TestProgramFolder folder;
    Started window;
    Pick(1, {1, 2});
    Pick(2, {0});
    Pick(3, {5});
    Pick(4, {9});
    DialogScript script;
    script.answer(MsgResult::Ok);
    // A second build now has rows to delete, and that delete is where the write fails.
    Click("BitBtnBuild");  // the tickets table now holds rows for the next build to delete
    script.answer(MsgResult::Ok);
    {
        // The limit lasts only for this block, so the tickets file can grow again once the failed
        // build has ended.
        const FileSizeLimit full(1);
        Click("BitBtnBuild");
    }
    EXPECT_TRUE(script.allUsed());
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_EQ(script.messages()[1].toStdString(),
              "disk I/O error: " + DataMod->daConnect.Path() + "\nFile too large");
}

TEST(Setup1Window, AllTenThousandTicketsFillOneHundredPages) {
    TestProgramFolder folder;
    Started window;
    // This button selects every number of every position, which gives 10^4 combinations.
    Click("RzButton51");
    EXPECT_TRUE(Memo("MemInfo").endsWith("Total: 10000 Combinations."));
    DialogScript script;
    script.answer(MsgResult::Ok);
    Trigger("BuildeTickets1");
    EXPECT_EQ(script.messages(), QStringList{Tip(10000)});
    EXPECT_EQ(Child<QLabel>("LabelPage")->text(), "Total: 100 Pages.");
    // 10000 tickets at 100 rows per page give 100 pages, and only the first page is loaded.
    EXPECT_EQ(DataMod->QueTickets.RecordCount(), 100);
    // Row 99 is the 100th ticket. Counting with position 4 changing fastest gives 0 0 9 9.
    EXPECT_EQ(GridCell(99, "Tickets"), "0 0 9 9");
}

struct RefusalCase {
    const char* name;
    // Which tab of the page control, and so which generator, is shown when Build is clicked.
    int tab;
    std::vector<int> positionOne;  // picked on position 1 only
    std::vector<int> pool;         // One Line numbers, in pick order
    const char* message;           // "" for a silent stop
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class Setup1Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused build leaves the tickets file, the counters and the page shown as they were.
TEST_P(Setup1Refusal, LeavesTheTicketsAsTheyWere) {
    const RefusalCase& c = GetParam();
    TestProgramFolder folder;
    Started window;
    // Known tickets are written first so that any change made by a refused build shows up.
    folder.write(kTickets, "1k2k3k4ktwp");
    const QString total = Child<QLabel>("LabelTotal")->text();
    for (const int n : c.positionOne) Click(NumberButton(1, n));
    ShowTab(c.tab);
    for (const int n : c.pool) Click(QString("RzButtonOL_%1").arg(n).toUtf8().constData());
    DialogScript script;
    // Only a refusal that names a message opens a box, so only then is an answer queued. An
    // unasked box shows up in unexpected().
    if (*c.message) script.answer(MsgResult::Ok);
    Click("BitBtnBuild");
    if (*c.message) {
        EXPECT_EQ(script.messages(), QStringList{c.message});
        EXPECT_EQ(script.shown()[0].caption, "Information");
    }
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(folder.read(kTickets), "1k2k3k4ktwp");
    EXPECT_EQ(Child<QLabel>("LabelTotal")->text(), total);
    // The tickets query is still active after the refusal.
    EXPECT_TRUE(DataMod->QueTickets.Active());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Setup1Refusal,
    ::testing::Values(RefusalCase{"EmptyPosition", 0, {3}, {}, "Positon 2 can't empty."},
                      RefusalCase{"EmptyPool", 1, {}, {}, "Generate by One Line can't empty."},
                      RefusalCase{"PoolSmallerThanPositions",
                                  1,
                                  {},
                                  {1, 2, 3},
                                  "Generate by One Line needs at least 4 numbers."},
                      RefusalCase{"NoSumChecked", 2, {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What one main window picked is gone when the next one starts, as on a new start.
TEST(Setup1Window, ANewStartForgetsThePicksOfTheWindowBefore) {
    TestProgramFolder folder;
    {
        // The inner scope closes the first window before the second one starts.
        Started window;
        ShowTab(1);
        for (const int n : {1, 2, 3}) Click(QString("RzButtonOL_%1").arg(n).toUtf8().constData());
    }
    Started window;
    ShowTab(1);
    DialogScript script;
    script.answer(MsgResult::Ok);
    Click("BitBtnBuild");
    // The pool filled in the first window does not carry over, so the build finds it empty.
    EXPECT_EQ(script.messages(), QStringList{"Generate by One Line can't empty."});
}

TEST(Setup1Window, OneLinePoolBuildsItsCombinationsInPickOrder) {
    TestProgramFolder folder;
    Started window;
    ShowTab(1);
    EXPECT_EQ(Child<QPushButton>("BitBtnBuild")->text(), "Generate Tickets >>");
    EXPECT_FALSE(Child<QComboBox>("sdtRzComboBox")->isVisible());
    // RzButton44 clears the pool, 5 is picked again, and 1 is toggled on and then off, which
    // leaves 5 2 7 0 in pick order.
    for (const char* name : {"RzButtonOL_5", "RzButton44", "RzButtonOL_5", "RzButtonOL_2",
                             "RzButtonOL_7", "RzButtonOL_0", "RzButtonOL_1", "RzButtonOL_1"})
        Click(name);
    // Four digits for four positions give C(4,4) = 1.
    EXPECT_EQ(Memo("MemInfoBOX"), "Selected Digits:  5 2 7 0\nTotal: 1 Combinations.");
    EXPECT_TRUE(Selected(Child<QPushButton>("RzButtonOL_0")));
    EXPECT_FALSE(Selected(Child<QPushButton>("RzButtonOL_1")));
    DialogScript script;
    script.answer(MsgResult::Ok);
    Click("BitBtnBuild");
    EXPECT_EQ(folder.read(kTickets), "5k2k7k0ktwp");
    EXPECT_EQ(script.messages(), QStringList{Tip(1)});

    // The six numbers missing from the pool are added from 9 down, which gives ten numbers and
    // C(10,4) = 210.
    Click("RzBitBtn18");
    EXPECT_EQ(g_vOneLineNumbers,
              (std::vector<std::string>{"5", "2", "7", "0", "9", "8", "6", "4", "3", "1"}));
    EXPECT_TRUE(Memo("MemInfoBOX").endsWith("Total: 210 Combinations."));
    Click("RzButton44");
    EXPECT_EQ(Memo("MemInfoBOX"), "Selected Digits: \nTotal: 0 Combinations.");
    ShowTab(0);
    EXPECT_EQ(Child<QPushButton>("BitBtnBuild")->text(), "Generate Tickets >>");
    // The type combo appears only on the Position tab.
    EXPECT_TRUE(Child<QComboBox>("sdtRzComboBox")->isVisible());
}

TEST(Setup1Window, SumBoxesCountLiveAndBuildTheirLines) {
    TestProgramFolder folder;
    Started window;
    ShowTab(2);
    Click("sumChecked36");
    // Only 9 9 9 9 sums to 36, so there is one combination.
    EXPECT_EQ(Memo("sumRzMemo"), "Checked SUM Value: 36 \nTotal: 1 Combinations.");
    Click("sumChecked0");
    // Sums are listed ascending whatever order they were checked in. 0 0 0 0 is the only ticket
    // with sum 0, so the total is 2.
    EXPECT_EQ(Memo("sumRzMemo"), "Checked SUM Value: 0 36 \nTotal: 2 Combinations.");
    DialogScript script;
    script.answer(MsgResult::Ok);
    Click("BitBtnBuild");
    EXPECT_EQ(folder.read(kTickets), "0k0k0k0ktw9k9k9k9ktwp");
    EXPECT_EQ(script.messages(), QStringList{Tip(2)});

    Click("sumchekedRzBitBtn");
    // Checking every sum from 0 to 36 covers all 10000 tickets.
    EXPECT_TRUE(Memo("sumRzMemo").endsWith("Total: 10000 Combinations."));
    // The Position tab's "Clear All" unchecks the sums too.
    Click("RzButton41");
    EXPECT_EQ(Memo("sumRzMemo"), "Checked SUM Value: \nTotal: 0 Combinations.");
    EXPECT_FALSE(Child<QCheckBox>("sumChecked36")->isChecked());
}

TEST(Setup1Window, QuickPicksComeFromTheDrawingsHistory) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("generation/history.txt"));
    Started window;
    // Index 0 selects the history file written above.
    Child<QComboBox>("ComboDrawndata")->setCurrentIndex(0);
    Pick(1, {8});
    Child<QCheckBox>("sumChecked3")->setChecked(true);

    Trigger("Before2Numbers1");
    // The quick pick replaces the hand pick of 8. The digits match PreviousDrawingsDigits over the
    // last two drawings, and 1*2*1*2 gives 4.
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{1}, {2, 5}, {3}, {4, 9}}));
    EXPECT_EQ(g_vSelectedNumbers[1], (std::vector<std::string>{"2", "5"}));
    // A quick pick also clears the sum boxes.
    EXPECT_FALSE(Child<QCheckBox>("sumChecked3")->isChecked());
    EXPECT_TRUE(Memo("MemInfo").endsWith("Total: 4 Combinations."));

    // Hot numbers: four per position, the most drawn first; the file has six drawings.
    Trigger("PickHotNumbersLast10Drawings1");
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"3", "1", "5", "0"}));
    // g_vSelectedNumbers keeps the hot order while the buttons read back ascending.
    EXPECT_EQ(MarkedNumbers()[0], (std::vector<int>{0, 1, 3, 5}));
    Trigger("PickColdNumbersLast10Drawings1");
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"9", "8", "7", "6"}));

    // The last drawing 1 5 3 9 sums to 18.
    Trigger("Least1DrawingsSUMValue1");
    for (int sum = 0; sum <= 36; ++sum)
        EXPECT_EQ(
            Child<QCheckBox>(QString("sumChecked%1").arg(sum).toUtf8().constData())->isChecked(),
            sum == 18);
    EXPECT_TRUE(Memo("sumRzMemo").startsWith("Checked SUM Value: 18 \n"));

    // Asking for more drawings than the file holds changes nothing.
    const auto before = g_vSelectedNumbers;
    DialogScript script;
    script.answer(MsgResult::Ok);
    Trigger("Before10Numbers1");
    // Ten drawings are more than the six held, so one message box appears and the picks stay.
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(g_vSelectedNumbers, before);
}

TEST(Setup1Window, InputPicksEachTypedNumberOnceInTypedOrder) {
    TestProgramFolder folder;
    Started window;
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* form = static_cast<TrandomForm*>(dialog);
        EXPECT_EQ(form->windowTitle(), "Input Numbers");
        EXPECT_EQ(form->Label1->text(), "Please inpute your numbers:");
        EXPECT_EQ(form->Label2->text(), "Formate: 0 4 7 9");
        // The second 7 is dropped, and typed order is kept in g_vSelectedNumbers.
        form->Edit1->setText("7 2 7 9");
        Click(form->BitBtnOk);
    });
    // RzButton42 opens the input dialog for position 2.
    Click("RzButton42");
    EXPECT_EQ(g_vSelectedNumbers[1], (std::vector<std::string>{"7", "2", "9"}));
    EXPECT_EQ(MarkedNumbers()[1], (std::vector<int>{2, 7, 9}));
    EXPECT_TRUE(Memo("MemInfo").contains("Position 2:  7 2 9\n"));

    Pick(1, {4, 1});
    Trigger("CopySelected2");
    // Position 1 was clicked 4 then 1 and is copied ascending. The empty positions 3 and 4 are
    // copied as bare CRLFs.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1 4 \r\n7 2 9 \r\n\r\n\r\n");
    EXPECT_TRUE(script.allUsed());
}

// A number the lottery does not have is named and the dialog stays open with the text as
// typed, to be mended; full-width digits from an input method are the digits they are.
TEST(Setup1Window, InputNumbersKeepsAWrongEntryToMend) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    DialogScript script;
    script
        .onModal([](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Input Numbers");
            MendAWrongEntry(dialog, "7 12 9", "７ ２ ９");
        })
        .answer(MsgResult::Ok);
    Click("RzButton42");
    EXPECT_EQ(script.messages(),
              QStringList{"The number 12 is not a number of this lottery (0 to 9)."});
    EXPECT_TRUE(script.allUsed());
    EXPECT_EQ(g_vSelectedNumbers[1], (std::vector<std::string>{"7", "2", "9"}));
    EXPECT_EQ(MarkedNumbers()[1], (std::vector<int>{2, 7, 9}));
}

TEST(Setup1Window, RandomPicksOnlyWhatThePositionCanHold) {
    TestProgramFolder folder;
    Started window;
    Pick(3, {0});
    DialogScript script;
    // Eleven is over the ten-number cap, so the dialog is refused and position 3 keeps its 0.
    AnswerInput(script, "11");
    script.answer(MsgResult::Ok);
    Choose("RzComboBox3", "Random");
    EXPECT_EQ(script.messages(), QStringList{"Random count can't exceed 10."});
    EXPECT_EQ(g_vSelectedNumbers[2], (std::vector<std::string>{"0"}));

    // A fixed seed makes the draw repeatable. The three random numbers replace the 0.
    ProgramRandom().Seed(7);
    AnswerInput(script, "3");
    Choose("RzComboBox3", "Random");
    ASSERT_EQ(g_vSelectedNumbers[2].size(), 3u);
    EXPECT_TRUE(std::is_sorted(g_vSelectedNumbers[2].begin(), g_vSelectedNumbers[2].end()));
    EXPECT_EQ(MarkedNumbers()[2].size(), 3u);

    Choose("RzComboBox3", "Odd");
    EXPECT_EQ(MarkedNumbers()[2], (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_TRUE(script.allUsed());
}

TEST(Setup1Window, SelectedNumbersFileRoundTrip) {
    TestProgramFolder folder;
    TempDir dir;
    Started window;
    window->ApplyPositionNumbers({"3 1", "0", "", "5 9"});
    DialogScript script;
    // The chosen name has no extension, so ".Num" is added to it on save.
    script.chooseFile(QString::fromStdString(dir.file("picks")));
    Trigger("SaveSelectedNumbers1");
    EXPECT_EQ(ReadBytes(dir.file("picks.Num")), "3 1 \r\n0 \r\n\r\n5 9 \r\n");
    EXPECT_EQ(script.shown()[0].text, "Numbers file(*.Num)|*.Num");

    Click("RzButton41");
    EXPECT_TRUE(g_vSelectedNumbers[0].empty());
    script.chooseFile(QString::fromStdString(dir.file("picks.Num")));
    Trigger("LoadSelectedNumbers1");
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(g_vSelectedNumbers[3], (std::vector<std::string>{"5", "9"}));
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{1, 3}, {0}, {}, {5, 9}}));

    // A line that is no number list, or names a number the lottery has not, empties its
    // position only, and says so.
    WriteBytes(dir.file("bad.Num"), "4\r\n1 a\r\n2\r\n0-20000\r\n");
    // Position 2 cannot be read and position 4 names 10, so only those two positions are emptied.
    script.chooseFile(QString::fromStdString(dir.file("bad.Num"))).answer(MsgResult::Ok);
    Trigger("LoadSelectedNumbers1");
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{4}, {}, {2}, {}}));
    EXPECT_EQ(script.messages().back(),
              "These picks were not taken:\nPosition 2: 'a' is not a valid integer value\n"
              "Position 4: The number 10 is not a number of this lottery (0 to 9).");
    // Two empty positions make the product 1*0*1*0, which is 0.
    EXPECT_TRUE(Memo("MemInfo").endsWith("Total: 0 Combinations."));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(Setup1Window, ApplyPositionNumbersSkipsOnlyAnUnreadableText) {
    TestProgramFolder folder;
    Started window;
    Child<QCheckBox>("sumChecked5")->setChecked(true);
    DialogScript script;
    script.answer(MsgResult::Ok);
    // Applying the texts clears every sum box and empties position 2 alone.
    window->ApplyPositionNumbers({" 2 9 ", "x", "1", "3"});
    EXPECT_EQ(script.messages(),
              QStringList{"These picks were not taken:\nPosition 2: 'x' is not a valid integer "
                          "value"});
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{2, 9}, {}, {1}, {3}}));
    EXPECT_FALSE(Child<QCheckBox>("sumChecked5")->isChecked());
    EXPECT_EQ(Memo("MemInfo"),
              "Position 1:  2 9\nPosition 2: \nPosition 3:  1\nPosition 4:  3\n"
              "Total: 0 Combinations.");
}

TEST(Setup1Window, ARememberedPickOutsideTheGameIsNamedAndTheOthersStay) {
    TestProgramFolder folder;
    // The remembered picks are read from this file on start, so the answer is queued before the
    // window starts.
    folder.write("Delaware Midday Pick-4/Current_Set.ini",
                 "[LotteryParam]\r\nSelectedNumbers_1=1 2 -3 \r\nSelectedNumbers_2=4 5 \r\n"
                 "SelectedNumbers_3=0-20000 \r\nSelectedNumbers_4=7 \r\n");
    DialogScript script;
    script.answer(MsgResult::Ok);
    Started window;
    EXPECT_EQ(script.messages(),
              QStringList{"These picks were not taken:\nPosition 1: '-3' is not a valid integer "
                          "value\nPosition 3: The number 10 is not a number of this lottery (0 "
                          "to 9)."});
    EXPECT_EQ(MarkedNumbers(), (std::vector<std::vector<int>>{{}, {4, 5}, {}, {7}}));
}

TEST(Setup1Window, ATypedPickOutsideTheGameIsRefused) {
    TestProgramFolder folder;
    Started window;
    Pick(2, {3});
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        // This range runs past 9, so the pick is refused and position 2 keeps its 3.
        static_cast<TrandomForm*>(dialog)->Edit1->setText("0-999999");
        Click(static_cast<TrandomForm*>(dialog)->BitBtnOk);
    });
    script.answer(MsgResult::Ok);
    Click("RzButton42");
    EXPECT_EQ(script.messages(),
              QStringList{"The number 10 is not a number of this lottery (0 to 9)."});
    EXPECT_EQ(g_vSelectedNumbers[1], std::vector<std::string>{"3"});
}

}  // namespace
