/*
 * Drives the Check Winning, Search Past Results and number statistics windows as a player would,
 * with the user:: mouse and key helpers on the shown main window instead of calling commands
 * directly. Each test writes a program folder with Start, opens one window by a click through
 * OpenByClick, and works it inside the callback while it is modal. Message boxes take their
 * answers from the fixture's DialogScript, so each OK must be queued before the click that raises
 * its box. Each test ends by checking the messages shown and that the script was used up.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "evaluation/EvaluationFixture.h"
#include "evaluation/U_checkwinningform.h"
#include "evaluation/U_uumberstat.h"
#include "evaluation/U_video.h"
#include "platform/gui/RadioGroup.h"
#include "support/KeyboardReach.h"
#include "support/UserInput.h"

namespace {

// The evaluation windows opened from the main window's buttons and worked with the mouse
// and keys only.
class EvaluationUserInput : public EvaluationWindow {
protected:
    // Collects one column's cell text for every model row, top to bottom; indexOf on the result
    // finds the row holding a given combination.
    static QStringList Column(const DbGrid* grid, int column) {
        QStringList texts;
        for (int r = 0; r < grid->gridModel()->rowCount(); ++r) texts << grid->cellText(r, column);
        return texts;
    }
};

TEST_F(EvaluationUserInput, CheckWinningChoosesTheDrawingAndBetTypeAndChecks) {
    // Two drawings of a 3-position game with the same ticket bytes as the keyboard test below; the
    // first drawing wins one ticket.
    Start(3, {"1/1/2020 3 0 7", "1/2/2020 7 3 0"}, "3k0k7ktw1k2k3kywp");
    OpenByClick<TcheckForm>([] { user::Click(frmMaim->ui->RzBitBtnCheckWin); },
                            [&](TcheckForm* form) {
                                // Item 0 is the 1/1/2020 drawing, and choosing it fills the
                                // read-only Drawing field with its numbers.
                                user::ChooseItem(form->fromComboBox, 0);
                                EXPECT_EQ(form->winRzEdit->text(), "3 0 7");
                                user::ChooseItem(form->winfhRzComboBox, 0);
                                EXPECT_EQ(form->winfhRzComboBox->currentText(), "Straight");
                                // Queued before BtnPost is clicked, because the result box is
                                // shown while that click is handled.
                                script.answer(MsgResult::Ok);
                                user::Click(form->BtnPost);
                                DbGrid* grid = form->checkDBGridEh;
                                ASSERT_EQ(grid->gridModel()->rowCount(), 1);
                                // The winning ticket's numbers are shown with a trailing space in
                                // column 2.
                                EXPECT_EQ(grid->cellText(0, 2), "3 0 7 ");
                                // A mouse click on the result row makes it the current row.
                                user::ClickCell(grid, grid->gridModel()->index(0, 2));
                                EXPECT_EQ(grid->currentIndex().row(), 0);
                            });
    EXPECT_EQ(script.messages(), QStringList{"Total Win: 1 tickets."});
    ExpectScriptDone();
}

// An input method commits nothing into the read-only "Drawing" field, so the drawing checked
// is the one chosen.
TEST_F(EvaluationUserInput, CheckWinningsDrawingTakesNoInputMethodText) {
    Start(3, {"1/1/2020 3 0 7", "1/2/2020 7 3 0"}, "3k0k7ktw1k2k3kywp");
    OpenByClick<TcheckForm>([] { user::Click(frmMaim->ui->RzBitBtnCheckWin); },
                            [&](TcheckForm* form) {
                                user::ChooseItem(form->fromComboBox, 0);
                                user::ChooseItem(form->winfhRzComboBox, 0);
                                // The click gives the read-only field focus, so the commit below
                                // is aimed at it.
                                user::Click(form->winRzEdit);
                                // Committed text must not replace the chosen drawing's numbers, so
                                // the check still finds the one winning ticket.
                                user::CommitFromInputMethod("测试");
                                EXPECT_EQ(form->winRzEdit->text(), "3 0 7");
                                script.answer(MsgResult::Ok);
                                user::Click(form->BtnPost);
                            });
    EXPECT_EQ(script.messages(), QStringList{"Total Win: 1 tickets."});
    ExpectScriptDone();
}

// A drawing whose numbers run past 64 is no drawing, however they are written: the check
// refuses it and the rows of the last check stay; 64 numbers still check.
TEST_F(EvaluationUserInput, CheckWinningRefusesADrawingWhoseNumbersRunPast64) {
    const std::vector<std::string> drawn = {"3 0 7 1-61", "3 0 7 1-62", "0-999999"};
    std::vector<std::string> drawings;
    // Dates 1/1/2020 to 1/3/2020 keep the labels unique, so combo item i is drawing i.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawings.push_back("1/" + std::to_string(i + 1) + "/2020 " + drawn[i]);
    Start(3, drawings, "3k0k7ktw1k2k3kywp");
    OpenByClick<TcheckForm>([] { user::Click(frmMaim->ui->RzBitBtnCheckWin); },
                            [&](TcheckForm* form) {
                                user::ChooseItem(form->winfhRzComboBox, 0);
                                for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
                                    // One OK per pass: the first drawing answers the Total Win
                                    // box, and the other two answer the format error.
                                    script.answer(MsgResult::Ok);
                                    user::ChooseItem(form->fromComboBox, i);
                                    // The Drawing field shows the line's numbers exactly as
                                    // written in the drawings file.
                                    ASSERT_EQ(form->winRzEdit->text().toStdString(), drawn[i]);
                                    user::Click(form->BtnPost);
                                    DbGrid* grid = form->checkDBGridEh;
                                    // After each refusal the grid still holds the single row from
                                    // the first check.
                                    ASSERT_EQ(grid->gridModel()->rowCount(), 1) << drawn[i];
                                    EXPECT_EQ(grid->cellText(0, 2), "3 0 7 ") << drawn[i];
                                }
                            });
    EXPECT_EQ(script.messages(), (QStringList{"Total Win: 1 tickets.", "Win number formate error!",
                                              "Win number formate error!"}));
    ExpectScriptDone();
}

TEST_F(EvaluationUserInput, SearchTakesAListSearchesAndADrawnRowShowsItsDetails) {
    // Ten drawings of a 4-position game where only the third differs; DatedDrawings labels it
    // 1/3/2000, because index 2 gives day 3 of month 1.
    std::vector<std::string> numbers(10, "4 5 6 7 9");
    numbers[2] = "1 2 3 4 9";
    Start(4, DatedDrawings(numbers));
    OpenByClick<TFormVideo>(
        [] { user::ClickAction(frmMaim->ui->BtnVideo); },
        [&](TFormVideo* form) {
            // allBitBtn fills the search list with 10000 entries for this game, and statBitBtn
            // then searches all of them.
            user::Click(form->allBitBtn);
            EXPECT_EQ(form->searchListBox->count(), 10000);
            user::Click(form->statBitBtn);
            DbGrid* grid = form->searchDBGridEh;
            ASSERT_EQ(grid->gridModel()->rowCount(), 10000);
            const int row = Column(grid, 1).indexOf("4 5 6 7");
            ASSERT_GE(row, 0);
            user::ClickCell(grid, grid->gridModel()->index(row, 1));
            // "4 5 6 7" is drawn in nine of the ten drawings, so column 2 shows 9 and the details
            // grid lists one row for each of those drawings.
            EXPECT_EQ(grid->cellText(row, 2), "9");
            EXPECT_EQ(Column(form->detailsDBGridEh, 0), QStringList(9, "4 5 6 7"));
            const int other = Column(grid, 1).indexOf("1 2 3 4");
            // A click in another column of a different row also switches the details, here to the
            // one drawing holding 1 2 3 4.
            user::ClickCell(grid, grid->gridModel()->index(other, 3));
            EXPECT_EQ(Column(form->detailsDBGridEh, 1), QStringList{"1/3/2000"});
        },
        1);  // fewer drawings than the range asks for
    ExpectScriptDone();
}

// A drawing in the searched range whose numbers run past 64 is named as one that does not
// read, on opening and on each new range that holds it.
TEST_F(EvaluationUserInput, SearchNamesADrawingWhoseNumbersRunPast64) {
    std::vector<std::string> numbers(10, "4 5 6 7 9");
    // The fifth drawing, dated 1/5/2000, is the one named in the messages.
    numbers[4] = "0-999999";
    Start(4, DatedDrawings(numbers));
    OpenByClick<TFormVideo>([] { user::ClickAction(frmMaim->ui->BtnVideo); },
                            [&](TFormVideo* form) {
                                // Queued before choosing, because the new range also holds the bad
                                // drawing and names it again.
                                script.answer(MsgResult::Ok);
                                // Item 4 is the range that covers every drawing.
                                user::ChooseItem(form->previousComboBox, 4);
                                EXPECT_EQ(form->previousComboBox->currentText(),
                                          "All Available History");
                            },
                            2);  // fewer drawings than the range asks for, then the drawing
    // The same text shows once on opening, after the shortfall notice, and once more for the
    // chosen range.
    const QString named = "'0-999999' makes the number list longer than 64 numbers";
    EXPECT_EQ(script.messages(),
              (QStringList{"The Total of Drawings Less than You Choose!", named, named}));
    ExpectScriptDone();
}

TEST_F(EvaluationUserInput, NumberStatsCountsSortsByTheTitleAndShowsEveryNumber) {
    // A 4-position game with two tickets; the pair search below finds four distinct pairs, and 1 2
    // is counted most often.
    Start(4, {"1/1/2020 1 2 3 4"}, "1k2k3k4ktw1k2k1k2kywp");
    OpenByClick<TnumstatForm>(
        [] { user::Click(frmMaim->ui->RzBitBtn11); },
        [&](TnumstatForm* form) {
            DbGrid* grid = form->nsDBGridEh;
            // Button 1 of the check group selects the pair search.
            user::Click(form->searchTRzCheckGroup->button(1));
            user::Click(form->statBitBtn);
            EXPECT_EQ(Column(grid, 1), (QStringList{"2 1", "2 3", "3 4", "1 2"}));
            QHeaderView* header = grid->horizontalHeader();
            // A click 5 pixels inside the Appear Count title, at half the header height, flips the
            // sort to descending, so the count-2 pair comes first.
            user::Click(header->viewport(),
                        QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
            EXPECT_EQ(Column(grid, 1).front(), "1 2");
            EXPECT_EQ(form->AppearCountMarker(), TnumstatForm::SortMarker::Down);
            user::Click(form->searchTRzCheckGroup->button(0));
            user::Click(form->statBitBtn);
            // Tick turns the only-appearing box off, so the single-number search lists all 10
            // digits, counted or not.
            user::Tick(form->onlyCheckBox);
            EXPECT_FALSE(form->onlyCheckBox->isChecked());
            EXPECT_EQ(Column(grid, 1).size(), 10);
            // The last row can also be made current with the mouse.
            user::ClickCell(grid, grid->gridModel()->index(9, 2));
            EXPECT_EQ(grid->currentIndex().row(), 9);
        });
    ExpectScriptDone();
}

// By keys alone every button of Check Winning, its grid filled, and of Search Past Results is
// reached, through their grids and out of them.
TEST_F(EvaluationUserInput, EveryButtonOfCheckWinningAndSearchIsReachedByKeys) {
    Start(3, {"1/1/2020 3 0 7", "1/2/2020 7 3 0"}, "3k0k7ktw1k2k3kywp");
    OpenByClick<TcheckForm>([] { user::Click(frmMaim->ui->RzBitBtnCheckWin); },
                            [&](TcheckForm* form) {
                                user::ChooseItem(form->fromComboBox, 0);
                                script.answer(MsgResult::Ok);
                                user::Click(form->BtnPost);  // a winning row in the grid
                                ASSERT_EQ(form->checkDBGridEh->gridModel()->rowCount(), 1);
                                // Checked only once a row is in the grid, so tabbing must enter a
                                // filled grid and leave it again.
                                ExpectEveryControlReachedByTab(form, 1000);
                            });
    // Opened by triggering the action directly, with one OK for the shortfall message shown on
    // opening.
    OpenByClick<TFormVideo>([] { frmMaim->ui->BtnVideo->trigger(); },
                            [](TFormVideo* form) { ExpectEveryControlReachedByTab(form, 1000); },
                            1);
    ExpectScriptDone();
}

}  // namespace
