/*
 * Drives the number panel dialog as a player would. The fixture points the lottery folder at a
 * fresh TempDir, sets g_iFrom to 9 and seeds the program's random source, then restores both
 * globals when the test ends. Show sets InitialNumbers, queues `act` to run while the panel is
 * modal, and returns once the panel closes. Answer queues the reply for the input dialog that a
 * button opens next, so it must come before the click. Pressed then reads buttons 0 to 9 from the
 * closed panel.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/Globals.h"
#include "app/U_random.h"
#include "filters/U_numberpanel.h"
#include "platform/Random.h"
#include "platform/gui/Dialogs.h"
#include "support/PlayerSteps.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

class NumberPanel : public ::testing::Test {
protected:
    NumberPanel() {
        g_sLotteryDir = dir.path().string() + "/";
        g_iFrom = 9;
        // A fixed seed makes the random picks repeat from run to run.
        ProgramRandom().Seed(7);
    }
    // savedDir and savedFrom are member initializers, so they hold the values from before the
    // constructor body changed them.
    ~NumberPanel() override {
        g_sLotteryDir = savedDir;
        g_iFrom = savedFrom;
    }

    // Shows the panel over `initial`; `act` works in it.
    void Show(const std::string& initial, const std::function<void(TnumPanelForm*)>& act) {
        panel.InitialNumbers = initial;
        script.onModal([&](QDialog*) { act(&panel); });
        ShowModal(&panel);
    }
    // Answers the next input dialog of the panel with `text`.
    void Answer(const QString& text) {
        script.onModal([text](QDialog* dialog) {
            // The cast holds only while the next modal dialog is the TrandomForm input.
            auto* input = static_cast<TrandomForm*>(dialog);
            input->Edit1->setText(text);
            QTest::mouseClick(input->BitBtnOk, Qt::LeftButton);
        });
    }
    std::vector<int> Pressed() const {
        std::vector<int> numbers;
        for (int n = 0; n <= 9; ++n)
            if (TnumPanelForm::IsPressed(panel.ButtonOf(n))) numbers.push_back(n);
        return numbers;
    }

    std::string savedDir = g_sLotteryDir;
    int savedFrom = g_iFrom;
    TempDir dir;
    DialogScript script;
    TnumPanelForm panel;
};

TEST_F(NumberPanel, ShowPressesTheInitialNumbersThatHaveAButton) {
    // 12 has no button and is skipped; RzEditSel lists the pressed numbers, each followed by a
    // space.
    Show("2 5 12 4 4", [](TnumPanelForm* p) {
        EXPECT_FALSE(p->ButtonOf(9)->isHidden());
        // With g_iFrom at 9, button 10 exists but stays hidden.
        EXPECT_TRUE(p->ButtonOf(10)->isHidden());
        EXPECT_EQ(p->ButtonOf(10)->text(), "10");  // button Tag t shows t - 1
    });
    EXPECT_EQ(Pressed(), (std::vector<int>{2, 5}));  // 4 twice is released again
    EXPECT_EQ(panel.RzEditSel->text(), "2 5 ");
}

TEST_F(NumberPanel, InputPressesTheTypedNumbersAndWritesThemTwoDigits) {
    Show("1", [this](TnumPanelForm* p) {
        Answer("3 7 12");
        // Typed input is written two-digit with no trailing space, unlike the text built from
        // button presses, and 12 presses nothing.
        QTest::mouseClick(p->RzButton82, Qt::LeftButton);
    });
    EXPECT_EQ(Pressed(), (std::vector<int>{3, 7}));
    EXPECT_EQ(panel.RzEditSel->text(), "03 07");
    Show("", [this](TnumPanelForm* p) {
        Answer("0");
        QTest::mouseClick(p->RzButton82, Qt::LeftButton);
    });
    EXPECT_EQ(panel.RzEditSel->text(), "00");
}

TEST_F(NumberPanel, InputThatIsNoNumberListChangesNothing) {
    Show("1", [this](TnumPanelForm* p) {
        Answer("3 x");
        // The error message is answered Ok, and the panel keeps its 1 and presses nothing new.
        script.answer(MsgResult::Ok);
        QTest::mouseClick(p->RzButton82, Qt::LeftButton);
    });
    EXPECT_EQ(Pressed(), std::vector<int>{1});
    EXPECT_EQ(script.messages(), QStringList{"'x' is not a valid integer value"});
}

// A wrong entry is named and the input dialog stays open with it, to be mended.
TEST_F(NumberPanel, InputKeepsAWrongEntryToMend) {
    Show("1", [this](TnumPanelForm* p) {
        // The mended full-width "３ ７" is still read as 3 and 7.
        script.onModal([](QDialog* dialog) { MendAWrongEntry(dialog, "3 x", "３ ７"); })
            .answer(MsgResult::Ok);
        QTest::mouseClick(p->RzButton82, Qt::LeftButton);
    });
    EXPECT_EQ(Pressed(), (std::vector<int>{3, 7}));
    EXPECT_EQ(script.messages(), QStringList{"'x' is not a valid integer value"});
    EXPECT_TRUE(script.allUsed());
}

TEST_F(NumberPanel, RandomPressesDistinctFreeButtonsAndAllWhenAskedForMore) {
    Show("", [this](TnumPanelForm* p) {
        // Disabled button 4 must never be picked, so the four distinct numbers come from the nine
        // others.
        p->ButtonOf(4)->setEnabled(false);
        Answer("4");
        QTest::mouseClick(p->RzButton81, Qt::LeftButton);
    });
    EXPECT_EQ(Pressed().size(), 4u);
    EXPECT_FALSE(TnumPanelForm::IsPressed(panel.ButtonOf(4)));
    Show("", [this](TnumPanelForm* p) {
        // Asking for 25, more than the nine free buttons, presses all of them; asking for 0 below
        // leaves none pressed.
        Answer("25");
        QTest::mouseClick(p->RzButton81, Qt::LeftButton);
    });
    EXPECT_EQ(Pressed(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(panel.RzEditSel->text(), "0 1 2 3 5 6 7 8 9 ");
    Show("", [this](TnumPanelForm* p) {
        Answer("0");
        QTest::mouseClick(p->RzButton81, Qt::LeftButton);
    });
    EXPECT_TRUE(Pressed().empty());
}

TEST_F(NumberPanel, ClickingTogglesAndClearReleasesAll) {
    Show("", [](TnumPanelForm* p) {
        QTest::mouseClick(p->ButtonOf(6), Qt::LeftButton);
        EXPECT_EQ(p->RzEditSel->text(), "6 ");
        QTest::mouseClick(p->ButtonOf(6), Qt::LeftButton);
        EXPECT_EQ(p->RzEditSel->text(), "");
        QTest::mouseClick(p->ButtonOf(1), Qt::LeftButton);
        // RzButton83 releases every button at once.
        QTest::mouseClick(p->RzButton83, Qt::LeftButton);
    });
    EXPECT_TRUE(Pressed().empty());
    EXPECT_EQ(panel.RzEditSel->text(), "");
}

// A pressed number is red and says "checked" to a screen reader, whether shown pressed at
// the start or pressed by the keys.
TEST_F(NumberPanel, APressedNumberSaysItIsChecked) {
    const QColor red(255, 0, 0);
    const auto checked = [](QPushButton* button) {
        // This reads the button's accessible state, the one a screen reader gets, rather than its
        // look.
        return QAccessible::queryAccessibleInterface(button)->state().checked != 0;
    };
    Show("2 5", [&](TnumPanelForm* p) {
        EXPECT_TRUE(checked(p->ButtonOf(2)));
        EXPECT_TRUE(checked(p->ButtonOf(5)));
        EXPECT_FALSE(checked(p->ButtonOf(3)));
        p->activateWindow();
        // Key presses reach the focused button only once the panel is the active window, so the
        // test stops here if it never gets there.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        p->ButtonOf(3)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), p->ButtonOf(3));
        // Space toggles the focused button like a click: it turns red, reports checked and joins
        // the text in ascending order.
        user::PressKey(Qt::Key_Space);
        EXPECT_TRUE(checked(p->ButtonOf(3)));
        EXPECT_EQ(p->ButtonOf(3)->palette().color(QPalette::ButtonText), red);
        EXPECT_EQ(p->RzEditSel->text(), "2 3 5 ");
        user::PressKey(Qt::Key_Space);
        EXPECT_FALSE(checked(p->ButtonOf(3)));
        EXPECT_NE(p->ButtonOf(3)->palette().color(QPalette::ButtonText), red);
        EXPECT_EQ(p->RzEditSel->text(), "2 5 ");
        QTest::mouseClick(p->RzButton83, Qt::LeftButton);
        EXPECT_FALSE(checked(p->ButtonOf(2)));
    });
}

}  // namespace
