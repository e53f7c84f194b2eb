#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/DrawingsFile.h"
#include "app/U_main.h"
#include "app/U_progressform.h"
#include "desktop/Desktop.h"
#include "filtering/U_filterrepform.h"
#include "prediction/Prediction.h"
#include "support/LongHistory.h"
#include "support/StartedMainWindow.h"
#include "support/TestProgramFolder.h"

using namespace desktop;

namespace {

// The owner's colour, which no part of the progress window has.
constexpr QRgb kUnder = qRgb(255, 0, 255);

// A window painted all in kUnder, active, at the middle of monitor A.
class Backdrop : public QWidget {
public:
    Backdrop() {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(kUnder));
        setPalette(palette);
        setAutoFillBackground(true);
        resize(900, 600);
        show();
        activateWindow();
    }
};

// The share of the image's pixels that have `colour`.
double ShareOf(const QImage& image, QRgb colour) {
    long long same = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            same += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return image.isNull() ? 1.0 : static_cast<double>(same) / (image.width() * image.height());
}

// Whether a pixel of the image is navy, the label's colour, give or take anti-aliasing.
bool HasNavyText(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() > 90) return true;
        }
    return false;
}

}  // namespace

namespace {

// The lines of a drawings file of a million drawings, read as the program reads them.
std::vector<std::string> MillionDrawings() {
    TempDir dir;
    const std::string path = dir.file("million.dat");
    WriteBytes(path, DrawingLines(DriftingHistory(1'000'000, 3, 9)));
    return ReadTextLines(path);
}

}  // namespace

// While a long verification runs, the progress window on the screen is the progress window:
// its navy label over its own background, and a bar that moves on between two looks; not
// the window under it. It leaves the keyboard with its owner.
TEST_F(OnAnyWindowManager, TheProgressWindowIsDrawnWhileAVerificationRuns) {
    const std::vector<std::string> lines = MillionDrawings();
    Backdrop owner;
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == owner.winId(); }));
    const unsigned long ownerId = owner.winId();
    const int from = 20, to = static_cast<int>(lines.size()) - 1;
    std::atomic<int> done = 0;
    std::atomic<bool> over = false;
    QImage early, late;
    std::atomic<int> doneAtEarly = 0, doneAtLate = 0;
    unsigned long activeDuring = 0;
    {
        ProgressRun run(&owner, to - from + 1);
        const QWidget* progress = progresForm;
        std::thread looker([&] {
            const auto waitFor = [&](int steps) {
                while (done.load() < steps && !over.load()) std::this_thread::yield();
            };
            const int all = to - from + 1;
            waitFor(all / 5);
            // Looked up only now: the window manager places the window in its own time.
            early = GrabScreen(FrameOnScreen(progress));
            doneAtEarly = done.load();
            activeDuring = ActiveWindow();
            waitFor(all * 3 / 5);
            late = GrabScreen(FrameOnScreen(progress));
            doneAtLate = done.load();
        });
        VerifyPredictions(lines, from, to, {10, 6, 3, 9}, [&] {
            run.Step();
            ++done;
        });
        over = true;
        looker.join();
    }
    const int all = to - from + 1;
    ASSERT_LT(doneAtLate.load(), all) << "the verification ended before the second look";
    ASSERT_FALSE(early.isNull());
    ASSERT_FALSE(late.isNull());
    EXPECT_LT(ShareOf(early, kUnder), 0.01) << early.width() << "x" << early.height();
    EXPECT_LT(ShareOf(late, kUnder), 0.01) << late.width() << "x" << late.height();
    EXPECT_TRUE(HasNavyText(early));
    EXPECT_NE(early, late) << "the bar stood still between " << doneAtEarly << " and " << doneAtLate
                           << " of " << all;
    EXPECT_EQ(activeDuring, ownerId);
}

// With the main window on the second monitor, the progress window opens in the middle of
// that monitor, and the main window stays the active one.
TEST_F(OnAnyWindowManager, TheProgressWindowOpensOnTheMonitorOfItsOwner) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(WaitFor([] { return ActiveWindow() == frmMaim->winId(); }));
    const QRect b = Monitors().at(1);
    ASSERT_TRUE(MoveWindowTo(frmMaim, b));
    const ProgressRun run(frmMaim, 10);
    QRect frame;
    ASSERT_TRUE(WaitFor([&] {
        frame = FrameOnScreen(progresForm);
        return frame.isValid() && b.contains(frame.center());
    })) << frame.x()
        << "," << frame.y();
    // The monitor's free room may lose a panel's height; across it is whole.
    EXPECT_LE(std::abs(frame.center().x() - b.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - b.center().y()), 40);
    EXPECT_EQ(ActiveWindow(), frmMaim->winId());
}

// The report, made once at start, opens centred on the main window where that stands at
// each showing: after a move on the same monitor, and after a move to the other one. Give or
// take a title bar: a window manager may take the place asked for as the contents' place.
TEST_F(OnAnyWindowManager, TheFiltersReportOpensOnTheMainWindowWhereItNowStands) {
    TestProgramFolder folder;
    Started window;
    ASSERT_TRUE(WaitFor([] { return ActiveWindow() == frmMaim->winId(); }));
    const QRect a = Monitors().at(0), b = Monitors().at(1);
    const QRect places[] = {b, a.adjusted(0, 0, -a.width() / 4, -a.height() / 4),
                            a.adjusted(a.width() / 4, a.height() / 4, 0, 0), b};
    for (const QRect& place : places) {
        SCOPED_TRACE(std::to_string(place.x()) + "," + std::to_string(place.y()));
        ASSERT_TRUE(MoveWindowTo(frmMaim, place));
        window->ShowLastFilteringReport1->trigger();
        const QRect owner = FrameOnScreen(frmMaim);
        QRect report;
        EXPECT_TRUE(WaitFor([&] {
            report = FrameOnScreen(filterrepForm);
            return filterrepForm->isVisible() && CentredOn(report, owner, 30);
        })) << Text(report)
            << " on " << Text(owner) << " Qt: " << Text(filterrepForm->frameGeometry()) << " on "
            << Text(frmMaim->frameGeometry());
        filterrepForm->close();
        ASSERT_TRUE(WaitFor([] { return !filterrepForm->isVisible(); }));
    }
}
