#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "app/U_flash.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "platform/gui/Dialogs.h"
#include "statistics/U_statisticform.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

// 400 drawings of a pick-4 with a bonus number, a day apart: enough for every window.
std::string History() {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/" +
                std::to_string(2000 + i / 336);
        for (int k = 0; k < 5; ++k) text += " " + std::to_string((i * (k + 7) + 3 * k) % 10);
        text += "\r\n";
    }
    return text;
}

// Twice the distance of a span's middle from another's; 0 when centred to the pixel.
int Off(int start, int length, int anchorStart, int anchorLength) {
    return std::abs(2 * start + length - 2 * anchorStart - anchorLength);
}

// The program started on a screen of 1600 by 1000 pixels at the scale this program was given.
class WindowsInSight : public ::testing::Test {
protected:
    WindowsInSight() { folder.write("Drawings/Delaware_Midday_Pick-4.dat", History()); }

    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window's frame lies inside the screen's free area, centred on `anchor` as far as
    // that area allows; a window whose least size is larger than the area keeps its top-left
    // corner, its title, in it.
    static void ExpectInSight(const QWidget* window, const QRect& anchor) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(window->isVisible());
        const QRect area = Area();
        const QRect frame = window->frameGeometry();
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        const QSize frameRoom = frame.size() - window->size();
        EXPECT_TRUE(area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
        if (least.width() + frameRoom.width() <= area.width()) {
            EXPECT_LE(frame.right(), area.right()) << frame.width();
            EXPECT_TRUE(Off(frame.x(), frame.width(), anchor.x(), anchor.width()) <= 1 ||
                        frame.left() == area.left() || frame.right() == area.right())
                << "across: " << frame.x() << " of " << frame.width() << " on " << anchor.x()
                << " of " << anchor.width();
        } else {
            EXPECT_EQ(window->width(), least.width());
        }
        if (least.height() + frameRoom.height() <= area.height()) {
            EXPECT_LE(frame.bottom(), area.bottom()) << frame.height();
            EXPECT_TRUE(Off(frame.y(), frame.height(), anchor.y(), anchor.height()) <= 1 ||
                        frame.top() == area.top() || frame.bottom() == area.bottom())
                << "down: " << frame.y() << " of " << frame.height() << " on " << anchor.y()
                << " of " << anchor.height();
        } else {
            EXPECT_EQ(window->height(), least.height());
        }
    }

    // A window the main window opens modally, checked while it is up.
    void ExpectModalInSight(QAction* command) {
        DialogScript script;
        bool shown = false;
        script.onModal([&](QDialog* dialog) {
            shown = true;
            ExpectInSight(dialog, frmMaim->frameGeometry());
        });
        command->trigger();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(script.unexpected().empty());
    }

    TestProgramFolder folder;
};

TEST_F(WindowsInSight, TheScreenIsTheOneAskedFor) {
    const char* asked = std::getenv("ARDEVAL_SCREEN_SCALE");
    const double scale = (asked != nullptr ? std::atoi(asked) : 200) / 100.0;
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), scale);
    EXPECT_EQ(screen->geometry().width(), qRound(1600 / scale));
    EXPECT_EQ(screen->geometry().height(), qRound(1000 / scale));
}

TEST_F(WindowsInSight, TheMainWindowOnTheScreen) {
    Started window;
    ExpectInSight(frmMaim, Area());
}

// The program opens its main window maximised on either screen: at 150 % (1066 by 666) its
// panels fill it as they are laid out, at 200 % (800 by 500) they scroll inside it.
TEST_F(WindowsInSight, TheMainWindowOpensMaximisedItsPanelsScrollingWhereTheyMust) {
    Started window(FirstShowing::AsAtStart);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    EXPECT_TRUE(frmMaim->isMaximized());
    EXPECT_TRUE(Area().contains(frmMaim->frameGeometry().topLeft()));
    const auto* panels = Child<QScrollArea>("PanelsScrollArea");
    ASSERT_NE(panels, nullptr);
    QCoreApplication::sendPostedEvents();  // laid out in the maximised window
    const char* scale = std::getenv("ARDEVAL_SCREEN_SCALE");
    const bool fits = scale != nullptr && std::string(scale) == "150";
    EXPECT_EQ(panels->verticalScrollBar()->isVisible(), !fits);
    EXPECT_FALSE(panels->horizontalScrollBar()->isVisible());
    if (fits) {
        EXPECT_EQ(panels->widget()->size(), panels->viewport()->size());
    }
}

// The program shows its main window maximised at once; its size before that, which it gets
// back when the player un-maximises it, is the one it was laid out with.
TEST_F(WindowsInSight, TheMainWindowUnmaximisedOnTheScreen) {
    ASSERT_TRUE(CreateStartupWindows());
    const struct Ended {
        ~Ended() { DestroyStartupWindows(); }
    } ended;
    frmMaim->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    // The size it had before, given back, is seen before it is looked at.
    struct SizeGivenBack : QObject {
        QSize maximised = frmMaim->size();
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize &&
                static_cast<QResizeEvent*>(event)->size() != maximised)
                seen = true;
            return false;
        }
    } givenBack;
    frmMaim->installEventFilter(&givenBack);
    frmMaim->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return givenBack.seen; }));
    frmMaim->removeEventFilter(&givenBack);
    // Then it is inside the screen's free area, or as small as it can be.
    EXPECT_TRUE(QTest::qWaitFor([] {
        const QRect frame = frmMaim->frameGeometry();
        const QSize least = frmMaim->minimumSize().expandedTo(frmMaim->minimumSizeHint());
        return !frmMaim->isMaximized() && Area().contains(frame.topLeft()) &&
               (Area().contains(frame) || frmMaim->height() == least.height() ||
                frmMaim->width() == least.width());
    }));
    ExpectInSight(frmMaim, frmMaim->frameGeometry());
}

TEST_F(WindowsInSight, TheStatisticsWindowOnTheMainWindow) {
    Started window;
    window->ui->ComprehensiveAnalyze1->trigger();
    ASSERT_NE(statisticForm, nullptr);
    ExpectInSight(statisticForm, frmMaim->frameGeometry());
}

TEST_F(WindowsInSight, ThePredictionWindowOnTheMainWindow) {
    Started window;
    ExpectModalInSight(window->ui->BttPrediction);
}

TEST_F(WindowsInSight, SearchPastResultsAndAboutOnTheMainWindow) {
    Started window;
    ExpectModalInSight(window->ui->BtnVideo);
    ExpectModalInSight(Child<QAction>("About1"));
}

TEST_F(WindowsInSight, TheProgressWindowOnTheScreen) {
    Started window;
    TprogresForm progress(frmMaim);
    progress.Start(3);
    ExpectInSight(&progress, Area());
}

TEST_F(WindowsInSight, TheSplashOnTheScreen) {
    auto* splash = new Tfrmflash();
    splash->show();
    ExpectInSight(splash, Area());
    splash->close();  // frees itself
}

}  // namespace
