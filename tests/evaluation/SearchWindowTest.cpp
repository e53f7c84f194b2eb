/*
 * Drives the Search Past Results window (TFormVideo) from the main window on scripted, dated
 * histories of three- or four-position games. Each test starts the game, opens the window and acts
 * on its widgets as a user would. The tests check the drawing range built from the range choice or
 * the From and To boxes, and the nsSearch and nsSearchDetails tables with the grids over them.
 * They also cover sorting, the progress bar, and the list of combinations with its sources.
 * Closing must save to search_list.sl and Current_Set.ini what the next opening restores. Messages
 * and modal dialogs go through the fixture's script, answered in advance and checked afterwards.
 */
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "app/DataMod.h"
#include "app/U_progressform.h"
#include "app/U_random.h"
#include "evaluation/EvaluationFixture.h"
#include "evaluation/PastSearch.h"
#include "evaluation/U_video.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "platform/gui/Grid.h"
#include "support/CutTexts.h"
#include "support/LabelSearch.h"
#include "support/LaidOut.h"
#include "support/TextRecorder.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// `count` drawings of 4 5 6 7 (bonus 9), with 1 2 3 4 (bonus 9) at the given positions
// counted back from the most recent drawing (1 = the most recent).
std::vector<std::string> History(int count, std::vector<int> hitsFromRecent = {}) {
    // Drawings run oldest first. With count 10 and hits {1, 5, 8}, the hits are at i = 9, 5 and 2,
    // which the tests below see labelled 1/10, 1/6 and 1/3/2000.
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        const bool hit = std::find(hitsFromRecent.begin(), hitsFromRecent.end(), count - i) !=
                         hitsFromRecent.end();
        numbers.push_back(hit ? "1 2 3 4 9" : "4 5 6 7 9");
    }
    return DatedDrawings(numbers);
}

// Helpers shared by the window tests; they reach the form's widgets directly and drive them
// through QTest.
class SearchWindow : public EvaluationWindow {
protected:
    static QStringList Items(const TFormVideo* form) {
        QStringList items;
        for (int i = 0; i < form->searchListBox->count(); ++i)
            items << form->searchListBox->item(i)->text();
        return items;
    }
    static std::vector<std::string> ItemTexts(const TFormVideo* form) {
        std::vector<std::string> items;
        for (const QString& item : Items(form)) items.push_back(item.toStdString());
        return items;
    }
    static void SetList(TFormVideo* form, const QStringList& items) {
        form->searchListBox->clear();
        form->searchListBox->addItems(items);
    }
    // Pressing this button searches the current list with the chosen bet type.
    static void Search(TFormVideo* form) { QTest::mouseClick(form->statBitBtn, Qt::LeftButton); }
    // Three combinations, " 1 2 3 4 " of them drawn 3 times in History(10, {1, 5, 8}).
    static void SearchThreeAs24WayBoxes(TFormVideo* form) {
        // Against History(10, {1, 5, 8}), "5 6 7 8" matches no drawing, " 1 2 3 4 " matches the
        // three hits, and "4 7 6 5" as a box matches the seven 4 5 6 7 drawings.
        SetList(form, {"5 6 7 8", " 1 2 3 4 ", "4 7 6 5"});
        form->pick4RzCheckGroup->setItemIndex(4);  // "24-Way Box"
        Search(form);
    }
    static void ClickRow(TFormVideo* form, int row) {
        DbGrid* grid = form->searchDBGridEh;
        // Column 1 holds the item text; clicking the middle of its cell selects the row, and the
        // details grid then shows that row's hits.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    static int RangeSize(const TFormVideo* form) {
        // The range is kept in three parallel vectors; every size check first confirms that they
        // agree.
        EXPECT_EQ(form->RangeLabels.size(), form->RangeNumbers.size());
        EXPECT_EQ(form->RangeLabels.size(), form->RangeNumberTexts.size());
        return static_cast<int>(form->RangeLabels.size());
    }
    // The window reads this settings file on opening and writes it on closing.
    IniFile Settings() const { return IniFile(g_sLotteryDir + "Current_Set.ini"); }
};

TEST_F(SearchWindow, AShortHistoryFallsBackToEveryDrawing) {
    // 200 drawings is fewer than the default Past 360, so the window warns once with a Tip and
    // opens on Custom Date Range over all 200.
    Start(4, History(200));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            EXPECT_EQ(FormVideo, form);
            EXPECT_EQ(form->windowTitle(), "Search Past Results");
            EXPECT_EQ(form->previousComboBox->currentText(), "Custom Date Range");
            EXPECT_FALSE(form->fromComboBox->isEnabled());
            EXPECT_FALSE(form->toLabel->isEnabled());
            EXPECT_EQ(RangeSize(form), 200);
            EXPECT_EQ(form->totalLabel->text(), "Search Past 200 Drawings");
            EXPECT_EQ(form->RangeLabels.front(), "1/1/2000");
            EXPECT_EQ(form->RangeNumberTexts.back(), "4 5 6 7 9");
            EXPECT_EQ(form->RangeNumbers.back(), (std::vector<int>{4, 5, 6, 7, 9}));
            EXPECT_TRUE(form->pick4RzCheckGroup->isVisible());
            EXPECT_FALSE(form->pick3RzCheckGroup->isVisible());
            EXPECT_EQ(form->pick4RzCheckGroup->itemText(), "Straight");
            // The quads button is enabled for four positions; a three-position game turns it off.
            EXPECT_TRUE(form->quadsRzBitBtn->isEnabled());

            Choose(form->previousComboBox, 4);  // "All Available History" never complains
            EXPECT_EQ(RangeSize(form), 200);
            // Index 0, Past 50, fits in 200 drawings and takes 50, starting at the From box's
            // current entry.
            Choose(form->previousComboBox, 0);
            EXPECT_EQ(RangeSize(form), 50);
            EXPECT_EQ(form->RangeLabels.front(), form->fromComboBox->currentText().toStdString());
            EXPECT_EQ(form->totalLabel->text(), "Search Past 50 Drawings");
        },
        1);
    // Only the fallback on opening warns; the later choices of All and Past 50 show nothing.
    EXPECT_EQ(script.messages(), QStringList{"The Total of Drawings Less than You Choose!"});
    EXPECT_EQ(script.shown()[1].caption, "Tip");
    ExpectScriptDone();
}

// Each time the window becomes active, a screen reader searches it for the labels it speaks
// with its title. Asking about each of a long list's items across the bus on the way would
// make the window seconds late to speak; the list itself still speaks as before.
TEST_F(SearchWindow, AScreenReadersSearchForLabelsPassesOverTheSearchList) {
    // Item i gives its digits units first, so item 4999 reads 9 9 9.
    Start(3, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        QStringList items;
        for (int i = 0; i < 5000; ++i)
            items << QString("%1 %2 %3").arg(i % 10).arg(i / 10 % 10).arg(i / 100 % 10);
        SetList(form, items);
        // The search for loose labels must meet none of the list's items, yet still find labels
        // elsewhere in the window.
        const LabelSearch search = SearchForLooseLabels(form);
        EXPECT_EQ(search.listItemsMet, 0);
        EXPECT_FALSE(search.labels.empty());
        // The list itself still answers for all 5000 items, each named by its text.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->searchListBox);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->childCount(), 5000);
        EXPECT_EQ(list->child(4999)->text(QAccessible::Name), "9 9 9");
        EXPECT_TRUE(list->parent()->text(QAccessible::Name).isEmpty());
    });
    ExpectScriptDone();
}

TEST_F(SearchWindow, WithoutSettingsItOpensOnThePast360DrawingsAndStraight) {
    Start(3, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        EXPECT_EQ(form->previousComboBox->currentText(), "Past 360 Drawings");
        EXPECT_EQ(RangeSize(form), 360);
        EXPECT_EQ(form->pick3RzCheckGroup->itemText(), "Straight");
        EXPECT_TRUE(form->pick3RzCheckGroup->isVisible());
        // The shipped quads list holds four equal numbers, so its button is off in a
        // three-position game.
        EXPECT_FALSE(form->quadsRzBitBtn->isEnabled());
    });
    ExpectScriptDone();
}

// A saved range choice against a history of just enough or one line too few.
struct RangeCase {
    const char* name;
    int lines;
    // Index into the previous box: 0 Past 50, 1 Past 120, 2 Past 360, 3 Past 1000, 4 All Available
    // History, 5 Custom Date Range.
    int choice;
    bool tooFew;  // the window says so and falls back to every drawing
};
// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) { return out << c.name; }

class SearchRange : public SearchWindow, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SearchRange, OpensOnTheSavedChoice) {
    const RangeCase& c = GetParam();
    Start(4, History(c.lines));
    IniFile ini = Settings();
    // Written before opening, so the window starts from this choice instead of the default.
    ini.WriteInteger("Search", "SearchIndex", c.choice);
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            // Exactly enough lines keep the saved choice. One line short falls back to Custom Date
            // Range, index 5, over every line. In these cases the From and To boxes span the whole
            // history.
            EXPECT_EQ(form->previousComboBox->currentIndex(), c.tooFew ? 5 : c.choice);
            EXPECT_EQ(RangeSize(form), c.lines);
            EXPECT_EQ(form->totalLabel->text(),
                      "Search Past " + QString::number(c.lines) + " Drawings");
            EXPECT_EQ(form->fromComboBox->currentIndex(), 0);
            EXPECT_EQ(form->toComboBox->currentIndex(), c.lines - 1);
        },
        c.tooFew ? 1 : 0);
    EXPECT_EQ(script.messages(), c.tooFew
                                     ? QStringList{"The Total of Drawings Less than You Choose!"}
                                     : QStringList{});
    ExpectScriptDone();
}

// Each saved choice is tried at its exact size, and Past 50 and Past 1000 also one line short; All
// Available History takes even a single line. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Choices, SearchRange,
                         ::testing::Values(RangeCase{"Past50OnExactly50", 50, 0, false},
                                           RangeCase{"Past50On49", 49, 0, true},
                                           RangeCase{"Past120OnExactly120", 120, 1, false},
                                           RangeCase{"Past360OnExactly360", 360, 2, false},
                                           RangeCase{"Past1000OnExactly1000", 1000, 3, false},
                                           RangeCase{"Past1000On999", 999, 3, true},
                                           RangeCase{"AllOnOne", 1, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchWindow, CustomRangesByTheFromAndToBoxes) {
    Start(4, History(20));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            // Custom Date Range enables the From and To boxes, whose indexes count drawings oldest
            // first.
            Choose(form->previousComboBox, 5);
            EXPECT_TRUE(form->fromComboBox->isEnabled());
            // From and To are inclusive: 2 to 9 takes 8 drawings starting at the third date,
            // 1/3/2000. From after To takes none, and the label then reads 0.
            const struct {
                int from, to, drawings;
                const char* first;
            } cases[] = {{2, 9, 8, "1/3/2000"},
                         {5, 5, 1, "1/6/2000"},
                         {9, 2, 0, ""},
                         {0, 19, 20, "1/1/2000"},
                         {19, 19, 1, "1/20/2000"}};
            for (const auto& c : cases) {
                Choose(form->fromComboBox, c.from);
                Choose(form->toComboBox, c.to);
                EXPECT_EQ(RangeSize(form), c.drawings) << c.from << "-" << c.to;
                EXPECT_EQ(form->totalLabel->text(),
                          "Search Past " + QString::number(c.drawings) + " Drawings");
                if (c.drawings > 0) {
                    EXPECT_EQ(form->RangeLabels.front(), c.first);
                }
            }
            // The spin buttons move one item and stop at the ends.
            Choose(form->fromComboBox, 0);
            Choose(form->toComboBox, 19);
            // With From at index 0 and To at 19, Up on From and Down on To change nothing.
            QTest::mouseClick(form->BeginIssueUpSpdBtn, Qt::LeftButton);
            EXPECT_EQ(form->fromComboBox->currentIndex(), 0);
            QTest::mouseClick(form->EndIssueDownSpdBtn, Qt::LeftButton);
            EXPECT_EQ(form->toComboBox->currentIndex(), 19);
            EXPECT_EQ(RangeSize(form), 20);
            // Down on From moves it to index 1 and Up on To moves To to 18, leaving 18 drawings
            // from 1/2/2000.
            QTest::mouseClick(form->BeginIssueDownSpdBtn, Qt::LeftButton);
            QTest::mouseClick(form->EndIssueUpSpdBtn, Qt::LeftButton);
            EXPECT_EQ(RangeSize(form), 18);
            EXPECT_EQ(form->RangeLabels.front(), "1/2/2000");
        },
        1);
}

TEST_F(SearchWindow, RepeatedLabelsArePassedOverInACustomRange) {
    // Two drawings share the label 1/2/2000; the range keeps the first of them and drops "2 3 4
    // 6".
    Start(4, {"1/1/2000 1 2 3 4", "1/2/2000 2 3 4 5", "1/2/2000 2 3 4 6", "1/3/2000 3 4 5 6"});
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            Choose(form->fromComboBox, 0);
            Choose(form->toComboBox, 3);
            EXPECT_EQ(form->RangeNumberTexts,
                      (std::vector<std::string>{"1 2 3 4", "2 3 4 5", "3 4 5 6"}));
        },
        1);
}

TEST_F(SearchWindow, SearchFillsBothTablesAndTheDetailsFollowTheRowAndTheSort) {
    Start(4, History(10, {1, 5, 8}));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            SearchThreeAs24WayBoxes(form);
            // "4 7 6 5" misses d10, d6 and d3. The gaps between its hits d9, d8, d7, d5, d4, d2
            // and d1, newest first, read 0-0-1-0-1-0 and average 2/6 = 0.33. One drawing, d10,
            // follows its last hit.
            EXPECT_EQ(TableRows("select * from nsSearch"),
                      (Rows{{"1", "5 6 7 8", "0", "-", "-", "10"},
                            {"2", " 1 2 3 4 ", "3", "3-2", "2.50", "0"},
                            {"3", "4 7 6 5", "7", "0-0-1-0-1-0", "0.33", "1"}}));
            // 3 + 7 detail rows, one per hit over all items.
            EXPECT_EQ(TableRows("select count(*) from nsSearchDetails"), (Rows{{"10"}}));
            EXPECT_EQ(GridRows(form->searchDBGridEh).size(), 3u);
            EXPECT_EQ(form->searchDBGridEh->gridModel()->columns()[2].title, "Appear Count");
            EXPECT_EQ(form->searchDBGridEh->gridModel()->columns()[5].title, "Now Skips");
            EXPECT_EQ(form->searchDBGridEh->gridModel()->columns()[3].width, 120);
            EXPECT_TRUE(GridRows(form->detailsDBGridEh).empty());  // the first row has no hit

            // Row 1 is " 1 2 3 4 "; its three hits show newest first under their date labels.
            ClickRow(form, 1);
            EXPECT_EQ(GridRows(form->detailsDBGridEh),
                      (Rows{{" 1 2 3 4 ", "1/10/2000", "1 2 3 4 9", "24-Way Box"},
                            {" 1 2 3 4 ", "1/6/2000", "1 2 3 4 9", "24-Way Box"},
                            {" 1 2 3 4 ", "1/3/2000", "1 2 3 4 9", "24-Way Box"}}));

            // Each order after one whose first row showed other details: the details always
            // follow the new first row.
            const struct {
                int order;
                QStringList ids;
                std::size_t details;
            } sorts[] = {{2, {"3", "2", "1"}, 7},   // "Appear Count High->Low"
                         {4, {"1", "3", "2"}, 0},   // "Now Skips High->Low"
                         {3, {"2", "3", "1"}, 3},   // "Now Skips Low->High"
                         {1, {"1", "2", "3"}, 0},   // "Appear Count Low->High"
                         {2, {"3", "2", "1"}, 7},   // again, before the last
                         {0, {"1", "2", "3"}, 0}};  // "Default"
            // After each order is chosen and the sort button pressed, the details grid follows the
            // new first row. Item 3 has 7 hits, item 2 has 3, and item 1 has none.
            for (const auto& sort : sorts) {
                Choose(form->sortRzComboBox, sort.order);
                QTest::mouseClick(form->sortRzBitBtn, Qt::LeftButton);
                QStringList ids;
                for (int r = 0; r < 3; ++r) ids << form->searchDBGridEh->cellText(r, 0);
                EXPECT_EQ(ids, sort.ids) << sort.order;
                const Rows details = GridRows(form->detailsDBGridEh);
                EXPECT_EQ(details.size(), sort.details) << sort.order;
                for (const auto& row : details)
                    EXPECT_EQ(QString::fromStdString(row[0]), form->searchDBGridEh->cellText(0, 1));
            }
        },
        1);
    ExpectScriptDone();
}

// Without a mouse: the arrow keys reach a row, and Return on it shows its details as a
// click does.
TEST_F(SearchWindow, ReturnOnARowShowsItsDetails) {
    Start(4, History(10, {1, 5, 8}));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            SearchThreeAs24WayBoxes(form);
            DbGrid* grid = form->searchDBGridEh;
            ASSERT_EQ(GridRows(grid).size(), 3u);
            ASSERT_TRUE(GridRows(form->detailsDBGridEh).empty());  // the first row has no hit
            // Active again after the progress window of the search.
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            grid->setFocus(Qt::TabFocusReason);
            // Row 0 is current first, so one Down reaches row 1, " 1 2 3 4 ".
            grid->setCurrentIndex(grid->model()->index(0, 1));
            user::PressKey(Qt::Key_Down);
            ASSERT_EQ(grid->currentIndex().row(), 1);
            // Return shows that row's three hits and leaves the window open.
            user::PressKey(Qt::Key_Return);
            EXPECT_EQ(GridRows(form->detailsDBGridEh).size(), 3u);
            for (const auto& row : GridRows(form->detailsDBGridEh)) EXPECT_EQ(row[0], " 1 2 3 4 ");
            EXPECT_TRUE(form->isVisible());
        },
        1);
    ExpectScriptDone();
}

TEST_F(SearchWindow, TheBarGoesOnOverTheItemsAsTheirRowsAreWrittenAndEndsFull) {
    // With 400 drawings and all 10000 combinations as 24-Way Boxes, there are enough hits that the
    // details are written in several blocks.
    Start(4, History(400, {1, 5, 8}));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        QTest::mouseClick(form->allBitBtn, Qt::LeftButton);
        form->pick4RzCheckGroup->setItemIndex(4);  // "24-Way Box"
        // The same search, run directly on the form's list and range, gives the rows the tables
        // must hold.
        const auto expected = SearchPastResults(
            ItemTexts(form), {form->RangeNumbers, form->RangeLabels, form->RangeNumberTexts},
            "24-Way Box", 4);
        // More hits than one block, so the details are written in several.
        ASSERT_GT(expected.detailRows.size(), kSearchBlockRows);

        // bar records each maximum and value the progress bar shows during the search.
        ProgressBarValues bar;
        Search(form);
        ASSERT_FALSE(bar.shown.empty());
        // The bar counts items: its maximum is the 10000 in the list, and it ends full.
        EXPECT_EQ(bar.shown.front().maximum, 10000);
        EXPECT_EQ(bar.shown.back(), (ProgressBarValues::Shown{10000, 10000}));
        // Values are seen in both halves and never go back, so the bar advances while rows are
        // written.
        EXPECT_TRUE(bar.ShownBetween(0, 5000));
        EXPECT_TRUE(bar.ShownBetween(5000, 10000));
        EXPECT_TRUE(std::is_sorted(bar.shown.begin(), bar.shown.end(),
                                   [](const auto& a, const auto& b) { return a.value < b.value; }));
        // The progress window is gone once the search ends.
        EXPECT_EQ(progresForm, nullptr);

        EXPECT_EQ(TableRows("select * from nsSearch"), expected.searchRows);
        EXPECT_EQ(TableRows("select * from nsSearchDetails"), expected.detailRows);
        // The grid shows every result row, one per item.
        EXPECT_EQ(form->searchDBGridEh->gridModel()->rowCount(), 10000);
        // The details grid holds the first result's hits only.
        const Rows details = GridRows(form->detailsDBGridEh);
        const std::string first = expected.searchRows[0][1];
        EXPECT_EQ(static_cast<int>(details.size()),
                  std::count_if(expected.detailRows.begin(), expected.detailRows.end(),
                                [&](const auto& row) { return row[0] == first; }));
        for (const auto& row : details) EXPECT_EQ(row[0], first);
    });
    ExpectScriptDone();
}

TEST_F(SearchWindow, EqualValuesKeepTheListOrderInBothDirections) {
    // Only the newest drawing is a hit for "1 2 3 4"; with the default Straight, the appear counts
    // are 0, 1, 0, 0.
    Start(4, History(10, {1}));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            SetList(form, {"0 0 0 0", "1 2 3 4", "1 1 1 1", "2 2 2 2"});
            Search(form);
            // Low->High puts the three zeros first in list order (1, 3, 4), then 2. High->Low puts
            // 2 first and keeps 1, 3, 4 in list order, not reversed.
            for (const int order : {1, 2}) {
                Choose(form->sortRzComboBox, order);
                QTest::mouseClick(form->sortRzBitBtn, Qt::LeftButton);
                QStringList ids;
                for (int r = 0; r < 4; ++r) ids << form->searchDBGridEh->cellText(r, 0);
                EXPECT_EQ(ids, order == 1 ? (QStringList{"1", "3", "4", "2"})
                                          : (QStringList{"2", "1", "3", "4"}));
            }
        },
        1);
}

TEST_F(SearchWindow, ABadItemStopsTheSearchAfterTheRowsBeforeIt) {
    Start(4, History(400, {1}));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        // Two Ok answers, one for each searching's error message.
        script.answer(MsgResult::Ok).answer(MsgResult::Ok);
        SetList(form, {"1 2 3 4", "1 2 x 4", "1 2 3 4"});
        Search(form);
        // Item 1 is written with its single hit; then "1 2 x 4" stops the search, so item 3 is
        // never searched.
        EXPECT_EQ(TableRows("select ID, AppearCount from nsSearch"), (Rows{{"1", "1"}}));
        EXPECT_EQ(TableRows("select count(*) from nsSearchDetails"), (Rows{{"1"}}));
        EXPECT_EQ(progresForm, nullptr);
        SetList(form, {"1 2 3"});  // fewer numbers than the game
        Search(form);
        // A bad first item leaves no rows at all.
        EXPECT_TRUE(TableRows("select * from nsSearch").empty());
    });
    EXPECT_EQ(script.messages(),
              (QStringList{"Search Number Formate Error!", "Search Number Formate Error!"}));
    EXPECT_EQ(script.shown()[1].caption, "Error");
    ExpectScriptDone();
}

TEST_F(SearchWindow, AnEmptyListOrANoSearchYetIsRefused) {
    Start(4, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        script.answer(MsgResult::Ok);
        QTest::mouseClick(form->sortRzBitBtn, Qt::LeftButton);  // nothing to sort yet
        // Sorting leaves the query closed and shows nothing; the one message expected below comes
        // from searching the empty list.
        EXPECT_FALSE(DataMod->searchADOQuery.Active());
        Search(form);
    });
    EXPECT_EQ(script.messages(), QStringList{"Search List is Emptry!"});
    ExpectScriptDone();
}

TEST_F(SearchWindow, ShippedListsManualEntryAndLoadFromFile) {
    Start(4, History(400));
    // Twelve lines, 1 2 3 0 through 1 2 3 9 then 1 2 3 0 and 1 2 3 1, plus a blank line at the end
    // that the load does not add.
    const std::string listFile = folder.file("twelve.Txt").string();
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "1 2 3 " + std::to_string(i % 10) + "\r\n";
    WriteBytes(listFile, twelve + "\r\n");
    // Without the shipped quads list, its button warns and leaves the list alone.
    std::filesystem::remove(folder.file("Data/p4/quads.Txt"));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        // The answers are used in order: the first manual entry, the second manual entry, the
        // missing-quads message and the file dialog of the load.
        script
            .onModal([](QDialog* dialog) {
                auto* input = static_cast<TrandomForm*>(dialog);
                EXPECT_EQ(input->windowTitle(), "Add a Search");
                EXPECT_EQ(input->Label1->text(), "Please Entry Your Numbers:");
                EXPECT_EQ(input->Label2->text(), "Formate: 4 7 1 2");
                EXPECT_EQ(input->Edit1->text(), "1 2 3 4");
                // The spaces around the typed numbers are trimmed: the list gets "5 6 7 8".
                input->Edit1->setText("  5 6 7 8  ");
                QTest::mouseClick(input->BitBtnOk, Qt::LeftButton);
            })
            .onModal([](QDialog* dialog) {
                // Cancel adds nothing.
                QTest::mouseClick(static_cast<TrandomForm*>(dialog)->BitBtnCnacel, Qt::LeftButton);
            })
            .answer(MsgResult::Ok)  // the missing quads list
            .chooseFile(QString::fromStdString(listFile));
        // In the shipped four-position lists, singles are 10·9·8·7 = 5040 orders of four different
        // digits. Triples are 10 tripled digits × 9 others × 4 places = 360.
        const struct {
            QPushButton* button;
            int count;
            const char* first;
        } lists[] = {{form->allBitBtn, 10000, "0 0 0 0"},
                     {form->singlesRzBitBtn, 5040, "0 1 2 3"},
                     {form->doublesRzBitBtn, 4590, "0 0 1 1"},
                     {form->triplesRzBitBtn, 360, "0 0 0 1"}};
        for (const auto& list : lists) {
            QTest::mouseClick(list.button, Qt::LeftButton);
            EXPECT_EQ(form->searchListBox->count(), list.count);
            EXPECT_EQ(form->searchListBox->item(0)->text(), list.first);
            EXPECT_EQ(form->searchLabel->text(),
                      "Search: " + QString::number(list.count) + " Combinations.");
        }
        QTest::mouseClick(form->clearRzBitBtn, Qt::LeftButton);
        EXPECT_EQ(form->searchLabel->text(), "Search: 0 Combinations.");
        // Two manual entries, the second cancelled, leave only the first.
        form->MenuItem1->trigger();
        form->MenuItem1->trigger();
        EXPECT_EQ(Items(form), QStringList{"5 6 7 8"});
        EXPECT_EQ(form->searchListBox->currentRow(), 0);
        QTest::mouseClick(form->quadsRzBitBtn, Qt::LeftButton);
        EXPECT_EQ(Items(form), QStringList{"5 6 7 8"});  // the list stays as it was
        form->MenuItem2->trigger();
        EXPECT_EQ(form->searchListBox->count(), 12);
        // After a file load, the label has no space before Combinations.
        EXPECT_EQ(form->searchLabel->text(), "Search: 12Combinations.");
    });
    EXPECT_TRUE(script.messages().value(0).contains("quads.Txt"));
    EXPECT_EQ(script.shown()[4].text, "Txt File(*.Txt)|*.Txt");
    ExpectScriptDone();
}

// Laid out right to left, the lists to search read as the results grid shows them, from their
// first number, and the bet types keep their numbers before their words.
TEST_F(SearchWindow, LaidOutRightToLeftListsAndBetTypesReadInOrder) {
    const LaidOut rightToLeft(Qt::RightToLeft);
    Start(4, History(10, {1}));
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) {
            user::Click(form->singlesRzBitBtn);
            ASSERT_EQ(form->searchListBox->item(0)->text(), "0 1 2 3");
            // Each combination and each bet type must be found whole among the texts as read.
            const QStringList listed = TextsAsRead(form->searchListBox);
            EXPECT_TRUE(listed.contains("0 1 2 3")) << listed.join(" | ").toStdString();
            EXPECT_TRUE(listed.contains("0 1 2 4")) << listed.join(" | ").toStdString();
            const QStringList betTypes = TextsAsRead(form->pick4RzCheckGroup);
            for (const char* type : {"4-Way Box", "6-Way Box", "12-Way Box", "24-Way Box"})
                EXPECT_TRUE(betTypes.contains(type)) << betTypes.join(" | ").toStdString();
            SetList(form, {"0 1 2 3", "1 2 3 4"});
            Search(form);
            const QStringList results = TextsAsRead(form->searchDBGridEh);
            EXPECT_TRUE(results.contains("0 1 2 3")) << results.join(" | ").toStdString();
            EXPECT_TRUE(TextsAsRead(form->searchListBox).contains("1 2 3 4"));
        },
        1);
}

// A combination pasted with a line break would count as one now and as more once the list is
// saved and read again: the entry refuses it, and what the player mends is added as typed.
TEST_F(SearchWindow, AManualEntryTakesNoLineBreak) {
    Start(4, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        script
            .onModal([](QDialog* dialog) {
                auto* input = static_cast<TrandomForm*>(dialog);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(input));
                // Only the first pasted line, 1 2 3 4, reaches the box. Pasting 5 6 7 8 then
                // leaves just that text, and Return adds it to the list.
                user::PasteInto(input->Edit1, "1 2 3 4\r\n5 6 7 8\r\n9 9 9 9");
                EXPECT_EQ(input->Edit1->text(), "1 2 3 4");
                user::PasteInto(input->Edit1, "5 6 7 8");
                user::PressKey(Qt::Key_Return);
            })
            .answer(MsgResult::Ok);
        form->MenuItem1->trigger();
        EXPECT_EQ(Items(form), QStringList{"5 6 7 8"});
        EXPECT_EQ(form->searchLabel->text(), "Search: 1 Combinations.");
    });
    // One message in all, answered by the Ok queued above.
    EXPECT_EQ(script.messages().size(), 1);
    ExpectScriptDone();
}

TEST_F(SearchWindow, LoadFromFileReadsTheFileBeforeTouchingTheList) {
    Start(4, History(400));
    const std::string missing = folder.file("none.Txt").string();
    const std::string large = folder.file("large.Txt").string();
    WriteBytes(large, "1 2 3 4\r\n");
    // The one-line file is stretched to one byte past kMaxSearchListBytes.
    std::filesystem::resize_file(large, kMaxSearchListBytes + 1);
    // Small in bytes, but more combinations than anyone looks through.
    const std::string longList = folder.file("long.Txt").string();
    std::string lines;
    // kMaxSearchItems + 1 lines of 0 0 0 0.
    for (std::size_t i = 0; i <= kMaxSearchItems; ++i) lines += "0 0 0 0\r\n";
    WriteBytes(longList, lines);
    const struct {
        std::string path;
        std::string message;
    } files[] = {{missing, "Cannot open file \"" + missing + "\"."},
                 {folder.file("Data").string(),
                  "Cannot open file \"" + folder.file("Data").string() + "\"."},
                 {large, "The file \"" + large + "\" is too large for a search list."},
                 {longList, "The file \"" + longList + "\" holds more than " +
                                std::to_string(kMaxSearchItems) +
                                " combinations: a search list holds at most that many, as many "
                                "as can be looked through in its results."}};
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        // Each load takes one file choice and one Ok, in the order of files: a missing file, a
        // folder, the oversized file and the overlong list.
        for (const auto& file : files)
            script.chooseFile(QString::fromStdString(file.path)).answer(MsgResult::Ok);
        SetList(form, {"5 6 7 8"});
        // Each refused load must leave both this list and this label as they are.
        form->searchLabel->setText("Search: 1 Combinations.");
        for (std::size_t i = 0; i < std::size(files); ++i) {
            form->MenuItem2->trigger();
            EXPECT_EQ(Items(form), QStringList{"5 6 7 8"}) << files[i].path;
            EXPECT_EQ(form->searchLabel->text(), "Search: 1 Combinations.");
        }
    });
    QStringList messages;
    for (const auto& file : files) messages << QString::fromStdString(file.message);
    EXPECT_EQ(script.messages(), messages);
    ExpectScriptDone();
}

TEST_F(SearchWindow, ThreePositionListsComeFromTheirOwnFolder) {
    Start(3, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        // Three-position counts: 1000 in all, 720 = 10·9·8 singles, 270 = 10·9·3 doubles, and 10
        // triples from 0 0 0 to 9 9 9.
        const struct {
            QPushButton* button;
            int count;
            const char* first;
        } lists[] = {{form->allBitBtn, 1000, "0 0 0"},
                     {form->singlesRzBitBtn, 720, "0 1 2"},
                     {form->doublesRzBitBtn, 270, "0 0 1"},
                     {form->triplesRzBitBtn, 10, "0 0 0"}};
        for (const auto& list : lists) {
            QTest::mouseClick(list.button, Qt::LeftButton);
            EXPECT_EQ(form->searchListBox->count(), list.count);
            EXPECT_EQ(form->searchListBox->item(0)->text(), list.first);
        }
        EXPECT_EQ(form->searchListBox->item(9)->text(), "9 9 9");
    });
    // The four-position quads list still begins 0 0 0 0 then 1 1 1 1.
    EXPECT_EQ(ReadBytes(folder.file("Data/p4/quads.Txt")).substr(0, 18), "0 0 0 0\r\n1 1 1 1\r\n");
}

// A list file holding a ticket of a million numbers: the list shows the start of that line
// and keeps it whole, to search and to save when the window closes.
TEST_F(SearchWindow, ALongLineOfALoadedListIsShownCutAndKeptWhole) {
    Start(4, History(400));
    const std::string listFile = folder.file("long.Txt").string();
    const std::string line = CountingTicketText(1'000'000);
    WriteBytes(listFile, "1 2 3 4\r\n" + line + "\r\n");
    OpenByClick<TFormVideo>(
        [] { user::ClickAction(frmMaim->ui->BtnVideo); },
        [&](TFormVideo* form) {
            script.chooseFile(QString::fromStdString(listFile));
            // The load from file is reached through the manual menu button.
            user::ChooseButtonMenuItem(form->ManualMenuButton, form->MenuItem2);
            ASSERT_EQ(form->searchListBox->count(), 2);
            const QListWidgetItem* item = form->searchListBox->item(1);
            // The item's own text is the whole line, not its cut form.
            EXPECT_TRUE(item->text().toStdString() == line);
            auto* delegate =
                qobject_cast<QStyledItemDelegate*>(form->searchListBox->itemDelegate());
            ASSERT_NE(delegate, nullptr);
            // The delegate displays the first kShownChars characters and an ellipsis, and it shows
            // a short line as it is.
            const QString shown = QString::fromStdString(line.substr(0, kShownChars)) + "…";
            EXPECT_TRUE(delegate->displayText(item->data(Qt::DisplayRole), QLocale()) == shown);
            EXPECT_EQ(delegate->displayText(form->searchListBox->item(0)->data(Qt::DisplayRole),
                                            QLocale()),
                      "1 2 3 4");
            // What the list paints: the short line, and the start of the long one, ending in
            // "…" where the list cuts it.
            const QStringList drawn = DrawnTexts(form->searchListBox);
            EXPECT_TRUE(drawn.contains("1 2 3 4"));
            EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                    [&](const QString& text) { return CutAndMarked(text, shown); }),
                      1)
                << drawn.join(" | ").left(200).toStdString();
        });
    // Closing writes the list back whole, each item ending in CRLF.
    EXPECT_TRUE(ReadBytes(g_sLotteryDir + "search_list.sl") == "1 2 3 4\r\n" + line + "\r\n");
}

TEST_F(SearchWindow, ClosingSavesTheListAndSettingsThatTheNextOpeningRestores) {
    Start(3, History(400));
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        // " 4 5 6" keeps its leading space through saving and reopening.
        SetList(form, {"1 2 3", " 4 5 6"});
        Choose(form->previousComboBox, 5);
        Choose(form->fromComboBox, 10);
        Choose(form->toComboBox, 20);
        form->pick3RzCheckGroup->setItemIndex(3);
    });
    EXPECT_EQ(ReadBytes(g_sLotteryDir + "search_list.sl"), "1 2 3\r\n 4 5 6\r\n");
    const IniFile ini = Settings();
    EXPECT_EQ(ini.ReadInteger("Search", "SearchIndex", -9), 5);
    EXPECT_EQ(ini.ReadInteger("Search", "SearchType3", -9), 3);
    // SearchType4 stays 0, Straight, because only the three-position bet type was changed.
    EXPECT_EQ(ini.ReadInteger("Search", "SearchType4", -9), 0);
    EXPECT_EQ(ini.ReadInteger("Search", "SearchIndexFrom", -9), 10);
    EXPECT_EQ(ini.ReadInteger("Search", "SearchIndexTo", -9), 20);

    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        EXPECT_EQ(Items(form), (QStringList{"1 2 3", " 4 5 6"}));
        EXPECT_EQ(form->searchLabel->text(), "Search: 2 Combinations.");
        EXPECT_EQ(form->previousComboBox->currentIndex(), 5);
        EXPECT_EQ(form->pick3RzCheckGroup->itemText(), "Front Pair");
        // From 10 to 20 inclusive is 11 drawings, starting at the From box's eleventh entry.
        EXPECT_EQ(RangeSize(form), 11);
        EXPECT_EQ(form->RangeLabels.front(), form->fromComboBox->itemText(10).toStdString());
    });
}

TEST_F(SearchWindow, AnEmptyHistoryStillKeepsTheSavedList) {
    // With no drawings at all, the saved list still loads and the range is empty.
    Start(4, {});
    WriteBytes(g_sLotteryDir + "search_list.sl", "1 2 3 4\r\n");
    Open<TFormVideo>(&TfrmMaim::BtnVideoClick, [&](TFormVideo* form) {
        EXPECT_EQ(Items(form), QStringList{"1 2 3 4"});
        EXPECT_EQ(form->DrawingsTotal, 0);
        EXPECT_EQ(RangeSize(form), 0);
    });
    // Closing writes the same list back.
    EXPECT_EQ(ReadBytes(g_sLotteryDir + "search_list.sl"), "1 2 3 4\r\n");
    ExpectScriptDone();
}

// A saved list the window refused to read is not written over on closing; once the user
// makes a list, that list is saved.
TEST_F(SearchWindow, ASavedListTooLargeToReadIsKeptUnlessTheListChanges) {
    Start(4, History(400));
    const std::string list = g_sLotteryDir + "search_list.sl";
    WriteBytes(list, "1 2 3 4\r\n");
    // The saved list is stretched one byte past kMaxSearchListBytes, so the window refuses it on
    // opening.
    std::filesystem::resize_file(list, kMaxSearchListBytes + 1);
    const std::string saved = ReadBytes(list);
    const QString refused =
        QString::fromStdString("The file \"" + list + "\" is too large for a search list.");
    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick,
        [&](TFormVideo* form) { EXPECT_EQ(form->searchListBox->count(), 0); }, 1);
    EXPECT_TRUE(ReadBytes(list) == saved);

    Open<TFormVideo>(
        &TfrmMaim::BtnVideoClick, [&](TFormVideo* form) { SetList(form, {"5 6 7 8"}); }, 1);
    EXPECT_TRUE(ReadBytes(list) == "5 6 7 8\r\n");
    EXPECT_EQ(script.messages(), (QStringList{refused, refused}));
    ExpectScriptDone();
}

TEST_F(SearchWindow, TheMainWindowOpensItFromTheMenuAndTheToolbar) {
    Start(4, History(400));
    int opened = 0;
    for (int i = 0; i < 2; ++i)
        script.onModal([&](QDialog* dialog) {
            EXPECT_NE(qobject_cast<TFormVideo*>(dialog), nullptr);
            ++opened;
        });
    frmMaim->ui->SearchPreviousDrawings1->trigger();
    frmMaim->ui->BtnVideo->trigger();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(frmMaim->ui->SearchPreviousDrawings1->shortcut(), QKeySequence("Ctrl+S"));
}

}  // namespace
