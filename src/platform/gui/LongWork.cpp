#include "platform/gui/LongWork.h"

#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <typeinfo>
#include <vector>

#include "platform/gui/Application.h"

namespace {

int g_works = 0;  // pieces of long work under way, one inside another
bool g_painting = false;
// The count of events handled around the first event the painting hands on: events inside
// it are part of its handling and go through.
std::optional<std::size_t> g_paintingBase;
long long g_lastPaintMs = 0;

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};
std::vector<HeldEvent> g_held;

// A coarse clock: a step costs next to nothing, and 50 ms needs no finer one.
long long NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// What it takes to show a window and paint it: the rest is input, timers, close requests and
// the like, whose handlers belong after the work.
bool IsPainting(QEvent::Type type) {
    switch (type) {
        case QEvent::Expose:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::PlatformSurface:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
        case QEvent::WinIdChange:
        case QEvent::CursorChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
            return true;
        default:
            return false;
    }
}

void Paint() {
    if (g_works == 0 || g_painting) return;
    g_painting = true;
    g_paintingBase.reset();
    struct Done {
        ~Done() {
            g_painting = false;
            g_lastPaintMs = NowMs();
        }
    } done;
    // The window system's input stays queued; no timer or socket notifier fires.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

}  // namespace

LongWork::LongWork() { ++g_works; }

LongWork::~LongWork() {
    if (--g_works > 0) return;
    std::vector<HeldEvent> held;
    held.swap(g_held);
    for (HeldEvent& waiting : held)
        if (!waiting.receiver.isNull())
            QCoreApplication::postEvent(waiting.receiver, waiting.event.release());
}

void PaintWhileWorking() {
    if (NowMs() - g_lastPaintMs >= 50) Paint();
}

void PaintWhileWorkingNow() { Paint(); }

void WaitPainting(int milliseconds) {
    const long long end = NowMs() + milliseconds;
    for (long long now = NowMs(); now < end; now = NowMs()) {
        PaintWhileWorking();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10LL, end - now)));
    }
}

void WorkAside(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    // The allocator never gives back the top of another thread's arena, where the work's
    // blocks would end: over the work a block of a megabyte or more is mapped on its own,
    // and unmapped as it is freed.
    struct MappedBlocks {
        MappedBlocks() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }
        ~MappedBlocks() { mallopt(M_MMAP_THRESHOLD, kProgramMmapThreshold); }
    } mapped;
    // The future's end waits for the thread, whichever way this ends.
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        meanwhile();
        PaintWhileWorking();
    }
    done.get();
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PaintWhileWorkingNow();
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
    PaintWhileWorkingNow();
}

bool HeldUntilWorkEnds(QObject* receiver, QEvent* event, std::size_t handling) {
    if (!g_painting) return false;
    if (!g_paintingBase) g_paintingBase = handling;
    // A deletion waits even when a handler inside the painting asks for it: the work that
    // paints goes on using its window, and the window's owner, when the painting is over.
    const bool deletion = event->type() == QEvent::DeferredDelete;
    if (!deletion && (handling > *g_paintingBase || IsPainting(event->type()))) return false;
    std::unique_ptr<QEvent> copy(event->clone());
    // An event Qt cannot copy whole (a queued call) is handed on: the program queues none
    // that can be waiting while work runs.
    if (typeid(*copy) != typeid(*event)) return false;
    g_held.push_back({receiver, std::move(copy)});
    return true;
}
