#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "app/U_progressform.h"
#include "support/PaintCounter.h"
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

}  // namespace
