#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <string>

#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

namespace {

// The largest picture an icon holds, in pixels: drawn smaller, it stays sharp.
int LargestDrawn(const QIcon& icon) {
    int largest = 0;
    for (const QSize& size : icon.availableSizes()) largest = std::max(largest, size.width());
    return largest;
}

// Every picture comes with one drawn at twice its size, which Qt takes on a screen at more
// than 100 %.
TEST(Pictures, EachHasOneAtTwiceItsSize) {
    int pictures = 0;
    for (QDirIterator it(":/pictures", {"*.png"}); it.hasNext();) {
        const QString path = it.next();
        if (path.endsWith("@2x.png")) continue;
        ++pictures;
        SCOPED_TRACE(path.toStdString());
        const QImage picture(path);
        const QImage twice(path.chopped(4) + "@2x.png");
        ASSERT_FALSE(twice.isNull());
        EXPECT_EQ(twice.size(), picture.size() * 2);
    }
    EXPECT_GT(pictures, 0);
}

// On the screen at its scale, the main window's toolbar and buttons show pictures drawn for
// that scale, not small ones stretched.
TEST(Pictures, TheMainWindowsPicturesAreDrawnForTheScreensScale) {
    TestProgramFolder folder;
    Started window;
    const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_GT(scale, 1);
    int icons = 0;
    const auto expectSharp = [&](const QIcon& icon, const QSize& shown, const QString& name) {
        if (icon.isNull()) return;
        ++icons;
        EXPECT_GE(LargestDrawn(icon), shown.width() * scale) << name.toStdString();
    };
    for (const QAction* action : window->findChildren<QAction*>())
        expectSharp(action->icon(), QSize(32, 32), action->objectName());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        expectSharp(button->icon(), button->iconSize(), button->objectName());
    EXPECT_GT(icons, 0);
}

}  // namespace
