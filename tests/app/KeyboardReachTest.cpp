#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/KeyboardReach.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

// The main window opens with the focus in the drawings list; from there Tab and Shift+Tab
// reach every button and tab, through the filter and ticket grids and out of them.
TEST(KeyboardReach, EveryButtonAndTabOfTheMainWindow) {
    TestProgramFolder folder;
    Started window;
    frmMaim->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    EXPECT_EQ(QApplication::focusWidget(), frmMaim->ui->ComboDrawndata);
    ExpectEveryControlReachedByTab(frmMaim, 2000);
}

}  // namespace
