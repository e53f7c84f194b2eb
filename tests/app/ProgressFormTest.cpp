#include <gtest/gtest.h>

#include <QMetaObject>

#include "app/U_progressform.h"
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

}  // namespace
