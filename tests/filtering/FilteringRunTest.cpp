/*
 * Drives the whole filtering flow through the started main window. Tests tick filters by SQL or by
 * mouse, click the start button and play the dialogs through a DialogScript, which answers message
 * boxes and runs queued handlers for modal dialogs. The progress dialog's handler waits for the
 * worker and closes it, the report dialog's handler reads its grid and cancels it, and the delete
 * question gets the scripted answer. Judge recomputes from each numbered ticket's digits what the
 * three ticked filters pass, and RunGate holds the worker at one ticket so an abort can be asked
 * mid-run.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "app/DataMod.h"
#include "app/Globals.h"
#include "filtering/FilteringWorker.h"
#include "filtering/U_filteringform.h"
#include "filtering/U_filterrepform.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/FileSizeLimit.h"
#include "support/StartedMainWindow.h"
#include "support/UserInput.h"
#include "tickets/TicketsFile.h"
#include "tickets/TicketsTestData.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Ticket i of NumberedTickets holds the four digits of i % 10000.
std::vector<int> Digits(int i) {
    // For example, ticket 1234 gives 1 2 3 4 and ticket 10007 gives 0 0 0 7.
    const int v = i % 10000;
    return {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
}

// Takes a plain function pointer, so the captureless lambdas in Judge convert to it.
int CountIf(const std::vector<int>& numbers, bool (*test)(int)) {
    return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), test));
}

class StartFiltering : public ::testing::Test {
protected:
    // Each test starts from 250 numbered tickets, no filter ticked and one report row from an
    // earlier run. The refusal and abort tests expect that row to survive.
    void SetUp() override {
        WriteTickets(NumberedTickets(250));
        Sql("update Filters set Checked='0'");
        Sql("delete from FilterReport");
        Sql("insert into FilterReport values ('x', 'earlier run', '7')");
    }

    // Refreshing makes the window's grid and labels match the file just written.
    void WriteTickets(const std::string& bytes) {
        WriteBytes(g_sTicketsFile, bytes);
        window->RefreshTicketsView();
    }

    void Sql(const std::string& sql) {
        DbQuery query(DataMod->daConnect);
        query.SetSQL(sql);
        query.ExecSQL();
    }

    // Three filters: Odd (hold) 1-2 odd numbers; Adv Number Count (hold) one or two even
    // numbers at positions 3 4; Number Sum as a remove filter of the sums 0 to 3.
    void TickThreeFilters() {
        Sql("update Filters set Checked='1', Condition='1-2', IncludePos='1 2 3 4' where ID=1");
        Sql("update Filters set Checked='1', Condition='......', "
            "Condition_Memo='Even[3 4 ][1-2]|$1AND' where ID=22");
        // HoldRemove='0' makes Number Sum a remove filter: a ticket passes it when its sum lies
        // outside 0-3, which Judge writes as sum > 3.
        Sql("update Filters set Checked='1', Condition='0-3', HoldRemove='0' where ID=6");
    }

    struct Expected {
        int odd = 0, even = 0, sum = 0, kept = 0;
    };
    // Replays the three filters on tickets 1 to tickets. Odd needs 1 or 2 odd digits, the even
    // count looks only at the last two digits, and the sum must exceed 3; kept needs all three, as
    // AND does. Ticket 1 (0 0 0 1) has one odd digit and one even digit among the last two, but
    // its sum of 1 fails, so it is filtered out.
    static Expected Judge(int tickets) {
        Expected e;
        for (int i = 1; i <= tickets; ++i) {
            const auto d = Digits(i);
            const int odd = CountIf(d, [](int n) { return n % 2 != 0; });
            const bool oddPasses = odd >= 1 && odd <= 2;
            const std::vector<int> last{d[2], d[3]};
            const int even = CountIf(last, [](int n) { return n % 2 == 0; });
            const bool evenPasses = even >= 1;
            const bool sumPasses = d[0] + d[1] + d[2] + d[3] > 3;
            e.odd += oddPasses;
            e.even += evenPasses;
            e.sum += sumPasses;
            e.kept += oddPasses && evenPasses && sumPasses;
        }
        return e;
    }

    // The dialog as a user waiting for it sees it: it closes once the run has ended.
    void WaitForTheRun() {
        // WaitForRun blocks until the worker ends, so the close always comes after the run and the
        // next handler sees the report.
        script.onModal([this](QDialog* dialog) {
            auto* form = static_cast<TfilteringForm*>(dialog);
            EXPECT_EQ(form->windowTitle(), "Filtering...");
            EXPECT_EQ(form->LabelCaption->text(), "Please wait...");
            EXPECT_EQ(form->BitBtnBuild->text(), "Abort");
            EXPECT_FALSE(filterrepForm->isVisible());
            form->WaitForRun();
            form->close();
            EXPECT_FALSE(form->isVisible());
        });
    }

    // Reads the text of the first three columns of every row of the report grid.
    Rows ReportOnScreen() const {
        Rows rows;
        DbGrid* grid = filterrepForm->DBGridEhFBase;
        for (int r = 0; r < grid->gridModel()->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 3; ++c) row.push_back(grid->cellText(r, c).toStdString());
            rows.push_back(row);
        }
        return rows;
    }

    // Queues a handler for the next modal dialog, which must be the report form; it records the
    // rows and clicks cancel. seen is captured by reference, so the caller's optional must outlive
    // Start.
    void ExpectReport(std::optional<Rows>& seen) {
        script.onModal([this, &seen](QDialog* dialog) {
            EXPECT_EQ(dialog, filterrepForm);
            seen = ReportOnScreen();
            QTest::mouseClick(filterrepForm->BitBtnCnacel, Qt::LeftButton);
        });
    }

    // Reads the stored FilterReport rows, three fields each, so they can be compared with the
    // report on screen.
    Rows ReportTable() {
        Rows rows;
        DbQuery query(DataMod->daConnect);
        query.SetSQL("select * from FilterReport");
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            rows.push_back({query.Fields(0).AsString(), query.Fields(1).AsString(),
                            query.Fields(2).AsString()});
        }
        return rows;
    }

    void Start() { QTest::mouseClick(window->ui->BitBtnFiltering, Qt::LeftButton); }
    QString Pages() const { return window->ui->LabelPage->text(); }
    QString Total() const { return window->ui->LabelTotal->text(); }

    // Members are built in declaration order, so folder exists before window and is destroyed
    // after it.
    TestProgramFolder folder;
    DialogScript script;
    Started window;
};

const Rows kEarlierReport{{"x", "earlier run", "7"}};

TEST_F(StartFiltering, MarksTheTicketsShowsTheReportAndKeepsThemOnNo) {
    TickThreeFilters();
    window->ui->ComboRight->setEditText("AND");
    const Expected e = Judge(250);
    std::optional<Rows> report;
    WaitForTheRun();
    ExpectReport(report);
    script.answer(MsgResult::No);
    Start();

    ASSERT_TRUE(report.has_value());
    // The filters in the order of their rows, numbered by the run.
    const Rows expected{{"1", "Odd", std::to_string(250 - e.odd)},
                        {"2", "Number Sum", std::to_string(250 - e.sum)},
                        {"3", "Adv Number Count", std::to_string(250 - e.even)},
                        {"======", std::string(42, '='), std::string(18, '=')},
                        {"", "Total Selected", "3"},
                        {"", "Total Tickets", "250"},
                        {"", "Total Passed", std::to_string(e.kept)},
                        {"", "Total Filtered Out", std::to_string(250 - e.kept)}};
    EXPECT_EQ(*report, expected);
    EXPECT_EQ(ReportTable(), *report);
    EXPECT_EQ(script.messages().back(), "Delete all Filtered out lines ?");
    EXPECT_EQ(script.shown().back().caption, "Tip!");
    EXPECT_EQ(script.shown().back().icon, MsgIcon::Warning);
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());

    const std::string file = ReadBytes(g_sTicketsFile);
    EXPECT_EQ(CountByte(file, 'y'), static_cast<std::size_t>(250 - e.kept));
    // 100 tickets per page: 250 tickets give 3 page marks and "Total 3 Pages.".
    EXPECT_EQ(CountByte(file, 'p'), 3u);
    EXPECT_EQ(Pages(), "Total 3 Pages.");
    EXPECT_EQ(Total(), "Total 250 Tickets.");
    DbGrid* grid = window->ui->DBGridEhTickets;
    // The grid shows one page, 100 rows.
    ASSERT_EQ(grid->gridModel()->rowCount(), 100);
    // Ticket 1 is 0 0 0 1: its sum is one the remove filter takes out.
    EXPECT_EQ(grid->cellText(0, 2), "x");
    EXPECT_EQ(window->FilterStructures.size(), 3u);
    EXPECT_EQ(window->FilterStructures[0].PassCount, 0);
}

// The report is one window, kept by the main window and run modally after each filtering: the
// second run shows it as the first did.
TEST_F(StartFiltering, EveryFilteringOfARunShowsItsReport) {
    TickThreeFilters();
    const Expected e = Judge(250);
    // Both runs register their own handlers and answer before Start, since the script is used up
    // by each run.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("filtering " + std::to_string(run));
        std::optional<Rows> report;
        WaitForTheRun();
        ExpectReport(report);
        script.answer(MsgResult::No);
        Start();
        ASSERT_TRUE(report.has_value());
        ASSERT_FALSE(report->empty());
        EXPECT_EQ(report->back(),
                  (std::vector<std::string>{"", "Total Filtered Out",
                                            std::to_string(250 - e.kept)}));
        EXPECT_FALSE(filterrepForm->isVisible());
        EXPECT_TRUE(script.allUsed());
        EXPECT_TRUE(script.unexpected().empty());
    }
}

TEST_F(StartFiltering, YesDeletesTheFilteredOutTickets) {
    TickThreeFilters();
    const Expected e = Judge(250);
    std::optional<Rows> report;
    WaitForTheRun();
    ExpectReport(report);
    script.answer(MsgResult::Yes);
    Start();
    EXPECT_TRUE(script.allUsed());
    const std::string file = ReadBytes(g_sTicketsFile);
    // After Yes the file keeps one 'w' per kept ticket and no 'y' mark.
    EXPECT_EQ(CountByte(file, 'w'), static_cast<std::size_t>(e.kept));
    EXPECT_EQ(CountByte(file, 'y'), 0u);
    EXPECT_EQ(Total(), "Total: " + QString::number(e.kept) + " Tickets.");
}

struct RefusalCase {
    const char* name;
    const char* logic;
    const char* sql;
    const char* message;
    const char* caption;
};

class FilteringRefusal : public StartFiltering,
                         public ::testing::WithParamInterface<RefusalCase> {};

// A refusal shows one message box before any run. The file, the earlier report row, the total
// label and the 100-row page stay as they were.
TEST_P(FilteringRefusal, TellsWhyAndChangesNothing) {
    TickThreeFilters();
    Sql(GetParam().sql);
    window->ui->ComboRight->setEditText(GetParam().logic);
    const std::string before = ReadBytes(g_sTicketsFile);
    script.answer(MsgResult::Ok);
    Start();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, GetParam().message);
    EXPECT_EQ(script.shown()[0].caption, GetParam().caption);
    EXPECT_TRUE(ReadBytes(g_sTicketsFile) == before);
    EXPECT_EQ(ReportTable(), kEarlierReport);
    EXPECT_EQ(Total(), "Total: 250 Tickets.");
    EXPECT_EQ(window->ui->DBGridEhTickets->gridModel()->rowCount(), 100);
}

// "update Filters set Checked=Checked" changes nothing, so in those cases only the logic text is
// refused. Logic errors are captioned "Error", and filter errors "Tip".
INSTANTIATE_TEST_SUITE_P(
    Table, FilteringRefusal,
    ::testing::Values(
        RefusalCase{"LogicInSmallLetters", "and", "update Filters set Checked=Checked",
                    "[Logical Condition] formate error!", "Error"},
        RefusalCase{"LogicWithTwoBlanks", "1  2", "update Filters set Checked=Checked",
                    "[Logical Condition] formate error!", "Error"},
        RefusalCase{"EmptyCondition", "AND", "update Filters set Condition='' where ID=6",
                    "Filter Name: [Number Sum] condition is empty!", "Tip"},
        RefusalCase{"BadCondition", "AND", "update Filters set Condition='1,2' where ID=6",
                    "Filter Name: [Number Sum] condition formate error!", "Tip"},
        RefusalCase{"BadMemo", "OR",
                    "update Filters set Condition_Memo='Even[3 4 ][1-2]|$1and' where ID=22",
                    "Filter Name: [Adv Number Count] condition formate error!", "Tip"},
        RefusalCase{"AMillionPositions", "AND",
                    "update Filters set IncludePos='1-1000000' where ID=6",
                    "Filter Name: [Number Sum] condition formate error!", "Tip"},
        // hex(zeroblob(n)) is n times "00": a memo of 2,000,000 empty terms.
        RefusalCase{"MillionsOfEmptyTerms", "AND",
                    "update Filters set Condition_Memo="
                    "replace(hex(zeroblob(2000000)), '00', '[][]|') || '$1AND' where ID=22",
                    "Filter Name: [Adv Number Count] condition formate error!", "Tip"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start that reaches the button while a run is under way starts no second run beside it.
TEST_F(StartFiltering, AStartDuringARunIsIgnored) {
    TickThreeFilters();
    // Start is clicked again while the progress dialog is up. The dialog must be the one
    // filteringForm, and the script must see no extra dialog or message.
    script.onModal([this](QDialog* dialog) {
        Start();
        auto* form = static_cast<TfilteringForm*>(dialog);
        EXPECT_EQ(filteringForm, form);
        form->WaitForRun();
        form->close();
    });
    std::optional<Rows> report;
    ExpectReport(report);
    script.answer(MsgResult::No);
    Start();
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(report.has_value());
}

// With an empty tickets file, start shows no dialog or message and the earlier report remains.
TEST_F(StartFiltering, AnEmptyPageShowsNothing) {
    TickThreeFilters();
    WriteTickets("");
    Start();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(ReportTable(), kEarlierReport);
}

// Holds every run at one ticket until the test opens the gate or an abort is asked, so that
// the question always comes while the run is under way.
class RunGate {
public:
    // Installs a hook called at each ticket boundary, with the count kept in a shared int the
    // lambda owns. At the chosen boundary it sets reached_ and waits, re-checking every
    // millisecond, until Open is called or g_bAbortFiltering is set. mutex_ guards reached_ and
    // open_ between the hook's caller and the test.
    explicit RunGate(int ticket) {
        TBeginFiltering::AtTicketBoundary = [this, ticket, seen = std::make_shared<int>(0)] {
            if (++*seen != ticket) return;
            std::unique_lock lock(mutex_);
            reached_ = true;
            changed_.notify_all();
            // The abort flag is set without a word to this gate: look at it now and then.
            while (!open_ && !g_bAbortFiltering)
                changed_.wait_for(lock, std::chrono::milliseconds(1));
        };
    }
    // Clearing the hook stops later runs from being held and from calling into a destroyed gate.
    ~RunGate() { TBeginFiltering::AtTicketBoundary = nullptr; }

    // Blocks until the hook has reached its ticket, so the abort question comes while the run is
    // under way.
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

// The run is held at ticket 500 of 1000. Abort answered No keeps the dialog open and the run
// unfinished; then the gate opens and the full run's report and marks follow.
TEST_F(StartFiltering, AbortAnsweredNoLetsTheRunFinish) {
    TickThreeFilters();
    WriteTickets(NumberedTickets(1000));
    RunGate gate(500);
    std::optional<Rows> report;
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<TfilteringForm*>(dialog);
        gate.WaitUntilHeld();
        script.answer(MsgResult::No);  // "Abort filtering？"
        QTest::mouseClick(form->BitBtnBuild, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(TBeginFiltering::Finished);
        gate.Open();
        form->WaitForRun();
        form->close();
        ExpectReport(report);
        script.answer(MsgResult::No);
    });
    Start();
    ASSERT_GE(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].text, QString::fromUtf8("Abort filtering？"));
    EXPECT_EQ(script.shown()[1].caption, QString::fromUtf8("Tip！"));
    EXPECT_EQ(script.shown()[1].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(script.allUsed());
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ((*report)[5], (std::vector<std::string>{"", "Total Tickets", "1000"}));
    const std::string now = ReadBytes(g_sTicketsFile);
    // One 't' per kept ticket, as Judge counts them over all 1000.
    EXPECT_EQ(CountByte(now, 't'), static_cast<std::size_t>(Judge(1000).kept));
}

// Yes closes the dialog at once and keeps the old file. The report dialog still opens, with three
// columns and no rows, while the table keeps the earlier row, which the context menu shows again.
TEST_F(StartFiltering, AbortAnsweredYesLeavesTheFileWholeAndTheEarlierReport) {
    TickThreeFilters();
    const std::string old = NumberedTickets(1000);
    WriteTickets(old);
    RunGate gate(500);
    std::optional<Rows> report;
    script.onModal([&](QDialog* dialog) {
        auto* form = static_cast<TfilteringForm*>(dialog);
        gate.WaitUntilHeld();
        script.answer(MsgResult::Yes);
        QTest::mouseClick(form->BitBtnBuild, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        ExpectReport(report);
        script.answer(MsgResult::No);
    });
    Start();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(ReadBytes(g_sTicketsFile) == old);
    // The report of the aborted run shows its titles and no figure, not the earlier run's;
    // the table keeps those, and "Filters Report" shows them again.
    EXPECT_EQ(report, Rows{});
    EXPECT_EQ(filterrepForm->DBGridEhFBase->model()->columnCount(), 3);
    EXPECT_EQ(ReportTable(), kEarlierReport);
    user::ClickTab(window->ui->RzPageControl2, 0);
    QWidget* filters = window->ui->DBGridEhFBase->viewport();
    user::ChooseContextMenuItem(filters, QPoint(5, filters->height() / 2),
                                window->ShowLastFilteringReport1);
    ASSERT_TRUE(filterrepForm->isVisible());
    EXPECT_EQ(ReportOnScreen(), kEarlierReport);
    filterrepForm->close();
    // Neither the Data folder nor the lottery folder keeps a temporary file from the aborted run.
    EXPECT_EQ(FolderListing(folder.file("Data")).find(".Tickets"), std::string::npos);
    if (fs::exists(g_sLotteryDir)) {
        EXPECT_EQ(FolderListing(g_sLotteryDir).find("_tmp"), std::string::npos);
    }
}

// Checked is changed through the query in edit mode, with no Post call. Start still counts it, so
// Odd is the only filter and Total Selected is 1.
TEST_F(StartFiltering, ATickBeingEditedTakesPart) {
    Sql("update Filters set Condition='1-2' where ID=1");
    DbQuery& filters = DataMod->QueFilters;
    filters.First();
    while (!filters.Eof() && filters.FieldByName("ID").AsString() != "1") filters.Next();
    ASSERT_FALSE(filters.Eof());
    filters.Edit();
    filters.FieldByName("Checked").SetAsString("1");
    std::optional<Rows> report;
    WaitForTheRun();
    ExpectReport(report);
    script.answer(MsgResult::No);
    Start();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ((*report)[0][1], "Odd");
    EXPECT_EQ((*report)[2], (std::vector<std::string>{"", "Total Selected", "1"}));
}

TEST_F(StartFiltering, FiltersReportFromBothMenusShowsTheLastRunModeless) {
    // Both menu actions show the stored report modeless; saving then writes its rows to a text
    // file.
    for (const char* item : {"ShowLastFilteringReport1", "ShowLastFilteringReport2"}) {
        QAction* action = window->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(filterrepForm->isVisible());
        EXPECT_FALSE(filterrepForm->isModal());
        EXPECT_EQ(ReportOnScreen(), kEarlierReport);
        filterrepForm->close();
    }
    const QString saved = folder.file("report.txt").c_str();
    script.chooseFile(saved);
    filterrepForm->SaveGridToTxtT1->trigger();
    EXPECT_NE(ReadBytes(saved.toStdString()).find("earlier run"), std::string::npos);

    // A run closes the window first and shows it again modally afterwards.
    window->findChild<QAction*>("ShowLastFilteringReport1")->trigger();
    TickThreeFilters();
    std::optional<Rows> report;
    WaitForTheRun();
    ExpectReport(report);
    script.answer(MsgResult::No);
    window->FilteringNow1->trigger();
    EXPECT_TRUE(script.allUsed());
    // Three filter rows, the separator and four totals.
    EXPECT_EQ(report->size(), 8u);
}

// The report shown from the menu stays on top of the main window, but a modal window opened
// later (Check Winning) comes above it; afterwards the report is on top again and closes.
TEST_F(StartFiltering, AModalWindowComesAboveTheModelessReport) {
    window->findChild<QAction*>("ShowLastFilteringReport1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(filterrepForm));
    QWindow* report = filterrepForm->windowHandle();
    EXPECT_TRUE(report->flags().testFlag(Qt::WindowStaysOnTopHint));
    // While the modal window is up, the report loses its stays-on-top flag; after it closes the
    // flag is back.
    script.onModal([&](QDialog* dialog) {
        EXPECT_NE(dialog, filterrepForm);
        EXPECT_TRUE(filterrepForm->isVisible());
        EXPECT_FALSE(report->flags().testFlag(Qt::WindowStaysOnTopHint));
    });
    window->ui->CheckWinning1->trigger();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(report->flags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(filterrepForm->BitBtnCnacel, Qt::LeftButton);
    EXPECT_FALSE(filterrepForm->isVisible());
}

TEST_F(StartFiltering, AWriteFailingHalfWayIsReportedAndChangesNothing) {
    TickThreeFilters();
    // 60000 tickets against a 400000-byte write limit, so the rewrite fails part way.
    const std::string old = NumberedTickets(60000);  // about 660 KB
    WriteTickets(old);
    std::optional<FileSizeLimit> limit(400000);
    script.onModal([&limit](QDialog* dialog) {
        auto* form = static_cast<TfilteringForm*>(dialog);
        form->WaitForRun();
        // The limit is dropped once the worker has ended, before the window writes again. The
        // reset after Start covers a handler that never ran.
        limit.reset();
        form->close();
    });
    script.answer(MsgResult::Ok);  // the exception box
    Start();
    limit.reset();
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.messages().back(), "Write File Error!\nFile too large");
    EXPECT_TRUE(ReadBytes(g_sTicketsFile) == old);
    EXPECT_EQ(ReportTable(), kEarlierReport);
    EXPECT_EQ(FolderListing(folder.file("Data")).find(".Tickets"), std::string::npos);
    EXPECT_EQ(Total(), "Total 60000 Tickets.");
}

TEST(FilteringDialog, ClosesAsSoonAsTheRunEnds) {
    TempDir dir;
    WriteBytes(dir.file("Tickets.Txt"), NumberedTickets(10));
    TfilteringForm form(FilteringRun{dir.file("Tickets.Txt"), {}, {kLogicAnd}, {}}, nullptr);
    // With its once-a-second check stopped, only the worker's notice can close the dialog.
    bool watchdog = false;
    // Timer1 is stopped once the event loop runs, so only the worker's notice can end exec.
    QTimer::singleShot(0, &form, [&form] { form.Timer1->stop(); });
    // A five-second fallback: a missing notice fails the test through watchdog instead of hanging
    // it.
    QTimer::singleShot(5000, &form, [&] {
        watchdog = true;
        form.done(QDialog::Rejected);
    });
    form.exec();
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(form.Result().outcome, FilteringOutcome::Finished);
    EXPECT_EQ(ReadBytes(dir.file("Tickets.Txt")), NumberedTickets(10));
}

// The filters ticked in Setup 2's grids and the run started with the mouse.
TEST_F(StartFiltering, FiltersTickedByMouseAreTheOnesRun) {
    TickThreeFilters();
    // Clears the ticks but keeps the conditions just set, so only the mouse ticks below count.
    Sql("update Filters set Checked='0'");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    // Tab 0 holds the base filters grid and tab 1 the Adv1 grid. The row whose first column is id
    // gets its tick cell in column 1 clicked.
    const auto tick = [this](int tab, const QString& id) {
        user::ClickTab(window->ui->RzPageControl2, tab);
        DbGrid* grid = tab == 0 ? window->ui->DBGridEhFBase : window->ui->DBGridEhAdv1;
        for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
            if (grid->cellText(r, 0) == id) return user::TickCell(grid, grid->model()->index(r, 1));
        ADD_FAILURE() << "no filter " << id.toStdString();
    };
    tick(1, "22");
    tick(0, "1");
    tick(0, "6");
    window->ui->ComboRight->setEditText("AND");
    const Expected e = Judge(250);
    std::optional<Rows> report;
    WaitForTheRun();
    ExpectReport(report);
    script.answer(MsgResult::No);
    user::Click(window->ui->BitBtnFiltering);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->size(), 8u);
    EXPECT_EQ((*report)[0], (std::vector<std::string>{"1", "Odd", std::to_string(250 - e.odd)}));
    EXPECT_EQ((*report)[4], (std::vector<std::string>{"", "Total Selected", "3"}));
    EXPECT_EQ((*report)[6], (std::vector<std::string>{"", "Total Passed", std::to_string(e.kept)}));
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

}  // namespace
