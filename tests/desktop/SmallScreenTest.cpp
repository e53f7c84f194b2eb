// The windows on a small screen (1024 by 600 pixels, 1366 by 768 at 150 %, 1920 by 1200 at
// 225 %), under a real window manager: shown as the program shows it at start, the main window
// is maximised with its title bar in sight; un-maximised, by the program or by the window
// manager's button, it comes back inside the screen at its size of before, not the maximised
// one. Every other kind of window opens with its title bar in sight, stays inside the screen
// maximised and un-maximised, and comes back at its size of before.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/U_main.h"
#include "desktop/Desktop.h"
#include "platform/gui/Dialogs.h"
#include "support/LongHistory.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

using desktop::WaitFor;

// A program folder with 200 drawings and tickets, so that every window opens.
struct WithHistory {
    WithHistory() {
        folder.write("Drawings/Delaware_Midday_Pick-4.dat",
                     DrawingLines(DriftingHistory(200, 4, 9)));
        folder.write("Data/Tickets.Txt", ReadFixture("tickets/unsorted.Txt"));
    }
    TestProgramFolder folder;
};

// The program started on it as it starts, its main window shown maximised.
struct StartedMaximised : WithHistory {
    Started window{FirstShowing::AsAtStart};
};

// The screen's room free of panels, in device pixels.
QRect FreeArea() { return desktop::WorkArea(); }

bool Settled() {
    return desktop::ActiveWindow() == frmMaim->winId() && desktop::FrameKnown(frmMaim);
}

// Why `window` is not yet back inside its screen from maximised: a frame outside it, the fault
// these sessions look for, is named as such; a window still maximised or not yet framed, which
// a window manager's late answer may leave, is told apart.
std::string NotBackInside(const QWidget* window) {
    const QRect frame = desktop::FrameOnScreen(window);
    if (!FreeArea().contains(frame)) return desktop::OutsideItsScreen(frame, FreeArea());
    if (desktop::IsMaximised(window) || window->isMaximized())
        return "still maximised: " + desktop::Text(frame);
    return "its frame not yet known: " + desktop::Text(frame);
}

bool TitleBarInSight(const QWidget* window) {
    const QRect title = desktop::TitleBarOnScreen(window);
    return title.height() > 0 && FreeArea().contains(title);
}

// Whether `frame` stands where `before` did, in device pixels, give or take the rounding of
// pixels that Qt scales.
bool AtThePlaceOf(const QRect& frame, const QRect& before, const QWidget* window) {
    const int rounding = 2 * static_cast<int>(std::ceil(window->devicePixelRatio()));
    return std::abs(frame.left() - before.left()) <= rounding &&
           std::abs(frame.top() - before.top()) <= rounding &&
           std::abs(frame.right() - before.right()) <= rounding &&
           std::abs(frame.bottom() - before.bottom()) <= rounding;
}

// Whether the window system has told Qt that a window is maximised. A program's own request
// makes Qt's state maximised at once; Qt learns the window manager's answer later, reading
// the window's state then, not as it was: an un-maximise that comes first leaves Qt with no
// change to hear, and the window maximised to it for good. A user's click on the title bar's
// button comes long after; a test's must wait for it.
class MaximisedHeard : public QObject {
public:
    explicit MaximisedHeard(QWidget* window) : window_(window->windowHandle()) {
        window_->installEventFilter(this);
    }
    ~MaximisedHeard() override { window_->removeEventFilter(this); }
    bool heard() const { return heard_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            event->spontaneous())
            heard_ = window_->windowStates().testFlag(Qt::WindowMaximized);
        return false;
    }

private:
    QWindow* window_;
    bool heard_ = false;
};

// Once the window manager has `window` up, its title bar is in sight; where it can be
// maximised, maximised by the program and by the window manager's button, it is maximised
// inside the screen, and un-maximised by the window manager's button it comes back at its
// place and size of before.
void ExpectInSightMaximisedAndRestored(QWidget* window) {
    // Some window managers (xfwm4) keep a modal window from the focus that the program asked
    // for it: framed is enough.
    const auto framed = [&] {
        return desktop::FrameKnown(window) && desktop::TitleBarOnScreen(window).height() > 0;
    };
    ASSERT_TRUE(WaitFor(framed)) << "not framed";
    EXPECT_TRUE(WaitFor([&] { return FreeArea().contains(desktop::FrameOnScreen(window)); }))
        << "opened: " << desktop::OutsideItsScreen(desktop::FrameOnScreen(window), FreeArea());
    if (!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) return;
    const struct {
        const char* way;
        std::function<void()> maximise;
    } ways[] = {
        {"maximised by the window manager", [&] { desktop::MaximiseByWindowManager(window); }},
        {"maximised by the program", [&] { window->showMaximized(); }},
    };
    for (const auto& [way, maximise] : ways) {
        SCOPED_TRACE(way);
        const QRect before = desktop::FrameOnScreen(window);
        const MaximisedHeard told(window);
        maximise();
        EXPECT_TRUE(WaitFor([&] {
            return desktop::IsMaximised(window) && framed() && told.heard();
        })) << "not maximised";
        // The window manager draws the maximised frame in steps.
        EXPECT_TRUE(WaitFor([&] { return TitleBarInSight(window); }))
            << desktop::OutsideItsScreen(desktop::FrameOnScreen(window), FreeArea());
        desktop::UnmaximiseByWindowManager(window);
        EXPECT_TRUE(WaitFor([&] {
            return !desktop::IsMaximised(window) && !window->isMaximized() && framed() &&
                   FreeArea().contains(desktop::FrameOnScreen(window));
        })) << NotBackInside(window);
        EXPECT_TRUE(
            WaitFor([&] { return AtThePlaceOf(desktop::FrameOnScreen(window), before, window); }))
            << "restored to " << desktop::Text(desktop::FrameOnScreen(window)) << ", before "
            << desktop::Text(before);
    }
}

}  // namespace

TEST_F(OnSmallScreen, TheMainWindowOpensMaximisedItsTitleBarInSight) {
    StartedMaximised program;
    ASSERT_TRUE(QRect(0, 0, 1024, 600).contains(QRect(QPoint(), frmMaim->screen()->size())))
        << frmMaim->screen()->size().width() << "x" << frmMaim->screen()->size().height();
    EXPECT_TRUE(WaitFor([] { return desktop::IsMaximised(frmMaim) && Settled(); }))
        << "not maximised";
    const QRect title = desktop::TitleBarOnScreen(frmMaim);
    EXPECT_TRUE(title.height() > 0 && FreeArea().contains(title))
        << desktop::OutsideItsScreen(title, FreeArea());
}

TEST_F(OnSmallScreen, TheUnmaximisedMainWindowComesBackInsideAtItsSizeOfBefore) {
    const struct {
        const char* way;
        std::function<void()> unmaximise;
    } ways[] = {
        {"by the program", [] { frmMaim->showNormal(); }},
        {"by the window manager", [] { desktop::UnmaximiseByWindowManager(frmMaim); }},
    };
    for (const auto& [way, unmaximise] : ways) {
        SCOPED_TRACE(way);
        StartedMaximised program;
        ASSERT_TRUE(WaitFor([] { return desktop::IsMaximised(frmMaim) && Settled(); }));
        const QRect maximised = desktop::FrameOnScreen(frmMaim);
        const int widthBefore = frmMaim->normalGeometry().width();
        unmaximise();
        EXPECT_TRUE(WaitFor([] {
            return !desktop::IsMaximised(frmMaim) && !frmMaim->isMaximized() && Settled() &&
                   FreeArea().contains(desktop::FrameOnScreen(frmMaim));
        })) << NotBackInside(frmMaim);
        // A window whose size of before is larger than the screen fills it.
        if (widthBefore + 40 < frmMaim->screen()->availableGeometry().width()) {
            EXPECT_LT(desktop::FrameOnScreen(frmMaim).width(), maximised.width() - 40)
                << desktop::Text(desktop::FrameOnScreen(frmMaim)) << ", maximised "
                << desktop::Text(maximised);
        }
    }
}

TEST_F(OnSmallScreen, EveryKindOfWindowKeepsItsTitleBarInSightMaximisedAndRestored) {
    StartedMaximised program;
    ASSERT_TRUE(WaitFor([] { return desktop::IsMaximised(frmMaim) && Settled(); }));
    const char* const commands[] = {
        "ComprehensiveAnalyze1",  // statistics
        "Prediction1",
        "BtnVideo",  // Search Past Results, wider than 1920x1200 at 225 % allows
        "EditDraings",
        "PrintTickets1",
        "CheckWinning1",
        "TicketsNumbersStatistics1",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        DialogScript script;
        bool shown = false;
        script.onModal([&](QDialog* dialog) {
            shown = true;
            ExpectInSightMaximisedAndRestored(dialog);
            dialog->reject();
        });
        Child<QAction>(command)->trigger();
        // One shown beside the main window.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (shown || top == frmMaim || !top->isVisible() || top->objectName().isEmpty())
                continue;
            shown = true;
            ExpectInSightMaximisedAndRestored(top);
            top->close();
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(WaitFor([] { return Settled(); })) << "the main window is not active again";
    }
}
