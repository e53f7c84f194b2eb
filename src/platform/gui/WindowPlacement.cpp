#include "platform/gui/WindowPlacement.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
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

void CentreOnScreen(QWidget* window) { window->setProperty(kOnScreenCentre, true); }
