#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/U_progressform.h"
#include "platform/Db.h"
#include "platform/Error.h"
#include "statistics/StatisticsWindowFixture.h"
#include "support/AtFirstProgress.h"
#include "support/PaintCounter.h"
#include "support/TempDatabase.h"
#include "support/UserInput.h"
#include "support/WidgetLayout.h"

namespace {

// Notes the name of each event of the given types that reaches the object it filters.
class EventNames : public QObject {
public:
    EventNames(std::vector<std::string>* names, std::vector<QEvent::Type> types)
        : names_(names), types_(std::move(types)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (std::find(types_.begin(), types_.end(), event->type()) != types_.end())
            names_->push_back(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
        return false;
    }

private:
    std::vector<std::string>* names_;
    std::vector<QEvent::Type> types_;
};

TEST(ProgressFormTest, StepsItsBar) {
    TprogresForm form;
    form.Start(3);
    form.Step();
    form.Step();

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ProgressBar->minimum(), 0);
    EXPECT_EQ(form.ProgressBar->maximum(), 3);
    EXPECT_EQ(form.ProgressBar->value(), 2);
}

// While a run lasts, the windows are painted, the progress window first, but a click, a
// key, a close request or a timer waits: none of the program's handlers runs in the middle
// of the computation. What waited comes once the run is over, in its order.
TEST(ProgressFormTest, ARunPaintsTheWindowsWhileInputAndTimersWait) {
    QWidget owner;
    auto* button = new QPushButton("Go", &owner);
    button->resize(80, 30);
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    std::vector<std::string> ran;
    QObject::connect(button, &QPushButton::clicked, [&] { ran.push_back("click"); });
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ran.push_back("timer");
        timer.stop();
    });
    PaintCounter ownerPaints;
    button->installEventFilter(&ownerPaints);
    EventNames handled(&ran, {QEvent::KeyPress, QEvent::Close});
    owner.installEventFilter(&handled);

    button->update();  // the owner waits to be painted again
    timer.start();
    const QPoint middle = button->rect().center();
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, middle,
                                                        button->mapToGlobal(middle),
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, middle,
                                                        button->mapToGlobal(middle),
                                                        Qt::LeftButton, Qt::NoButton, {}));
    QCoreApplication::postEvent(&owner, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(&owner, new QCloseEvent());
    {
        ProgressRun run(&owner, 3);
        EXPECT_TRUE(progresForm->windowHandle()->isExposed());
        PaintCounter barPaints;
        progresForm->ProgressBar->installEventFilter(&barPaints);
        run.Step();
        EXPECT_GE(barPaints.paints, 1);
        EXPECT_GE(ownerPaints.paints, 1);
        EXPECT_TRUE(ran.empty()) << testing::PrintToString(ran);
        EXPECT_TRUE(owner.isVisible());
        EXPECT_NE(QApplication::focusWidget(), progresForm);
    }
    EXPECT_TRUE(ran.empty());  // the run's end runs nothing itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 4; })) << testing::PrintToString(ran);
    EXPECT_THAT(ran, testing::UnorderedElementsAre("click", "timer", "KeyPress", "Close"));
}

// A shown window that has the keyboard, as a computation's window has it when the work starts.
void ShowActive(QWidget& window) {
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// "Abort" clicked, or Escape pressed, while a run that offers them goes on: its next step
// raises SilentAbort. Escape reaches no window, now or after the run.
TEST(ProgressFormTest, AbortOrEscapeStopsARunAtItsNextStep) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abort");
        QWidget owner;
        ASSERT_NO_FATAL_FAILURE(ShowActive(owner));
        std::vector<std::string> keys;
        EventNames handled(&keys, {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride});
        owner.installEventFilter(&handled);
        int steps = 0;
        bool stopped = false;
        {
            const AtFirstProgress input(AskToStop(escape));
            try {
                ProgressRun run(&owner, 10, Abort::Offered);
                EXPECT_TRUE(progresForm->AbortButton->isVisible());
                EXPECT_EQ(progresForm->AbortButton->text(), "Abort");
                EXPECT_TRUE(WidgetsCutOff(progresForm).empty());
                for (; steps < 10; ++steps) run.Step();
            } catch (const SilentAbort&) {
                stopped = true;
            }
        }
        EXPECT_TRUE(stopped);
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(progresForm, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(keys.empty()) << testing::PrintToString(keys);
    }
}

// Beside "Abort" and Escape, input waits as it does in a run that offers neither, and the run
// goes on to its end: a click on the owner's button, another key.
TEST(ProgressFormTest, ARunThatOffersAbortStillHoldsOtherInputUntilItEnds) {
    QWidget owner;
    auto* button = new QPushButton("Go", &owner);
    button->setGeometry(10, 10, 80, 30);
    ASSERT_NO_FATAL_FAILURE(ShowActive(owner));
    std::vector<std::string> ran;
    QObject::connect(button, &QPushButton::clicked, [&] { ran.push_back("click"); });
    EventNames handled(&ran, {QEvent::KeyPress});
    owner.installEventFilter(&handled);
    {
        const AtFirstProgress input([button] {
            user::QueueClick(button);
            user::QueueKey(Qt::Key_A);
        });
        ProgressRun run(&owner, 3, Abort::Offered);
        for (int step = 0; step < 3; ++step) run.Step();
        EXPECT_EQ(progresForm->ProgressBar->value(), 3);
        EXPECT_TRUE(ran.empty()) << testing::PrintToString(ran);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; })) << testing::PrintToString(ran);
    EXPECT_THAT(ran, testing::ElementsAre("click", "KeyPress"));
}

// Stopped while it writes, a result-table fill is rolled back whole: the table and its query
// keep the rows they had.
TEST(ProgressFormTest, AFillStoppedHalfWayLeavesTheTableAsItWas) {
    TempDatabase database(
        "create table Result (A text, B text); insert into Result values ('old', 'row');");
    DbConnection& connection = database.connection();
    DbQuery query(connection);
    query.SetSQL("select * from Result");
    query.Open();
    QWidget owner;
    ASSERT_NO_FATAL_FAILURE(ShowActive(owner));
    const AtFirstProgress input([] { user::QueueKey(Qt::Key_Escape); });
    ProgressRun run(&owner, 0, Abort::Offered);
    run.AddItems(20000);
    EXPECT_THROW(run.FillResultTable(query, "Result",
                                     std::vector<std::vector<std::string>>(20000, {"new", "row"})),
                 SilentAbort);
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName("A").AsString(), "old");
    DbQuery count(connection);
    count.SetSQL("select count(*), min(A) from Result");
    count.Open();
    EXPECT_EQ(count.Fields(0).AsString(), "1");
    EXPECT_EQ(count.Fields(1).AsString(), "old");
    // The connection takes the next write.
    connection.Execute("insert into Result values ('next', 'row')");
}

// Steps come far more often than every 50 ms, and painting at each would slow the work down
// many times over. The clock the work reads may step a few milliseconds at once.
TEST(ProgressFormTest, StepsPaintTheWindowsAtMostEvery50Ms) {
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    {
        const LongWork work;
        for (int step = 0; step < 1000; ++step) {
            window.update();
            PaintWhileWorking();
        }
    }
    EXPECT_LE(counter.paints, clock.elapsed() / 40 + 1);
}

TEST(ProgressFormTest, MoreItemsKeepThePlaceAndTheBarNeverGoesBackOrPastTheEnd) {
    TprogresForm form;
    form.Start(10);
    form.MoveTo(10);
    form.AddItems(30);
    EXPECT_EQ(form.ProgressBar->maximum(), 40);
    EXPECT_EQ(form.ProgressBar->value(), 10);
    form.MoveTo(25);
    form.MoveTo(20);
    EXPECT_EQ(form.Done(), 25);
    EXPECT_EQ(form.ProgressBar->value(), 25);
    form.MoveTo(99);
    EXPECT_EQ(form.Done(), 40);
    EXPECT_EQ(form.ProgressBar->value(), 40);
}

TEST(ProgressFormTest, IsAFramelessWindowAboveTheOthersWithItsTextWhole) {
    QWidget owner;
    TprogresForm form(&owner);
    EXPECT_EQ(form.objectName(), "progresForm");
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.show();
    EXPECT_TRUE(WidgetsCutOff(&form).empty()) << testing::PrintToString(WidgetsCutOff(&form));
    EXPECT_EQ(form.Label->text(), "Please wait ...");
    EXPECT_EQ(form.ProgressBar->maximum(), 100);
    EXPECT_TRUE(form.Panel->isHidden());
    EXPECT_EQ(form.Panel->text(), "Please wait ...");
}

TEST(ProgressFormTest, ALongRunRepaintsAboutOncePerPercent) {
    TprogresForm form;
    form.Start(100000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    PaintCounter counter;
    form.ProgressBar->installEventFilter(&counter);
    for (int i = 0; i < 100000; ++i) form.Step();
    EXPECT_EQ(form.ProgressBar->value(), 100000);
    EXPECT_GE(counter.paints, 90);
    EXPECT_LE(counter.paints, 210);
    form.Step();  // a step past the end leaves the bar full
    EXPECT_EQ(form.ProgressBar->value(), 100000);
}

TEST(ProgressFormTest, ARunKeepsTheWindowInProgresFormUntilItEnds) {
    QWidget owner;
    {
        ProgressRun run(&owner, 5);
        ASSERT_NE(progresForm, nullptr);
        EXPECT_EQ(progresForm->parentWidget(), &owner);
        EXPECT_TRUE(progresForm->isVisible());
        run.Step();
        EXPECT_EQ(progresForm->ProgressBar->value(), 1);
    }
    EXPECT_EQ(progresForm, nullptr);
}

TEST(ProgressFormTest, APleaseWaitRunShowsOnePanelOverTheWindow) {
    QWidget owner;
    {
        ProgressRun run(&owner, QString("Optimization in progress, please wait..."));
        ASSERT_NE(progresForm, nullptr);
        EXPECT_TRUE(progresForm->isVisible());
        EXPECT_TRUE(progresForm->Panel->isVisible());
        EXPECT_EQ(progresForm->Panel->text(), "Optimization in progress, please wait...");
        EXPECT_EQ(progresForm->Panel->geometry(), QRect(QPoint(0, 0), progresForm->size()));
        run.Close();
        EXPECT_FALSE(progresForm->isVisible());
    }
    EXPECT_EQ(progresForm, nullptr);
}

// Runs `close` once while the next progress window to be shown is painted: from a call queued
// when it shows, which the painting hands on, as it hands on the input storm's turns.
class WhileTheNextRunPaints : public QObject {
public:
    explicit WhileTheNextRunPaints(std::function<void()> close) : close_(std::move(close)) {
        qApp->installEventFilter(this);
    }
    ~WhileTheNextRunPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (close_ && event->type() == QEvent::Show && qobject_cast<TprogresForm*>(watched))
            QMetaObject::invokeMethod(this, std::exchange(close_, nullptr), Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> close_;
};

// A window closed while its refresh paints, or its owner, is deleted only once the refresh is
// over: the refresh goes on using both. The refresh comes from a menu command,
// so no handler of the window is under way to hold the deletion.
class ClosedWhileItsRefreshPaints : public StatisticsWindowTest {
protected:
    // Turns the statistics window to another page while `close` runs in the page's refresh;
    // the window is gone once the program is back in its event loop.
    void TurnThePageWhile(const std::function<void()>& close) {
        TstatisticForm* form = Open(window->ui->ComprehensiveAnalyze1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const QPointer<TstatisticForm> watched(form);
        bool closedDuringRun = false;
        WhileTheNextRunPaints during([&] {
            closedDuringRun = progresForm != nullptr;
            close();
        });
        QObject::connect(form, &QObject::destroyed, &during, [] {
            if (progresForm != nullptr) ADD_FAILURE() << "deleted while its refresh runs";
        });
        window->ui->OddEvenAnalyze1->trigger();
        EXPECT_TRUE(closedDuringRun);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }));
    }
};

TEST_F(ClosedWhileItsRefreshPaints, TheStatisticsWindow) {
    TurnThePageWhile([] { user::Click(statisticForm->BtnExit); });
    EXPECT_EQ(statisticForm, nullptr);
    EXPECT_FALSE(g_bStatisticsOpen);
    EXPECT_TRUE(frmMaim->isVisible());
}

// An owner deleted when closed, as the statistics window is.
TEST_F(ClosedWhileItsRefreshPaints, ItsOwner) {
    frmMaim->setAttribute(Qt::WA_DeleteOnClose);
    TurnThePageWhile([] { user::ClickAction(frmMaim->ui->BtnExit); });
    EXPECT_EQ(frmMaim, nullptr);
}

}  // namespace
