#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/U_main.h"
#include "app/U_progressform.h"
#include "filtering/U_filterrepform.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

QRect Monitor(int index) { return QGuiApplication::screens().at(index)->availableGeometry(); }

// Twice the distance between two rectangles' middles, across plus down; 0 when centred.
int OffCentre(const QRect& window, const QRect& anchor) {
    const QPoint off = (window.topLeft() * 2 + QPoint(window.width(), window.height())) -
                       (anchor.topLeft() * 2 + QPoint(anchor.width(), anchor.height()));
    return off.manhattanLength();
}

// The main window moved so that it stands in the middle of `monitor`, as a user drags it.
void MoveMainWindowTo(const QRect& monitor) {
    const QRect frame = frmMaim->frameGeometry();
    frmMaim->move(monitor.center() - QPoint(frame.width() / 2, frame.height() / 2));
    ASSERT_TRUE(monitor.contains(frmMaim->frameGeometry().center()));
}

class OwnersMonitor : public ::testing::Test {
protected:
    TestProgramFolder folder;
    Started window;
};

TEST_F(OwnersMonitor, TheScreensAreTwoMonitorsSideBySide) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens()[0]->geometry(), QRect(0, 0, 1920, 1200));
    EXPECT_EQ(QGuiApplication::screens()[1]->geometry(), QRect(1920, 0, 1600, 900));
}

TEST_F(OwnersMonitor, TheProgressWindowOpensInTheMiddleOfItsOwnersMonitor) {
    for (const int monitor : {1, 0}) {
        SCOPED_TRACE(monitor);
        MoveMainWindowTo(Monitor(monitor));
        const ProgressRun run(frmMaim, 10);
        EXPECT_LE(OffCentre(progresForm->frameGeometry(), Monitor(monitor)), 2)
            << progresForm->frameGeometry().x() << "," << progresForm->frameGeometry().y();
    }
}

// The report is made once at start; every showing puts it on the main window where that
// stands now, on the same monitor or the other; while it is up, it stays where the user
// puts it.
TEST_F(OwnersMonitor, TheReportOpensOnTheMainWindowWhereverThatNowStands) {
    const QRect a = Monitor(0);
    const QRect places[] = {Monitor(1), a.adjusted(0, 0, -a.width() / 3, -a.height() / 3),
                            a.adjusted(a.width() / 3, a.height() / 3, 0, 0), Monitor(1)};
    for (const QRect& place : places) {
        SCOPED_TRACE(std::to_string(place.x()) + "," + std::to_string(place.y()));
        MoveMainWindowTo(place);
        window->ShowLastFilteringReport1->trigger();
        ASSERT_TRUE(filterrepForm->isVisible());
        EXPECT_LE(OffCentre(filterrepForm->frameGeometry(), frmMaim->frameGeometry()), 2);
        const QPoint moved = filterrepForm->pos() + QPoint(40, 30);
        filterrepForm->move(moved);
        window->ShowLastFilteringReport1->trigger();  // shown already: it stays
        EXPECT_EQ(filterrepForm->pos(), moved);
        QTest::mouseClick(filterrepForm->BitBtnCnacel, Qt::LeftButton);
        ASSERT_FALSE(filterrepForm->isVisible());
    }
}

}  // namespace
