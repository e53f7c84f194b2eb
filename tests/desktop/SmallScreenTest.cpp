// The main window on a screen of 1024 by 600 pixels, under a real window manager: shown as the
// program shows it at start, it is maximised with its title bar in sight; un-maximised, by the
// program or by the window manager's button, it comes back inside the screen at its size of
// before, not the maximised one.
#include <QScreen>
#include <QWidget>
#include <functional>

#include "app/U_main.h"
#include "desktop/Desktop.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

using desktop::WaitFor;

// The program started as it starts, its main window shown maximised.
struct StartedMaximised {
    TestProgramFolder folder;
    Started window{FirstShowing::AsAtStart};
};

// The screen's room free of panels, in device pixels.
QRect FreeArea() { return desktop::DevicePixels(frmMaim->screen()->availableGeometry()); }

bool Settled() {
    return desktop::ActiveWindow() == frmMaim->winId() && desktop::FrameKnown(frmMaim);
}

}  // namespace

TEST_F(OnSmallScreen, TheMainWindowOpensMaximisedItsTitleBarInSight) {
    StartedMaximised program;
    ASSERT_EQ(frmMaim->screen()->size(), QSize(1024, 600));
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
        unmaximise();
        EXPECT_TRUE(WaitFor([] {
            return !desktop::IsMaximised(frmMaim) && !frmMaim->isMaximized() && Settled() &&
                   FreeArea().contains(desktop::FrameOnScreen(frmMaim));
        })) << desktop::OutsideItsScreen(desktop::FrameOnScreen(frmMaim), FreeArea());
        EXPECT_LT(desktop::FrameOnScreen(frmMaim).width(), maximised.width() - 40)
            << desktop::Text(desktop::FrameOnScreen(frmMaim)) << ", maximised "
            << desktop::Text(maximised);
    }
}
