#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>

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

// How far each label's text stands from the side its layout starts from, by the label's name
// and text.
std::map<std::string, int> LabelGapsLaidOut(QWidget* window, Qt::LayoutDirection direction) {
    window->setLayoutDirection(direction);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::map<std::string, int> gaps;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText)
            continue;
        if (const std::optional<int> gap = GapFromStart(label))
            gaps[label->objectName().toStdString() + " \"" + label->text().toStdString() + "\""] =
                *gap;
    }
    return gaps;
}

// Laid out right to left, every label of every window stands as far from the right as it
// stands from the left laid out left to right: "Drawings:" over the drawings list of Edit
// Drawings stands at its right end, where the list and the rows of buttons start.
TEST(RightToLeft, EveryLabelStandsAtTheSideItsLayoutStartsFrom) {
    TestProgramFolder folder;
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", DrawingLines(DriftingHistory(120, 4, 9)));
    const LaidOut rightToLeft(Qt::RightToLeft);
    Started window;
    int labels = 0;
    ForEveryWindow([&labels](QWidget* shown, const std::string& name) {
        const std::map<std::string, int> leftToRight = LabelGapsLaidOut(shown, Qt::LeftToRight);
        const std::map<std::string, int> asShown = LabelGapsLaidOut(shown, Qt::RightToLeft);
        for (const auto& [label, gap] : asShown) {
            const auto other = leftToRight.find(label);
            if (other == leftToRight.end()) continue;
            ++labels;
            EXPECT_NEAR(gap, other->second, 1) << name << ": " << label;
        }
    });
    EXPECT_GT(labels, 0);
}

// The tickets' page buttons point the way their page goes: laid out right to left, the
// previous page lies to the right, where the pages start.
TEST(RightToLeft, ThePageButtonsPointTheWayTheirPageLies) {
    TestProgramFolder folder;
    folder.write("Drawings/Delaware_Midday_Pick-4.dat", DrawingLines(DriftingHistory(120, 4, 9)));
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        const LaidOut laidOut(direction);
        Started window;
        const auto glyph = [&](QStyle::StandardPixmap arrow) {
            return window->style()->standardIcon(arrow).pixmap(16).toImage();
        };
        const bool mirrored = direction == Qt::RightToLeft;
        EXPECT_EQ(window->ui->BitBtnPrior->icon().pixmap(16).toImage(),
                  glyph(mirrored ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
        EXPECT_EQ(window->ui->BitBtnNext->icon().pixmap(16).toImage(),
                  glyph(mirrored ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    }
}

}  // namespace
