#include "platform/gui/LongWork.h"

#include <malloc.h>
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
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

// A pointer event that waited, made again from what it said when it is handled. Qt's pointer
// events share the pointer's state, which every later pointer event rewrites: a copy kept
// while the pointer moves on would come back at the pointer's latest place.
class RemadeInput : public QEvent {
public:
    using Make = std::function<std::unique_ptr<QEvent>()>;
    explicit RemadeInput(Make make) : QEvent(Kind()), make_(std::move(make)) {}
    RemadeInput* clone() const override { return new RemadeInput(*this); }
    std::unique_ptr<QEvent> Remake() const { return make_(); }
    static QEvent::Type Kind() {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }

private:
    RemadeInput(const RemadeInput&) = default;
    Make make_;
};

// The maker of a waiting pointer event, or nothing for the other events.
RemadeInput::Make MakerOf(const QEvent* event) {
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event)) {
        return [type = mouse->type(), at = mouse->position(), scene = mouse->scenePosition(),
                global = mouse->globalPosition(), button = mouse->button(),
                buttons = mouse->buttons(), modifiers = mouse->modifiers(),
                device = mouse->pointingDevice(), time = mouse->timestamp()] {
            auto made = std::make_unique<QMouseEvent>(type, at, scene, global, button, buttons,
                                                      modifiers, device);
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    if (const auto* enter = dynamic_cast<const QEnterEvent*>(event)) {
        return [at = enter->position(), scene = enter->scenePosition(),
                global = enter->globalPosition(), device = enter->pointingDevice()] {
            return std::unique_ptr<QEvent>(
                std::make_unique<QEnterEvent>(at, scene, global, device));
        };
    }
    if (const auto* wheel = dynamic_cast<const QWheelEvent*>(event)) {
        return [at = wheel->position(), global = wheel->globalPosition(),
                pixels = wheel->pixelDelta(), angle = wheel->angleDelta(),
                buttons = wheel->buttons(), modifiers = wheel->modifiers(), phase = wheel->phase(),
                inverted = wheel->inverted(), device = wheel->pointingDevice(),
                time = wheel->timestamp()] {
            auto made =
                std::make_unique<QWheelEvent>(at, global, pixels, angle, buttons, modifiers, phase,
                                              inverted, Qt::MouseEventNotSynthesized, device);
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    return nullptr;
}

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};
std::vector<HeldEvent> g_held;
StopOffer* g_stopOffer = nullptr;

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

// Escape asks to stop, whether it comes as a key or as a shortcut; its release goes with it.
bool IsEscape(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
        case QEvent::Shortcut:
            return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
        default:
            return false;
    }
}

// The pointer's input: what it takes to press and let go a button.
bool IsPointing(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
            return true;
        default:
            return false;
    }
}

// Whether `receiver` is `window`, one of its widgets or its window on the screen.
bool Within(QObject* receiver, QWidget* window) {
    if (receiver->isWindowType()) return receiver == window->windowHandle();
    return receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == window;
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
    // No timer or socket notifier fires. The window system's input stays queued, unless the
    // work may be stopped: then it comes to HeldUntilWorkEnds, which keeps what does not stop it.
    QEventLoop::ProcessEventsFlags flags =
        QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    if (g_stopOffer == nullptr) flags |= QEventLoop::ExcludeUserInputEvents;
    QCoreApplication::processEvents(flags);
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

StopOffer::StopOffer(QWidget* window) : window_(window), outer_(g_stopOffer) { g_stopOffer = this; }

StopOffer::~StopOffer() { g_stopOffer = outer_; }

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

namespace {

bool Waits(QObject* receiver, QEvent* event, std::size_t handling) {
    if (!g_painting) return false;
    if (!g_paintingBase) g_paintingBase = handling;
    // A deletion waits even when a handler inside the painting asks for it: the work that
    // paints goes on using its window, and the window's owner, when the painting is over.
    const bool deletion = event->type() == QEvent::DeferredDelete;
    if (!deletion && (handling > *g_paintingBase || IsPainting(event->type()))) return false;
    if (g_stopOffer != nullptr && !deletion) {
        if (IsEscape(event)) {
            if (event->type() != QEvent::KeyRelease) g_stopOffer->Ask();
            return true;
        }
        if (IsPointing(event->type()) && Within(receiver, g_stopOffer->Window())) return false;
    }
    if (RemadeInput::Make make = MakerOf(event)) {
        g_held.push_back({receiver, std::make_unique<RemadeInput>(std::move(make))});
        return true;
    }
    std::unique_ptr<QEvent> copy(event->clone());
    // An event Qt cannot copy whole (a queued call) is handed on: the program queues none
    // that can be waiting while work runs.
    if (typeid(*copy) != typeid(*event)) return false;
    g_held.push_back({receiver, std::move(copy)});
    return true;
}

}  // namespace

bool HeldUntilWorkEnds(QObject* receiver, QEvent* event, std::size_t handling) {
    if (Waits(receiver, event, handling)) return true;
    if (event->type() != RemadeInput::Kind()) return false;
    // A pointer event that waited comes now, made again.
    const std::unique_ptr<QEvent> remade = static_cast<RemadeInput*>(event)->Remake();
    QCoreApplication::sendEvent(receiver, remade.get());
    return true;
}
