// Windows the player opens from the main window, under real window managers: the keys go to a
// window as it opens, a minimised one comes back with its command, the main window keeps its
// frame on the screen when un-maximised, and the window manager shows every title alone.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <string>

#include "app/U_main.h"
#include "desktop/Desktop.h"
#include "statistics/U_statisticform.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

using desktop::ActiveWindow;
using desktop::WaitFor;

const std::string kLotteryDir = "Delaware Midday Pick-4/";

// A program folder whose history holds 40 drawings, enough for the statistics window.
class WithHistory {
public:
    WithHistory() {
        folder.write("Drawings/Delaware_Midday_Pick-4.dat",
                     ReadFixture("statistics/drawings40.dat"));
    }
    TestProgramFolder folder;
};

// The program started on it, its main window shown and active.
class StartedActive : public WithHistory {
public:
    StartedActive() {
        EXPECT_TRUE(WaitFor([] { return ActiveWindow() == frmMaim->winId(); }))
            << "the main window is not active";
    }
    Started window;
};

// The main window's tool bar button of `action`, clicked through the X server.
void ClickToolbarButton(QAction* action) {
    for (QToolBar* bar : frmMaim->findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
            desktop::Click(button);
            return;
        }
    }
    ADD_FAILURE() << "no tool bar button for " << action->text().toStdString();
}

bool IsActive(const QWidget* window) {
    return window != nullptr && ActiveWindow() == window->winId();
}

void CloseStatistics() {
    if (statisticForm != nullptr) statisticForm->close();
    WaitFor([] { return statisticForm == nullptr && IsActive(frmMaim); });
}

}  // namespace

// The statistics window, opened by a click on its tool bar button or by its key, is the
// window the keys go to.
TEST_F(OnOpenbox, TheStatisticsWindowOpensWithTheFocus) {
    StartedActive program;
    ClickToolbarButton(program.window->ui->BtnInsertImage);
    ASSERT_TRUE(WaitFor([] { return statisticForm != nullptr; }));
    EXPECT_TRUE(WaitFor([] { return IsActive(statisticForm); })) << "by the tool bar button";
    EXPECT_EQ(desktop::FocusWindow(), statisticForm->winId());
    EXPECT_EQ(desktop::TitleOnScreen(statisticForm), "Statistics");
    CloseStatistics();

    ASSERT_TRUE(IsActive(frmMaim));
    desktop::PressKeys("ctrl+a");  // "Base"
    ASSERT_TRUE(WaitFor([] { return statisticForm != nullptr; }));
    EXPECT_TRUE(WaitFor([] { return IsActive(statisticForm); })) << "by its key";
    EXPECT_EQ(desktop::FocusWindow(), statisticForm->winId());
    CloseStatistics();
}

// Minimised through the window manager, the statistics window comes back with its tool bar
// button: not minimised, and active.
TEST_F(OnIcewm, AMinimisedStatisticsWindowComesBackWithItsCommand) {
    StartedActive program;
    ClickToolbarButton(program.window->ui->BtnInsertImage);
    ASSERT_TRUE(WaitFor([] { return IsActive(statisticForm); }));
    statisticForm->showMinimized();
    ASSERT_TRUE(WaitFor([] { return desktop::IsMinimised(statisticForm); }, 15000));
    frmMaim->activateWindow();
    ASSERT_TRUE(WaitFor([] { return IsActive(frmMaim); }));

    ClickToolbarButton(program.window->ui->BtnInsertImage);
    EXPECT_TRUE(WaitFor([] {
        return !desktop::IsMinimised(statisticForm) && IsActive(statisticForm);
    }));
    EXPECT_FALSE(statisticForm->isMinimized());
    CloseStatistics();
}

// Shown maximised at start, as the program shows it, then un-maximised: the main window's
// frame, title bar and status bar included, is inside the screen.
TEST_F(OnOpenboxAt150, TheUnmaximisedMainWindowsFrameIsOnTheScreen) {
    WithHistory history;
    ASSERT_TRUE(CreateStartupWindows());
    const struct Ended {
        ~Ended() { DestroyStartupWindows(); }
    } ended;
    frmMaim->showMaximized();
    ASSERT_TRUE(WaitFor([] { return IsActive(frmMaim) && frmMaim->isMaximized(); }));
    const qreal scale = frmMaim->devicePixelRatioF();
    const QSize size = frmMaim->screen()->size();
    // At 150 % Qt rounds the screen's logical size up (1000 pixels are 667, not 666.67): the
    // half pixel over the edge that this gives is allowed.
    const QRect screen(0, 0, static_cast<int>(size.width() * scale) + 1,
                       static_cast<int>(size.height() * scale) + 1);

    frmMaim->showNormal();
    ASSERT_TRUE(WaitFor([] { return !frmMaim->isMaximized(); }));
    EXPECT_TRUE(WaitFor([&] { return screen.contains(desktop::FrameOnScreen(frmMaim)); }))
        << "frame " << desktop::FrameOnScreen(frmMaim).y() << "+"
        << desktop::FrameOnScreen(frmMaim).height() << " on a screen of " << screen.height();
}

// The window manager shows a message box's caption, the main window's program name and a
// tool window's caption as they are, with nothing added.
TEST_F(OnAnyWindowManager, TheWindowManagerShowsEveryTitleAlone) {
    TestProgramFolder folder;  // no history: the statistics command says so in a box
    folder.write(kLotteryDir + "Current_Set.ini", "[LotteryParam]\r\nProgramName=My Lotto\r\n");
    Started window;
    ASSERT_TRUE(WaitFor([] { return IsActive(frmMaim); }));
    EXPECT_TRUE(WaitFor([] { return desktop::TitleOnScreen(frmMaim) == "My Lotto"; }))
        << desktop::TitleOnScreen(frmMaim).toStdString();

    // The box runs its own event loop: it is read and closed from there.
    QString caption, onScreen;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        onScreen = desktop::TitleOnScreen(box);
        if (onScreen.isEmpty()) return;
        caption = box->windowTitle();
        box->accept();
    });
    reader.start(50);
    ClickToolbarButton(window->ui->BtnInsertImage);
    ASSERT_TRUE(WaitFor([&] { return !caption.isEmpty(); }));
    EXPECT_EQ(caption, "Information");
    EXPECT_EQ(onScreen, "Information");
}
