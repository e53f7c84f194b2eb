/*
 * Drives the drawings editor window through its buttons, list and modal dialogs against the
 * history that ProgramFixture keeps, and checks both the file's text and what the list, edit field
 * and total label show afterwards. Each test opens a fresh TDrawingsForm whose DrawingsRefresh
 * callback only counts calls, so a test can tell whether closing asked the main list to refresh.
 * Dialogs and message boxes are answered by a DialogScript that must be set up before the click
 * that raises them. Parameterised suites run the typed-line checks and the export names through
 * the same fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>

#include "ProgramFixture.h"
#include "app/U_addinsert.h"
#include "app/U_editdrawings.h"
#include "app/U_progressform.h"
#include "app/U_split.h"
#include "platform/gui/Dialogs.h"
#include "support/FileSizeLimit.h"
#include "support/LabelSearch.h"
#include "support/LongHistory.h"
#include "support/ProgressBarValues.h"
#include "support/UserInput.h"
#include "support/WriteFailures.h"

namespace {

// Three CRLF-ended pick-3 lines dated 1/1 to 1/3/2005; tests compare the file against it to show
// that nothing was written.
const char* const kThree = "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n1/3/2005 3 3 3\r\n";

class DrawingsEditor : public ::testing::Test {
protected:
    // Holds the drawings history the editor reads and writes; setDrawings() seeds its text and
    // drawings() reads it back byte for byte.
    ProgramFixture program;
    GameShapeScope pick3{3, 9, 0};  // the histories below are a pick-3 game's
    // Counts DrawingsRefresh calls: tests expect 1 after the history changed and 0 when nothing
    // was written, checked once the editor has been closed.
    int refreshes = 0;
    std::unique_ptr<TDrawingsForm> form;

    // The counter is hooked before show(), so any refresh from then on is counted; calling open()
    // again replaces the previous window held in form.
    void open() {
        form = std::make_unique<TDrawingsForm>();
        form->DrawingsRefresh = [this] { ++refreshes; };
        form->show();
    }
    // Opens the editor and clicks the line `row` in its list.
    void openAtLine(int row) {
        open();
        // The click is only sent once the window is on screen, so it lands on a real cell of the
        // list.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        user::ClickCell(form->drawsListBox, form->drawsListBox->model()->index(row, 0));
    }
    // Looks the button up by object name, so the names passed in are those set on the form's
    // buttons.
    void click(const char* button) {
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Collects each list line as displayed, in the form "Weekday label - numbers".
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < form->drawsListBox->count(); ++i)
            texts << form->drawsListBox->text(i);
        return texts;
    }
    // The next add/insert dialog gets this date and numbers text and is confirmed.
    static std::function<void(QDialog*)> enter(QDate date, const QString& numbers) {
        return [date, numbers](QDialog* dialog) {
            auto* form = qobject_cast<TAddInsertForm*>(dialog);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "Insert Drawings");
            form->RzDateTimePicker1->setDate(date);
            form->RzEdit1->setText(numbers);
            QTest::mouseClick(form->RzBitBtn2, Qt::LeftButton);
        };
    }
};

// With no history seeded, the editor opens on a missing file; the padded numbers " 1 0 7 " are
// trimmed to one CRLF line, and RzBitBtn3, used throughout to close the editor, then fires exactly
// one refresh.
TEST_F(DrawingsEditor, AMissingFileOpensEmptyAndTheFirstAddWritesOneLine) {
    open();
    EXPECT_EQ(form->drawsListBox->count(), 0);
    EXPECT_EQ(form->totalLabel->text(), "");
    DialogScript script;
    script.onModal(enter(QDate(2005, 7, 4), " 1 0 7 "));
    click("RzBitBtn2");
    EXPECT_EQ(program.drawings(), "7/4/2005 1 0 7\r\n");
    EXPECT_EQ(items(), QStringList{"Monday 7/4/2005 - 1 0 7"});
    EXPECT_EQ(form->totalLabel->text(), "Total Drawings: 1.");
    EXPECT_EQ(form->RzEdit1->text(), "7/4/2005 1 0 7");
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(script.unexpected().empty());
}

// A long history shows the bar as the editor opens, from its first lines to its last; a short
// one opens without it, as before.
TEST_F(DrawingsEditor, OpensOverALongHistoryWithTheBarMovingToItsEnd) {
    // Both sizes are run in one test; the second open() replaces the first window, and each run
    // gets its own ProgressBarValues recorder.
    for (const int drawings : {60'000, 2'000}) {
        SCOPED_TRACE(drawings);
        program.setDrawings(DrawingLines(DriftingHistory(drawings, 3, 9)));
        ProgressBarValues bar;
        open();
        EXPECT_EQ(form->drawsListBox->count(), drawings);
        // The editor opens with the last line selected, row n - 1.
        EXPECT_EQ(form->drawsListBox->currentRow(), drawings - 1);
        // The progress window is gone again by the time the editor is open, whatever the size.
        EXPECT_EQ(progresForm, nullptr);
        // The bar is expected for 60'000 lines and not for 2'000; the cut between them is taken
        // here as 50'000.
        if (drawings < 50'000) {
            EXPECT_TRUE(bar.shown.empty());
            continue;
        }
        ASSERT_FALSE(bar.shown.empty());
        EXPECT_TRUE(bar.ShownBetween(0, drawings));             // as the lines were split
        EXPECT_TRUE(bar.ShownBetween(drawings, 2 * drawings));  // as they were listed
        // The last value shown is full: for 60'000 lines, 120'000 of 120'000, the split and the
        // listing each counting one step per line.
        EXPECT_EQ(bar.shown.back(), (ProgressBarValues::Shown{2 * drawings, 2 * drawings}));
    }
}

// Each time the editor becomes active, a screen reader searches it for the labels it speaks
// with its title ("Total Drawings: 2000."). Asking about each drawing across the bus on the way
// made a long history seconds late to speak; the list itself still speaks as before.
TEST_F(DrawingsEditor, AScreenReadersSearchForLabelsPassesOverTheDrawings) {
    // 2000 lines, enough that walking each item while looking for labels would be slow.
    program.setDrawings(DrawingLines(DriftingHistory(2000, 3, 9)));
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const LabelSearch search = SearchForLooseLabels(form.get());
    // The label search met no list items at all on its way to the total label.
    EXPECT_EQ(search.listItemsMet, 0);
    EXPECT_THAT(search.labels, testing::Contains("Total Drawings: 2000."));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->drawsListBox);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Drawings:");
    // The list itself still exposes one child per drawing, 2000, and the last, index 1999, speaks
    // its displayed text.
    ASSERT_EQ(list->childCount(), 2000);
    EXPECT_EQ(list->child(1999)->text(QAccessible::Name).toStdString(),
              "Wednesday 06/22/2005 - 9 8 9");
    // What holds the list is passed over when the focus is spoken: it has no name of its own.
    QAccessibleInterface* holder = list->parent();
    EXPECT_TRUE(holder->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(holder->state().focusable);
    EXPECT_EQ(holder->parent()->object(), form.get());
}

// Add and Insert clicked in a pick-3 and a pick-4 game show the same hint: the editor never
// looks at the game's shape.
TEST_F(DrawingsEditor, TheAddAndInsertHintIsTheSameWhateverTheGame) {
    // The second line is selected so that Insert has a place to go in.
    program.setDrawings(kThree);
    openAtLine(1);
    for (const int positions : {3, 4}) {
        GameShapeScope shape(positions, 9, 0);
        for (QPushButton* button : {form->RzBitBtn2, form->RzBitBtn7}) {
            DialogScript script;
            QString hint;
            // The handler only reads the hint and confirms nothing, so neither button may change
            // the file; the check after both loops proves it.
            script.onModal([&hint](QDialog* dialog) {
                hint = static_cast<TAddInsertForm*>(dialog)->Label2->text();
            });
            user::Click(button);
            // allUsed() shows the dialog actually opened for each button, so an empty hint cannot
            // pass by a skipped dialog.
            EXPECT_TRUE(script.allUsed());
            EXPECT_EQ(hint, "Formate: 1 0 7") << positions << " " << button->text().toStdString();
        }
    }
    EXPECT_EQ(program.drawings(), kThree);
}

// Two answers are queued in order; the first date equals the first line's and the second is
// earlier than all, yet both lines go to the end in click order.
TEST_F(DrawingsEditor, AddAppendsWithoutSorting) {
    program.setDrawings(kThree);
    open();
    DialogScript script;
    script.onModal(enter(QDate(2005, 1, 1), "4 4 4")).onModal(enter(QDate(2004, 12, 31), "5 5 5"));
    click("RzBitBtn2");
    click("RzBitBtn2");
    EXPECT_EQ(program.drawings(), std::string(kThree) + "1/1/2005 4 4 4\r\n12/31/2004 5 5 5\r\n");
}

// A line that is no drawing of the lottery would be read back by the filters and the
// statistics, which stop at it with a conversion error: Modify, Add and Insert say so and
// keep the history as it was.
struct TypedLineCase {
    const char* button;    // Modify, Add or Insert, with the second line selected
    const char* typed;     // Modify: the line; Add and Insert: the numbers of 12/16/2026
    const char* refusal;   // "" when the line is written
    const char* drawings;  // the file afterwards
};
// Names each case in failure output by its button and typed text.
std::ostream& operator<<(std::ostream& out, const TypedLineCase& c) {
    return out << c.button << " \"" << c.typed << '"';
}
class TypedLine : public DrawingsEditor, public ::testing::WithParamInterface<TypedLineCase> {};
TEST_P(TypedLine, IsWrittenOnlyWhenItIsADrawingOfTheLottery) {
    const TypedLineCase& c = GetParam();
    program.setDrawings(kThree);
    openAtLine(1);
    DialogScript script;
    const QString button = c.button;
    // Only Add and Insert open the dialog; Modify edits RzEdit1 directly and never sees one.
    if (button != "Modify") script.onModal(enter(QDate(2026, 12, 16), c.typed));
    // A refused line raises one warning, answered Ok; a line written raises none.
    if (*c.refusal != '\0') script.answer(MsgResult::Ok);
    if (button == "Modify") {
        user::Click(form->RzEdit1);
        // Ctrl+A selects the old text so that typing replaces it rather than adding to it.
        user::PressKey(Qt::Key_A, Qt::ControlModifier);
        user::Type(c.typed);
        user::Click(form->RzBitBtn1);
    } else {
        user::Click(button == "Add" ? form->RzBitBtn2 : form->RzBitBtn7);
    }
    EXPECT_EQ(program.drawings(), c.drawings);
    if (*c.refusal != '\0') {
        ASSERT_EQ(script.messages(), QStringList{c.refusal});
        EXPECT_EQ(script.shown().back().icon, MsgIcon::Warning);
        EXPECT_EQ(items().size(), 3);
        if (button == "Modify") {
            // The refused text stays in the field so the user can correct it.
            EXPECT_EQ(form->RzEdit1->text(), c.typed) << "kept to be put right";
        }
    } else {
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
        // On success the list holds one item per line written, counted by the '\n's of the
        // expected file; 4 after Add or Insert, 3 after Modify.
        EXPECT_EQ(items().size(), std::ranges::count(std::string(c.drawings), '\n'));
    }
    EXPECT_TRUE(script.unexpected().empty() && script.allUsed());
    click("RzBitBtn3");
    // The main list is refreshed on close only when a line was written.
    EXPECT_EQ(refreshes, *c.refusal != '\0' ? 0 : 1);
}
// Add and Insert build their line from the dialog's date and trimmed numbers: "   " leaves
// "12/16/2026 " with its trailing blank and no numbers, and Insert with row 1 selected puts the
// new line before 1/2/2005.
INSTANTIATE_TEST_SUITE_P(
    Lines, TypedLine,
    ::testing::Values(
        TypedLineCase{"Modify", "12/16/2026",
                      "The drawings were not changed: \"12/16/2026\" is not a drawing of this "
                      "lottery (no date and numbers separated by a blank).",
                      kThree},
        TypedLineCase{"Modify", "12/16/2026 1 2",
                      "The drawings were not changed: \"12/16/2026 1 2\" is not a drawing of "
                      "this lottery (2 numbers where the lottery draws 3).",
                      kThree},
        TypedLineCase{"Modify", "12/16/2026 1 2 x",
                      "The drawings were not changed: \"12/16/2026 1 2 x\" is not a drawing of "
                      "this lottery ('x' is not a valid integer value).",
                      kThree},
        TypedLineCase{"Modify", "2/30/2026 1 2 3",
                      "The drawings were not changed: \"2/30/2026 1 2 3\" is not a drawing of "
                      "this lottery ('2/30/2026' is not a date).",
                      kThree},
        TypedLineCase{"Modify", "12/16/2026 1 2 3", "",
                      "1/1/2005 1 0 7\r\n12/16/2026 1 2 3\r\n1/3/2005 3 3 3\r\n"},
        TypedLineCase{"Add", "   ",
                      "The drawings were not changed: \"12/16/2026 \" is not a drawing of this "
                      "lottery (no numbers).",
                      kThree},
        TypedLineCase{"Add", "1 2",
                      "The drawings were not changed: \"12/16/2026 1 2\" is not a drawing of "
                      "this lottery (2 numbers where the lottery draws 3).",
                      kThree},
        TypedLineCase{"Add", "1 2 3", "",
                      "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n1/3/2005 3 3 3\r\n12/16/2026 1 2 3\r\n"},
        TypedLineCase{"Insert", "1 2 10",
                      "The drawings were not changed: \"12/16/2026 1 2 10\" is not a drawing of "
                      "this lottery (the number 10 is above the highest number 9).",
                      kThree},
        TypedLineCase{
            "Insert", "1 2 3", "",
            "1/1/2005 1 0 7\r\n12/16/2026 1 2 3\r\n1/2/2005 2 2 2\r\n1/3/2005 3 3 3\r\n"}));

// An empty numbers text is refused inside the dialog itself: its confirm button leaves it open and
// not accepted, so nothing reaches the file and close fires no refresh.
TEST_F(DrawingsEditor, AddWithAnEmptyNumbersTextKeepsTheDialogOpenAndAddsNothing) {
    program.setDrawings(kThree);
    open();
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* add = static_cast<TAddInsertForm*>(dialog);
        QTest::mouseClick(add->RzBitBtn2, Qt::LeftButton);
        EXPECT_TRUE(add->isVisible());
        EXPECT_FALSE(add->Accepted);
    });
    click("RzBitBtn2");
    EXPECT_EQ(program.drawings(), kThree);
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 0);
}

// Insert goes before the selected line, so with row 0 the new drawing comes first and stays
// selected at row 0.
TEST_F(DrawingsEditor, InsertWithTheFirstLineSelectedMakesTheNewDrawingFirst) {
    program.setDrawings(kThree);
    open();
    form->drawsListBox->setCurrentRow(0);
    DialogScript script;
    script.onModal(enter(QDate(2004, 12, 31), "9 9 9"));
    click("RzBitBtn7");
    EXPECT_EQ(program.drawings(), "12/31/2004 9 9 9\r\n" + std::string(kThree));
    EXPECT_EQ(form->drawsListBox->currentRow(), 0);
    EXPECT_EQ(form->RzEdit1->text(), "12/31/2004 9 9 9");
}

// Surrounding blanks are trimmed before the line replaces row 1; the selection stays on row 1 and
// the item shows the weekday of the new date.
TEST_F(DrawingsEditor, ModifyWritesTheTrimmedLineInPlace) {
    program.setDrawings(kThree);
    open();
    form->drawsListBox->setCurrentRow(1);
    EXPECT_EQ(form->RzEdit1->text(), "1/2/2005 2 2 2");
    form->RzEdit1->setText("  3/2/2005 5 5 5  ");
    click("RzBitBtn1");
    EXPECT_EQ(program.drawings(), "1/1/2005 1 0 7\r\n3/2/2005 5 5 5\r\n1/3/2005 3 3 3\r\n");
    EXPECT_EQ(form->drawsListBox->currentRow(), 1);
    EXPECT_EQ(items()[1], "Wednesday 3/2/2005 - 5 5 5");
}

// A drawing pasted with a line break would write two lines, the second without a date, and
// hide the drawings after it: the field refuses the paste, so Modify writes the line it had.
TEST_F(DrawingsEditor, ModifyWritesNoLinePastedWithALineBreak) {
    program.setDrawings(kThree);
    openAtLine(1);
    // Both the LF and the CRLF break are refused, each with one message answered Ok, and the field
    // keeps its old line; Modify then rewrites that line, so the file still equals kThree.
    for (const char* pasted : {"10/26/2025 7 0 5\n8 8 8", "10/26/2025 7 0 5\r\n8 8 8"}) {
        DialogScript script;
        script.answer(MsgResult::Ok);
        user::PasteInto(form->RzEdit1, pasted);
        EXPECT_EQ(script.messages().size(), 1);
        EXPECT_EQ(form->RzEdit1->text(), "1/2/2005 2 2 2");
        user::Click(form->RzBitBtn1);
        EXPECT_EQ(program.drawings(), kThree);
        EXPECT_EQ(items().size(), 3);
        EXPECT_TRUE(script.unexpected().empty());
    }
}

// Full-width digits from a Chinese input method are written as the digits they are, which
// every reader of the history takes.
TEST_F(DrawingsEditor, ModifyAndAddWriteFullWidthDigitsAsDigits) {
    program.setDrawings(kThree);
    openAtLine(1);
    DialogScript script;
    // The date is unchanged and only the numbers are full-width; the file must hold them as ASCII
    // digits, like the Add below.
    user::PasteInto(form->RzEdit1, "1/2/2005 ４ ５ ６");
    user::Click(form->RzBitBtn1);
    script.onModal(enter(QDate(2005, 1, 4), "７ ８ ９"));
    user::Click(form->RzBitBtn2);
    EXPECT_EQ(program.drawings(),
              "1/1/2005 1 0 7\r\n1/2/2005 4 5 6\r\n1/3/2005 3 3 3\r\n1/4/2005 7 8 9\r\n");
    EXPECT_EQ(items().size(), 4);
    EXPECT_TRUE(script.shown().size() == 1 && script.unexpected().empty());
}

// A line picked in the list, its text typed over and Modify clicked, all by the user.
TEST_F(DrawingsEditor, ALineClickedRetypedAndModifiedByMouseAndKeys) {
    program.setDrawings(kThree);
    openAtLine(1);
    EXPECT_EQ(form->RzEdit1->text(), "1/2/2005 2 2 2");
    user::Click(form->RzEdit1);
    user::PressKey(Qt::Key_A, Qt::ControlModifier);
    user::Type("3/2/2005 5 5 5");
    user::Click(form->findChild<QPushButton*>("RzBitBtn1"));
    EXPECT_EQ(program.drawings(), "1/1/2005 1 0 7\r\n3/2/2005 5 5 5\r\n1/3/2005 3 3 3\r\n");
    // Tab moves the focus away without changing anything; Next (RzBitBtn9) then steps from row 1
    // to row 2.
    user::PressKey(Qt::Key_Tab);  // the keys move on through the window without harm
    user::Click(form->findChild<QPushButton*>("RzBitBtn9"));
    EXPECT_EQ(form->drawsListBox->currentRow(), 2);
}

TEST_F(DrawingsEditor, AWriteFailingHalfWayIsReportedAndKeepsTheHistory) {
    program.setDrawings(kThree);
    open();
    form->drawsListBox->setCurrentRow(1);
    form->RzEdit1->setText("3/2/2005 5 5 5");
    DialogScript script;
    script.answer(MsgResult::Ok);
    {
        // With a 20-byte limit the first line, 16 bytes with its CRLF, fits and the second's 16
        // bytes do not; the braces lift the limit before the checks below.
        const FileSizeLimit limit(20);  // the new copy stops after its first line
        click("RzBitBtn1");
    }
    // The error names the history file and the reason the new copy failed, shown with the error
    // icon.
    EXPECT_EQ(script.messages(),
              QStringList{"Cannot create file \"" + QString::fromStdString(g_sDrawingsFile) +
                          "\"\nFile too large"});
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(program.drawings(), kThree);
    EXPECT_EQ(items()[1], "Sunday 1/2/2005 - 2 2 2");
    // The history's folder holds only the history again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                                std::filesystem::path(g_sDrawingsFile).parent_path()),
                            {}),
              1)
        << "no temporary file left behind";
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 0);
}

// Row 0 is selected; the first answer No keeps the file, the second Yes removes the line.
TEST_F(DrawingsEditor, DeleteAsksAndSelectsTheFollowingLine) {
    program.setDrawings(kThree);
    open();
    form->drawsListBox->setCurrentRow(0);
    DialogScript script;
    script.answer(MsgResult::No).answer(MsgResult::Yes);
    click("RzBitBtn4");
    EXPECT_EQ(program.drawings(), kThree);
    click("RzBitBtn4");
    EXPECT_EQ(program.drawings(), "1/2/2005 2 2 2\r\n1/3/2005 3 3 3\r\n");
    // After the delete, row 0 is the line that followed the removed one, and the field shows it.
    EXPECT_EQ(form->drawsListBox->currentRow(), 0);
    EXPECT_EQ(form->RzEdit1->text(), "1/2/2005 2 2 2");
    EXPECT_EQ(script.messages(), (QStringList{"Delete this line?", "Delete this line?"}));
    EXPECT_EQ(script.shown()[0].caption, "Tip");
}

// The editor opens on the last line, row 2, so Next stays there; three Previous clicks go 2, 1, 0
// and the third stays at 0.
TEST_F(DrawingsEditor, PreviousAndNextStepThroughTheLinesAndStopAtTheEnds) {
    program.setDrawings(kThree);
    open();
    click("RzBitBtn9");
    EXPECT_EQ(form->RzEdit1->text(), "1/3/2005 3 3 3");
    click("RzBitBtn8");
    click("RzBitBtn8");
    click("RzBitBtn8");
    EXPECT_EQ(form->drawsListBox->currentRow(), 0);
    EXPECT_EQ(form->RzEdit1->text(), "1/1/2005 1 0 7");
}

TEST_F(DrawingsEditor, SplitKeepsTheChosenWeekdayInOrder) {
    std::string twoWeeks;
    // 1/1/2005 is a Saturday, so the fourteen days hold each weekday twice, and the Mondays are
    // 1/3 and 1/10.
    for (int day = 1; day <= 14; ++day) twoWeeks += "1/" + std::to_string(day) + "/2005 1 2 3\r\n";
    program.setDrawings(twoWeeks);
    open();
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* split = static_cast<TSplitForm*>(dialog);
        QStringList offered;
        for (int i = 0; i < split->SplitRzComboBox->count(); ++i)
            offered << split->SplitRzComboBox->itemText(i);
        // The seven weekday names are offered in alphabetical order, not calendar order.
        EXPECT_EQ(offered, (QStringList{"Friday", "Monday", "Saturday", "Sunday", "Thursday",
                                        "Tuesday", "Wednesday"}));
        split->SplitRzComboBox->setCurrentText("Monday");
        QTest::mouseClick(split->RzBitBtn2, Qt::LeftButton);
    });
    script.answer(MsgResult::Yes);
    click("splitRzBitBtn1");
    // The other twelve lines are gone and the two Mondays keep their order, with no .bak or other
    // file checked here.
    EXPECT_EQ(program.drawings(), "1/3/2005 1 2 3\r\n1/10/2005 1 2 3\r\n");
    // Only Monday is left in the weekday names after the split, and the field shows the last line
    // kept.
    EXPECT_EQ(form->WeekdayNames, std::set<std::string>{"Monday"});
    EXPECT_EQ(form->totalLabel->text(), "Total Drawings: 2.");
    EXPECT_EQ(form->RzEdit1->text(), "1/10/2005 1 2 3");
    EXPECT_EQ(script.messages()[0],
              "This operation will overwrite the original drawings data, only save the Monday "
              "drawings\nplease export and backup first, Continue?");
}

// The confirm click raises the question answered No; the split dialog then stays open and nothing
// is written or refreshed.
TEST_F(DrawingsEditor, SplitAnsweredNoStaysOpenAndChangesNothing) {
    program.setDrawings(kThree);
    open();
    DialogScript script;
    script.onModal([](QDialog* dialog) {
        auto* split = static_cast<TSplitForm*>(dialog);
        QTest::mouseClick(split->RzBitBtn2, Qt::LeftButton);
        EXPECT_TRUE(split->isVisible());
    });
    script.answer(MsgResult::No);
    click("splitRzBitBtn1");
    EXPECT_EQ(program.drawings(), kThree);
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 0);
}

struct ExportCase {
    // The name typed in the save dialog, which need not end in .txt.
    const char* chosen;
    const char* target;  // the file written
    bool targetExists;
    // Answer to the overwrite question, asked only when targetExists.
    MsgResult answer;
    bool written;
};
std::ostream& operator<<(std::ostream& out, const ExportCase& c) {
    // Builds a readable case name from the chosen name, target, whether it existed and the answer.
    return out << c.chosen << '_' << c.target << (c.targetExists ? "_exists" : "_new")
               << (c.answer == MsgResult::Yes ? "_yes" : "_no");
}
class DrawingsExport : public DrawingsEditor, public ::testing::WithParamInterface<ExportCase> {};
TEST_P(DrawingsExport, WritesNameDotTxtWithCrLfAndAsksOnlyOverAnExistingFile) {
    // The history is seeded with LF and no last line end, so the export's CRLF comes from the
    // writer, not from the input.
    program.setDrawings("1/1/2005 1 0 7\n1/2/2005 2 2 2");
    TempDir dir;
    const std::string target = dir.file(GetParam().target);
    if (GetParam().targetExists) WriteBytes(target, "old");
    open();
    DialogScript script;
    script.chooseFile(QString::fromStdString(dir.file(GetParam().chosen)));
    if (GetParam().targetExists) script.answer(GetParam().answer);
    click("RzBitBtn5");
    const std::string crlf = "1/1/2005 1 0 7\r\n1/2/2005 2 2 2\r\n";
    EXPECT_EQ(ReadBytes(target), GetParam().written ? crlf : "old");
    // The folder holds only the target: no file is written beside one that already exists in
    // another letter case.
    EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{GetParam().target});
    // The history itself is expected in CRLF form afterwards too, yet close fires no refresh.
    EXPECT_EQ(program.drawings(), crlf);
    // The save dialog's own replace question is off; the only question asked is the program's
    // message.
    EXPECT_FALSE(script.shown().front().asksReplace);  // the one question is the program's
    EXPECT_EQ(script.messages().size(), GetParam().targetExists ? 1 : 0);
    EXPECT_TRUE(script.unexpected().empty());
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 0);
}
// A chosen name without .txt gets ".Txt"; "backup" answered Yes replaces the existing "BACKUP.txt"
// under that name, and "Draws.TXT" replaces "draws.txt", which keeps its own case.
INSTANTIATE_TEST_SUITE_P(
    Names, DrawingsExport,
    ::testing::Values(ExportCase{"backup", "backup.Txt", false, MsgResult::Yes, true},
                      ExportCase{"backup.TXT", "backup.TXT", false, MsgResult::Yes, true},
                      ExportCase{"backup", "backup.Txt", true, MsgResult::Yes, true},
                      ExportCase{"draws.txt", "draws.txt", true, MsgResult::No, false},
                      ExportCase{"draws.txt", "draws.txt", true, MsgResult::Yes, true},
                      // Yes replaces the file there in another letter case, beside which no
                      // second one is written.
                      ExportCase{"backup", "BACKUP.txt", true, MsgResult::Yes, true},
                      ExportCase{"Draws.TXT", "draws.txt", true, MsgResult::Yes, true}));

// The imported text becomes the history byte for byte, its LF endings kept, and the list is
// rebuilt from it.
TEST_F(DrawingsEditor, ImportOfAnLfFileReplacesTheHistory) {
    program.setDrawings(kThree);
    TempDir dir;
    WriteBytes(dir.file("new.Txt"), "7/4/2005 1 0 7\n7/5/2005 2 2 2\n");
    open();
    DialogScript script;
    script.chooseFile(QString::fromStdString(dir.file("new.Txt")));
    click("RzBitBtn6");
    EXPECT_EQ(program.drawings(), "7/4/2005 1 0 7\n7/5/2005 2 2 2\n");
    EXPECT_EQ(items(), (QStringList{"Monday 7/4/2005 - 1 0 7", "Tuesday 7/5/2005 - 2 2 2"}));
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DrawingsEditor, ImportOfAFileThatIsNotDrawingsKeepsTheHistory) {
    program.setDrawings(kThree);
    TempDir dir;
    WriteBytes(dir.file("page.Txt"), "<html>\r\n7/4/2005 1 0 7\r\n");
    open();
    DialogScript script;
    script.chooseFile(QString::fromStdString(dir.file("page.Txt"))).answer(MsgResult::Ok);
    click("RzBitBtn6");
    EXPECT_EQ(program.drawings(), kThree);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains("Line 1: \"<html>\""))
        << script.messages()[0].toStdString();
    EXPECT_EQ(form->drawsListBox->count(), 3);
    click("RzBitBtn3");
    EXPECT_EQ(refreshes, 0);
}

// Listing stops at the first label that is no date, so only the first line shows, and the field
// and total label are left empty.
TEST_F(DrawingsEditor, ALabelThatIsNoDateEndsTheListOnShow) {
    program.setDrawings("1/1/2005 1 0 7\r\nbad 1 2 3\r\n1/3/2005 3 3 3\r\n");
    open();
    EXPECT_EQ(items(), QStringList{"Saturday 1/1/2005 - 1 0 7"});
    EXPECT_EQ(form->RzEdit1->text(), "");
    EXPECT_EQ(form->totalLabel->text(), "");
}

// Closing by the window rather than by RzBitBtn3 fires the same single refresh after a delete.
TEST_F(DrawingsEditor, ClosingByTheTitleBarAfterAChangeRefreshesTheMainList) {
    program.setDrawings(kThree);
    open();
    form->drawsListBox->setCurrentRow(2);
    DialogScript script;
    script.answer(MsgResult::Yes);
    click("RzBitBtn4");
    form->close();
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
