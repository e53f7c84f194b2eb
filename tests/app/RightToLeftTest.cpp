#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "support/EveryWindow.h"
#include "support/LaidOut.h"
#include "support/LongHistory.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"
#include "support/TextRecorder.h"

namespace {

QStringList TextsAsReadLaidOut(QWidget* window, Qt::LayoutDirection direction) {
    window->setLayoutDirection(direction);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return TextsAsRead(window);
}

// The letters of a text in any order: a text and itself read in another order have the same.
QString Letters(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

// A number alone reads the same in either direction: "30000" is no other reading of "00030".
bool CanReadOtherwise(const QString& text) {
    return !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Laid out right to left, every window of the program shows its texts as laid out left to
// right: a text that shows there with its letters in another order ("Way Box-12" for
// "12-Way Box", ":Lines" for "Lines:", "3 2 1 0" for "0 1 2 3") is read wrong. Texts that only
// one of the two shows (a grid or a tab bar that scrolls from its other end) are passed over.
TEST(RightToLeft, EveryWindowShowsItsTextsInReadingOrder) {
    TestProgramFolder folder;
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", DrawingLines(DriftingHistory(120, 4, 9)));
    folder.write("Data/Tickets.Txt", ReadFixture("filtering/hundred.Txt"));
    const LaidOut rightToLeft(Qt::RightToLeft);
    Started window;
    frmMaim->RefreshTicketsView();
    ForEveryWindow([](QWidget* shown, const std::string& name) {
        const QStringList asShown = TextsAsReadLaidOut(shown, Qt::RightToLeft);
        const QStringList leftToRight = TextsAsReadLaidOut(shown, Qt::LeftToRight);
        shown->setLayoutDirection(Qt::RightToLeft);
        QStringList letters;
        for (const QString& text : leftToRight) letters << Letters(text);
        QStringList misread;
        for (const QString& text : asShown)
            if (CanReadOtherwise(text) && !leftToRight.contains(text) &&
                letters.contains(Letters(text)))
                misread << text;
        EXPECT_TRUE(misread.isEmpty()) << name << ": " << misread.join(" | ").toStdString();
    });
}

}  // namespace
