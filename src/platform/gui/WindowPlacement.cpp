#include "platform/gui/WindowPlacement.h"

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

constexpr char kPlaced[] = "placedOnScreen";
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

void Place(QWidget* window) {
    const QWidget* owner =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    const bool onOwner = owner != nullptr && !window->property(kOnScreenCentre).toBool();
    QScreen* screen = onOwner ? owner->screen() : window->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    FrameEdges edges;
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins margins = handle->frameMargins();
        edges = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    }
    // What the show handler changed is laid out now, not once the window is up.
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const WindowPlace place =
        PlaceWindow(ToPlace(area), ToPlace(onOwner ? owner->frameGeometry() : area),
                    {window->width(), window->height(), std::max(0, least.width()),
                     std::max(0, least.height())},
                    edges);
    if (place.width != window->width() || place.height != window->height())
        window->resize(place.width, place.height);
    window->move(place.frame.left, place.frame.top);  // a window's position is its frame's
}

}  // namespace

void PlaceOnFirstShow(QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::Show || !receiver->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || !IsPlacedKind(widget) || widget->property(kPlaced).toBool()) return;
    widget->setProperty(kPlaced, true);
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
