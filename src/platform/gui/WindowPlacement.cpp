#include "platform/gui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// The size below which the window's layout does not let it go.
QSize LeastSizeOf(const QWidget* window) {
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// A frame's edges in the logical pixels of a screen at `scale`. Its device pixels were rounded
// to logical ones (a border of one pixel at 225 % to none), and a window's place and size are
// rounded back: at a scale that leaves fractions, a pixel more on each edge keeps the frame
// whole inside what it was placed in.
FrameEdges EdgesOf(const QMargins& margins, qreal scale) {
    const int more = scale == std::floor(scale) ? 0 : 1;
    return {margins.left() + more, margins.top() + more, margins.right() + more,
            margins.bottom() + more};
}

// The frame the window system last drew around a window neither maximised nor full-screen:
// a maximised window's frame lacks the borders, and may lack the title bar.
QMargins& NormalFrame() {
    static QMargins frame;
    return frame;
}

// A Wayland compositor sizes a window coming back from maximised itself, and ends the
// connection of a program whose window takes another size before it has said so.
bool SizesItsOwnRestores() { return QGuiApplication::platformName().startsWith("wayland"); }

// The frames of windows the window system has maximised, by the name of their screen.
std::map<QString, QSize>& MaximisedFrames() {
    static std::map<QString, QSize> frames;
    return frames;
}

// The room free of panels on `screen`. A Wayland compositor tells Qt none, which takes the
// whole screen for it: the frame of a window it has maximised there shows it.
QRect FreeAreaOf(const QScreen* screen) {
    QRect area = screen->availableGeometry();
    const auto maximised = MaximisedFrames().find(screen->name());
    if (maximised != MaximisedFrames().end())
        area.setSize(area.size().boundedTo(maximised->second));
    return area;
}

// What the window system draws around `window` on `screen`. Until the window is up it is not
// known: a framed window then takes its owner's frame, or the last normal one where its owner
// is maximised, which the same window system drew.
FrameEdges FrameOf(const QWidget* window, const QWidget* owner, const QScreen* screen) {
    QMargins margins;
    if (const QWindow* handle = window->windowHandle()) margins = handle->frameMargins();
    if (margins.isNull() && owner != nullptr && owner->windowHandle() != nullptr &&
        !window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const bool ownerNormal =
            !(owner->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        margins = ownerNormal || NormalFrame().isNull() ? owner->windowHandle()->frameMargins()
                                                        : NormalFrame();
    }
    return EdgesOf(margins, screen->devicePixelRatio());
}

// Puts the contents of `window` in a scroll area, which so takes no more room than the
// window allows; their layout stays as it was. Whether they scroll now.
bool ScrollContents(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    QLayout* layout = window->layout();
    QWidget* whole = main != nullptr                             ? main->centralWidget()
                     : layout != nullptr && layout->count() == 1 ? layout->itemAt(0)->widget()
                                                                 : nullptr;
    if ((main != nullptr ? whole == nullptr : layout == nullptr) ||
        qobject_cast<QScrollArea*>(whole) != nullptr)
        return false;
    QScrollArea* scrolled = NewScrollArea(window, "ContentsScrollArea");
    if (main != nullptr) {
        scrolled->setWidget(main->takeCentralWidget());
        main->setCentralWidget(scrolled);
    } else {
        // The layout moves to the contents, with the widgets it lays out.
        auto* contents = new QWidget;
        contents->setLayout(layout);
        scrolled->setWidget(contents);
        auto* outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scrolled);
    }
    return true;
}

// The contents' place of `window` as it opens.
QRect PlaceAsOpened(QWidget* window) {
    const QWidget* owner =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    const bool onScreen = owner == nullptr || window->property(kOnScreenCentre).toBool();
    // A window without owner opens on the screen of the window the user works in.
    const QWidget* active = QApplication::activeWindow();
    const QWidget* beside = owner != nullptr ? owner : active != window ? active : nullptr;
    QScreen* screen = beside != nullptr ? ScreenOf(beside) : window->screen();
    if (screen == nullptr) return window->geometry();
    const QRect area = FreeAreaOf(screen);
    const FrameEdges edges = FrameOf(window, owner, screen);
    // What the show handler changed is laid out now, not once the window is up.
    if (QLayout* layout = window->layout()) layout->activate();
    QSize least = LeastSizeOf(window);
    if (!LeastSizeFits(ToPlace(area), least.width(), least.height(), edges) &&
        ScrollContents(window)) {
        window->layout()->activate();
        least = LeastSizeOf(window);
    }
    const WindowPlace place =
        PlaceWindow(ToPlace(area), ToPlace(onScreen ? area : owner->frameGeometry()),
                    {window->width(), window->height(), std::max(0, least.width()),
                     std::max(0, least.height())},
                    edges);
    return {place.frame.left + edges.left, place.frame.top + edges.top, place.width, place.height};
}

// The contents' place to come back to from maximised.
constexpr char kRestored[] = "restoredGeometry";
// The contents' last place while neither maximised nor covering the free area of its screen.
constexpr char kNormal[] = "normalPlace";
// While a window opens or comes back from maximised: the contents' place it last asked for.
// Whether it opens. While a look at it waits.
constexpr char kAsked[] = "placeAsked";
constexpr char kOpening[] = "placeOpening";
constexpr char kLookWaits[] = "placeLookWaits";
// How many times a window coming back from maximised has asked again for its place.
constexpr char kAskedAgain[] = "placeAskedAgain";

}  // namespace

void PlaceOnShow(QObject* receiver, const QEvent* event, bool spontaneous) {
    // A spontaneous showing is the window system's (a restore from the task bar): the window
    // stays where it was, moved by the user or not.
    if (event->type() != QEvent::Show || spontaneous || !receiver->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || !IsPlacedKind(widget)) return;
    // A maximised or full-screen window takes what the window system gives it, and comes back
    // from it placed as it would have opened.
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        widget->setProperty(kRestored, PlaceAsOpened(widget));
        return;
    }
    // Placed by its contents: until the window is up, the window system does not know it has a
    // frame, and some (icewm) would take a frame's place for its contents' place.
    const QRect placed = PlaceAsOpened(widget);
    widget->setGeometry(placed);
    widget->setProperty(kNormal, placed);
    // The frame is a guess until the window manager has drawn it: looked at then, one that
    // reaches out of the screen asks to be inside.
    widget->setProperty(kAsked, placed);
    widget->setProperty(kOpening, true);
}

namespace {

struct Surroundings {
    PlaceRect area;
    FrameEdges edges;
    int leastWidth = 0;
    int leastHeight = 0;
};

// The free area of the window's screen, its frame and its least size; nothing for a window
// without screen or not yet made.
std::optional<Surroundings> SurroundingsOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr || window->windowHandle() == nullptr) return std::nullopt;
    // The window's own frame: the widget's is that of its last place or size, and a window
    // manager may draw another frame after it (openbox's of a window no longer maximised).
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize least = LeastSizeOf(window);
    return Surroundings{ToPlace(FreeAreaOf(screen)),
                        EdgesOf(frame, screen->devicePixelRatio()), std::max(0, least.width()),
                        std::max(0, least.height())};
}

void Ask(QWidget* window, const PlaceRect& contents) {
    window->setProperty(kAsked,
                        QRect(contents.left, contents.top, contents.width, contents.height));
    window->setGeometry(contents.left, contents.top, contents.width, contents.height);
}

// Whether the window's frame covers the free area of its screen, as a maximised window's does.
bool CoversItsScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    const QWindow* handle = window->windowHandle();
    if (screen == nullptr || handle == nullptr) return false;
    const QSize area = screen->availableGeometry().size();
    const QSize frame = handle->frameGeometry().size();
    // A pixel less for the rounding of a scaled screen.
    return frame.width() + 1 >= area.width() && frame.height() + 1 >= area.height();
}

// A window no longer maximised asks for the place it had before, kept inside the free area of
// its screen: some window managers (icewm) leave it at its maximised size, its frame past the
// edges, and one that does give it back answers in steps that this request comes after.
void AskForRestoredPlace(QWidget* window) {
    const auto around = SurroundingsOf(window);
    if (!around) return;
    const QRect restored = window->property(kRestored).toRect();
    window->setProperty(kAskedAgain, 0);
    // Asked for even where the window stands there: what Qt has may be its own request.
    Ask(window,
        KeptInside(around->area, ToPlace(restored.isValid() ? restored : window->geometry()),
                   around->leastWidth, around->leastHeight, around->edges));
}

// Looks at a restoring window once the window system's answers being handled have reached it
// whole: one look for them all, as one answer may be a place and a size.
void LookSoon(QWidget* window) {
    if (window->property(kLookWaits).toBool()) return;
    window->setProperty(kLookWaits, true);
    QTimer::singleShot(0, window, GuardedSlot(window, [window] {
        window->setProperty(kLookWaits, false);
        const QRect asked = window->property(kAsked).toRect();
        const auto around = SurroundingsOf(window);
        if (!asked.isValid() || !around) return;
        if (!window->isVisible() ||
            (window->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            window->setProperty(kAsked, QVariant());
            return;
        }
        const RestoreLook look =
            LookAtRestore(around->area, ToPlace(asked), ToPlace(window->geometry()),
                          around->leastWidth, around->leastHeight, around->edges);
        // Come back from maximised still covering its screen: the window system's answer to
        // the maximising came late, after the place asked for (maximised and back at once,
        // Qt then only moves the window). Asked again, a few times at most, should the window
        // manager hold to it.
        const int askedAgain = window->property(kAskedAgain).toInt();
        if (!look.done && !window->property(kOpening).toBool() && CoversItsScreen(window) &&
            askedAgain < 3) {
            window->setProperty(kAskedAgain, askedAgain + 1);
            Ask(window, KeptInside(around->area, ToPlace(asked), around->leastWidth,
                                   around->leastHeight, around->edges));
            return;
        }
        // An opening window placed by the window manager elsewhere than it asked is done once
        // its frame, drawn, is inside.
        const bool framed = !window->windowHandle()->frameMargins().isNull();
        if (look.done || (window->property(kOpening).toBool() && framed && !look.ask))
            window->setProperty(kAsked, QVariant());
        else if (look.ask)
            Ask(window, *look.ask);
    }));
}

}  // namespace

void KeepInsideWhenRestored(QObject* receiver, const QEvent* event) {
    // Checked first: after some events (a deletion) the receiver is gone.
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (!widget->isWindow() || !IsPlacedKind(widget)) return;
        const Qt::WindowStates was = static_cast<const QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates is = widget->windowState();
        // Qt keeps the place of before until the window is no longer maximised; but a window
        // manager (xfwm4, icewm) that maximises a window by its button gives it its maximised
        // size before it says so, which Qt takes for the place of before.
        if ((is & Qt::WindowMaximized) && !(was & Qt::WindowMaximized)) {
            const QRect normal = widget->property(kNormal).toRect();
            widget->setProperty(kRestored, normal.isValid() ? normal : widget->normalGeometry());
        }
        widget->setProperty(kAsked, QVariant());
        widget->setProperty(kOpening, false);
        if ((was & Qt::WindowMaximized) &&
            !(is & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
            widget->isVisible() && !SizesItsOwnRestores())
            AskForRestoredPlace(widget);
    } else if ((type == QEvent::Resize || type == QEvent::Move) && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (widget->isWindow() && IsPlacedKind(widget) && widget->isVisible() &&
            !(widget->windowState() &
              (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
            !CoversItsScreen(widget))
            widget->setProperty(kNormal, widget->geometry());
    } else if ((type == QEvent::Resize || type == QEvent::Move) && receiver->isWindowType() &&
               static_cast<QWindow*>(receiver)->handle() != nullptr) {
        // The widget's window gets only the window system's places and sizes: a widget has
        // those the program asks for at once.
        const auto* window = static_cast<QWindow*>(receiver);
        if (!(window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
            !window->frameMargins().isNull())
            NormalFrame() = window->frameMargins();
        // A window kept below the room by its largest size shows nothing of it.
        if (SizesItsOwnRestores() && type == QEvent::Resize &&
            window->windowStates() == Qt::WindowMaximized && window->screen() != nullptr &&
            window->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            MaximisedFrames()[window->screen()->name()] = window->frameGeometry().size();
        QWidget* widget = QWidget::find(window->winId());
        if (widget != nullptr && widget->property(kAsked).toRect().isValid()) LookSoon(widget);
    }
}

QScrollArea* NewScrollArea(QWidget* window, const char* name) {
    auto* area = new QScrollArea(window);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // The keys go to the controls, which it brings into sight as they take the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    return area;
}

void CentreOnScreen(QWidget* window) { window->setProperty(kOnScreenCentre, true); }

void ShowMaximisedWhereItFits(QWidget* window) {
    // A frame or a title bar drawn by the program itself, at most.
    const QSize frameRoom(64, 64);
    const QScreen* screen = window->screen();
    const QSize least = LeastSizeOf(window);
    if (screen == nullptr) {
        window->showMaximized();
        return;
    }
    const QSize room = screen->availableGeometry().size() - frameRoom;
    if (least.boundedTo(room) != least) {
        window->show();
        return;
    }
    // The size it comes back to, which a Wayland compositor gives back itself, fits too.
    window->resize(window->size().boundedTo(room));
    window->showMaximized();
}
