/*
 * Drives the started main window as a player would, with each step a click, a key or typed text
 * sent through the user helpers. Message boxes and modal dialogs are handled by a DialogScript.
 * Its answers and callbacks are registered before the click that opens what they handle. Each
 * function leaves the main window as its header describes.
 */
#include "support/PlayerSteps.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <string>

#include "app/U_main.h"
#include "app/U_random.h"
#include "app/U_selectlottery.h"
#include "filtering/U_filteringform.h"
#include "filtering/U_filterrepform.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/GridCells.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"

// The button for number n at position p is named from p * 10 + n + 1. For example, position 1 and
// number 3 give "RzButton14".
void BuildTickets(DialogScript& script, const std::vector<std::vector<int>>& picks) {
    for (std::size_t position = 0; position < picks.size(); ++position) {
        for (const int n : picks[position]) {
            const std::string name =
                "RzButton" + std::to_string(static_cast<int>(position) * 10 + n + 1);
            user::Click(Child<QPushButton>(name.c_str()));
        }
    }
    // Queued before Build is clicked, because Build shows the "Total generated" message that this
    // Ok answers.
    script.answer(MsgResult::Ok);
    user::Click(Child<QPushButton>("BitBtnBuild"));
}

void TickBaseFilter(const QString& filterName) {
    // The grid lives on tab 0, so that tab is shown before its cell is looked up. The row is found
    // by the filter name in column 2.
    user::ClickTab(frmMaim->ui->RzPageControl2, 0);
    user::TickCell(frmMaim->ui->DBGridEhFBase,
                   GridCell(frmMaim->ui->DBGridEhFBase, 2, filterName, "Checked"));
}

void ChooseLottery(DialogScript& script, const QString& state, const QString& lottery) {
    // state and lottery are captured by value because the callback runs only later, when the menu
    // item opens the dialog. An ASSERT inside the lambda returns from the lambda only.
    script.onModal([state, lottery](QDialog* dialog) {
        auto* form = qobject_cast<TLotteryForm*>(dialog);
        ASSERT_NE(form, nullptr);
        user::ChooseItem(form->ComboBoxState, form->ComboBoxState->findText(state));
        DbGrid* grid = form->DBGridEhFBase;
        user::ClickCell(grid, GridCell(grid, 0, lottery, "Lottery_Name"));
        user::Click(form->RzBitBtn2);
    });
    user::ChooseMenuItem(frmMaim->menuBar(), frmMaim->ui->MnuWelcome);
}

int StartFiltering(DialogScript& script) {
    // Stays -1 unless the report has a "Total Passed" row. The second callback captures it by
    // reference and writes it while the click below is still running.
    int passed = -1;
    script.onModal([](QDialog* dialog) {
        auto* form = qobject_cast<TfilteringForm*>(dialog);
        ASSERT_NE(form, nullptr);
        form->WaitForRun();
        form->close();
    });
    script.onModal([&passed](QDialog* dialog) {
        EXPECT_EQ(dialog, filterrepForm);
        DbGrid* grid = filterrepForm->DBGridEhFBase;
        // Every row is scanned, so the last "Total Passed" row wins. toInt gives 0 for text that
        // is not a number.
        for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
            if (grid->cellText(r, 1) == "Total Passed") passed = grid->cellText(r, 2).toInt();
        user::Click(filterrepForm->BitBtnCnacel);
    });
    script.answer(MsgResult::No);  // "Delete all Filtered out lines ?"
    user::Click(frmMaim->ui->BitBtnFiltering);
    return passed;
}

void MendAWrongEntry(QDialog* dialog, const QString& wrong, const QString& mended) {
    auto* form = qobject_cast<TrandomForm*>(dialog);
    ASSERT_NE(form, nullptr);
    // After the wrong text and Enter, the dialog must still be open. ASSERT_TRUE stops the step
    // here if it closed. Ctrl+A then selects the text, so the committed mended text replaces it
    // before the second Enter.
    user::PasteInto(form->Edit1, wrong);
    user::PressKey(Qt::Key_Return);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit1->text(), wrong);
    user::PressKey(Qt::Key_A, Qt::ControlModifier);
    user::CommitFromInputMethod(mended);
    user::PressKey(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}
