// Windows that show tables other windows and commands write too: each grid keeps the rows its
// own window last read, whatever another window or command does to the same tables.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/U_main.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "prediction/U_predictionform.h"
#include "statistics/U_statisticform.h"
#include "support/GridCells.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"

namespace {

// Pick-4 drawings one day apart, with a bonus number; the digits follow a fixed pattern.
std::string History(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Month and day cycle separately, so every day stays within 1..28 and is valid in any
        // month; the year only moves on every 336 lines, so all 120 drawings of the fixture fall
        // in 2000.
        text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/" +
                std::to_string(2000 + i / 336);
        // Four digits, each reduced modulo 10; for i = 5 they are (15)%10 = 5, (20+7)%10 = 7,
        // (25+14)%10 = 9 and (30+21)%10 = 1, giving the line "6/6/2000 5 7 9 1 5".
        for (int k = 0; k < 4; ++k) text += " " + std::to_string((i * (k + 3) + k * 7) % 10);
        // The bonus is the last digit of i, and each line ends in CRLF.
        text += " " + std::to_string(i % 10) + "\r\n";
    }
    return text;
}

// What a grid shows: its column titles, then each row's cells.
std::vector<std::string> Shown(const DbGrid* grid) {
    // Titles come first so two results differ whenever columns are renamed or reordered, not just
    // when cells change; one entry per row makes a change in row count show up as a size
    // difference.
    std::vector<std::string> shown;
    const QAbstractItemModel* model = grid->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles.append(model->headerData(c, Qt::Horizontal).toString());
    shown.push_back(titles.join(" | ").toStdString());
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // cellText gives the text the grid displays, so comparisons see what the user sees rather
        // than raw model values.
        for (int c = 0; c < model->columnCount(); ++c) cells.append(grid->cellText(r, c));
        shown.push_back(cells.join(" | ").toStdString());
    }
    return shown;
}

// A program folder with 120 pick-4 drawings, started; `script` answers what the steps ask.
class SharedTables : public ::testing::Test {
public:
    // The prediction window opened from the tool bar, `act` done in it, then closed.
    void InPrediction(const std::function<void(TPredictionForm*)>& act) {
        // The handler is set up before the click because the dialog opens as a result of it; a
        // failed ASSERT_NE only returns from this lambda, so `act` is then skipped but the test
        // goes on.
        script.onModal([act](QDialog* dialog) {
            auto* form = qobject_cast<TPredictionForm*>(dialog);
            ASSERT_NE(form, nullptr);
            act(form);
        });
        user::ClickAction(window->ui->BttPrediction);
    }

    // A filter's row of the base tab double-clicked: the Filters Assistant opens on it and is
    // closed again.
    void OpenAndCloseAssistant(const QString& filterName) {
        // The handler does nothing to the Assistant but check that it is shown.
        script.onModal([](QDialog* dialog) { EXPECT_TRUE(dialog->isVisible()); });
        // Tab 0 is selected first so the base filter grid is on screen when its cell is
        // double-clicked.
        user::ClickTab(window->ui->RzPageControl2, 0);
        DbGrid* grid = window->ui->DBGridEhFBase;
        user::DoubleClickCell(grid, GridCell(grid, 2, filterName, "Filter Name"));
    }

    void SaveProject() {
        // LoadProject later opens "week.pr2" after SaveProject, so the save is expected to add
        // that extension; the Ok answers the message that follows the save.
        script.chooseFile(QString::fromStdString(work.file("week"))).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnSave);
    }

    void LoadProject() {
        script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
        user::ClickAction(window->ui->BtnOpen);
    }

    // Members are built in declaration order: the folder exists, then `written` puts the drawings
    // file into it, and only then does `window` start, so the program starts with the 120
    // drawings; the comma expression exists only to run the write at that point.
    TestProgramFolder folder;
    TempDir work;
    bool written = (folder.write("Drawings/Delaware_Midday_Pick-4.dat", History(120)), true);
    Started window;
    DialogScript script;
};

// ---- The statistics window open beside the others.

struct StatisticsCase {
    const char* name;
    // A pointer to a member of the main window's ui, applied with ->* in the test.
    QAction* Ui::TfrmMaim::*command;            // the main window's command that opens the page
    int previous;                               // the item of "Previous", -1 for the default
    std::function<void(SharedTables&)> before;  // done before the window opens
    // Done while the statistics window stays open; its grids must show the same rows afterwards.
    std::function<void(SharedTables&)> elsewhere;
};
std::ostream& operator<<(std::ostream& out, const StatisticsCase& c) { return out << c.name; }

class StatisticsBeside : public SharedTables,
                         public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(StatisticsBeside, KeepsTheRowsOfItsPage) {
    const StatisticsCase& c = GetParam();
    if (c.before) {
        // ASSERT_NO_FATAL_FAILURE makes a fatal failure inside the helper end this test too.
        ASSERT_NO_FATAL_FAILURE(c.before(*this));
    }
    user::ClickAction(window->ui->*(c.command));
    // The statistics window is found through the global statisticForm, which the command must have
    // set.
    TstatisticForm* form = statisticForm;
    ASSERT_NE(form, nullptr);
    if (c.previous >= 0) user::ChooseItem(form->previousComboBox, c.previous);
    // The page the command opened is recorded so the test can check it is still the one shown
    // afterwards.
    const int page = form->RzPageControl->currentIndex();
    const std::vector<std::string> pageRows = Shown(form->pageGrids[page]);
    // More than ten entries (titles plus rows) ensure the comparison has real rows to lose.
    ASSERT_GT(pageRows.size(), 10);
    // A page may have no detail grid; a null entry skips those checks.
    DbGrid* detail = form->detailGrids[page];
    const std::vector<std::string> detailRows =
        detail != nullptr ? Shown(detail) : std::vector<std::string>();
    if (detail != nullptr) {
        ASSERT_GT(detailRows.size(), 3);
    }

    c.elsewhere(*this);
    // The same form object must still be open; a new one would make the comparisons meaningless.
    ASSERT_EQ(statisticForm, form);
    EXPECT_EQ(form->RzPageControl->currentIndex(), page);
    EXPECT_EQ(Shown(form->pageGrids[page]), pageRows);
    if (detail != nullptr) {
        EXPECT_EQ(Shown(detail), detailRows);
    }
    // Every scripted answer must have been consumed and no unscripted dialog or message met.
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Elsewhere, StatisticsBeside,
    ::testing::Values(
        StatisticsCase{"PredictionOpenedAndClosed", &Ui::TfrmMaim::SumAnalyze1, -1, nullptr,
                       [](SharedTables& t) { t.InPrediction([](TPredictionForm*) {}); }},
        StatisticsCase{"PredictionTrendOnPreviousTen", &Ui::TfrmMaim::DrawingsDistributing1, 4,
                       nullptr,
                       [](SharedTables& t) {
                           // The prediction window's own "Previous" box is changed, while the
                           // statistics window keeps its choice of item 4.
                           t.InPrediction([](TPredictionForm* form) {
                               user::ChooseItem(form->previousComboBox, 0);
                               EXPECT_EQ(form->LabelTotal->text(), "Total Drawings: 10");
                           });
                       }},
        StatisticsCase{"FiltersAssistantOpenedAndClosed", &Ui::TfrmMaim::SumAnalyze1, -1, nullptr,
                       [](SharedTables& t) { t.OpenAndCloseAssistant("Even"); }},
        StatisticsCase{"AVerification", &Ui::TfrmMaim::SumAnalyze1, -1, nullptr,
                       [](SharedTables& t) {
                           t.InPrediction([](TPredictionForm* form) {
                               user::ClickTab(form->RzPageControl, 2);
                               EXPECT_EQ(form->comChart2->points().size(), 30u);
                           });
                       }},
        StatisticsCase{"AFilterTicked", &Ui::TfrmMaim::OddEvenAnalyze1, -1, nullptr,
                       [](SharedTables&) { TickBaseFilter("Odd"); }},
        StatisticsCase{"SaveAllFilters", &Ui::TfrmMaim::SumAnalyze1, -1, nullptr,
                       [](SharedTables& t) {
                           // The menu position is in viewport coordinates: near the left edge,
                           // half-way down the grid.
                           QWidget* grid = t.window->ui->DBGridEhFBase->viewport();
                           t.script.chooseFile(QString::fromStdString(t.work.file("Set1")));
                           user::ChooseContextMenuItem(grid, QPoint(5, grid->height() / 2),
                                                       t.window->SaveFilters1);
                       }},
        StatisticsCase{"SaveProject", &Ui::TfrmMaim::SumAnalyze1, -1, nullptr,
                       [](SharedTables& t) { t.SaveProject(); }},
        StatisticsCase{"LoadProject", &Ui::TfrmMaim::OddEvenAnalyze1, -1,
                       [](SharedTables& t) { t.SaveProject(); },
                       [](SharedTables& t) { t.LoadProject(); }},
        StatisticsCase{"AFilteringRun", &Ui::TfrmMaim::SumAnalyze1, -1,
                       [](SharedTables& t) {
                           // Tickets are built and a filter ticked before the statistics page
                           // opens, so the filtering run done beside it has both.
                           BuildTickets(t.script, {{1, 2}, {0, 3, 4}, {5, 6}, {7, 8}});
                           TickBaseFilter("Even");
                       },
                       [](SharedTables& t) { EXPECT_GE(StartFiltering(t.script), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The prediction window's summary after a verification that makes no rows.

struct SummaryCase {
    const char* name;
    std::function<void(SharedTables&)> before;  // done before the window opens
    bool earlierVerification;                   // one with rows first, in the same window
};
std::ostream& operator<<(std::ostream& out, const SummaryCase& c) { return out << c.name; }

class VerificationSummary : public SharedTables,
                            public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(VerificationSummary, OfAVerificationWithoutRowsIsEmpty) {
    const SummaryCase& c = GetParam();
    if (c.before) {
        ASSERT_NO_FATAL_FAILURE(c.before(*this));
    }
    // `c` is captured by reference; the lambda runs inside InPrediction, before this test body
    // returns.
    InPrediction([this, &c](TPredictionForm* form) {
        // A verification with rows first fills the chart and table, so the test shows they are
        // cleared rather than merely never filled.
        if (c.earlierVerification) {
            user::ClickTab(form->RzPageControl, 2);
            ASSERT_EQ(form->comChart2->points().size(), 30u);
            ASSERT_GT(form->DBGridEh1->model()->rowCount(), 3);
        }
        // From the first drawing: ten drawings must precede it (Formula-1).
        user::ChooseItem(form->previousComboBox, 5);
        user::ChooseItem(form->fromComboBox, 0);
        // The Ok answer is queued before the action that raises the message.
        script.answer(MsgResult::Ok);
        // With tab 2 already shown, selecting it again would not run a new verification, so the
        // build button is pressed; otherwise opening tab 2 runs it.
        if (c.earlierVerification)
            user::Click(form->BitBtnBuild);
        else
            user::ClickTab(form->RzPageControl, 2);
        // Only the last message is checked, the one this verification raised.
        EXPECT_EQ(script.messages().back(), "Drawings data must >=10.");
        EXPECT_EQ(form->validationDBGridEh->model()->rowCount(), 0);

        // The summary of no values, beside an empty chart.
        const std::vector<std::string> shown = Shown(form->DBGridEh1);
        // Exactly the title line and one Total row; any leftover rows from the earlier
        // verification would make this larger.
        ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(shown);
        EXPECT_THAT(shown[0], testing::StartsWith("Correct Count | "));
        EXPECT_THAT(shown[1], testing::StartsWith("Total | 0 | 100%"));
        EXPECT_TRUE(form->comChart2->points().empty());
    });
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

INSTANTIATE_TEST_SUITE_P(After, VerificationSummary,
                         ::testing::Values(SummaryCase{"AnEarlierVerification", nullptr, true},
                                           SummaryCase{"FiltersTickedInTheMainWindow",
                                                       [](SharedTables&) {
                                                           // Two filters are ticked in the main window before
                                                           // the prediction window opens.
                                                           TickBaseFilter("Odd");
                                                           TickBaseFilter("Even");
                                                       },
                                                       false},
                                           SummaryCase{"TheStatisticsSumPage",
                                                       [](SharedTables& t) {
                                                           // The statistics Sum page is opened first and stays
                                                           // open while the prediction window runs.
                                                           user::ClickAction(
                                                               t.window->ui->SumAnalyze1);
                                                       },
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
