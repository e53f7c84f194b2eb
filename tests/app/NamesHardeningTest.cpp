/*
 * Tests that lottery names are bounded so that the files made from them still fit. They check
 * FolderNameProblem's byte limit for single-byte and two-byte letters. They check that over-long
 * names read from Lottery_Set.ini fall back to the defaults and are reported. They check that the
 * new-lottery form refuses names too long for the name itself or for its drawings file. They also
 * check that a lottery folder that cannot be made is reported when the window closes.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "ProgramFixture.h"
#include "app/LotterySettings.h"
#include "app/U_newlottery.h"
#include "platform/gui/Dialogs.h"
#include "support/StartedMainWindow.h"

namespace {

// Compared whole against FolderNameProblem's result, and as a prefix against problems from reading
// the settings.
const std::string kTooLong =
    "The lottery name is too long: at most 240 bytes fit the file names made of it (a letter "
    "of another alphabet takes two or three).";

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(NameBounds, TheNameAndWhatIsMadeOfItFitAFileName) {
    EXPECT_EQ(FolderNameProblem(Repeat("a", 240), "lottery name"), "");
    EXPECT_EQ(FolderNameProblem(Repeat("a", 241), "lottery name"), kTooLong);
    // Each piece is two bytes, so 120 pieces make 240 bytes (at the limit) and 121 make 242.
    EXPECT_EQ(FolderNameProblem(Repeat("\xC3\xA9", 120), "lottery name"), "");
    EXPECT_EQ(FolderNameProblem(Repeat("\xC3\xA9", 121), "lottery name"), kTooLong);
    // The longest name leaves room for its backup and its temporary copy.
    EXPECT_LE(kMaxNameBytes + std::string(".bak").size() + std::string("..XXXXXX").size(), 255u);
}

TEST(NameBounds, ATooLongPlayedLotteryFallsBackToTheDefault) {
    TestProgramFolder folder;
    folder.write("Lottery_Set.ini", "[PlayLottery]\r\nLotteryName=" + Repeat("x", 300) +
                                        "\r\nLotteryFile=" + Repeat("y", 300) + ".dat\r\n");
    std::vector<std::string> problems;
    const PlayLottery lottery = ReadPlayLottery(folder.appDir(), problems);
    EXPECT_EQ(lottery.lotteryName, kDefaultLotteryName);
    EXPECT_EQ(lottery.lotteryFile, kDefaultLotteryFile);
    // One problem for each over-long value; only the first is checked against the message text.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0].starts_with(kTooLong)) << problems[0];
}

// One refusal case: the count of letters typed into the name field and how the expected message
// starts.
struct NewNameCase {
    const char* name;
    int length;
    const char* refusalStart;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const NewNameCase& c) { return out << c.name; }

class NewLotteryNameBound : public ::testing::TestWithParam<NewNameCase> {};

TEST_P(NewLotteryNameBound, TooLongIsRefusedAndNothingIsAdded) {
    ProgramFixture program;
    TNewLotteryForm add;
    add.EditName->setText(QString::fromStdString(Repeat("n", GetParam().length)));
    DialogScript script;
    // Queues an Ok answer for the refusal message box.
    script.answer(MsgResult::Ok);
    QTest::mouseClick(add.RzBitBtn2, Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(GetParam().refusalStart))
        << script.messages()[0].toStdString();
    EXPECT_EQ(add.result(), QDialog::Rejected);
    // Both typed lengths exceed 200, so a count of zero shows no row was added.
    DbQuery query(program.data.daConnect,
                  "select count(*) from lottery where length(Lottery_Name) > 200");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewLotteryNameBound,
    ::testing::Values(NewNameCase{"LotteryName", 300, "The Lottery Name is too long"},
                      // The name fits, but not the drawings file made of it.
                      NewNameCase{"DrawingsFileName", 238, "The drawings file name is too long"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameBounds, AFolderThatCannotBeMadeIsReportedWithCaptionAtClose) {
    TestProgramFolder folder;
    folder.write("Lottery_Set.ini", "[PlayLottery]\r\nLotteryName=Blocked\r\n");
    // A plain file takes the folder's path, so creating the folder fails with "File exists".
    folder.write("Blocked", "a file where the lottery folder should be");
    Started window;
    DialogScript script;
    script.answer(MsgResult::Ok);
    window->close();
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromStdString("Cannot create " + folder.appDir() +
                                                 "Blocked/\nFile exists")});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].caption, "Error");
}

}  // namespace
