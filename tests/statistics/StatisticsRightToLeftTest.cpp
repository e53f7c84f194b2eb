#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/Globals.h"
#include "app/U_main.h"
#include "statistics/U_statisticform.h"
#include "support/LaidOut.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/TextRecorder.h"

namespace {

// The part of the tab bar between its scroll arrows and its edges.
QRect PartInSight(QTabBar* bar) {
    QRect part = bar->rect();
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (!arrow->isVisible()) continue;
        if (arrow->geometry().center().x() < bar->width() / 2)
            part.setLeft(std::max(part.left(), arrow->geometry().right() + 1));
        else
            part.setRight(std::min(part.right(), arrow->x() - 1));
    }
    return part;
}

// Laid out right to left at its own size, the statistics window's tabs read as they do left
// to right: each tab in sight shows its caption, one that the tab bar's end cuts its start.
TEST(StatisticsRightToLeft, EveryTabInSightShowsItsCaptionAtTheWindowsOwnSize) {
    TestProgramFolder folder;
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", ReadFixture("statistics/drawings40.dat"));
    const LaidOut rightToLeft(Qt::RightToLeft);
    Started window;
    window->ui->ComprehensiveAnalyze1->trigger();
    ASSERT_NE(statisticForm, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statisticForm));
    ASSERT_EQ(statisticForm->size(), QSize(800, 570));
    QTabBar* bar = statisticForm->RzPageControl->tabBar();
    const QRect inSight = PartInSight(bar);
    const QStringList drawn = TextsAsRead(bar);
    int whole = 0, shown = 0;
    for (int tab = 0; tab < bar->count(); ++tab) {
        const QRect at = bar->tabRect(tab);
        shown += bar->isTabVisible(tab);
        if (!bar->isTabVisible(tab) || !at.intersects(inSight)) continue;
        const QString caption = bar->tabText(tab).replace("&&", "&");
        SCOPED_TRACE(caption.toStdString());
        if (inSight.contains(at)) {
            ++whole;
            EXPECT_TRUE(drawn.contains(caption)) << drawn.join(" | ").toStdString();
        } else if (at.intersected(inSight).width() > bar->fontMetrics().horizontalAdvance("Wi…")) {
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const QString& text) {
                return text.size() > 1 && text.endsWith(QChar(0x2026)) &&
                       caption.startsWith(ElidedStart(text));
            })) << drawn.join(" | ").toStdString();
        }
    }
    // At this size the tabs run past the bar's end.
    EXPECT_GE(whole, 3);
    EXPECT_LT(whole, shown);
}

}  // namespace
