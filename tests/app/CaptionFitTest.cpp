#include <gtest/gtest.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/gui/CaptionFit.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/WidgetLayout.h"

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

// A panel given a width narrower than its buttons need grows to hold them side by side, down
// to the least size of its window.
TEST(CaptionFit, APanelGivenAWidthGrowsToHoldItsButtons) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* panel = new QFrame(&window);
    panel->setObjectName("Panel");
    panel->setFixedWidth(60);
    layout->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    for (const char* caption : {"Cheked All", "Clear All", "Assistant"})
        row->addWidget(new QPushButton(caption, panel));
    window.show();
    FitCaptions(&window);
    window.resize(window.minimumSizeHint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(ControlsOverlapping(&window), std::vector<std::string>{});
}

// A button that drops its menu down at once draws its caption centred over the whole button,
// its arrow at the right: it takes room for both.
TEST(CaptionFit, AMenuButtonShowsItsCaptionLeftOfItsArrow) {
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    auto* button = new QToolButton(&panel);
    button->setObjectName("Default");
    button->setText("Default");
    button->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(button);
    QMenu menu;
    menu.addAction("Least 10 Drawings SUM Value");
    SetButtonMenu(button, &menu);
    panel.show();
    panel.resize(panel.minimumSizeHint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(FieldTextsCutOff(&panel), std::vector<std::string>{});
}

// A field given its longest text keeps room for it however small its window is made.
TEST(CaptionFit, AFieldKeepsItsLongestTextAtTheLeastSizeOfItsWindow) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    field->setObjectName("Drawing");
    layout->addWidget(field);
    FitField(field, "9 9 9 9");
    window.show();
    window.resize(window.minimumSizeHint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    field->setText("8 9 2 6");
    EXPECT_GE(field->width(), FieldWidth(field, "8 9 2 6"));
    EXPECT_EQ(FieldTextsCutOff(&window), std::vector<std::string>{});
}

}  // namespace
