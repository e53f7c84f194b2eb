/*
 * Tests the lottery selection dialog (TLotteryForm) and its dialog for creating a lottery
 * (TNewLotteryForm), over a ProgramFixture whose played lottery is Delaware Midday Pick-4. Each
 * test opens the form through `open()`, and the form reports a reload by calling back into
 * `loads`. A DialogScript set up before a click answers the message boxes and runs the modal
 * dialogs that click shows. Both the form and the tests read the QueLottery dataset of the
 * fixture, so its current record decides what OK, create and delete act on.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/U_newlottery.h"
#include "app/U_selectlottery.h"
#include "platform/Ini.h"
#include "platform/gui/Dialogs.h"

namespace {

// Texts of every item in list order, so a whole list can be compared in one check.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// setCurrentText alone does not emit `activated`, which Qt sends only for a user's choice, so it
// is emitted by hand for the form's handlers to run as they would after a click.
void Choose(QComboBox* box, const QString& text) {
    box->setCurrentText(text);
    emit box->activated(box->currentIndex());
}

class SelectLottery : public ::testing::Test {
protected:
    ProgramFixture program{"Delaware Midday Pick-4", "Delaware_Midday_Pick-4.dat"};
    // Counts calls of the callback handed to the form: one after a saved choice, none when saving
    // fails.
    int loads = 0;
    std::unique_ptr<TLotteryForm> form;

    // A second call replaces the earlier form with a fresh one, as the dialog's next opening would
    // be.
    void open() {
        form = std::make_unique<TLotteryForm>(nullptr, [this] { ++loads; });
        form->show();
    }
    // First column of every grid row: the names of the lotteries listed for the chosen state.
    QStringList names() const {
        QStringList rows;
        for (int row = 0; row < form->DBGridEhFBase->model()->rowCount(); ++row)
            rows << form->DBGridEhFBase->cellText(row, 0);
        return rows;
    }
    // Reads from whichever record of QueLottery is current, so SetRecNo or Last must come first
    // where a given row is meant.
    std::string current(const char* field) {
        return program.data.QueLottery.FieldByName(field).AsString();
    }
    // The next "Create a New Lottery" dialog gets a name (and pick) and is confirmed.
    static std::function<void(QDialog*)> create(const QString& name, const QString& pick = "3",
                                                bool staysOpen = false) {
        // The returned function is given to DialogScript::onModal and runs while the create dialog
        // is modal. `staysOpen` is true where the name is to be refused, so the dialog must still
        // be visible after the confirm click.
        return [=](QDialog* dialog) {
            auto* add = static_cast<TNewLotteryForm*>(dialog);
            add->ComboPick->setCurrentText(pick);
            add->EditName->setText(name);
            QTest::mouseClick(add->RzBitBtn2, Qt::LeftButton);
            EXPECT_EQ(add->isVisible(), staysOpen);
        };
    }
};

// With no saved choice the first group and its first state are shown: California lists three
// lotteries, and column 1 of the grid is headed "Pick".
TEST_F(SelectLottery, OpensOnTheFirstGroupAndStateWithoutSettings) {
    open();
    EXPECT_EQ(form->ComboGroups->currentText(), "United States");
    EXPECT_EQ(form->ComboBoxState->currentText(), "California");
    EXPECT_EQ(form->Label2->text(), "State:");
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(form->DBGridEhFBase->model()->headerData(1, Qt::Horizontal).toString(), "Pick");
}

// The group "Other" lists countries, so the label turns to "Country:"; choosing a state group
// again brings back "State:".
TEST_F(SelectLottery, OtherGroupIsLabelledCountry) {
    open();
    Choose(form->ComboGroups, "Other");
    EXPECT_EQ(form->Label2->text(), "Country:");
    EXPECT_EQ(Items(form->ComboBoxState),
              (QStringList{"Jamaica", "Philippines", "Puerto Rico", "Trinidad and Tobago"}));
    Choose(form->ComboGroups, "Canada");
    EXPECT_EQ(form->Label2->text(), "State:");
}

// The create dialog is tried alone here: each group relabels its list and fills it with at least
// one entry.
TEST_F(SelectLottery, NewDialogLabelsItsStateList) {
    open();
    TNewLotteryForm add;
    add.ComboGroups->addItems({"United States", "Canada", "Other"});
    for (const char* group : {"United States", "Canada", "Other"}) {
        Choose(add.ComboGroups, group);
        EXPECT_EQ(add.Label2->text(), QString(group) == "United States" ? "Satete:" : "Country:");
        EXPECT_GT(add.ComboBoxState->count(), 0);
    }
}

// Record 3 of New York is "New York Win 4 Midday", a 4 pick with From 9, hence the file "New York
// Win 4 Midday49.dat". OK stores the name, the match and the file under PlayLottery and the record
// number under SelectForm, and the next opening comes back to that state and record.
TEST_F(SelectLottery, OkWritesThePlayedLotteryAndTheNextOpeningShowsTheChoice) {
    open();
    Choose(form->ComboBoxState, "New York");
    program.data.QueLottery.SetRecNo(3);
    QTest::mouseClick(form->RzBitBtn2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(loads, 1);
    const IniFile ini(g_sAppDir + "Lottery_Set.ini");
    EXPECT_EQ(ini.ReadString("PlayLottery", "LotteryName", ""), "New York Win 4 Midday");
    EXPECT_EQ(ini.ReadInteger("PlayLottery", "Match", 0), 4);
    EXPECT_EQ(ini.ReadString("PlayLottery", "LotteryFile", ""), "New York Win 4 Midday49.dat");
    EXPECT_EQ(ini.ReadInteger("SelectForm", "RecNo", 0), 3);

    open();
    EXPECT_EQ(form->ComboBoxState->currentText(), "New York");
    EXPECT_EQ(current("Lottery_Name"), "New York Win 4 Midday");
}

// A folder standing at the settings file's path makes the write fail. OK then shows one "Error"
// message naming the path, keeps the form open and never calls the reload callback.
TEST_F(SelectLottery, OkThatCannotSaveTheChoiceSaysSoAndKeepsTheDialogOpen) {
    const std::string settings = g_sAppDir + "Lottery_Set.ini";
    std::filesystem::remove(settings);
    std::filesystem::create_directory(settings);  // nothing can be written there
    open();
    DialogScript script;
    script.answer(MsgResult::Ok);
    QTest::mouseClick(form->RzBitBtn2, Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0],
              QString::fromStdString("Cannot save the chosen lottery in \"" + settings + "\"."));
    EXPECT_EQ(script.shown()[0].caption, "Error");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(loads, 0);
}

// After creating, the grid is listed again with record 2 still current. The new row is the last
// record: the group and state chosen in the form, From 9, the pick as Match, Bouns 0, and a file
// made of the name, the pick and From ("Sample Midday" + "4" + "9").
TEST_F(SelectLottery, CreatingAddsTheRowAndListsTheGridAgainOnTheSameRow) {
    open();
    Choose(form->ComboBoxState, "Delaware");
    program.data.QueLottery.SetRecNo(2);
    DialogScript script;
    script.onModal(create("Sample Midday", "4"));
    QTest::mouseClick(form->RzBitBtn1, Qt::LeftButton);
    EXPECT_TRUE(names().contains("Sample Midday"));
    EXPECT_EQ(program.data.QueLottery.RecNo(), 2);
    program.data.QueLottery.Last();
    EXPECT_EQ(current("Groups"), "United States");
    EXPECT_EQ(current("Country_State"), "Delaware");
    EXPECT_EQ(current("From"), "9");
    EXPECT_EQ(current("Match"), "4");
    EXPECT_EQ(current("Bouns"), "0");
    EXPECT_EQ(current("Lottery_File"), "Sample Midday49.dat");
}

struct NameCase {
    const char* typed;
    const char* message;  // "" when the name is taken
};
// Prints the typed name, so a failing parameter can be told apart in gtest's output.
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.typed; }
class NewLotteryName : public SelectLottery, public ::testing::WithParamInterface<NameCase> {};
TEST_P(NewLotteryName, IsCheckedBeforeTheRowIsWritten) {
    open();
    // Any non-empty expected message means a refusal: that message box is answered, and the dialog
    // is expected to stay open.
    const bool refused = *GetParam().message != '\0';
    DialogScript script;
    script.onModal(create(GetParam().typed, "3", refused));
    if (refused) script.answer(MsgResult::Ok);
    QTest::mouseClick(form->RzBitBtn1, Qt::LeftButton);
    // Every dialog shown was one the script expected.
    EXPECT_TRUE(script.unexpected().empty());
    if (refused) {
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(GetParam().message))
            << script.messages()[0].toStdString();
    } else {
        EXPECT_TRUE(names().contains(GetParam().typed));
        program.data.QueLottery.Last();
        // Accepted names are created with pick 3 and From 9, so their file ends in "39.dat".
        EXPECT_EQ(current("Lottery_File"), std::string(GetParam().typed) + "39.dat");
    }
}
// Empty and blank-only names are refused as empty; blanks around a taken name still find it taken;
// an apostrophe is accepted; "a/b" and ".." are refused as names that cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Names, NewLotteryName,
    ::testing::Values(NameCase{"", "Lottery Name is empty!"},
                      NameCase{"   ", "Lottery Name is empty!"},
                      NameCase{"  California Daily 4  ", "Lottery Name already exist!"},
                      NameCase{"  New Game  ", ""}, NameCase{"O'Brien's Pick", ""},
                      NameCase{"a/b", "The Lottery Name \"a/b\" cannot be used"},
                      NameCase{"..", "The Lottery Name \"..\" cannot be used"}));

// Record 2 of Delaware is the lottery being played, so Delete shows one message and all four rows
// stay.
TEST_F(SelectLottery, ThePlayedLotteryCannotBeDeleted) {
    open();
    Choose(form->ComboBoxState, "Delaware");
    program.data.QueLottery.SetRecNo(2);
    ASSERT_EQ(current("Lottery_Name"), "Delaware Midday Pick-4");
    DialogScript script;
    script.answer(MsgResult::Ok);
    QTest::mouseClick(form->RzBitBtn4, Qt::LeftButton);
    EXPECT_EQ(script.messages(),
              QStringList{"The current lottery is in use and cannot be deleted!"});
    EXPECT_EQ(names().size(), 4);
}

// Alberta is Canada's first state. The first Delete is answered No and removes nothing, leaving
// four states; the second, answered Yes, removes Alberta's only lottery and with it the state, so
// the list falls to three and its first state, Nova Scotia, is chosen.
TEST_F(SelectLottery, DeletingTheLastLotteryOfAStateRemovesTheState) {
    open();
    Choose(form->ComboGroups, "Canada");
    ASSERT_EQ(form->ComboBoxState->currentText(), "Alberta");
    DialogScript script;
    script.answer(MsgResult::No).answer(MsgResult::Yes);
    QTest::mouseClick(form->RzBitBtn4, Qt::LeftButton);
    EXPECT_EQ(form->ComboBoxState->count(), 4);
    QTest::mouseClick(form->RzBitBtn4, Qt::LeftButton);
    EXPECT_EQ(Items(form->ComboBoxState), (QStringList{"Nova Scotia", "Ontario", "Quebec"}));
    EXPECT_EQ(form->ComboBoxState->currentText(), "Nova Scotia");
    EXPECT_EQ(names().size(), 2);
    EXPECT_EQ(script.messages()[0],
              "Delete the selected lottery?\n You will not be able to recover after deletion!");
}

}  // namespace
