#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <sstream>
#include <stdexcept>

#include "app/U_main.h"
#include "platform/gui/WindowPlacement.h"
#include "support/EveryWindow.h"
#include "support/TestProgramFolder.h"

namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    throw std::runtime_error("no screen " + name.toStdString());
}

std::string Text(const QRect& r) {
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// The program started with its main window on a small screen, shown as at start, a history and
// tickets at hand so that every window opens.
class EveryWindowOnSmallScreen : public ::testing::TestWithParam<const char*> {
protected:
    EveryWindowOnSmallScreen() {
        folder.write("Drawings/Delaware_Midday_Pick-4.dat",
                     ReadFixture("statistics/drawings40.dat"));
        folder.write("Data/Tickets.Txt", ReadFixture("tickets/unsorted.Txt"));
        if (!CreateStartupWindows()) throw std::runtime_error("the start-up was refused");
        frmMaim->setScreen(screen);
        frmMaim->move(screen->geometry().topLeft());
        ShowMaximisedWhereItFits(frmMaim);
    }
    ~EveryWindowOnSmallScreen() override { DestroyStartupWindows(); }

    // Whether the window's frame lies inside the free area of the screen: at a scale that
    // leaves fractions of a pixel, the frame's and the area's logical pixels are rounded.
    bool Inside(const QWidget* window) const {
        const int rounding = screen->devicePixelRatio() == 1.0 ? 0 : 1;
        return window->screen() == screen &&
               screen->availableGeometry()
                   .adjusted(-rounding, -rounding, rounding, rounding)
                   .contains(window->frameGeometry());
    }

    void ExpectInside(const QWidget* window, const char* state) const {
        EXPECT_TRUE(Inside(window)) << state << ": " << Text(window->frameGeometry()) << " on "
                                    << window->screen()->name().toStdString()
                                    << ", whose free area is " << Text(screen->availableGeometry());
    }

    // Maximised, the window fills the free area of its screen, give or take the rounding of a
    // scale that leaves a fraction of a pixel; restored, it comes back where it was.
    void ExpectMaximisedAndRestoredThere(QWidget* window) const {
        const QRect before = window->geometry();
        window->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QSize frame = window->frameGeometry().size() + QSize(1, 1);
            return window->isMaximized() &&
                   frame.expandedTo(screen->availableGeometry().size()) == frame;
        })) << "maximised: "
            << Text(window->frameGeometry());
        ExpectInside(window, "maximised");
        window->showNormal();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !window->isMaximized() && window->geometry() == before; }))
            << "restored: " << Text(window->geometry()) << ", opened at " << Text(before);
        ExpectInside(window, "restored");
    }

    TestProgramFolder folder;
    QScreen* screen = ScreenNamed(GetParam());
};

// Every window opens on the screen of the main window, inside its free area with its title at
// the top, and is maximised and restored there; one whose least size is larger than the area
// scrolls its contents.
TEST_P(EveryWindowOnSmallScreen, OpensInsideItsOwnersScreenAndIsMaximisedAndRestoredThere) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    ForEveryWindow([&](QWidget* window, const std::string& name) {
        SCOPED_TRACE(name);
        ExpectInside(window, "opened");
        // The main window's own tests maximise and restore it.
        if (window != frmMaim && window->minimumSize() != window->maximumSize()) ExpectMaximisedAndRestoredThere(window);
    });
}

INSTANTIATE_TEST_SUITE_P(NetbookLaptopAndDesktop, EveryWindowOnSmallScreen,
                         ::testing::Values("Netbook", "Laptop", "Desktop"));

}  // namespace
