#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "platform/gui/CaptionFit.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

// Every button, check box and list of the main window shows its caption whole, on every
// page of its tabs.
TEST(MainWindowCaptions, NoneIsCut) {
    TestProgramFolder folder;
    Started window;
    window->resize(window->minimumSizeHint());
    EXPECT_EQ(CutCaptions(frmMaim).join("\n").toStdString(), "");
    for (QTabWidget* tabs : frmMaim->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            EXPECT_EQ(CutCaptions(frmMaim).join("\n").toStdString(), "")
                << tabs->objectName().toStdString() << " page " << page;
        }
    }
}

TEST(CaptionFit, AButtonGrowsToItsCaptionAndKeepsItsGivenSizeAsTheLeast) {
    QWidget panel;
    auto* narrow = new QPushButton("Generate Tickets >>", &panel);
    narrow->setMaximumWidth(30);
    auto* wide = new QPushButton("Go", &panel);
    wide->setFixedWidth(120);
    panel.show();
    EXPECT_GT(CaptionShortfall(narrow), 0);
    FitCaptions(&panel);
    EXPECT_EQ(CaptionShortfall(narrow), 0);
    EXPECT_GE(narrow->minimumWidth(), 30);
    EXPECT_EQ(wide->width(), 120);
}

}  // namespace
