#include "platform/gui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "platform/WindowPlace.h"
#include "platform/gui/Application.h"

namespace {

constexpr char kOnScreenCentre[] = "centredOnScreen";

PlaceRect ToPlace(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

bool IsPlacedKind(const QWidget* widget) {
    switch (widget->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
        case Qt::SplashScreen:
            return true;
        default:
            return false;
    }
}

// The screen that shows most of `window`: the one under its middle.
QScreen* ScreenOf(const QWidget* window) {
    if (QScreen* under = QGuiApplication::screenAt(window->frameGeometry().center())) return under;
    return window->screen();
}

// What the window system draws around `window`. Until the window is up it is not known: a
// framed window then takes its owner's frame, which the same window system drew.
FrameEdges FrameOf(const QWidget* window, const QWidget* owner) {
    QMargins margins;
    if (const QWindow* handle = window->windowHandle()) margins = handle->frameMargins();
    if (margins.isNull() && owner != nullptr && owner->windowHandle() != nullptr &&
        !window->windowFlags().testFlag(Qt::FramelessWindowHint))
        margins = owner->windowHandle()->frameMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void Place(QWidget* window) {
    const QWidget* owner =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    const bool onScreen = owner == nullptr || window->property(kOnScreenCentre).toBool();
    // A window without owner opens on the screen of the window the user works in.
    const QWidget* active = QApplication::activeWindow();
    const QWidget* beside = owner != nullptr ? owner : active != window ? active : nullptr;
    QScreen* screen = beside != nullptr ? ScreenOf(beside) : window->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const FrameEdges edges = FrameOf(window, owner);
    // What the show handler changed is laid out now, not once the window is up.
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const WindowPlace place =
        PlaceWindow(ToPlace(area), ToPlace(onScreen ? area : owner->frameGeometry()),
                    {window->width(), window->height(), std::max(0, least.width()),
                     std::max(0, least.height())},
                    edges);
    // Placed by its contents: until the window is up, the window system does not know it has a
    // frame, and some (icewm) would take a frame's place for its contents' place.
    window->setGeometry(place.frame.left + edges.left, place.frame.top + edges.top, place.width,
                        place.height);
}

}  // namespace

void PlaceOnShow(QObject* receiver, const QEvent* event, bool spontaneous) {
    // A spontaneous showing is the window system's (a restore from the task bar): the window
    // stays where it was, moved by the user or not.
    if (event->type() != QEvent::Show || spontaneous || !receiver->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || !IsPlacedKind(widget)) return;
    // A maximised or full-screen window takes what the window system gives it.
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    Place(widget);
}

namespace {

// While a window comes back from maximised; while a look at it waits.
constexpr char kRestoring[] = "restoringFromMaximised";
constexpr char kLookWaits[] = "restoreLookWaits";

// The window's frame inside the free area of its screen, made smaller where it must: centred
// where its frame was, as PlaceWindow centres on an anchor; a window that fits stays put.
// Whether it asked the window system for a new place or size.
bool KeepInside(QWidget* window) {
    if (!window->isVisible() ||
        window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    const QScreen* screen = window->screen();
    if (screen == nullptr) return false;
    const QRect frame = window->frameGeometry();
    const QRect contents = window->geometry();
    const FrameEdges edges{contents.left() - frame.left(), contents.top() - frame.top(),
                           frame.right() - contents.right(), frame.bottom() - contents.bottom()};
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const WindowPlace place = PlaceWindow(ToPlace(screen->availableGeometry()), ToPlace(frame),
                                          {contents.width(), contents.height(),
                                           std::max(0, least.width()), std::max(0, least.height())},
                                          edges);
    if (place.frame.left == frame.left() && place.frame.top == frame.top() &&
        place.width == contents.width() && place.height == contents.height())
        return false;
    window->setGeometry(place.frame.left + edges.left, place.frame.top + edges.top, place.width,
                        place.height);
    return true;
}

// Looks at a restoring window once the window system's answers being handled have reached it
// whole: one look for them all, as one answer may be a place and a size. A look that finds
// the window inside ends the restore; one that asks for a new place or size waits for the
// answer to that.
void LookSoon(QWidget* window) {
    if (window->property(kLookWaits).toBool()) return;
    window->setProperty(kLookWaits, true);
    QTimer::singleShot(0, window, GuardedSlot(window, [window] {
                           window->setProperty(kLookWaits, false);
                           if (window->property(kRestoring).toBool() && !KeepInside(window))
                               window->setProperty(kRestoring, false);
                       }));
}

}  // namespace

void KeepInsideWhenRestored(QObject* receiver, const QEvent* event) {
    // Checked first: after some events (a deletion) the receiver is gone.
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
        if (!widget->isWindow() || !IsPlacedKind(widget) ||
            !(change->oldState() & Qt::WindowMaximized) ||
            (widget->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        // Until the window system answers with a place or size, the window is as it was: a
        // size asked for now would be the maximised one. The window system answers in steps,
        // and the frame of a window no longer maximised may come with the last of them.
        widget->setProperty(kRestoring, true);
    } else if ((type == QEvent::Resize || type == QEvent::Move) && receiver->isWindowType() &&
               static_cast<QWindow*>(receiver)->handle() != nullptr) {
        // The widget's window gets only the window system's places and sizes: a widget has
        // those the program asks for at once.
        QWidget* widget = QWidget::find(static_cast<QWindow*>(receiver)->winId());
        if (widget != nullptr && widget->property(kRestoring).toBool()) LookSoon(widget);
    }
}

void CentreOnScreen(QWidget* window) { window->setProperty(kOnScreenCentre, true); }

void ShowMaximisedWhereItFits(QWidget* window) {
    // A frame or a title bar drawn by the program itself, at most.
    const QSize frameRoom(64, 64);
    const QScreen* screen = window->screen();
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (screen == nullptr ||
        least.boundedTo(screen->availableGeometry().size() - frameRoom) == least)
        window->showMaximized();
    else
        window->show();
}
