#include <gtest/gtest.h>

#include <QEvent>
#include <QMetaObject>
#include <QTest>

#include "app/U_progressform.h"
#include "support/PaintCounter.h"
#include "support/WidgetLayout.h"

namespace {

TEST(ProgressFormTest, StepsItsBarWithoutRunningEvents) {
    TprogresForm form;
    bool eventRan = false;
    QMetaObject::invokeMethod(
        &form, [&] { eventRan = true; }, Qt::QueuedConnection);

    form.Start(3);
    form.Step();
    form.Step();

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ProgressBar->minimum(), 0);
    EXPECT_EQ(form.ProgressBar->maximum(), 3);
    EXPECT_EQ(form.ProgressBar->value(), 2);
    EXPECT_FALSE(eventRan);  // the windows wait until the computation ends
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
