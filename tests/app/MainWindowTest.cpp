/*
 * Tests the main window, TfrmMaim, started as the global frmMaim by Started over a
 * TestProgramFolder. The tests cover its size on the screen, its state after a first start, its
 * shape for the positions of a lottery, the current drawing pane, saving state on closing and
 * restoring it, failure reports, refused commands, links, the manual and the menus. A DialogScript
 * records and answers the message boxes and modal dialogs a step shows, and UrlRecorder takes the
 * URLs handed to the desktop so nothing is launched. The window keeps its state in globals such as
 * g_sAppDir, g_vCurrentDrawing and i_TotalPage, so tests set or read them directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_aboutform.h"
#include "app/U_main.h"
#include "statistics/U_statisticform.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/LongHistory.h"
#include "support/PlayerSteps.h"
#include "support/ScopedLocale.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace fs = std::filesystem;

namespace {

// The default lottery's folder and drawings file, relative to the program folder.
const std::string kLotteryDir = "Delaware Midday Pick-4/";
const std::string kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";

// Records what the program hands to the desktop instead of starting anything.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // While the recorder lives, QDesktopServices::openUrl hands these schemes to its `open` slot
    // instead of the desktop. "file" is among them so the local manual and the update program are
    // recorded too.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are removed before the recorder goes, so no later openUrl reaches a destroyed
    // object.
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// `count` drawings of four numbers each, dated in January 2010 on days 1 to 28 and ended by CRLF,
// giving exact drawing counts for the refused commands.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "1/" + std::to_string(i % 28 + 1) + "/2010 1 2 3 4\r\n";
    return text;
}

// Two frames of the main window drawn: the window system has seen its first pictures, and its
// size with them, by the time it asks for the second.
void DrawTwoFrames() {
    // Counts the UpdateRequest events that requestUpdate posts to the window; returning false lets
    // each one through to be drawn.
    struct Frames : QObject {
        int drawn = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            drawn += event->type() == QEvent::UpdateRequest;
            return false;
        }
    } frames;
    frmMaim->windowHandle()->installEventFilter(&frames);
    // Each request waits for its own count, so two separate frames are drawn, not one frame seen
    // twice.
    for (int frame = 1; frame <= 2; ++frame) {
        frmMaim->windowHandle()->requestUpdate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames.drawn >= frame; }));
    }
    frmMaim->windowHandle()->removeEventFilter(&frames);
}

// The main window shown as the program shows it at start, on whatever screen there is: a
// Wayland compositor ends the program's connection over a window maximised below its least
// size, on a screen smaller than it.
TEST(MainWindowTest, OpensAsTheProgramShowsItOnItsScreen) {
    // The test passes when the window survives two drawn frames as shown at start; DrawTwoFrames
    // checks that both come.
    TestProgramFolder folder;
    Started window(FirstShowing::AsAtStart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    DrawTwoFrames();
}

// Maximised by the player, as by its title bar's button, on whatever screen there is, then
// restored and made small: the window's least size lets it take every size the window system
// gives it there, which a Wayland compositor checks at each picture.
TEST(MainWindowTest, IsMaximisedRestoredAndMadeSmallOnItsScreen) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    frmMaim->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMaim->isMaximized(); }));
    DrawTwoFrames();
    const QSize maximised = frmMaim->size();
    // The least size is the larger of minimumSize and minimumSizeHint in each direction; boundedTo
    // leaves it unchanged only if it fits inside the maximised size both ways.
    const QSize least = frmMaim->minimumSize().expandedTo(frmMaim->minimumSizeHint());
    EXPECT_EQ(least.boundedTo(maximised), least)
        << least.width() << "x" << least.height() << " maximised to " << maximised.width() << "x"
        << maximised.height();
    frmMaim->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmMaim->isMaximized(); }));
    DrawTwoFrames();
    // Half of the maximised size is asked for and drawn, so a size smaller than the least one is
    // tried too.
    frmMaim->resize(maximised / 2);
    DrawTwoFrames();
}

// Shown maximised as at start, then restored by the player: it comes back no larger than the
// free area of its screen, also where the window system gives it its size of before itself.
TEST(MainWindowTest, OpenedMaximisedComesBackInsideItsScreen) {
    TestProgramFolder folder;
    Started window(FirstShowing::AsAtStart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMaim->isMaximized(); }));
    DrawTwoFrames();
    frmMaim->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmMaim->isMaximized(); }));
    DrawTwoFrames();
    // availableGeometry is the screen's free area, and frameGeometry includes the window's frame,
    // so the whole window must fit.
    const QSize area = frmMaim->screen()->availableGeometry().size();
    const QSize frame = frmMaim->frameGeometry().size();
    EXPECT_EQ(frame.boundedTo(area), frame)
        << frame.width() << "x" << frame.height() << " on " << area.width() << "x" << area.height();
}

// The statistics window opened from the main window shown as at start, on whatever screen
// there is, is no taller with its frame than the room that the window system gives it
// maximised, so that its last row ("Contain Position" and Switch) is in sight: as it opens, and
// maximised and restored. A Wayland compositor tells no free area of its screen but by a
// maximised window: Qt takes the whole screen for it, its panel included.
TEST(MainWindowTest, TheStatisticsWindowIsNoTallerThanItsScreensRoom) {
    TestProgramFolder folder;
    // A history of 200 drawings, enough for the statistics window to open.
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", DrawingLines(DriftingHistory(200, 4, 9)));
    Started window(FirstShowing::AsAtStart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMaim->isMaximized(); }));
    // ComprehensiveAnalyze1 is the Base command, which sets statisticForm.
    Child<QAction>("ComprehensiveAnalyze1")->trigger();
    ASSERT_NE(statisticForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
    // Its height with its frame, its last row inside it.
    const auto height = [](const char* state) {
        for (const char* name : {"Label2", "switchMenuButton"}) {
            const QWidget* row = statisticForm->findChild<QWidget*>(name);
            EXPECT_TRUE(row != nullptr && !row->visibleRegion().isEmpty() &&
                        row->mapTo(statisticForm, QPoint(0, row->height())).y() <=
                            statisticForm->height())
                << state << ": " << name;
        }
        return statisticForm->frameGeometry().height();
    };
    const int opened = height("opened");
    statisticForm->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([] { return statisticForm->isMaximized(); }));
    const int room = height("maximised");
    statisticForm->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([] { return !statisticForm->isMaximized(); }));
    const int restored = height("restored");
    // A pixel more for the rounding of a scaled screen.
    EXPECT_LE(opened, room + 1) << "opened " << opened << " high, maximised " << room;
    EXPECT_LE(restored, room + 1) << "restored " << restored << " high, maximised " << room;
    statisticForm->close();
}

// At the main window's least width, the status bar's texts each have their room: none lies
// over another, and none is cut but the hint's, which gives way first.
TEST(MainWindowTest, TheStatusBarsTextsHaveTheirRoomAtTheLeastWidth) {
    TestProgramFolder folder;
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", DrawingLines(DriftingHistory(200, 4, 9)));
    // Tickets are written so the ticket totals label has a text to fit.
    folder.write("Data/Tickets.Txt", ReadFixture("tickets/unsorted.Txt"));
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    frmMaim->RefreshTicketsView();
    // The window is set to its least size and waited on until its width is the least width;
    // activating the status bar's layout brings the labels' geometry up to date before it is
    // measured.
    frmMaim->resize(frmMaim->minimumSizeHint().expandedTo(frmMaim->minimumSize()));
    ASSERT_TRUE(QTest::qWaitFor([] { return frmMaim->width() == frmMaim->minimumWidth(); }));
    frmMaim->statusBar()->layout()->activate();
    std::vector<const QLabel*> shown;
    for (const char* name : {"RzFieldStatus", "TicketTotalsStatus", "RzGlyphStatus1",
                             "RzClockStatus1", "RzResourceStatus1"})
        if (const auto* label = Child<QLabel>(name); label->isVisible()) shown.push_back(label);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QLabel* label = shown[i];
        const std::string name = label->objectName().toStdString();
        // RzFieldStatus is the one label allowed to be narrower than its text.
        if (label->objectName() != "RzFieldStatus") {
            EXPECT_GE(label->contentsRect().width(),
                      label->fontMetrics().horizontalAdvance(label->text()))
                << name << " \"" << label->text().toStdString() << "\"";
        }
        // Each pair of labels is compared once, the later against the earlier.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(label->geometry().intersects(shown[j]->geometry()))
                << name << " and " << shown[j]->objectName().toStdString();
    }
    EXPECT_FALSE(Child<QLabel>("TicketTotalsStatus")->text().isEmpty());
}

// A first start shows no dialog, copies the program folder's Current_Set.ini into the lottery
// folder and sets the path globals. Match 4 gives the four position labels with their laid-out
// text "Positon". It also gives five ticket types with "All" chosen and tab 0 open, and the
// filters query is restricted to Condition_Type '1'.
TEST(MainWindowTest, FirstStartOnAnEmptyProgramFolderPreparesTheLotteryFolder) {
    TestProgramFolder folder;
    ASSERT_FALSE(fs::exists(folder.file(kLotteryDir)));
    DialogScript script;
    Started window;

    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(folder.read(kLotteryDir + "Current_Set.ini"), folder.read("Current_Set.ini"));
    EXPECT_EQ(g_sAppDir, folder.appDir());
    EXPECT_EQ(g_sLotteryDir, folder.appDir() + kLotteryDir);
    EXPECT_EQ(g_sDrawingsFile, folder.appDir() + kDrawings);
    EXPECT_EQ(g_sTicketsFile, folder.appDir() + "Data/Tickets.Txt");
    EXPECT_EQ(g_iMatch, 4);
    const char* labels[] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Child<QLabel>(labels[i])->text(), QString("Positon %1:").arg(i + 1));
    EXPECT_EQ(Child<QLabel>("LabelLotteryName")->text(), "Lottery  Name: Delaware Midday Pick-4");
    EXPECT_EQ(window->windowTitle(), "Ardeval");
    EXPECT_EQ(window->RzFieldStatus->text(), "Ardeval");
    EXPECT_EQ(ApplicationTitle(), "Ardeval");
    EXPECT_EQ(Child<QComboBox>("ComboDrawndata")->count(), 0);
    QComboBox* boxTypes = Child<QComboBox>("sdtRzComboBox");
    EXPECT_EQ(boxTypes->count(), 5);
    EXPECT_EQ(boxTypes->currentText(), "All");
    EXPECT_EQ(Child<QTabWidget>("RzPageControl2")->currentIndex(), 0);
    EXPECT_TRUE(DataMod->QueFilters.Active());
    EXPECT_TRUE(DataMod->QueTickets.Active());
    EXPECT_EQ(DataMod->QueFilters.SQL(), "Select * from Filters where Condition_Type = '1'");
}

// `boxTypes` is the expected count of sdtRzComboBox; `fourthRowShown` covers Panel13, Label4 and
// RzButton31 to RzButton40; `highSumsShown` covers the sum boxes from 28 to 36.
struct ShapeCase {
    int match;
    int boxTypes;
    bool fourthRowShown;
    bool highSumsShown;
    const char* thirdLabel;  // other shapes leave the labels as they were laid out
};
std::ostream& operator<<(std::ostream& out, const ShapeCase& c) { return out << c.match; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, WindowFollowsThePositionsOfTheLottery) {
    const ShapeCase& c = GetParam();
    TestProgramFolder folder;
    // Only name, match and file are set, and the name Pick3 gives the lottery folder Pick3/.
    folder.write("Lottery_Set.ini", "[PlayLottery]\r\nLotteryName=Pick3\r\nMatch=" +
                                        std::to_string(c.match) + "\r\nLotteryFile=p3.dat\r\n");
    Started window;
    EXPECT_EQ(Child<QComboBox>("sdtRzComboBox")->count(), c.boxTypes);
    EXPECT_EQ(Child<QWidget>("Panel13")->isVisible(), c.fourthRowShown);
    EXPECT_EQ(Child<QLabel>("Label4")->isVisible(), c.fourthRowShown);
    for (int tag = 31; tag <= 40; ++tag)
        EXPECT_EQ(Child<QPushButton>(("RzButton" + std::to_string(tag)).c_str())->isVisible(),
                  c.fourthRowShown);
    // Page 2 holds the sum boxes; they count as visible only while their page is shown.
    Child<QTabWidget>("GenRzPageControl")->setCurrentIndex(2);
    // Sums 0 to 27 are always shown; 28 to 36 only where highSumsShown is set.
    for (int sum = 0; sum <= 36; ++sum)
        EXPECT_EQ(Child<QCheckBox>(("sumChecked" + std::to_string(sum)).c_str())->isVisible(),
                  sum <= 27 || c.highSumsShown)
            << sum;
    EXPECT_EQ(Child<QLabel>("Label3")->text(), c.thirdLabel);
    EXPECT_TRUE(fs::exists(folder.file("Pick3/Current_Set.ini")));
}

// Match 3 gives four types, no fourth row and no high sums; Match 4 gives five types with both;
// Match 5 leaves the type list empty and relabels the third position "Position 3:".
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{3, 4, false, false, "Positon 3:"},
                                           ShapeCase{4, 5, true, true, "Positon 3:"},
                                           ShapeCase{5, 0, true, true, "Position 3:"}));

TEST(MainWindowTest, SwitchingLotteryShowsTheDrawingOfTheNewLotteryOrNone) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    Started window;
    ASSERT_EQ(window->RzGlyphStatus1->text(), "Wednesday 10/3/2012 - 1 2 3 4");
    // After Lottery_Set.ini is rewritten, LoadLotterySettings reads it again. The new lottery's
    // p3.dat does not exist yet, so the pane is empty and the current drawing cleared. Once p3.dat
    // holds one line, it is shown, 1/5/2020 being a Sunday.
    folder.write("Lottery_Set.ini",
                 "[PlayLottery]\r\nLotteryName=Pick3\r\nMatch=3\r\nLotteryFile=p3.dat\r\n");
    window->LoadLotterySettings();
    EXPECT_EQ(window->RzGlyphStatus1->text(), "");
    EXPECT_TRUE(g_vCurrentDrawing.empty());

    folder.write("Drawings/p3.dat", "1/5/2020 7 0 9\r\n");
    window->LoadLotterySettings();
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Sunday 1/5/2020 - 7 0 9");
}

// A drawing chosen in the list by the user is shown and played against: its own line, read
// alone from the history, not the last one.
TEST(MainWindowTest, ADrawingChosenInTheListIsShownAndPlayedAgainst) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    // The short fixture lists 10/1, 10/2 and 10/3 of 2012 at indexes 0 to 2, so index 1 is the
    // 10/2 line, read alone from the history.
    auto* drawings = Child<QComboBox>("ComboDrawndata");
    user::ChooseItem(drawings, 1);
    ASSERT_EQ(drawings->currentIndex(), 1);
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Tuesday 10/2/2012 - 0 1 2 3");
    EXPECT_EQ(g_vCurrentDrawing, (std::vector<int>{0, 1, 2, 3}));
    user::ChooseItem(drawings, 0);
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Monday 10/1/2012 - 5 5 5 5");
    EXPECT_EQ(g_vCurrentDrawing, (std::vector<int>{5, 5, 5, 5}));
}

// Select Lottery from the menu, a lottery without drawings clicked in its list and OK
// clicked: the drawing of the lottery played before is shown no longer.
TEST(MainWindowTest, ALotteryWithoutDrawingsChosenByTheUserShowsNoDrawing) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    Started window;
    ASSERT_EQ(window->RzGlyphStatus1->text(), "Wednesday 10/3/2012 - 1 2 3 4");
    DialogScript script;
    // ChooseLottery drives Select Lottery through the script; allUsed means every scripted answer
    // was taken.
    ChooseLottery(script, "New York", "New York Win 4 Midday");
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(g_sLotteryName, "New York Win 4 Midday");
    EXPECT_EQ(Child<QComboBox>("ComboDrawndata")->count(), 0);
    EXPECT_EQ(window->RzGlyphStatus1->text(), "");
    EXPECT_TRUE(g_vCurrentDrawing.empty());
}

// Help > Manual chosen with the mouse, then F1, while no manual is installed: both hand the
// manual to the desktop, whose reaction is the only one, and show nothing of their own.
TEST(MainWindowTest, ManualAndF1WithoutAManualOnlyHandItToTheDesktop) {
    TestProgramFolder folder;
    UrlRecorder recorder;
    Started window;
    DialogScript script;
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    // No Manual.Chm exists, yet both the menu item and F1 hand its file URL to the desktop, so it
    // is recorded twice and no dialog is shown.
    user::ChooseMenuItem(window->menuBar(), window->ui->Manual1);
    user::PressKey(Qt::Key_F1);
    const QString manual =
        QUrl::fromLocalFile(QString::fromStdString(folder.appDir() + "Manual.Chm")).toString();
    EXPECT_EQ(recorder.opened, (QStringList{manual, manual}));
    EXPECT_TRUE(script.shown().empty());
}

TEST(MainWindowTest, CurrentDrawingPaneShowsWeekdayLabelAndNumbers) {
    TestProgramFolder folder;
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    Started window;
    QComboBox* list = Child<QComboBox>("ComboDrawndata");
    // The three drawings are listed, and the last, index 2, is current at start; Key_Up moves to
    // index 1, and the pane and g_vCurrentDrawing follow it.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Wednesday 10/3/2012 - 1 2 3 4");
    EXPECT_EQ(g_vCurrentDrawing, (std::vector<int>{1, 2, 3, 4}));

    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Tuesday 10/2/2012 - 0 1 2 3");
    EXPECT_EQ(g_vCurrentDrawing, (std::vector<int>{0, 1, 2, 3}));
}

// A tickets file of `count` kept tickets, 100 a page.
std::string TicketsFile(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // Each ticket is written as "1k2k3k4ktw", with a 'p' after every hundredth ticket and
        // after the last one; 321 tickets give pages of 100, 100, 100 and 21.
        text += "1k2k3k4ktw";
        if (i % 100 == 0 || i == count) text += 'p';
    }
    return text;
}

TEST(MainWindowTest, ClosingSavesTheStateAndTheNextStartRestoresIt) {
    TestProgramFolder folder;
    folder.write("Data/Tickets.Txt", TicketsFile(321));
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    folder.write("randomlines.txt", "1 2 3 4\r\n5 6 7 8\r\n");
    {
        Started window;
        // "0-2" is stored expanded as "0 1 2 ", and " 3 " as "3 ", each pick followed by one
        // blank.
        window->ApplyPositionNumbers({"1 2", " 3 ", "", "0-2"});
        Child<QComboBox>("ComboRight")->setCurrentText("2-3");
        Child<QComboBox>("ComboDrawndata")->setCurrentIndex(1);
        Child<QTabWidget>("GenRzPageControl")->setCurrentIndex(2);
        Child<QComboBox>("randomRzComboBox")->setCurrentIndex(3);
        // The page and count globals are set by hand, since the saved state is taken from them.
        i_TotalPage = 4;
        g_iCurrentPage = 2;
        iz_Count = 321;
        window->resize(1000, 700);
        // Closing writes the state, and the inner scope ends that window before the file is read.
        window->close();
    }
    const IniFile ini(folder.file(kLotteryDir + "Current_Set.ini").string());
    const char* const section = "LotteryParam";
    EXPECT_EQ(ini.ReadString(section, "SelectedNumbers_1", "?"), "1 2 ");
    EXPECT_EQ(ini.ReadString(section, "SelectedNumbers_2", "?"), "3 ");
    EXPECT_EQ(ini.ReadString(section, "SelectedNumbers_3", "?"), "");
    EXPECT_EQ(ini.ReadString(section, "SelectedNumbers_4", "?"), "0 1 2 ");
    EXPECT_EQ(ini.ReadInteger(section, "DraingsIndex", -9), 1);
    EXPECT_EQ(ini.ReadString(section, "RightCountValue", "?"), "2-3");
    EXPECT_EQ(ini.ReadInteger(section, "i_TotalPage", -9), 4);
    EXPECT_EQ(ini.ReadInteger(section, "g_iCurrentPage", -9), 2);
    EXPECT_EQ(ini.ReadInteger(section, "iz_Count", -9), 321);
    EXPECT_EQ(ini.ReadInteger(section, "Width", -9), 1000);
    EXPECT_EQ(ini.ReadInteger(section, "Height", -9), 700);
    // The page index and the random combo's index are kept in sections of their own.
    EXPECT_EQ(ini.ReadInteger("GenActivePageIndex", "PageIndex", -9), 2);
    EXPECT_EQ(ini.ReadInteger("randomComboBox", "ranComboBox", -9), 3);
    EXPECT_EQ(ini.ReadString(section, "ProgramName", "?"), "Ardeval");

    // The globals are cleared, so whatever the second start shows must come from the file.
    g_vSelectedNumbers = {};
    i_TotalPage = g_iCurrentPage = iz_Count = 0;
    Started window;
    EXPECT_EQ(g_vSelectedNumbers[0], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(g_vSelectedNumbers[3], (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Child<QComboBox>("ComboRight")->currentText(), "2-3");
    EXPECT_EQ(Child<QTabWidget>("GenRzPageControl")->currentIndex(), 2);
    EXPECT_EQ(Child<QComboBox>("randomRzComboBox")->currentIndex(), 3);
    // The totals match the 321 tickets in the file: four pages.
    EXPECT_EQ(Child<QLabel>("LabelPage")->text(), "Total: 4 Pages.");
    EXPECT_EQ(Child<QLabel>("LabelTotal")->text(), "Total: 321 Tickets.");
    EXPECT_EQ(g_iCurrentPage, 2);
    // Both lines of randomlines.txt are listed.
    EXPECT_EQ(Child<QListWidget>("randomRzListBox")->count(), 2);
    const QString info = Child<QWidget>("MemInfo")->property("plainText").toString();
    EXPECT_EQ(info,
              "Position 1:  1 2\nPosition 2:  3\nPosition 3: \nPosition 4:  0 1 2\n"
              "Total: 0 Combinations.");
    // The picked buttons show their colour again.
    EXPECT_EQ(Child<QPushButton>("RzButton2")->palette().color(QPalette::ButtonText),
              QColor(255, 69, 0));
    EXPECT_EQ(Child<QPushButton>("RzButton4")->palette().color(QPalette::ButtonText),
              QColor(Qt::black));
}

TEST(MainWindowTest, TheTotalsAreCountedFromTheTicketsFileNotTakenFromTheSavedState) {
    TestProgramFolder folder;
    // As a run that was killed leaves it: tickets written, the counts of the start before.
    folder.write("Data/Tickets.Txt", TicketsFile(250));
    folder.write(kLotteryDir + "Current_Set.ini",
                 "[LotteryParam]\r\ni_TotalPage=0\r\ng_iCurrentPage=1\r\niz_Count=0\r\n");
    Started window;
    EXPECT_EQ(Child<QLabel>("LabelPage")->text(), "Total: 3 Pages.");
    EXPECT_EQ(Child<QLabel>("LabelTotal")->text(), "Total: 250 Tickets.");
    EXPECT_EQ(iz_Count, 250);
    EXPECT_EQ(i_TotalPage, 3);
}

struct DatabaseCase {
    const char* name;
    const char* content;  // nullptr: a folder stands in its place (a missing one is laid anew)
};
std::ostream& operator<<(std::ostream& out, const DatabaseCase& c) { return out << c.name; }

class DatabaseFailureTest : public ::testing::TestWithParam<DatabaseCase> {};

TEST_P(DatabaseFailureTest, IsReportedOnceAndTheWindowStillOpens) {
    TestProgramFolder folder;
    const fs::path database = folder.file("Data/Morvethian_data.mdb");
    // The database is removed first, so a folder or a text file can take its path.
    fs::remove(database);
    if (GetParam().content != nullptr)
        WriteBytes(database, GetParam().content);
    else
        fs::create_directories(database);
    folder.write(kDrawings, ReadFixture("app/drawings_short.dat"));
    DialogScript script;
    script.answer(MsgResult::Ok);
    // Start shows exactly one error message, answered Ok; the window still opens with its drawing
    // and its lottery folder.
    Started window;
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(window->RzGlyphStatus1->text(), "Wednesday 10/3/2012 - 1 2 3 4");
    EXPECT_TRUE(fs::exists(folder.file(kLotteryDir + "Current_Set.ini")));
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseFailureTest,
                         ::testing::Values(DatabaseCase{"AFolder", nullptr},
                                           DatabaseCase{"NotADatabase",
                                                        "this is not a database file at all, "
                                                        "only some text standing in for one"}));

// "../outside" is refused with one message quoting it. The default lottery is played instead,
// nothing is made beside the program folder, and the default lottery folder is laid out.
TEST(MainWindowTest, LotteryNameThatWouldLeaveTheProgramFolderIsRefused) {
    TestProgramFolder folder;
    folder.write("Lottery_Set.ini", "[PlayLottery]\r\nLotteryName=../outside\r\n");
    DialogScript script;
    script.answer(MsgResult::Ok);
    Started window;
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("\"../outside\""))
        << script.messages()[0].toStdString();
    EXPECT_EQ(g_sLotteryName, "Delaware Midday Pick-4");
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "outside"));
    EXPECT_TRUE(fs::exists(folder.file(kLotteryDir + "Current_Set.ini")));
}

struct PreconditionCase {
    const char* name;
    int drawings;
    // A member function of TfrmMaim, called on frmMaim as the command under test.
    void (TfrmMaim::*command)();
    QStringList messages;
};
std::ostream& operator<<(std::ostream& out, const PreconditionCase& c) { return out << c.name; }

const QString kEmpty =
    "The lottery drawings data is empty, please import the lottery drawings results";
const QString kMinimum30 = "Minimum 30 entries required for drawings results.";
const QString kPrediction = kEmpty + ". \nMinimum 50 entries required for drawings results.";

class PreconditionTest : public ::testing::TestWithParam<PreconditionCase> {};

TEST_P(PreconditionTest, RefusedCommandsShowTheirTexts) {
    const PreconditionCase& c = GetParam();
    TestProgramFolder folder;
    folder.write(kDrawings, Lines(c.drawings));
    Started window;
    DialogScript script;
    // One Ok answer for each expected message, in order.
    for (qsizetype i = 0; i < c.messages.size(); ++i) script.answer(MsgResult::Ok);
    (frmMaim->*c.command)();
    EXPECT_EQ(script.messages(), c.messages);
    EXPECT_TRUE(script.unexpected().empty());
    for (const ShownDialog& shown : script.shown()) {
        EXPECT_EQ(shown.caption, "Information");
        EXPECT_EQ(shown.icon, MsgIcon::Information);
    }
}

// Base and the toolbar button without drawings end their text with "."; Hits & Skip without
// drawings has none. Sum and Hits & Skip with 29 drawings ask for a minimum of 30. Prediction
// gives its joined text at 50 drawings as well as at none.
INSTANTIATE_TEST_SUITE_P(
    Commands, PreconditionTest,
    ::testing::Values(
        PreconditionCase{"BaseWithNone", 0, &TfrmMaim::ComprehensiveAnalyze1Click, {kEmpty + "."}},
        PreconditionCase{"ToolbarWithNone", 0, &TfrmMaim::BtnInsertImageClick, {kEmpty + "."}},
        PreconditionCase{"HitsSkipWithNone", 0, &TfrmMaim::HitsSkip1Click, {kEmpty}},
        PreconditionCase{"SumWith29", 29, &TfrmMaim::SumAnalyze1Click, {kMinimum30}},
        PreconditionCase{"HitsSkipWith29", 29, &TfrmMaim::HitsSkip1Click, {kMinimum30}},
        PreconditionCase{"PredictionWith50", 50, &TfrmMaim::BttPredictionClick, {kPrediction}},
        PreconditionCase{"PredictionWithNone", 0, &TfrmMaim::BttPredictionClick, {kPrediction}}));

// The website opens as written, and the mail address without a scheme is opened with "mailto:"
// before it. The file link is refused with the one message, naming it; the empty Twitter entry
// opens nothing and shows nothing. Once Manual.Chm exists, it is opened as a file URL.
TEST(MainWindowTest, LinksFromSettingsOpenOnlyWebAndMailAddresses) {
    TestProgramFolder folder;
    folder.write(kLotteryDir + "Current_Set.ini",
                 "[LotteryParam]\r\nProgramName=My Lotto\r\nWebsiteurl=https://example.org/home\r\n"
                 "Mailtourl=help@example.org\r\nFacebook=file:///etc/passwd\r\nTwritter=\r\n");
    UrlRecorder recorder;
    Started window;
    EXPECT_EQ(window->windowTitle(), "My Lotto");
    DialogScript script;
    script.answer(MsgResult::Ok);
    Child<QAction>("VisitHomepage1")->trigger();
    Child<QAction>("ContactUs1")->trigger();
    Child<QAction>("VisitUsOnTwitter1")->trigger();
    Child<QAction>("VisitUsOnFacebook1")->trigger();
    EXPECT_EQ(recorder.opened,
              (QStringList{"https://example.org/home", "mailto:help@example.org"}));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("file:///etc/passwd"));
    EXPECT_TRUE(script.unexpected().empty());

    folder.write("Manual.Chm", "manual");
    Child<QAction>("Manual1")->trigger();
    EXPECT_EQ(
        recorder.opened.last(),
        QUrl::fromLocalFile(QString::fromStdString(folder.appDir() + "Manual.Chm")).toString());
    EXPECT_TRUE(script.unexpected().empty());
}

// A scheme in capitals is the same scheme in every locale: "MAILTO" is "mailto" in Turkish too.
TEST(MainWindowTest, VisitHomepageOpensALinkInCapitalsInEveryLocale) {
    TestProgramFolder folder;
    folder.write(kLotteryDir + "Current_Set.ini",
                 "[LotteryParam]\r\nWebsiteurl=MAILTO:info@example.com\r\n");
    UrlRecorder recorder;
    Started window;
    // Each locale gets its own script and an emptied recorder, so every locale's result is checked
    // alone.
    for (const char* locale : kTestedLocales) {
        SCOPED_TRACE(locale);
        ScopedLocale under(locale);
        DialogScript script;
        recorder.opened.clear();
        user::ChooseMenuItem(window->menuBar(), Child<QAction>("VisitHomepage1"));
        EXPECT_EQ(recorder.opened, QStringList{"mailto:info@example.com"});
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('\n').toStdString();
        EXPECT_TRUE(script.unexpected().empty());
    }
}

// The program name captions the main window and the plain messages, as the application title;
// the window system is not given it, which would add it to the title of every window.
TEST(MainWindowTest, TheProgramNameIsTheApplicationTitleAndNoOtherWindowsTitle) {
    TestProgramFolder folder;
    folder.write(kLotteryDir + "Current_Set.ini", "[LotteryParam]\r\nProgramName=My Lotto\r\n");
    Started window;
    EXPECT_EQ(window->windowTitle(), "My Lotto");
    DialogScript script;
    script.answer(MsgResult::Ok);
    // ShowMessage's caption is the program name read from Current_Set.ini.
    ShowMessage("Done.");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].caption, "My Lotto");
    // Unset, the display name is the application's name, which no title gets.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(MainWindowTest, AboutShowsTheProgramNameAndAddresses) {
    TestProgramFolder folder;
    folder.write(kLotteryDir + "Current_Set.ini",
                 "[LotteryParam]\r\nProgramName=My Lotto\r\nWebsiteurl=https://example.org/\r\n"
                 "Mailtourl=help@example.org\r\n");
    UrlRecorder recorder;
    Started window;
    DialogScript script;
    QString name;
    // Runs while About is modal: it keeps the name shown for checking after the dialog has closed,
    // clicks the mail address label and then OK.
    script.onModal([&](QDialog* dialog) {
        auto* about = static_cast<TaboutForm*>(dialog);
        EXPECT_EQ(about->windowTitle(), "About");
        name = about->ui->Label4->text();
        EXPECT_EQ(about->ui->Label5->text(), "https://example.org/");
        QTest::mouseClick(about->ui->Label7, Qt::LeftButton);
        QTest::mouseClick(about->ui->BitBtnOk, Qt::LeftButton);
        EXPECT_FALSE(about->isVisible());
    });
    Child<QAction>("About1")->trigger();
    EXPECT_EQ(name, "My Lotto");
    EXPECT_EQ(recorder.opened, QStringList{"mailto:help@example.org"});
    EXPECT_TRUE(script.allUsed());
}

// Each menu action is found by object name and checked for text, shortcut and enabled state; in
// this list only AddBounsNumber1 is disabled. Exit then hides the window, and Current_Set.ini is
// there.
TEST(MainWindowTest, MenusHoldEveryCommandAndLaterWindowsStayDisabled) {
    TestProgramFolder folder;
    Started window;
    struct Item {
        const char* name;
        const char* text;
        const char* shortcut;
        bool enabled;
    };
    const Item items[] = {
        {"MnuWelcome", "Select Lottery", "Ctrl+Alt+S", true},
        {"Exit1", "E&xit", "Alt+F4", true},
        {"CheckWinning1", "Check Winning", "F12", true},
        {"buildTickets1", "Tickets Generate ", "F9", true},
        {"ComprehensiveAnalyze1", "Base", "Ctrl+A", true},
        {"HitsSkip1", "Hits && Skip", "", true},
        {"Manual1", "Manual(&H)", "F1", true},
        {"About1", "About...", "", true},
        {"Notepad1", "Notepad...", "", true},
        {"SelectAllFilters2", "Select All Filters", "", true},
        {"SavetoTicketsFile2", "Save Tickets File", "", true},
        {"LoadFromTxtFile2", "Load From Txt File", "", true},
        {"ClearTickets2", "Clear All Tickets...", "", true},
        {"DeleteTag3", "Delete  ' ' Tag Tickets", "", true},
        {"AddBounsNumber1", "Add Bouns Number", "", false},
        {"PrintTickets1", "Print Tickets", "", true},
    };
    for (const Item& item : items) {
        QAction* action = Child<QAction>(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut().toString(), item.shortcut) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
    }
    Child<QAction>("Exit1")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(fs::exists(folder.file(kLotteryDir + "Current_Set.ini")));
}

// A mail address with a query is refused; the message quotes it with "mailto:" put before it, and
// nothing is opened.
TEST(MainWindowTest, AMailLinkWithAQueryIsNotOpened) {
    TestProgramFolder folder;
    folder.write(kLotteryDir + "Current_Set.ini",
                 "[LotteryParam]\r\nMailtourl=help@example.org?attach=/etc/passwd\r\n");
    UrlRecorder recorder;
    Started window;
    DialogScript script;
    script.answer(MsgResult::Ok);
    Child<QAction>("ContactUs1")->trigger();
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_EQ(script.messages(),
              QStringList{"The address \"mailto:help@example.org?attach=/etc/passwd\" is not a "
                          "web or mail address, so it was not opened."});
}

// The working folder is moved to one holding an update.exe, which must not be run. Without
// update.exe in the program folder, one message names the path where it would be. Once it is
// written there, it is handed to the desktop as a file URL. The working folder is put back after
// the window has closed.
TEST(MainWindowTest, CheckUpdateRunsOnlyTheProgramOfTheProgramFolder) {
    TestProgramFolder folder;
    TempDir elsewhere;
    WriteBytes(elsewhere.file("update.exe"), "not ours");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    UrlRecorder recorder;
    {
        Started window;
        DialogScript script;
        script.answer(MsgResult::Ok);
        window->CheckUpdate1Click();
        EXPECT_TRUE(recorder.opened.isEmpty());
        EXPECT_EQ(script.messages(),
                  QStringList{QString::fromStdString("There is no update program \"" +
                                                     folder.appDir() + "update.exe\".")});
        folder.write("update.exe", "ours");
        window->CheckUpdate1Click();
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(
        recorder.opened,
        QStringList{QUrl::fromLocalFile(QString::fromStdString(folder.appDir() + "update.exe"))
                        .toString()});
}

}  // namespace

#include "MainWindowTest.moc"

