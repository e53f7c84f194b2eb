/*
 * Tests the filters assistant dialog by driving the real main window over a made-up drawings
 * history. Each fixture test writes the history file into a test program folder, registers with
 * `script` what to do when a modal dialog appears, and then opens the assistant: by a main window
 * button, from a filter editor, or by a grid double click. The handlers run while the dialog is
 * modal. They check the From and To boxes, the total label, the `tmpDrawings` and `tmp` tables
 * read back from the database, the chart titles and points, and the suggested condition. The last
 * test uses no fixture and no script, answering real message boxes from zero-delay timers.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "assistant/U_assistantfilter.h"
#include "filters/U_adv1filtersform.h"
#include "filters/U_adv2form.h"
#include "filters/U_basefilters.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "support/GridSight.h"
#include "support/LongHistory.h"
#include "support/MainDatabase.h"
#include "support/ProgressBarValues.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace fs = std::filesystem;

namespace {

// Path inside the test program folder. `WriteHistory` overwrites this file, so each call replaces
// the whole history.
const char* const kDrawings = "Drawings/Delaware_Midday_Pick-4.dat";

// The month is i / 28 + 1 and the day is i % 28 + 1, so i = 0 gives "1/1/2005" and i = 29 gives
// "2/2/2005". Each i gets a different label, but large counts run past month 12.
std::string Label(int i) {
    return std::to_string(i / 28 + 1) + "/" + std::to_string(i % 28 + 1) + "/2005";
}

// `count` drawings; drawing i holds i, 3i, 7i and i + 5, each modulo 10.
std::vector<std::string> Lines(int count) {
    // For example, i = 3 gives "1/4/2005 3 9 1 8", and its number sum is 21.
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(Label(i) + " " + std::to_string(i % 10) + " " +
                        std::to_string(i * 3 % 10) + " " + std::to_string(i * 7 % 10) + " " +
                        std::to_string((i + 5) % 10));
    return lines;
}

// The rows tmpDrawings should hold for the lines from `first` to `last`.
Table DrawingRows(const std::vector<std::string>& lines, int first, int last) {
    Table rows;
    for (int i = first; i <= last; ++i) {
        const auto blank = lines[i].find(' ');
        rows.push_back({lines[i].substr(0, blank), lines[i].substr(blank + 1)});
    }
    return rows;
}

// A row of table tmp as read back, with the cells nobody wrote.
std::vector<std::string> TmpRow(std::vector<std::string> cells) {
    cells.resize(7, "null");
    return cells;
}

// Sends a real left click through QTest, so the button's clicked signals fire as they would for a
// user.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The fixture members are built in declaration order, so the folder and the dialog script exist
// before the main window is started, and they outlive it.
class AssistantWindow : public ::testing::Test {
protected:
    void WriteHistory(const std::vector<std::string>& lines) {
        // Every line, the last one included, ends in CRLF. An empty list writes an empty file.
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        folder.write(kDrawings, text);
    }
    // The next assistant shown; `act` works in it.
    void OnAssistant(std::function<void(TassistantfilterForm*)> act) {
        // The handler is queued, so it must be registered before the action that shows the dialog.
        // A failing ASSERT only leaves the lambda, so the dialog's own flow then goes on
        // unchecked.
        script.onModal([act = std::move(act)](QDialog* dialog) {
            ASSERT_EQ(dialog->objectName(), "TassistantfilterForm");
            act(static_cast<TassistantfilterForm*>(dialog));
        });
    }
    // The main window's assistant button opens the Number Sum assistant, which the opening test
    // sees as tag 6.
    void OpenSum(std::function<void(TassistantfilterForm*)> act) {
        OnAssistant(std::move(act));
        Click(window->ui->assistantRzBitBtn2);
    }
    // The filter row of a tag made the current one on its tab.
    // Returns its row.
    int GoTo(int tag) {
        // Tags 22 to 39 live on the second page and all others on the first, so GoTo(25) shows
        // page 1 and GoTo(43) shows page 0. The change handler is called directly so that
        // `QueFilters` is refilled for that page before the search.
        window->ui->RzPageControl2->setCurrentIndex(tag >= 22 && tag <= 39 ? 1 : 0);
        window->RzPageControl2Change();
        DbQuery& filters = DataMod->QueFilters;
        int row = 0;
        // The count of rows passed is the grid row of the tag. If no row matches, the failure is
        // recorded without stopping the test and -1 is returned.
        for (filters.First(); !filters.Eof(); filters.Next(), ++row)
            if (filters.FieldByName("Condition_Tag").AsInteger() == tag) return row;
        ADD_FAILURE() << "no row of tag " << tag;
        return -1;
    }
    std::string Condition(int tag) const {
        // Reads the saved condition straight from the `Filters` table, so it shows what was stored
        // rather than what any editor is showing.
        DbQuery query(DataMod->daConnect,
                      "select Condition from Filters where Condition_Tag = " + std::to_string(tag));
        query.Open();
        return query.Fields(0).AsString();
    }

    TestProgramFolder folder;
    DialogScript script;
    Started window;
};

// One opening case: the number of drawings written, the expected From index and the expected total
// text.
struct OpeningCase {
    int drawings;
    int from;  // the line From shows, -1 for none
    const char* total;
};

TEST_F(AssistantWindow, OpensOnTheLastTwentyDrawingsOrTheWholeShortHistory) {
    // With 25 drawings, From is index 5, so the last 20 are shown (25 - 20). With 20 or fewer the
    // whole history is shown from index 0. With none, nothing is chosen (-1). The same window is
    // reused, and the history is rewritten each turn.
    for (const OpeningCase& c : {OpeningCase{25, 5, "Total: 20 Drawings"},
                                 OpeningCase{20, 0, "Total: 20 Drawings"},
                                 OpeningCase{5, 0, "Total: 5 Drawings"},
                                 OpeningCase{0, -1, "Total: 0 Drawings"}}) {
        SCOPED_TRACE(c.drawings);
        const auto lines = Lines(c.drawings);
        WriteHistory(lines);
        // A stale value is set first, so the check that it equals the suggestion shows that each
        // opening writes the global again.
        DefaultConditionText = "0-9";  // an earlier window's suggestion
        OpenSum([&](TassistantfilterForm* form) {
            EXPECT_EQ(form->windowTitle(), "Filters Assistant - Number Sum");
            EXPECT_EQ(form->FilterTag, 6);
            ASSERT_EQ(form->fromComboBox->count(), c.drawings);
            EXPECT_EQ(form->toComboBox->count(), c.drawings);
            EXPECT_EQ(form->fromComboBox->currentIndex(), c.from);
            EXPECT_EQ(form->toComboBox->currentIndex(), c.drawings - 1);
            EXPECT_EQ(form->Label->text(), c.total);
            EXPECT_EQ(SelectedPositions, (std::vector<int>{1, 2, 3, 4}));
            const Table chosen = ReadTable("tmpDrawings");
            EXPECT_EQ(chosen, c.drawings == 0 ? Table{} : DrawingRows(lines, c.from, c.drawings - 1));
            EXPECT_EQ(form->Chart->title(), "Number Sum (Position: 1,2,3,4)");
            // An empty history still writes a Total row of 0 at 100%, and it leaves the suggestion
            // empty.
            if (c.drawings == 0) {
                EXPECT_EQ(ReadTable("tmp"), (Table{TmpRow({"Total", "0", "100%"})}));
                EXPECT_EQ(form->EditDefaultValue->text(), "");
            } else {
                EXPECT_FALSE(form->EditDefaultValue->text().isEmpty());
                EXPECT_EQ(form->EditDefaultValue->text().toStdString(), DefaultConditionText);
            }
        });
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(AssistantWindow, TheRangeGoesByThePlaceOfThePickedDrawings) {
    auto lines = Lines(12);
    lines[4] = Label(3) + " 1 1 1 1";  // two drawings on one date
    WriteHistory(lines);
    OpenSum([&](TassistantfilterForm* form) {
        // Both boxes are set, but only To's `activated` is emitted, so one rebuild covers both
        // choices.
        const auto pick = [&](int from, int to) {
            form->fromComboBox->setCurrentIndex(from);
            form->toComboBox->setCurrentIndex(to);
            emit form->toComboBox->activated(to);
        };
        pick(6, 6);
        EXPECT_EQ(form->Label->text(), "Total: 1 Drawings");
        EXPECT_EQ(ReadTable("tmpDrawings"), DrawingRows(lines, 6, 6));
        // The second drawing of the date, not the first.
        pick(4, 7);
        EXPECT_EQ(ReadTable("tmpDrawings"), DrawingRows(lines, 4, 7));
        // From after To gives the same rows as the reversed pick, 3 to 4, oldest first.
        pick(4, 3);
        EXPECT_EQ(ReadTable("tmpDrawings"), DrawingRows(lines, 3, 4));
        // To before From: the drawings between the two, oldest first.
        pick(9, 2);
        EXPECT_EQ(form->Label->text(), "Total: 8 Drawings");
        EXPECT_EQ(ReadTable("tmpDrawings"), DrawingRows(lines, 2, 9));
        EXPECT_EQ(form->Chart->points().empty(), false);
    });
}

TEST_F(AssistantWindow, UncheckedPositionsAreLeftOut) {
    WriteHistory(Lines(25));
    OpenSum([&](TassistantfilterForm* form) {
        // Unchecking list items 2 and 0 leaves the positions 2 and 4. The list is 0-based, and the
        // positions it shows are 1-based.
        form->seposCheckList->item(2)->setCheckState(Qt::Unchecked);
        form->seposCheckList->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(SelectedPositions, (std::vector<int>{2, 4}));
        EXPECT_EQ(form->Chart->title(), "Number Sum (Position: 2,4)");
        form->seposCheckList->item(1)->setCheckState(Qt::Unchecked);
        form->seposCheckList->item(3)->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(SelectedPositions.empty());
        EXPECT_EQ(form->Chart->title(), "Number Sum (Position: )");
        EXPECT_EQ(form->EditDefaultValue->text(), "0");  // no number: every sum is 0
    });
}

// Sums 4, 3 and 36 at positions 1 to 4.
std::vector<std::string> SumsHistory() {
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back(Label(i) + " 1 1 1 1");
    lines[10] = Label(10) + " 0 0 0 3";
    lines[20] = Label(20) + " 9 9 9 9";
    return lines;
}

TEST_F(AssistantWindow, TheBaseEditorTakesTheSuggestionBack) {
    // Tag 6 is the Number Sum filter, opened here through the base filter editor rather than the
    // main window button.
    WriteHistory(SumsHistory());
    GoTo(6);
    // The base editor is shown first and opens the assistant from `RzBitBtn1` as a nested modal,
    // so its handler is queued before the assistant's. `act` decides how the assistant ends, and
    // `expectedField` is what the editor's field must hold afterwards.
    const auto editBase = [&](std::function<void(TassistantfilterForm*)> act,
                              const char* expectedField) {
        script.onModal([&, expectedField](QDialog* dialog) {
            auto* base = static_cast<TbasefiltersForm*>(dialog);
            base->filterEdit->setText("0-36");
            Click(base->RzBitBtn1);
            EXPECT_EQ(base->filterEdit->text(), expectedField);
            Click(base->BitBtnOk);
        });
        OnAssistant(std::move(act));
        window->condDBEditEhEditButtons0->trigger();
    };
    // The suggestion "3-36" comes from the sums 3 and 36 in the default range. OK Default copies
    // it into the editor, which then saves it.
    editBase(
        [](TassistantfilterForm* form) {
            EXPECT_EQ(form->windowTitle(), "Filters Assistant - Number Sum");
            EXPECT_EQ(form->seposCheckList->count(), 5);
            EXPECT_EQ(form->EditDefaultValue->text(), "3-36");
            Click(form->BitBtnOkDefault);
        },
        "3-36");
    EXPECT_EQ(Condition(6), "3-36");
    // `BitBtnCnacel` leaves the editor's own "0-36" in place and clears the global suggestion.
    // Closing the window or pressing `BtnCancel` still hands "3-36" back, as the next two calls
    // show.
    editBase([](TassistantfilterForm* form) { Click(form->BitBtnCnacel); }, "0-36");
    EXPECT_EQ(Condition(6), "0-36");
    EXPECT_EQ(DefaultConditionText, "");
    editBase([](TassistantfilterForm* form) { form->close(); }, "3-36");
    editBase([](TassistantfilterForm* form) { Click(form->BtnCancel); }, "3-36");
    EXPECT_EQ(Condition(6), "3-36");
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(AssistantWindow, ThePlaceFiltersOpenThePlaceCodesInEitherGame) {
    WriteHistory(Lines(25));
    // Tag 43 opens assistant code 102 in both the four- and the three-number game. Only the
    // charted position changes: 3 in the four-number game and 2 in the three-number one.
    for (const int match : {4, 3}) {
        g_iMatch = match;
        GoTo(43);
        script.onModal([](QDialog* dialog) {
            Click(static_cast<TbasefiltersForm*>(dialog)->RzBitBtn1);
        });
        OnAssistant([match](TassistantfilterForm* form) {
            EXPECT_EQ(form->FilterTag, 102);
            EXPECT_EQ(form->windowTitle(), "Filters Assistant - Ten");
            EXPECT_TRUE(form->seposCheckList->isHidden());
            EXPECT_TRUE(form->Label3->isHidden());
            EXPECT_EQ(form->Chart->title(), match == 4 ? "Position 3 Number (Position 3)"
                                                       : "Position 2 Number (Position 2)");
        });
        window->condDBEditEhEditButtons0->trigger();
    }
    EXPECT_TRUE(script.allUsed());
}

TEST_F(AssistantWindow, ADoubleClickOnABaseRowOnlyShowsTheAssistant) {
    WriteHistory(Lines(25));
    // The click on the cell makes tag 43's row the current one before the double click is emitted,
    // so the assistant is opened for that row.
    const int row = GoTo(43);
    DbGrid* grid = window->ui->DBGridEhFBase;
    const QModelIndex cell = grid->gridModel()->index(row, 2);
    OnAssistant([](TassistantfilterForm* form) {
        EXPECT_EQ(form->FilterTag, 102);
        // This is the same code 102 as the editor path, but opened from the grid, so its title and
        // its five checklist items differ from that path.
        EXPECT_EQ(form->windowTitle(), "Filters Assistant - Ten Place Number");
        ASSERT_EQ(form->seposCheckList->count(), 5);
        EXPECT_EQ(form->seposCheckList->item(3)->checkState(), Qt::Checked);
        EXPECT_EQ(form->seposCheckList->item(4)->checkState(), Qt::Unchecked);
        Click(form->BitBtnOkDefault);
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    emit grid->doubleClicked(cell);
    EXPECT_TRUE(script.allUsed());
    EXPECT_EQ(Condition(43), "0-9");

    // Tag 45 is opened through the double click handler called directly, with no mouse event.
    GoTo(45);
    OnAssistant([](TassistantfilterForm* form) {
        EXPECT_EQ(form->windowTitle(), "Different Number Count");
        EXPECT_EQ(form->Chart->title(), "Different Number Count (Different Number Count)");
    });
    window->DBGridEhFBaseDblClick();
}

// Five drawings: the whole history is the range.
const std::vector<std::string> kFive = {"1/1/2005 0 1 2 3", "1/2/2005 5 6 7 8",
                                        "1/3/2005 4 4 9 9", "1/4/2005 0 5 0 5",
                                        "1/5/2005 9 9 9 9"};

TEST_F(AssistantWindow, AdvancedEditorOneChartsTheRangeBeingEdited) {
    // In `kFive`, the five number sums are 6, 26, 26, 10 and 36.
    WriteHistory(kFive);
    GoTo(25);
    script.onModal([&](QDialog* dialog) {
        auto* editor = static_cast<Tadv1Form*>(dialog);
        // Five drawings give the editor's interval the indexes 0 to 4, so the whole history is the
        // range.
        EXPECT_EQ(editor->Intervalt1ComboBox->currentText(), "0");
        EXPECT_EQ(editor->Intervalt2ComboBox->currentText(), "4");
        Click(editor->assitBtn);
        EXPECT_EQ(editor->fconditionEdit->text(), "0-4");
    });
    OnAssistant([](TassistantfilterForm* form) {
        EXPECT_EQ(form->windowTitle(), "Filters Assistant - Range Filter");
        EXPECT_EQ(form->Chart->title(), "Range Filter (0-4) (Position: 1,2,3,4)");
        // The expected rows match each drawing counting its different numbers that fall in 0-4: 4,
        // 0, 1, 1 and 0. The last cell is how many drawings ago the value was last seen: 0 in the
        // fifth drawing, 1 in the fourth, and 4 only in the first. The average 1.67 is the mean of
        // the listed values 0, 1 and 4.
        EXPECT_EQ(ReadTable("tmp"), (Table{TmpRow({"0", "2", "40.00%", "2", "2.00", "0"}),
                                           TmpRow({"1", "2", "40.00%", "0", "0.00", "1"}),
                                           TmpRow({"4", "1", "20.00%", "-", "-", "4"}),
                                           TmpRow({"Total", "5", "100%"}),
                                           TmpRow({"Max", "4"}),
                                           TmpRow({"Min", "0"}),
                                           TmpRow({"Average", "1.67"})}));
        EXPECT_EQ(form->DBGridEhFBase->fieldTitle(0), "Range Filter (0-4)");
        EXPECT_EQ(form->DBGridEhFBase->gridModel()->columnCount(), 6);
        EXPECT_EQ(form->EditDefaultValue->text(), "0-4");
        Click(form->BitBtnOkDefault);
    });
    window->condDBEditEhEditButtons0->trigger();
    EXPECT_TRUE(script.allUsed());
    // Once the editor has closed, its global pointer is back to null.
    EXPECT_EQ(adv1Form, nullptr);
}

TEST_F(AssistantWindow, AdvancedEditorTwoChartsTheCheckedResidues) {
    WriteHistory(kFive);
    GoTo(29);
    script.onModal([&](QDialog* dialog) {
        auto* editor = static_cast<Tadv2Form*>(dialog);
        // Residues 0 and 2 are checked, so the numbers kept are 0, 3, 6, 9 and 2, 5, 8, which the
        // box shows sorted.
        editor->ResidueBoxes()[0]->setChecked(true);
        editor->ResidueBoxes()[2]->setChecked(true);
        EXPECT_EQ(editor->RzEdit1->text(), "0 2 3 5 6 8 9");
        Click(editor->assitBtn);
        EXPECT_EQ(editor->fconditionEdit->text(), "1-3");
    });
    OnAssistant([](TassistantfilterForm* form) {
        EXPECT_EQ(form->windowTitle(), "Filters Assistant - Divided by 3");
        EXPECT_EQ(form->Chart->title(), "Divided by 3 (0,2) (Position: 1,2,3,4)");
        // Per drawing, the different kept numbers are 3, 3, 1, 2 and 1. So the value 1 is last
        // seen in the fifth drawing, 2 in the fourth, and 3 in the second (3 drawings ago).
        EXPECT_EQ(ReadTable("tmp"), (Table{TmpRow({"1", "2", "40.00%", "1", "1.00", "0"}),
                                           TmpRow({"2", "1", "20.00%", "-", "-", "1"}),
                                           TmpRow({"3", "2", "40.00%", "0", "0.00", "3"}),
                                           TmpRow({"Total", "5", "100%"}),
                                           TmpRow({"Max", "3"}),
                                           TmpRow({"Min", "1"}),
                                           TmpRow({"Average", "2.00"})}));
        // The line chart of the same term: the same caption, a point per drawing.
        Click(form->RzToolButtonLine);
        EXPECT_EQ(form->Chart2->title(), "Divided by 3 (0,2) (Position: 1,2,3,4)");
        EXPECT_EQ(form->Chart2->points().size(), 5u);
        Click(form->BitBtnOkDefault);
    });
    window->condDBEditEhEditButtons0->trigger();
    EXPECT_TRUE(script.allUsed());
}

TEST_F(AssistantWindow, EditorCodesFromAnotherOpenerDrawNothing) {
    // A stale suggestion is set so that the check after each opening shows it was cleared.
    WriteHistory(kFive);
    DefaultConditionText = "1-5";
    // Codes 25, 29 and 40 are passed straight to `ShowAssistant` rather than coming from their
    // editors. The window opens, but it charts nothing and fills no table.
    for (const int code : {25, 29, 40}) {
        OnAssistant([](TassistantfilterForm* form) {
            EXPECT_TRUE(form->Chart->points().empty());
            EXPECT_TRUE(ReadTable("tmp").empty());
            EXPECT_EQ(form->EditDefaultValue->text(), "");
            EXPECT_EQ(form->DBGridEhFBase->columnWidth(3), 65);
        });
        ShowAssistant(frmMaim, code, "", NumberedPositions(4, 4));
        EXPECT_EQ(DefaultConditionText, "");
        EXPECT_EQ(assistantfilterForm, nullptr);
    }
}

// One position button case: the game size, the button's object name, and the code, window title
// and chart title it should open.
struct PositionButtonCase {
    int match;
    const char* button;
    int code;
    const char* title;
    const char* chartTitle;
};

TEST_F(AssistantWindow, SetupOneButtonsOpenThePlacesAndTheSum) {
    WriteHistory(Lines(25));
    // The same first button opens code 100 in the four-number game and code 101 in the
    // three-number one. In the three-number game, positions 2 and 3 take codes 102 and 103.
    for (const PositionButtonCase& c :
         {PositionButtonCase{4, "gensteRzBitBtn", 100, "Filters Assistant - Position 1",
                             "Position 1 Number (Position 1)"},
          PositionButtonCase{4, "RzBitBtn17", 103, "Filters Assistant - Position 4",
                             "Position 4 Number (Position 4)"},
          PositionButtonCase{3, "gensteRzBitBtn", 101, "Filters Assistant - Position 1",
                             "Position 1 Number (Position 1)"},
          PositionButtonCase{3, "RzBitBtn15", 102, "Filters Assistant - Position 2",
                             "Position 2 Number (Position 2)"},
          PositionButtonCase{3, "RzBitBtn16", 103, "Filters Assistant - Position 3",
                             "Position 3 Number (Position 3)"}}) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.match));
        g_iMatch = c.match;
        OnAssistant([&](TassistantfilterForm* form) {
            EXPECT_EQ(form->FilterTag, c.code);
            EXPECT_EQ(form->windowTitle(), c.title);
            EXPECT_TRUE(form->seposCheckList->isHidden());
            EXPECT_TRUE(SelectedPositions.empty());
            EXPECT_EQ(form->Chart->title(), c.chartTitle);
        });
        Click(Child<QToolButton>(c.button));
    }
    // In the three-number game the sum assistant lists and checks only positions 1 to 3.
    g_iMatch = 3;
    OpenSum([](TassistantfilterForm* form) {
        ASSERT_EQ(form->seposCheckList->count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form->seposCheckList->item(i)->text(), QString::number(i + 1));
            EXPECT_EQ(form->seposCheckList->item(i)->checkState(), Qt::Checked);
        }
        EXPECT_EQ(form->Chart->title(), "Number Sum (Position: 1,2,3)");
    });
    EXPECT_TRUE(script.allUsed());
}

// The position buttons show a picture and no caption; a screen reader names them.
TEST_F(AssistantWindow, SetupOnePositionButtonsShowAPictureWithoutCaption) {
    const char* const buttons[] = {"gensteRzBitBtn", "RzBitBtn15", "RzBitBtn16", "RzBitBtn17"};
    for (int position = 1; position <= 4; ++position) {
        auto* button = Child<QToolButton>(buttons[position - 1]);
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(button->accessibleName(), QString("Assistant - Position %1").arg(position));
        // The icon must render at the button's own icon size, not as a null image.
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), button->iconSize());
        // Drawn, not a blank square: the button looks different without it.
        const QImage shown = button->grab().toImage();
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        EXPECT_NE(button->grab().toImage(), shown);
        button->setIcon(icon);
    }
}

TEST_F(AssistantWindow, BarAndLineRebuildTheTableAndPageTogether) {
    WriteHistory(Lines(120));
    OpenSum([](TassistantfilterForm* form) {
        // From is set to index 0 and `activated` is emitted by hand, so the whole 120 drawings are
        // read at once.
        form->fromComboBox->setCurrentIndex(0);
        emit form->fromComboBox->activated(0);
        EXPECT_EQ(form->Label->text(), "Total: 120 Drawings");
        const auto names = [] {
            std::vector<std::string> firstColumn;
            for (const auto& row : ReadTable("tmp")) firstColumn.push_back(row[0]);
            return firstColumn;
        };
        const auto bar = names();
        Click(form->RzToolButtonLine);
        EXPECT_TRUE(form->RzToolButtonLine->isChecked());
        EXPECT_FALSE(form->RzToolButtonBar->isChecked());
        EXPECT_TRUE(form->Chart->isHidden());
        EXPECT_FALSE(form->Chart2->isHidden());
        auto line = names();
        // In line mode the first column gains two rows. "Max Frequency" is the fifth from the end.
        EXPECT_EQ(line.size(), bar.size() + 2);
        EXPECT_EQ(line[line.size() - 5], "Max Frequency");
        ASSERT_EQ(form->Chart2->points().size(), 120u);
        EXPECT_EQ(form->Chart2->points()[119].label, Label(119));

        // Pages are 50 drawings wide. Three clicks right give 50 and 100, then stay at 100 because
        // 120 points leave no further page. One click left goes back to 50.
        std::vector<double> starts{form->Chart2->firstVisibleX()};
        for (int i = 0; i < 3; ++i) {
            Click(form->BtnRight);
            starts.push_back(form->Chart2->firstVisibleX());
        }
        Click(form->BtnLeft);
        starts.push_back(form->Chart2->firstVisibleX());
        EXPECT_EQ(starts, (std::vector<double>{0, 50, 100, 100, 50}));

        // Going back to bar mode restores exactly the bar mode row names.
        Click(form->RzToolButtonBar);
        EXPECT_FALSE(form->Chart->isHidden());
        EXPECT_EQ(names(), bar);
        // The hidden line keeps its drawing.
        EXPECT_EQ(form->Chart2->points().size(), 120u);
    });
}

TEST_F(AssistantWindow, ResultCellsAreColouredByValue) {
    using Form = TassistantfilterForm;
    // Calls the static cell painter with a row of 0, the same value for the field and column, the
    // cell text and the focus flag. It returns optional foreground and background colours.
    const auto colours = [](int field, const char* text, bool focused = false) {
        return Form::DBGridEhFBaseDrawColumnCell({0, field, field, text, focused});
    };
    // The same text "3" is coloured in field 2 but not in fields 0 or 1, and "7" in field 2 gets
    // no colour. So both the field and the value decide the colour.
    EXPECT_EQ(colours(2, "3").foreground, QColor(0, 128, 128));
    EXPECT_EQ(colours(3, "0").foreground, QColor(128, 0, 0));
    EXPECT_EQ(colours(5, "6").foreground, QColor(128, 128, 0));
    EXPECT_FALSE(colours(2, "7").foreground);
    EXPECT_EQ(colours(4, "-").foreground, QColor(128, 0, 0));  // not a number counts as 0
    EXPECT_FALSE(colours(0, "3").foreground);
    EXPECT_FALSE(colours(1, "3").foreground);
    // Only a focused cell gets a background colour, even in field 0.
    EXPECT_EQ(colours(0, "3", true).background, QColor(166, 202, 240));
    EXPECT_FALSE(colours(2, "3").background);

    WriteHistory(kFive);
    OpenSum([](TassistantfilterForm* form) {
        DbGrid* grid = form->DBGridEhFBase;
        // The sums 6 26 26 10 36: row 0 is 10, seen once, one drawing ago.
        EXPECT_EQ(grid->cellText(0, 0), "10");
        // Field 5 here holds "1" and gets green, while "6" in the same field gave olive above.
        EXPECT_EQ(grid->cellText(0, 5), "1");
        EXPECT_EQ(grid->cellColors(grid->gridModel()->index(0, 0)).foreground, std::nullopt);
        EXPECT_EQ(grid->cellColors(grid->gridModel()->index(0, 5)).foreground,
                  QColor(0, 128, 0));
    });
}

TEST_F(AssistantWindow, SaveWritesTheVisibleChartAsABitmap) {
    WriteHistory(Lines(25));
    TempDir dir;
    OpenSum([&](TassistantfilterForm* form) {
        // A name without an extension is saved as "chart.Bmp".
        script.chooseFile(QString::fromStdString(dir.file("chart")));
        Click(form->BtnSave);
        ASSERT_TRUE(fs::exists(dir.file("chart.Bmp")));
        EXPECT_EQ(ReadBytes(dir.file("chart.Bmp")).substr(0, 2), "BM");
        EXPECT_EQ(QImage(QString::fromStdString(dir.file("chart.Bmp"))).size(),
                  form->Chart->picture().size());

        // Names already ending in ".Bmp" or ".bmp" are used as given, with nothing appended.
        script.chooseFile(QString::fromStdString(dir.file("kept.Bmp")));
        Click(form->BtnSave);
        EXPECT_TRUE(fs::exists(dir.file("kept.Bmp")));
        script.chooseFile(QString::fromStdString(dir.file("lower.bmp")));
        Click(form->BtnSave);
        EXPECT_TRUE(fs::exists(dir.file("lower.bmp")));
        EXPECT_FALSE(fs::exists(dir.file("lower.bmp.Bmp")));

        // Replace declined: the file stays byte for byte; accepted: the line chart.
        WriteBytes(dir.file("old.Bmp"), "old picture");
        script.chooseFile(QString::fromStdString(dir.file("old.Bmp"))).answer(MsgResult::No);
        Click(form->BtnSave);
        EXPECT_EQ(ReadBytes(dir.file("old.Bmp")), "old picture");
        EXPECT_EQ(script.shown().back().caption, "Replace?");
        EXPECT_EQ(script.shown().back().text, "File exists replace it? ");
        EXPECT_EQ(script.shown().back().icon, MsgIcon::Warning);
        Click(form->RzToolButtonLine);
        script.chooseFile(QString::fromStdString(dir.file("old.Bmp"))).answer(MsgResult::Yes);
        Click(form->BtnSave);
        EXPECT_EQ(ReadBytes(dir.file("old.Bmp")).substr(0, 2), "BM");
        // Yes replaces the file there in another letter case: no second file beside it.
        WriteBytes(dir.file("Other.bMP"), "old picture");
        script.chooseFile(QString::fromStdString(dir.file("other"))).answer(MsgResult::Yes);
        Click(form->BtnSave);
        EXPECT_EQ(ReadBytes(dir.file("Other.bMP")).substr(0, 2), "BM");
        EXPECT_FALSE(fs::exists(dir.file("other.Bmp")));

        // An empty name stands for a cancelled file dialog: nothing is written and no box is
        // shown.
        script.chooseFile("");
        Click(form->BtnSave);
    });
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    // The five files are chart.Bmp, kept.Bmp, lower.bmp, old.Bmp and Other.bMP.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 5);  // no temporary file left
}

TEST_F(AssistantWindow, SaveIntoAFolderThatCannotTakeItSaysSo) {
    WriteHistory(Lines(25));
    OpenSum([&](TassistantfilterForm* form) {
        // The folder does not exist, so the save fails. The error box is answered Ok, and the
        // assistant must stay open.
        script.chooseFile(QString::fromStdString(folder.appDir() + "no such folder/chart"));
        script.answer(MsgResult::Ok);
        Click(form->BtnSave);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith("Cannot create file"));
        EXPECT_TRUE(form->isVisible());
    });
}

TEST_F(AssistantWindow, PrintGoesThroughThePreviewToPaper) {
    WriteHistory(Lines(25));
    TempDir dir;
    const std::string pdf = dir.file("chart.pdf");
    OpenSum([&](TassistantfilterForm* form) {
        // The preview's printer is sent to a PDF file, so printing needs no real printer. `/Count
        // 1` in the PDF shows that a single page was printed.
        script.onModal([&](QDialog* dialog) {
            ASSERT_EQ(dialog->objectName(), "PrintPreview");
            auto* preview = static_cast<QPrintPreviewDialog*>(dialog);
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(QString::fromStdString(pdf));
            preview->findChild<QPrintPreviewWidget*>()->print();
        });
        Click(form->BtnPrint);
    });
    ASSERT_TRUE(fs::exists(pdf));
    const std::string bytes = ReadBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(AssistantWindow, AnUnreadableRangeIsShownAndTheWindowGoesOn) {
    auto lines = Lines(25);
    lines[22] = Label(22) + " 1 x 3 4";
    WriteHistory(lines);
    OnAssistant([&](TassistantfilterForm* form) {
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains("'x'"));
        EXPECT_EQ(script.shown().back().icon, MsgIcon::Error);
        // The failed measure leaves `tmp` empty, but the range is still chosen and counted.
        EXPECT_TRUE(ReadTable("tmp").empty());
        EXPECT_EQ(form->Label->text(), "Total: 20 Drawings");

        // A range without the bad line is charted again.
        form->toComboBox->setCurrentIndex(20);
        emit form->toComboBox->activated(20);
        EXPECT_EQ(ReadTable("tmp").back()[0], "Average");

        // The file gone: the same box, nothing chosen, nothing shown.
        fs::remove(g_sDrawingsFile);
        script.answer(MsgResult::Ok);
        emit form->fromComboBox->activated(0);
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_EQ(script.messages()[1],
                  QString::fromStdString("Cannot open file \"" + g_sDrawingsFile + "\"."));
        EXPECT_TRUE(ReadTable("tmpDrawings").empty());
        EXPECT_TRUE(ReadTable("tmp").empty());
        EXPECT_TRUE(form->isVisible());
    });
    // This answer is queued for the error box at opening. It is used before the handler's own
    // answer at 603.
    script.answer(MsgResult::Ok);  // the bad line, at opening
    Click(window->ui->assistantRzBitBtn2);
    EXPECT_TRUE(script.allUsed());
}

// A history long enough for the bar: the range is read, written and measured with the bar
// going on, the measure beside it, and the line holds every drawing's value.
TEST_F(AssistantWindow, AWholeLongHistoryIsChartedPointByPointWithTheBar) {
    // 60,000 drawings of four numbers give 240,000 number cells. The bar's final value is four
    // times the count.
    constexpr int kCount = 60'000;
    WriteHistory(Lines(kCount));
    OpenSum([&](TassistantfilterForm* form) {
        Click(form->RzToolButtonLine);
        ProgressBarValues bar;
        user::ChooseItem(form->fromComboBox, 0);
        EXPECT_EQ(form->Label->text(), "Total: 60000 Drawings");
        ASSERT_FALSE(bar.shown.empty());
        EXPECT_EQ(bar.shown.back(), (ProgressBarValues::Shown{4 * kCount, 4 * kCount}));
        // The bar keeps moving between half and all of its range, which is when the measure runs.
        EXPECT_TRUE(bar.ShownBetween(2 * kCount, 4 * kCount));  // on over the measure's rows
        EXPECT_EQ(progresForm, nullptr);
        EXPECT_EQ(ReadTable("tmpDrawings").size(), static_cast<std::size_t>(kCount));

        const std::vector<ChartPoint>& points = form->Chart2->points();
        ASSERT_EQ(points.size(), static_cast<std::size_t>(kCount));
        for (const int i : {0, 1, 29'999, kCount - 1}) {
            // For example, drawing 1 has 1 + 3 + 7 + 6 = 17.
            const int sum = i % 10 + i * 3 % 10 + i * 7 % 10 + (i + 5) % 10;
            EXPECT_EQ(points[i].x, i);
            EXPECT_EQ(points[i].y, sum) << "drawing " << i;
            EXPECT_EQ(points[i].label, Label(i));
        }
        // One page right moves the view to 50, the same page width as in short histories.
        Click(form->BtnRight);
        EXPECT_EQ(form->Chart2->firstVisibleX(), 50);
        EXPECT_EQ(ReadTable("tmp").back()[0], "Average");
    });
}

// The measure's error, met beside the bar, is shown as over a short range.
TEST_F(AssistantWindow, AnUnreadableLineOfALongRangeIsShownAndTheWindowGoesOn) {
    auto lines = Lines(60'000);
    lines[100] = Label(100) + " 1 x 3 4";
    WriteHistory(lines);
    OpenSum([&](TassistantfilterForm* form) {
        script.answer(MsgResult::Ok);
        user::ChooseItem(form->fromComboBox, 0);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains("'x'"));
        EXPECT_TRUE(ReadTable("tmp").empty());
        // After the error no progress window is left behind, and the assistant stays open.
        EXPECT_EQ(progresForm, nullptr);
        EXPECT_TRUE(form->isVisible());

        // A range without the bad line is charted again.
        user::ChooseItem(form->fromComboBox, 101);
        EXPECT_EQ(ReadTable("tmp").back()[0], "Average");
    });
    EXPECT_TRUE(script.allUsed());
}

TEST_F(AssistantWindow, AMissingHistoryOpensAnEmptyWindow) {
    // With no history file, opening shows one "Cannot open file" box, and the window still opens
    // empty.
    fs::remove(g_sDrawingsFile);
    OnAssistant([](TassistantfilterForm* form) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->fromComboBox->count(), 0);
        EXPECT_EQ(form->Label->text(), "");
        EXPECT_TRUE(ReadTable("tmpDrawings").empty());
        EXPECT_TRUE(ReadTable("tmp").empty());
    });
    script.answer(MsgResult::Ok);
    Click(window->ui->assistantRzBitBtn2);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("Cannot open file"));
}

// A double-click on a base filter's row opens its assistant, worked with mouse and keys.
TEST_F(AssistantWindow, ABaseRowDoubleClickedOpensTheAssistantWorkedByMouse) {
    WriteHistory(Lines(120));
    window->FillDrawingsList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    DbGrid* grid = window->ui->DBGridEhFBase;
    int row = -1;
    // Searches the grid's third column for the Number Sum row. If several rows match, the last one
    // wins.
    for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
        if (grid->cellText(r, 2) == "Number Sum") row = r;
    ASSERT_GE(row, 0);
    OnAssistant([](TassistantfilterForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_EQ(form->windowTitle(), "Filters Assistant - Number Sum");
        // The click drops the list down, Home moves to the first drawing, and Return takes it,
        // which sets From to 0.
        user::Click(form->fromComboBox);  // the list drops down; the first drawing is taken
        user::PressKey(Qt::Key_Home);
        user::PressKey(Qt::Key_Return);
        EXPECT_EQ(form->Label->text(), "Total: 120 Drawings");
        user::Click(form->RzToolButtonLine);
        EXPECT_TRUE(form->RzToolButtonLine->isChecked());
        EXPECT_FALSE(form->Chart2->isHidden());
        ASSERT_EQ(form->Chart2->points().size(), 120u);
        // Two clicks right reach the last page, which starts at 100. One click left gives page
        // index 1.
        user::Click(form->BtnRight);
        user::Click(form->BtnRight);
        EXPECT_EQ(form->Chart2->firstVisibleX(), 100);  // the last page, from its boundary
        user::Click(form->BtnLeft);
        EXPECT_EQ(form->Chart2->page(), 1);
        user::Click(form->RzToolButtonBar);
        EXPECT_TRUE(form->RzToolButtonBar->isChecked());
        EXPECT_FALSE(form->Chart->isHidden());
        EXPECT_TRUE(form->Chart2->isHidden());
    });
    user::DoubleClickCell(grid, grid->gridModel()->index(row, 2));
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// Over 2,000 drawings a value's list of skips needs more lines than the grid has room for:
// each row stays within the view, its value, hits and share in sight beside its list, cut
// with "…" and whole in its tool tip; so too once the window is made lower.
TEST_F(AssistantWindow, ALongListOfSkipsLeavesItsRowInSight) {
    // The history has 2,000 drawings, so each value's skip list grows longer than the grid has
    // room for.
    folder.write(kDrawings, DrawingLines(DriftingHistory(2'000, 4, 9)));
    window->FillDrawingsList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    OpenSum([](TassistantfilterForm* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        user::ChooseItem(form->fromComboBox, 0);
        ASSERT_EQ(form->Label->text(), "Total: 2000 Drawings");
        DbGrid* grid = form->DBGridEhFBase;
        // Checks at the window's current height and again at its smallest hinted height. Posted
        // layout requests are sent first so that the grid has its new geometry before it is
        // measured.
        for (const int height : {form->height(), form->minimumSizeHint().height()}) {
            SCOPED_TRACE(height);
            form->resize(form->width(), height);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // There must be at least one row taller than the view, or the next check would pass
            // with nothing to test.
            EXPECT_FALSE(RowsWithListsTallerThanTheView(grid).empty());
            const auto found = RowsNotReadInTheirView(grid);
            // The streamed `found.front()` is evaluated only when the check fails, that is, only
            // when `found` is not empty.
            EXPECT_TRUE(found.empty()) << found.front();
        }
    });
}

}  // namespace

// The real dialogs, as a player meets them: the assistant's error box at its opening answered
// and the assistant closed before it had opened leave the main window taking input.
TEST(AssistantOpening, ClosedAsItsErrorBoxEndsItLeavesTheMainWindowTakingInput) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    // With the history gone, opening the assistant shows a "Cannot open file" box before the
    // assistant runs its own modal loop.
    fs::remove(g_sDrawingsFile);
    QStringList shown;
    // Answers the box over the opening assistant, then closes the assistant at once or, when
    // not `atOnce`, from its own modal run.
    std::function<void(bool, int)> answerAndClose = [&](bool atOnce, int turns) {
        QTimer::singleShot(0, frmMaim, [&, atOnce, turns] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr && turns < 100) return answerAndClose(atOnce, turns + 1);
            ASSERT_NE(box, nullptr);
            shown << box->text();
            // When `atOnce` is true, the assistant is cancelled right after the box closes.
            // Otherwise the cancel waits one more event-loop turn, so it runs inside the
            // assistant's own modal run, which the assertion confirms.
            user::Click(box->button(QMessageBox::Ok));
            ASSERT_NE(assistantfilterForm, nullptr);
            if (atOnce) return user::Click(assistantfilterForm->BtnCancel);
            QTimer::singleShot(0, frmMaim, [] {
                ASSERT_EQ(QApplication::activeModalWidget(), assistantfilterForm);
                user::Click(assistantfilterForm->BtnCancel);
            });
        });
    };
    QTabWidget* tabs = window->ui->GenRzPageControl;
    // The assistant button is on the third tab, so that tab is opened first.
    user::ClickTab(tabs, 2);
    answerAndClose(true, 0);
    user::Click(window->ui->assistantRzBitBtn2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Cannot open file")) << shown[0].toStdString();
    EXPECT_EQ(assistantfilterForm, nullptr);

    // Switching tabs after the first run shows that the main window still takes mouse input.
    user::ClickTab(tabs, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    user::ClickTab(tabs, 2);
    answerAndClose(false, 0);
    user::Click(window->ui->assistantRzBitBtn2);
    EXPECT_EQ(shown.size(), 2);
}
