// Windows the player opens from the main window, under real window managers: the keys go to a
// window as it opens, a minimised one comes back where it was, the main window keeps its frame
// on the screen when un-maximised, windows open whole on the monitor of the window they come
// from, and the window manager shows every title alone.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <functional>
#include <string>

#include "app/U_generalunit.h"
#include "app/U_main.h"
#include "desktop/Desktop.h"
#include "platform/gui/Dialogs.h"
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
    EXPECT_TRUE(
        WaitFor([] { return !desktop::IsMinimised(statisticForm) && IsActive(statisticForm); }));
    EXPECT_FALSE(statisticForm->isMinimized());
    CloseStatistics();
}

// Shown maximised at start, as the program shows it, then un-maximised: once the window
// manager has it un-maximised, the main window's frame, title bar and status bar included, is
// inside the screen. The window manager answers in several steps, and on a busy machine its
// last can come after the program has looked.
TEST_F(OnOpenboxAt150, TheUnmaximisedMainWindowsFrameIsOnTheScreen) {
    WithHistory history;
    ASSERT_TRUE(CreateStartupWindows());
    const struct Ended {
        ~Ended() { DestroyStartupWindows(); }
    } ended;
    frmMaim->showMaximized();
    ASSERT_TRUE(WaitFor([] { return IsActive(frmMaim) && desktop::IsMaximised(frmMaim); }));
    const qreal scale = frmMaim->devicePixelRatioF();
    const QSize size = frmMaim->screen()->size();
    // At 150 % Qt rounds the screen's logical size up (1000 pixels are 667, not 666.67): the
    // half pixel over the edge that this gives is allowed.
    const QRect screen(0, 0, static_cast<int>(size.width() * scale) + 1,
                       static_cast<int>(size.height() * scale) + 1);
    frmMaim->showNormal();
    EXPECT_TRUE(WaitFor([&] {
        return !desktop::IsMaximised(frmMaim) && screen.contains(desktop::FrameOnScreen(frmMaim));
    })) << desktop::OutsideItsScreen(desktop::FrameOnScreen(frmMaim), screen);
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

namespace {

// Whether the window manager has `window` active, and Qt has heard where it put it.
bool Settled(const QWidget* window) { return IsActive(window) && desktop::FrameKnown(window); }

// Runs `open`, which shows a modal window and returns once it is closed, and hands that window
// to `look` once the window manager has it active, or after 5 s; then closes it.
void LookAtModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    int ticks = 0;
    QTimer looker;
    QObject::connect(&looker, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || (!IsActive(modal) && ++ticks < 100)) return;
        look(modal);
        modal->reject();
    });
    looker.start(50);
    open();
}

}  // namespace

// Moved by the player, minimised through the window manager and brought back, by its command
// or from the task bar, the statistics window comes back where the player left it.
TEST_F(OnAnyWindowManager, AMinimisedWindowComesBackWhereThePlayerLeftIt) {
    StartedActive program;
    ClickToolbarButton(program.window->ui->BtnInsertImage);
    ASSERT_TRUE(WaitFor([] { return Settled(statisticForm); }));
    const struct {
        const char* way;
        std::function<void()> bringBack;
    } ways[] = {
        {"by its command", [&] { ClickToolbarButton(program.window->ui->BtnInsertImage); }},
        {"from the task bar", [] { desktop::ActivateByWindowManager(statisticForm); }},
    };
    for (const auto& [way, bringBack] : ways) {
        SCOPED_TRACE(way);
        const QRect opened = desktop::FrameOnScreen(statisticForm);
        desktop::MoveByWindowManager(statisticForm, opened.topLeft() + QPoint(160, 90));
        ASSERT_TRUE(WaitFor([&] {
            return Settled(statisticForm) &&
                   (desktop::FrameOnScreen(statisticForm).topLeft() - opened.topLeft())
                           .manhattanLength() > 100;
        })) << desktop::Text(desktop::FrameOnScreen(statisticForm));
        const QRect left = desktop::FrameOnScreen(statisticForm);

        desktop::MinimiseByWindowManager(statisticForm);
        ASSERT_TRUE(WaitFor([] { return desktop::IsMinimised(statisticForm); }));
        desktop::ActivateByWindowManager(frmMaim);
        ASSERT_TRUE(WaitFor([] { return IsActive(frmMaim); }));
        bringBack();
        ASSERT_TRUE(
            WaitFor([] { return !desktop::IsMinimised(statisticForm) && Settled(statisticForm); }));
        EXPECT_EQ(desktop::FrameOnScreen(statisticForm), left)
            << desktop::Text(desktop::FrameOnScreen(statisticForm)) << " left at "
            << desktop::Text(left);
    }
    CloseStatistics();
}

// At 150 %, with the main window on the second monitor, the statistics window opens whole on
// that monitor, title bar included, at its first and second showing, and so does "Search
// Past Results".
TEST_F(OnIcewmAt150, WindowsOpenWholeOnTheMainWindowsMonitor) {
    StartedActive program;
    // The whole history is searched: no note on too few drawings comes first.
    program.folder.write(kLotteryDir + "Current_Set.ini", "[Search]\r\nSearchIndex=4\r\n");
    const QRect b = desktop::Monitors().at(1);
    frmMaim->resize(frmMaim->width(), b.height() * 3 / 4);  // at 150 % it is taller than b
    ASSERT_TRUE(desktop::MoveWindowTo(frmMaim, b));
    const QRect bOnScreen = desktop::DevicePixels(b);
    const auto wholeOnB = [&](const QWidget* window) {
        return IsActive(window) && bOnScreen.contains(desktop::FrameOnScreen(window));
    };
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing == 1 ? "first showing" : "second showing");
        ClickToolbarButton(program.window->ui->BtnInsertImage);
        ASSERT_TRUE(WaitFor([] { return statisticForm != nullptr; }));
        EXPECT_TRUE(WaitFor([&] { return wholeOnB(statisticForm); }))
            << desktop::OutsideItsScreen(desktop::FrameOnScreen(statisticForm), bOnScreen);
        CloseStatistics();
    }

    QString looked;
    LookAtModal([&] { program.window->ui->BtnVideo->trigger(); },
                [&](QWidget* dialog) {
                    looked = dialog->objectName();
                    EXPECT_TRUE(WaitFor([&] { return wholeOnB(dialog); }))
                        << desktop::OutsideItsScreen(desktop::FrameOnScreen(dialog), bOnScreen);
                });
    EXPECT_EQ(looked, "FormVideo");
}
// A window without owner, the replace question or a save dialog, opens in the middle of the
// monitor of the window the player works in.
TEST_F(OnAnyWindowManager, AWindowWithoutOwnerOpensOnTheActiveWindowsMonitor) {
    StartedActive program;
    const QRect b = desktop::Monitors().at(1);
    ASSERT_TRUE(desktop::MoveWindowTo(frmMaim, b));
    const std::string existing = program.folder.file("Current_Set.ini");
    program.folder.write("Current_Set.ini", "");
    const struct {
        const char* window;
        std::function<void()> open;
    } windows[] = {
        {"the replace question", [&] { EXPECT_FALSE(MayReplaceFile(existing)); }},
        {"a save dialog", [] { GetSaveFileName(nullptr, "Save As", "Txt File(*.txt)|*.txt"); }},
    };
    for (const auto& [window, open] : windows) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(
            WaitFor([] { return IsActive(frmMaim) && QApplication::activeWindow() == frmMaim; }));
        QRect frame;
        LookAtModal(open, [&](QWidget* modal) {
            EXPECT_TRUE(IsActive(modal));
            frame = desktop::FrameOnScreen(modal);
        });
        ASSERT_TRUE(frame.isValid());
        // The monitor's free room may lose a panel's height; across it is whole.
        EXPECT_LE(std::abs(frame.center().x() - b.center().x()), 1) << desktop::Text(frame);
        EXPECT_LE(std::abs(frame.center().y() - b.center().y()), 40) << desktop::Text(frame);
    }
}

namespace {

// Whether the program is done with `window` for now: what it had posted is handled, and the
// window manager has the window where Qt has it (nothing asked for is on its way).
bool Done(const QWidget* window) {
    QCoreApplication::sendPostedEvents();
    return Settled(window);
}

}  // namespace

// Un-maximised, the main window is kept inside the screen until the window manager has it
// back; moved partly off its monitor by the player after that, it stays where the player put it.
// Under openbox: icewm keeps a window that asks to be moved on its monitor.
TEST_F(OnOpenbox, AWindowMovedPartlyOffItsMonitorAfterAnUnmaximiseStaysThere) {
    StartedActive program;
    const QRect a = desktop::DevicePixels(desktop::Monitors().at(0));
    frmMaim->showMaximized();
    // Qt must hear of the maximised place, or the un-maximised one brings it nothing new.
    ASSERT_TRUE(WaitFor(
        [] { return desktop::IsMaximised(frmMaim) && frmMaim->isMaximized() && Done(frmMaim); }));
    frmMaim->showNormal();
    ASSERT_TRUE(WaitFor([&] {
        return !desktop::IsMaximised(frmMaim) && Done(frmMaim) &&
               a.contains(desktop::FrameOnScreen(frmMaim));
    })) << desktop::OutsideItsScreen(desktop::FrameOnScreen(frmMaim), a);

    // Across the edge onto the next monitor, as the window manager lets the player do: off
    // the screen of the window's middle, which is the screen it was kept inside.
    const QRect restored = desktop::FrameOnScreen(frmMaim);
    desktop::MoveByWindowManager(frmMaim,
                                 QPoint(a.right() - restored.width() + 200, restored.top()));
    const auto partlyOff = [&] {
        return desktop::FrameOnScreen(frmMaim).right() > a.right() + 100;
    };
    ASSERT_TRUE(WaitFor([&] { return partlyOff() && Done(frmMaim); }))
        << desktop::Text(desktop::FrameOnScreen(frmMaim)) << " moved from "
        << desktop::Text(restored);
    QCoreApplication::processEvents();  // what the move set off, by a timer too
    EXPECT_TRUE(partlyOff() && Done(frmMaim)) << "pulled back";
}

// A message over the statistics window gives the keys back to it once answered: openbox gives
// the focus to the main window, passing over a tool window.
TEST_F(OnOpenbox, AMessageOverTheStatisticsWindowGivesItTheKeysBack) {
    StartedActive program;
    desktop::PressKeys("ctrl+a");  // "Base"
    ASSERT_TRUE(WaitFor([] { return statisticForm != nullptr && Settled(statisticForm); }));
    LookAtModal(
        [] {
            MessageBox(statisticForm, "Contain Positions must >=2. ", "Tip", MsgButtons::Ok,
                       MsgIcon::Information);
        },
        [](QWidget*) {});
    EXPECT_TRUE(WaitFor([] { return IsActive(statisticForm); }))
        << "the main window is active: " << IsActive(frmMaim);
    EXPECT_EQ(desktop::FocusWindow(), statisticForm->winId());
    CloseStatistics();
}
