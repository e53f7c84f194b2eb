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
    if (place.width != window->width() || place.height != window->height())
        window->resize(place.width, place.height);
    window->move(place.frame.left, place.frame.top);  // a window's position is its frame's
}

}  // namespace

void PlaceOnShow(QObject* receiver, const QEvent* event) {
    // A spontaneous showing is the window system's (a restore from the task bar): the window
    // stays where it was, moved by the user or not.
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || !IsPlacedKind(widget)) return;
    // A maximised or full-screen window takes what the window system gives it.
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    Place(widget);
}

namespace {

constexpr char kRestoring[] = "restoringFromMaximised";

// The window's frame inside the free area of its screen, made smaller where it must: centred
// where its frame was, as PlaceWindow centres on an anchor; a window that fits stays put.
void KeepInside(QWidget* window) {
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect frame = window->frameGeometry();
    const QRect contents = window->geometry();
    const FrameEdges edges{contents.left() - frame.left(), contents.top() - frame.top(),
                           frame.right() - contents.right(), frame.bottom() - contents.bottom()};
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const WindowPlace place =
        PlaceWindow(ToPlace(screen->availableGeometry()), ToPlace(frame),
                    {contents.width(), contents.height(), std::max(0, least.width()),
                     std::max(0, least.height())},
                    edges);
    if (place.width != contents.width() || place.height != contents.height())
        window->resize(place.width, place.height);
    if (place.frame.left != frame.left() || place.frame.top != frame.top())
        window->move(place.frame.left, place.frame.top);
}

// Looks at the window once the geometry being handled has reached it whole: its size comes
// before its place.
void KeepInsideSoon(QWidget* window) {
    QTimer::singleShot(0, window, [window] { KeepInside(window); });
}

}  // namespace

void KeepInsideWhenRestored(QObject* receiver, const QEvent* event) {
    // Checked first: after some events (a deletion) the receiver is gone.
    if ((event->type() != QEvent::WindowStateChange && event->type() != QEvent::Resize) ||
        !receiver->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || !IsPlacedKind(widget)) return;
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
        if (!(change->oldState() & Qt::WindowMaximized) ||
            (widget->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        // The window system may give the size back before the state or after it: the window
        // is looked at now and once more at its next size.
        widget->setProperty(kRestoring, true);
        KeepInsideSoon(widget);
    } else if (event->type() == QEvent::Resize && widget->property(kRestoring).toBool()) {
        widget->setProperty(kRestoring, false);
        KeepInsideSoon(widget);
    }
}

void CentreOnScreen(QWidget* window) { window->setProperty(kOnScreenCentre, true); }
