#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <stdexcept>

#include "app/U_main.h"
#include "platform/gui/WindowPlacement.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    ADD_FAILURE() << "no screen " << name.toStdString();
    return QGuiApplication::primaryScreen();
}

// Whether `widget` lies whole in the part of the panels in sight.
bool InSight(const QWidget* widget, const QScrollArea* panels) {
    const QRect place(widget->mapTo(panels->viewport(), QPoint(0, 0)), widget->size());
    return panels->viewport()->rect().contains(place);
}

// The program started with its main window on a small screen, shown as at start.
class MainWindowOnSmallScreen : public ::testing::TestWithParam<const char*> {
protected:
    MainWindowOnSmallScreen() {
        if (!CreateStartupWindows()) throw std::runtime_error("the start-up was refused");
        frmMaim->setScreen(screen);
        frmMaim->move(screen->geometry().topLeft());
        ShowMaximisedWhereItFits(frmMaim);
    }
    ~MainWindowOnSmallScreen() override { DestroyStartupWindows(); }

    TestProgramFolder folder;
    QScreen* screen = ScreenNamed(GetParam());
};

// Its panels scroll inside it, so that it opens maximised, its title in sight, and every
// panel is reached by scrolling.
TEST_P(MainWindowOnSmallScreen, OpensMaximisedItsPanelsScrolling) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    EXPECT_TRUE(frmMaim->isMaximized());
    // At 150 % the free area's logical size is rounded: half a pixel over its edge is allowed.
    const QRect area = screen->availableGeometry().adjusted(0, 0, 1, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return area.contains(frmMaim->frameGeometry()) &&
               frmMaim->width() >= screen->availableGeometry().width() - 4;
    })) << frmMaim->frameGeometry().x()
        << "," << frmMaim->frameGeometry().y() << " " << frmMaim->frameGeometry().width() << "x"
        << frmMaim->frameGeometry().height();
    QCoreApplication::sendPostedEvents();  // the panels laid out in their new room

    auto* panels = frmMaim->findChild<QScrollArea*>("PanelsScrollArea");
    ASSERT_NE(panels, nullptr);
    const QWidget* top = frmMaim->findChild<QLabel*>("RzPanel6Caption");
    const QWidget* bottom = frmMaim->findChild<QPushButton*>("BitBtnFiltering");
    ASSERT_TRUE(top != nullptr && bottom != nullptr);
    const bool scrolls = !InSight(bottom, panels);
    EXPECT_EQ(scrolls, panels->verticalScrollBar()->isVisible());
    // The scroll bar's arrows take them to their end, and back.
    for (int click = 0; click < 100 && !InSight(bottom, panels); ++click)
        user::ClickScrollArrow(panels->verticalScrollBar());
    EXPECT_TRUE(InSight(bottom, panels));
    for (int click = 0; click < 100 && !InSight(top, panels); ++click)
        user::ClickScrollArrow(panels->verticalScrollBar(), false);
    EXPECT_TRUE(InSight(top, panels));
}

INSTANTIATE_TEST_SUITE_P(NetbookAndLaptop, MainWindowOnSmallScreen,
                         ::testing::Values("Netbook", "Laptop"));

}  // namespace
