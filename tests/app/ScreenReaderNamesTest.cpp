#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <map>

#include "app/U_main.h"
#include "app/U_progressform.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "statistics/U_statisticform.h"
#include "support/EveryWindow.h"
#include "support/LongHistory.h"
#include "support/ScreenReaderNames.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

// The program started over 120 drawings of a pick-4 (enough for every window) and 100 tickets.
class ScreenReaderNames : public ::testing::Test {
protected:
    TestProgramFolder folder;
    bool written = (folder.write("Drawings/Delaware_Midday_Pick-4.dat",
                                 DrawingLines(DriftingHistory(120, 4, 9))),
                    folder.write("Data/Tickets.Txt", ReadFixture("filtering/hundred.Txt")), true);
    Started window;
};

TEST_F(ScreenReaderNames, EveryControlOfEveryWindowHasOne) {
    frmMaim->RefreshTicketsView();
    ForEveryWindow([](QWidget* shown, const std::string& name) {
        SCOPED_TRACE(name);
        ExpectEveryControlNamed(shown);
    });
}

// The dialogs that Setup 1 and those windows open in turn.
TEST_F(ScreenReaderNames, EveryControlOfTheDialogsTheyOpenHasOne) {
    DialogScript script;
    const auto check = [](QDialog* dialog) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        ExpectEveryControlNamed(dialog);
    };
    const auto openFrom = [&script, check](const char* button) {
        return [&script, check, button](QDialog* owner) {
            script.onModal(check);
            user::Click(owner->findChild<QPushButton*>(button));
        };
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    script.onModal(check);
    user::Click(Child<QPushButton>("RzButton82"));  // a position's "Input"
    script.onModal([&](QDialog* editor) {
        openFrom("RzBitBtn2")(editor);       // "Add(&A)"
        openFrom("splitRzBitBtn1")(editor);  // "Split(&S)"
    });
    Child<QAction>("EditDraings")->trigger();
    script.onModal(openFrom("RzBitBtn1"));  // the lotteries' "New(&N)"
    Child<QAction>("MnuWelcome")->trigger();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// Combo boxes by the label beside them, picture buttons by their hints, grids and memos by
// what the window calls them.
TEST_F(ScreenReaderNames, TheMainWindowsControlsSayTheProgramsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"ComboDrawndata", "Current Drawing:"},
        {"RzComboBox1", "Position 1:"},
        {"RzComboBox4", "Position 4:"},
        {"ComboRight", "Logical Condition:"},
        {"BitBtnPrior", "Previous Page"},
        {"BitBtnNext", "Next Page"},
        {"RzBitBtn12", "Add Ticket"},
        {"RzBitBtn14", "Delete 'x' Tag Tickets"},
        {"RzBitBtn13", "Formate Export"},
        {"DBGridEhTickets", "Tickets"},
        {"DBGridEhFBase", "Base Filters"},
        {"MemInfo", "Selected Numbers Information"},
        {"RzButton1", "0"},
    };
    for (const auto& [control, name] : cases)
        EXPECT_EQ(SpokenName(Child<QWidget>(control)), name) << control;
}

// A picked number is red and says "checked"; picked again it is neither.
TEST_F(ScreenReaderNames, APickedSetupOneNumberSaysItIsChecked) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    const QColor picked(255, 69, 0);
    const auto checked = [](QPushButton* button) {
        return QAccessible::queryAccessibleInterface(button)->state().checked != 0;
    };
    auto* number = Child<QPushButton>("RzButton3");
    auto* other = Child<QPushButton>("RzButton4");
    user::Click(number);
    EXPECT_TRUE(checked(number));
    EXPECT_EQ(number->palette().color(QPalette::ButtonText), picked);
    EXPECT_FALSE(checked(other));
    user::Click(number);
    EXPECT_FALSE(checked(number));
    EXPECT_NE(number->palette().color(QPalette::ButtonText), picked);
    // "All" picks the position's every number, "Clear" none.
    user::Click(Child<QPushButton>("charRzBitBtn"));
    EXPECT_TRUE(checked(number));
    EXPECT_TRUE(checked(other));
    user::Click(Child<QPushButton>("RzButton83"));
    EXPECT_FALSE(checked(number));
    EXPECT_FALSE(checked(other));
}

// One Line's digits say "checked" when picked by the keys, and "All" and "Clear" change
// what they say, as their colour.
TEST_F(ScreenReaderNames, APickedOneLineDigitSaysItIsChecked) {
    const auto checked = [](const char* name) {
        return QAccessible::queryAccessibleInterface(Child<QPushButton>(name))->state().checked !=
               0;
    };
    user::ClickTab(Child<QTabWidget>("GenRzPageControl"), 1);
    frmMaim->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    auto* digit = Child<QPushButton>("RzButtonOL_3");
    digit->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), digit);
    user::PressKey(Qt::Key_Space);
    EXPECT_TRUE(checked("RzButtonOL_3"));
    EXPECT_FALSE(checked("RzButtonOL_4"));
    user::PressKey(Qt::Key_Space);
    EXPECT_FALSE(checked("RzButtonOL_3"));
    user::Click(Child<QPushButton>("RzBitBtn18"));  // "All"
    EXPECT_TRUE(checked("RzButtonOL_3"));
    EXPECT_TRUE(checked("RzButtonOL_9"));
    user::Click(Child<QPushButton>("RzButton44"));  // "Clear"
    EXPECT_FALSE(checked("RzButtonOL_3"));
    EXPECT_FALSE(checked("RzButtonOL_9"));
}

// Every position shows the digits 0 to 9: each says its position after it.
TEST_F(ScreenReaderNames, APositionsNumbersSayTheirPosition) {
    const std::pair<const char*, const char*> cases[] = {
        {"RzButton1", "Position 1"},
        {"RzButton10", "Position 1"},
        {"RzButton11", "Position 2"},
        {"RzButton35", "Position 4"},
    };
    for (const auto& [number, position] : cases) {
        QAccessibleInterface* spoken =
            QAccessible::queryAccessibleInterface(Child<QWidget>(number));
        EXPECT_EQ(spoken->text(QAccessible::Description), position) << number;
    }
}

// A list tied to a label is said by that label, and its value, which a screen reader reads
// as its text, follows the list as the keys change it.
TEST_F(ScreenReaderNames, ALabelledListSaysItsValue) {
    const auto value = [](QComboBox* list) {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(list)->textInterface();
        return text == nullptr ? QString("(none)") : text->text(0, text->characterCount());
    };
    frmMaim->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    for (const char* name : {"ComboDrawndata", "RzComboBox1", "sdtRzComboBox"}) {
        auto* list = Child<QComboBox>(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(SpokenName(list).empty());
        EXPECT_NE(SpokenName(list), list->currentText().toStdString());
        EXPECT_EQ(value(list), list->currentText());
    }
    auto* drawing = Child<QComboBox>("ComboDrawndata");
    const int last = drawing->currentIndex();
    user::Click(drawing);
    user::PressKey(Qt::Key_Up);
    user::PressKey(Qt::Key_Return);
    ASSERT_EQ(drawing->currentIndex(), last - 1);
    EXPECT_EQ(value(drawing), drawing->currentText());
}

// The tickets' menu asked for by the keys (the Menu key, which the platform makes a context
// menu event of) starts on its first item, which a screen reader says; a right click leaves
// it to the pointer.
TEST_F(ScreenReaderNames, TheTicketsMenuAskedForByTheKeysStartsOnAnItem) {
    frmMaim->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMaim));
    auto* grid = Child<DbGrid>("DBGridEhTickets");
    user::ClickCell(grid, grid->model()->index(1, 1));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QMenu* menu = frmMaim->PopupMenu3;
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, grid->mapToGlobal(at));
    QApplication::sendEvent(grid, &key);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), "Save To Txt File");
    menu->hide();
    user::Click(grid->viewport(), at, Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->activeAction(), nullptr);
    menu->hide();
}

// Menus and their items are said by their captions as drawn, without the "(I)" that shows an
// item's key: the key is said as its shortcut.
TEST_F(ScreenReaderNames, MenusAreSaidByTheirCaptions) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Child<QMenuBar>("MainMenu1"));
    QStringList titles;
    std::map<std::string, QString> items;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* title = bar->child(i);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::MenuItem);
        titles.append(title->text(QAccessible::Name));
        QAccessibleInterface* menu = title->child(0);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->parent()->text(QAccessible::Name), titles.last());
        for (int j = 0; j < menu->childCount(); ++j)
            if (QAccessibleInterface* item = menu->child(j); item->role() == QAccessible::MenuItem)
                items[item->object()->objectName().toStdString()] = item->text(QAccessible::Name);
    }
    EXPECT_EQ(titles,
              QStringList({"Lottery", "Statistics", "Filters", "Tickets", "System", "Help"}));
    EXPECT_EQ(bar->child(0)->text(QAccessible::Accelerator), "Alt+L");
    EXPECT_EQ(items.at("Exit1"), "Exit");
    EXPECT_EQ(items.at("HitsSkip1"), "Hits & Skip");
    EXPECT_EQ(items.at("Manual1"), "Manual");
    EXPECT_EQ(items.at("EditDraings"), Child<QAction>("EditDraings")->text());
}

// The statistics window opened on a page whose tab is hidden: the tab bar is named by that
// page, and the hidden tabs are not showing to a screen reader, nor can they take the focus.
TEST_F(ScreenReaderNames, TheStatisticsWindowsHiddenTabsAreNotShown) {
    Child<QAction>("HotColdAnalyze1")->trigger();
    ASSERT_NE(statisticForm, nullptr);
    QTabBar* bar = statisticForm->RzPageControl->tabBar();
    ASSERT_EQ(bar->currentIndex(), 3);
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(tabs->text(QAccessible::Name), "Hot-Cold");
    QStringList shown;
    for (int i = 0; i < tabs->childCount(); ++i) {
        QAccessibleInterface* tab = tabs->child(i);
        if (tab == nullptr || tab->role() != QAccessible::PageTab) continue;
        const QAccessible::State state = tab->state();
        EXPECT_EQ(state.invisible == 0, bar->isTabVisible(i)) << i;
        if (state.invisible) {
            EXPECT_FALSE(state.focusable) << i;
        } else {
            shown.append(tab->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(shown.size(), 14);
    EXPECT_TRUE(shown.contains("Base"));
    EXPECT_TRUE(shown.contains("Hits & Skip"));
    ExpectEveryControlNamed(statisticForm);
    statisticForm->close();
}

// A screen reader's press on a hidden tab leaves the page as it is; the arrow keys pass over
// it, both ways.
TEST_F(ScreenReaderNames, TheStatisticsTabBarPassesOverItsHiddenTab) {
    Child<QAction>("ComprehensiveAnalyze1")->trigger();
    ASSERT_NE(statisticForm, nullptr);
    QTabBar* bar = statisticForm->RzPageControl->tabBar();
    ASSERT_FALSE(bar->isTabVisible(3));
    ASSERT_EQ(bar->currentIndex(), 0);
    QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(bar)->child(3);
    ASSERT_NE(hidden->actionInterface(), nullptr);
    hidden->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(statisticForm->RzPageControl->currentIndex(), 0);

    user::ClickTab(bar, 2);
    // A page's progress window takes the keys while it is up; they come back to the bar.
    const auto press = [&](Qt::Key key) {
        statisticForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(statisticForm));
        bar->setFocus(Qt::TabFocusReason);
        user::PressKey(key);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(bar->currentIndex(), 4);
    press(Qt::Key_Left);
    EXPECT_EQ(bar->currentIndex(), 2);
    press(Qt::Key_Left);
    EXPECT_EQ(bar->currentIndex(), 1);
    statisticForm->close();
}

// Every grid of the statistics window has a name of its own: a page's grid and the grid of
// the values of its picked column are told apart.
TEST_F(ScreenReaderNames, TheStatisticsGridsAreNamedApart) {
    Child<QAction>("ComprehensiveAnalyze1")->trigger();
    ASSERT_NE(statisticForm, nullptr);
    std::map<std::string, std::string> named;
    for (DbGrid* grid : statisticForm->findChildren<DbGrid*>()) {
        const std::string name = SpokenName(grid);
        EXPECT_FALSE(name.empty()) << grid->objectName().toStdString();
        const auto [other, added] = named.emplace(name, grid->objectName().toStdString());
        EXPECT_TRUE(added) << grid->objectName().toStdString() << " and " << other->second
                           << " are both " << name;
    }
    EXPECT_EQ(named.at("Base"), "comDBGridEh");
    statisticForm->close();
}

// The ticket totals are read where a screen reader reads the status: among the status bar's
// showing texts.
TEST_F(ScreenReaderNames, TheTicketTotalsAreInTheStatusBar) {
    frmMaim->RefreshTicketsView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    QStringList status;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(frmMaim->statusBar());
    for (int i = 0; i < bar->childCount(); ++i)
        if (QAccessibleInterface* part = bar->child(i); part != nullptr && !part->state().invisible)
            status.append(part->text(QAccessible::Name));
    EXPECT_TRUE(status.contains("Total: 100 Tickets. Total: 15 Pages."))
        << status.join(" | ").toStdString();
}

// Check Winning's date list is said by the label before it, as it reads.
TEST_F(ScreenReaderNames, CheckWinningsDateListIsSaidByItsLabel) {
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* dates = dialog->findChild<QComboBox*>("fromComboBox");
        ASSERT_NE(dates, nullptr);
        std::string labels;
        for (const auto& [label, relation] :
             QAccessible::queryAccessibleInterface(dates)->relations(QAccessible::Label))
            labels += "'" + label->text(QAccessible::Name).toStdString() + "'";
        EXPECT_EQ(labels, "'Check:'");
        dialog->reject();
    });
    user::Click(Child<QToolButton>("RzBitBtnCheckWin"));
    EXPECT_TRUE(script.allUsed());
}

TEST_F(ScreenReaderNames, TheProgressWindowAndItsBarAreNamedByItsText) {
    TprogresForm progress(frmMaim);
    progress.Start(3);
    EXPECT_EQ(SpokenName(&progress), "Please wait ...");
    EXPECT_EQ(SpokenName(progress.ProgressBar), "Please wait ...");
    TprogresForm waiting(frmMaim);
    waiting.ShowPleaseWait("Loading the drawings ...");
    EXPECT_EQ(SpokenName(&waiting), "Loading the drawings ...");
}

}  // namespace
