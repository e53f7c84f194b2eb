/*
 * Checks the start-up splash window. It must show its built-in picture, and the program name and
 * website read from Current_Set.ini. Without that file it keeps its design texts. While
 * StartWithSplash runs the work it is given, the splash must be visible and painted, and it must
 * be painted again if asked. Each window is created without a parent and is freed by close or by
 * deferred deletion.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <filesystem>

#include "app/U_flash.h"
#include "platform/gui/LongWork.h"
#include "support/PaintCounter.h"
#include "support/TestProgramFolder.h"

namespace {

TEST(Splash, ShowsOurPictureAndTheNamesOfTheProgramFolderSettings) {
    TestProgramFolder folder;
    folder.write(
        "Current_Set.ini",
        "[LotteryParam]\r\nProgramName=Ardeval Test\r\nWebsiteurl=https://example.org\r\n");
    auto* splash = new Tfrmflash();
    splash->show();
    const QPixmap picture = splash->ui->Image1->pixmap();
    ASSERT_FALSE(picture.isNull()) << "the JPEG resource was not decoded";
    EXPECT_EQ(picture.size(), QSize(442, 296));
    EXPECT_EQ(splash->ui->LMDLabel1->text(), "Ardeval Test");
    EXPECT_EQ(splash->ui->LMDLabel2->text(), "https://example.org");
    splash->close();  // frees itself
}

TEST(Splash, WithoutSettingsTheLabelsKeepTheirDesignTexts) {
    TestProgramFolder folder;
    // With no settings file, nothing replaces the texts set in the form's design.
    std::filesystem::remove(folder.file("Current_Set.ini"));
    auto* splash = new Tfrmflash();
    splash->show();
    EXPECT_EQ(splash->ui->LMDLabel1->text(), "Ardeval");
    EXPECT_EQ(splash->ui->LMDLabel2->text(), "");
    splash->close();  // frees itself
}

TEST(Splash, IsPaintedBeforeTheStartUpWorkBegins) {
    TestProgramFolder folder;
    bool paintedAtWork = false;
    bool openAtWork = false;
    StartWithSplash([&] {
        openAtWork = frmflash != nullptr && frmflash->isVisible();
        paintedAtWork = openAtWork && frmflash->Painted();
    });
    EXPECT_TRUE(openAtWork);
    EXPECT_TRUE(paintedAtWork);
    // Delivers the deferred deletion the splash posted when it closed; only after that must the
    // global frmflash read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmflash, nullptr);
}

// A splash uncovered or changed while the start works is drawn again, not left as it was.
TEST(Splash, IsPaintedAgainWhileTheStartUpWorks) {
    TestProgramFolder folder;
    int paintsAtWork = 0;
    StartWithSplash([&] {
        PaintCounter counter;
        frmflash->installEventFilter(&counter);
        // update only posts a paint, and PaintWhileWorkingNow must deliver it inside the work. A
        // count above zero therefore shows the splash is redrawn before the callback returns.
        frmflash->update();
        PaintWhileWorkingNow();
        paintsAtWork = counter.paints;
        frmflash->removeEventFilter(&counter);
    });
    EXPECT_GT(paintsAtWork, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
