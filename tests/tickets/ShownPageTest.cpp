// The tickets grid and its "Current Page: " hint name the same page after the steps that
// read the remembered page back: a lottery switch, a project load, a new start.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/Globals.h"
#include "app/U_selectlottery.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Grid.h"
#include "support/PlayerSteps.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/UserInput.h"
#include "tickets/TicketsTestData.h"

namespace {

class ShownPage;

struct ShownPageCase {
    const char* name;
    std::function<void(ShownPage&)> step;  // taken on page 3 of 300 tickets
    int page;                              // the page shown afterwards
    int tickets;                           // in the tickets file afterwards
};
std::ostream& operator<<(std::ostream& out, const ShownPageCase& c) { return out << c.name; }

class ShownPage : public ::testing::TestWithParam<ShownPageCase> {
public:
    void Start() {
        window.emplace();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMaim));
    }
    // A start that ends with the program killed: nothing is saved on the way out.
    void Restart() {
        window.reset();
        Start();
    }
    void Prior() { user::Click((*window)->ui->BitBtnPrior); }
    void Next() { user::Click((*window)->ui->BitBtnNext); }

    // "Select Lottery" from the menu, its dialog closed without a choice.
    void SelectLotteryClosed() {
        script.onModal([](QDialog* dialog) {
            auto* form = qobject_cast<TLotteryForm*>(dialog);
            ASSERT_NE(form, nullptr);
            user::Click(form->RzBitBtn3);
        });
        user::ChooseMenuItem((*window)->menuBar(), (*window)->ui->MnuWelcome);
    }

    void SaveProject() {
        script.chooseFile(QString::fromStdString(work.file("week"))).answer(MsgResult::Ok);
        user::ClickAction((*window)->ui->BtnSave);
    }
    void LoadProject() {
        script.chooseFile(QString::fromStdString(work.file("week.pr2"))).answer(MsgResult::Ok);
        user::ClickAction((*window)->ui->BtnOpen);
    }

    // The grid holds page `page` of `tickets` numbered tickets, and the hint names it.
    void ExpectShown(int page, int tickets) {
        const DbGrid* grid = (*window)->ui->DBGridEhTickets;
        EXPECT_EQ(grid->toolTip().toStdString(), "Current Page: " + std::to_string(page));
        EXPECT_EQ(g_iCurrentPage, page);
        ASSERT_EQ(grid->gridModel()->rowCount(), std::min(100, tickets - (page - 1) * 100))
            << "page " << page;
        EXPECT_EQ(grid->cellText(0, 0).toStdString(), std::to_string((page - 1) * 100 + 1))
            << "page " << page;
    }

    TestProgramFolder folder;
    TempDir work;
    DialogScript script;
    std::optional<Started> window;
};

TEST_P(ShownPage, IsTheOneItsHintNamesAndPagingReachesEveryPage) {
    const ShownPageCase& c = GetParam();
    folder.write("Data/Tickets.Txt", NumberedTickets(300));
    ASSERT_NO_FATAL_FAILURE(Start());
    Next();
    Next();
    ASSERT_NO_FATAL_FAILURE(ExpectShown(3, 300));

    c.step(*this);
    ASSERT_NO_FATAL_FAILURE(ExpectShown(c.page, c.tickets));
    const int pages = (c.tickets + 99) / 100;
    for (int page = c.page - 1; page >= 1; --page) {
        Prior();
        ASSERT_NO_FATAL_FAILURE(ExpectShown(page, c.tickets));
    }
    Prior();
    ASSERT_NO_FATAL_FAILURE(ExpectShown(1, c.tickets));
    for (int page = 2; page <= pages; ++page) {
        Next();
        ASSERT_NO_FATAL_FAILURE(ExpectShown(page, c.tickets));
    }
    Next();
    ASSERT_NO_FATAL_FAILURE(ExpectShown(pages, c.tickets));
    EXPECT_TRUE(script.allUsed());
    EXPECT_TRUE(script.unexpected().empty());
}

// A lottery's remembered page comes back with it: nothing is saved on a switch, so each
// lottery here shows the page of the settings it was given (page 1). A project brings the
// page it was saved on; a start, the page the last clean close saved, within the tickets
// the file holds now.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShownPage,
    ::testing::Values(
        ShownPageCase{"SwitchToPick3AndBack",
                      [](ShownPage& t) {
                          ChooseLottery(t.script, "Delaware", "Delaware Midday Pick-3");
                          ASSERT_EQ(g_iMatch, 3);
                          ASSERT_NO_FATAL_FAILURE(t.ExpectShown(1, 300));
                          t.Next();
                          ChooseLottery(t.script, "Delaware", "Delaware Midday Pick-4");
                          ASSERT_EQ(g_iMatch, 4);
                      },
                      1, 300},
        ShownPageCase{"SelectLotteryClosed", [](ShownPage& t) { t.SelectLotteryClosed(); }, 1, 300},
        ShownPageCase{"SaveProjectPriorTwiceLoadProject",
                      [](ShownPage& t) {
                          t.SaveProject();
                          t.Prior();
                          t.Prior();
                          ASSERT_NO_FATAL_FAILURE(t.ExpectShown(1, 300));
                          t.LoadProject();
                      },
                      3, 300},
        ShownPageCase{"KilledAndStartedAgain", [](ShownPage& t) { t.Restart(); }, 1, 300},
        ShownPageCase{"ClosedThenFewerTicketsWrittenBeforeAKill",
                      [](ShownPage& t) {
                          frmMaim->close();
                          t.folder.write("Data/Tickets.Txt", NumberedTickets(150));
                          t.Restart();
                      },
                      2, 150}),
    CaseName());

}  // namespace
