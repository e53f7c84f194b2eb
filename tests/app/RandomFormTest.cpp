/*
 * Drives TrandomForm through its modal loop with one scripted user act per case and checks whether
 * it is still open right after the act, whether it ends accepted, which message boxes it shows,
 * and that its edit text is left as set. A DialogScript performs the act once the form is up
 * modally and answers each expected message with Ok. The cases expect only the exact caption
 * "Random" to refuse text that is not a whole number, while empty text is refused under any
 * caption. A second test checks the form's design texts and that none is cut off.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <ostream>

#include "app/U_random.h"
#include "platform/gui/Dialogs.h"
#include "support/WidgetLayout.h"

namespace {

// The four ways a case ends the form: two that ask it to accept and two that only close it.
enum class Act { Enter, ClickOk, ClickCancel, CloseByTitleBar };

struct RandomCase {
    const char* name;
    const char* caption;
    const char* text;
    Act act;
    bool stillOpen;  // right after the act
    bool accepted;   // once the modal loop is over
    // Texts of the message boxes the form is expected to show, in order.
    QStringList messages;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const RandomCase& c) { return out << c.name; }

class RandomFormTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomFormTest, AnswersAsTheUserActs) {
    const RandomCase& c = GetParam();
    TrandomForm form;
    form.setWindowTitle(c.caption);
    form.Edit1->setText(c.text);

    DialogScript script;
    bool openAfterAct = false;
    script.onModal([&](QDialog* shown) {
        auto* dialog = static_cast<TrandomForm*>(shown);
        switch (c.act) {
            case Act::Enter:
                QTest::keyClick(dialog->Edit1, Qt::Key_Return);
                break;
            case Act::ClickOk:
                QTest::mouseClick(dialog->BitBtnOk, Qt::LeftButton);
                break;
            case Act::ClickCancel:
                QTest::mouseClick(dialog->BitBtnCnacel, Qt::LeftButton);
                break;
            case Act::CloseByTitleBar:
                dialog->close();
                break;
        }
        // Read here, inside the modal loop, because once ShowModal returns the form is hidden
        // whatever the act did.
        openAfterAct = dialog->isVisible();
    });
    // One Ok answer is queued per expected message, so a refusal's message box is dismissed and
    // the form stays open.
    for (qsizetype i = 0; i < c.messages.size(); ++i) script.answer(MsgResult::Ok);
    const int result = ShowModal(&form);

    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(script.allUsed());
    // The return of ShowModal and the form's own Accepted flag must both agree with the case.
    EXPECT_EQ(result == QDialog::Accepted, c.accepted);
    EXPECT_EQ(openAfterAct, c.stillOpen);
    EXPECT_EQ(form.Accepted, c.accepted);
    EXPECT_EQ(script.messages(), c.messages);
    EXPECT_EQ(form.Edit1->text(), c.text);
}

// The message the "Random" caption shows for text such as "5x".
const QStringList kFormateError{"Formate error!"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomFormTest,
    ::testing::Values(
        RandomCase{"EnterWithEmptyTextDoesNothing", "Random", "", Act::Enter, true, false, {}},
        RandomCase{"OkWithEmptyTextDoesNothing", "Add a Ticket", "", Act::ClickOk, true, false, {}},
        RandomCase{"EnterWithTextAccepts", "Add a Ticket", "1 2 3", Act::Enter, false, true, {}},
        RandomCase{"RandomAcceptsAWholeNumber", "Random", "25", Act::ClickOk, false, true, {}},
        RandomCase{"RandomRefusesOtherText", "Random", "5x", Act::Enter, true, false,
                   kFormateError},
        RandomCase{"RandomIsExactCaption", "random", "5x", Act::ClickOk, false, true, {}},
        RandomCase{
            "OtherCaptionAcceptsAnyText", "Input Numbers", "5x", Act::ClickOk, false, true, {}},
        RandomCase{"CancelDoesNotAccept", "Random", "7", Act::ClickCancel, false, false, {}},
        RandomCase{
            "TitleBarCloseDoesNotAccept", "Random", "7", Act::CloseByTitleBar, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RandomFormLayout, ShowsTheDesignTextsWhole) {
    TrandomForm form;
    form.show();
    EXPECT_EQ(form.objectName(), "randomForm");
    // WidgetsCutOff is called again only to print what was cut off when the check fails.
    EXPECT_TRUE(WidgetsCutOff(&form).empty()) << testing::PrintToString(WidgetsCutOff(&form));
    EXPECT_EQ(form.windowTitle(), "Random");
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), "Please input random numbers count:");
    EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "It's must be integer!");
    EXPECT_EQ(form.findChild<QPushButton*>("BitBtnOk")->text(), "Ok(&O)");
    EXPECT_EQ(form.findChild<QPushButton*>("BitBtnCnacel")->text(), "Cancel(&C)");
    EXPECT_TRUE(form.findChild<QLineEdit*>("Edit1")->text().isEmpty());
    EXPECT_FALSE(form.Accepted);
}

}  // namespace
