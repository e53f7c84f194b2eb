/*
 * Walks a look over the main window and every window opened from it, as a player opens them.
 * ForEveryWindow shows the main window on each filter tab and Setup 1 tab, then opens the windows
 * of the listed commands, a few buttons and two filter editors through OpenAndLook. OpenAndLook
 * looks at modal dialogs while they are up and at the other new windows once the command returns,
 * each through LookAtTabs on each of its shown main tabs, then closes all but the main window.
 */
#include "support/EveryWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/U_main.h"
#include "filtering/U_filterrepform.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/GridCells.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"

namespace {

using Look = std::function<void(QWidget* window, const std::string& name)>;

// The window on each of its main tabs in turn (those the window shows).
void LookAtTabs(QWidget* window, const std::string& name, const Look& look) {
    // The caller's prefix already ends in a blank, so a window reads as "<command> <object name>".
    const std::string shownName = name + window->objectName().toStdString();
    look(window, shownName);
    // Only the tab widget findChild returns is walked; the tab shown on arrival is looked at above
    // and skipped in the loop.
    auto* tabs = window->findChild<QTabWidget*>();
    if (tabs == nullptr) return;
    const int current = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tab == current || !tabs->isTabVisible(tab)) continue;
        tabs->setCurrentIndex(tab);
        look(window, shownName + " \"" + tabs->tabText(tab).toStdString() + "\"");
    }
    // Leaves the window on the tab it was opened on.
    tabs->setCurrentIndex(current);
}

// Opens windows by `open`: modal ones are looked at while they are shown, the others once the
// command returns; then every window but the main one is closed.
void OpenAndLook(const std::string& name, const std::function<void()>& open, const Look& look) {
    {
        // The script is handed three handlers, each looking at a modal dialog over its tabs with
        // the command as prefix.
        DialogScript script;
        for (int i = 0; i < 3; ++i)
            script.onModal([&](QDialog* dialog) { LookAtTabs(dialog, name + " ", look); });
        open();
        // A look that handles events may see windows go that were listed.
        QList<QPointer<QWidget>> tops;
        // A QPointer turns null when its window is deleted, so the loop below passes over windows
        // that a look's event handling destroyed.
        for (QWidget* top : QApplication::topLevelWidgets()) tops.append(top);
        // Dialogs were seen while modal and the main window has its own looks; windows without an
        // object name are left out.
        for (const QPointer<QWidget>& top : tops)
            if (top && top != frmMaim && top->isVisible() &&
                qobject_cast<QDialog*>(top) == nullptr && top->objectName() != "")
                LookAtTabs(top, name + " ", look);
    }
    // Runs once the script's scope has ended and closes every visible top-level window but the
    // main one, dialogs included.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != frmMaim && top->isVisible()) top->close();
}

// Opens the editor of a Setup 2 filter by the "..." of its condition cell.
void OpenFilterEditor(const QString& filter) {
    // Tab 1 holds the Setup 2 filter grid, where the filter's row is found by its name in column
    // 2.
    user::ClickTab(frmMaim->ui->RzPageControl2, 1);
    DbGrid* grid = frmMaim->ui->DBGridEhAdv1;
    user::ClickCell(grid, GridCell(grid, 2, filter, "Condition"));
    for (QToolButton* button : frmMaim->condDBEditEh->findChildren<QToolButton*>())
        if (button->defaultAction() == frmMaim->condDBEditEhEditButtons0) user::Click(button);
}

const char* const kCommands[] = {
    "MnuWelcome",
    "EditDraings",
    "SearchPreviousDrawings1",
    "ComprehensiveAnalyze1",
    "HotColdAnalyze1",
    "SameTheTimeAppearCountAnalyze1",
    "HitsSkip1",
    "DraingsAnalyze1",
    "Prediction1",
    "CheckWinning1",
    "TicketsNumbersStatistics1",
    "NumbersFrequency1",
    "AddBounsNumber1",
    "PrintTickets1",
    "About1",
    "DrawingsUpdate1",
};

}  // namespace

void ForEveryWindow(const Look& look) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    const std::string main = frmMaim->objectName().toStdString();
    look(frmMaim, main);
    auto* filterTabs = Child<QTabWidget>("RzPageControl2");
    for (int tab = 0; tab < filterTabs->count(); ++tab) {
        if (!filterTabs->isTabVisible(tab)) continue;
        filterTabs->setCurrentIndex(tab);
        look(frmMaim, main + " tab " + std::to_string(tab));
    }
    for (int tab = 0; tab < frmMaim->ui->GenRzPageControl->count(); ++tab) {
        user::ClickTab(frmMaim->ui->GenRzPageControl, tab);
        look(frmMaim, main + " Setup 1 tab " + std::to_string(tab));
    }
    // A command whose action the main window lacks is passed over.
    for (const char* command : kCommands)
        if (QAction* action = Child<QAction>(command); action != nullptr)
            OpenAndLook(
                command, [action] { action->trigger(); }, look);
    const std::pair<const char*, std::function<void()>> others[] = {
        {"Filters Assistant",
         [] {
             user::ClickTab(frmMaim->ui->GenRzPageControl, 2);
             user::Click(frmMaim->ui->assistantRzBitBtn2);
         }},
        {"Optimization", [] { QTest::mouseClick(frmMaim->ui->opRzBitBtn, Qt::LeftButton); }},
        {"Goto", [] { frmMaim->Goto1->trigger(); }},
        {"Formate Export", [] { frmMaim->FormateExport1->trigger(); }},
        {"Delete History Drawings", [] { OpenFilterEditor("Delete History Drawings"); }},
        {"Hot-Cold Filter", [] { OpenFilterEditor("Hot-Cold Filter"); }},
    };
    for (const auto& [name, open] : others) OpenAndLook(name, open, look);
    // The last filtering report is opened from the menu button's item, then looked at and closed
    // here, outside OpenAndLook.
    user::ChooseButtonMenuItem(frmMaim->ui->MenuButtonTwo,
                               frmMaim->findChild<QAction*>("ShowLastFilteringReport1"));
    look(filterrepForm, filterrepForm->objectName().toStdString());
    filterrepForm->close();
}
