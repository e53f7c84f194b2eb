/*
 * Implements the desktop test helpers over a private xcb connection opened on first use. Small
 * readers fetch atoms and window properties, and the public queries build on them to report, in
 * device pixels, what the X server and the window manager hold for a window. Qt's logical
 * coordinates become device pixels through the monitor under a rectangle. Actions go through
 * xdotool, run as a shell command that throws on failure, or, for maximising, through an EWMH
 * client message sent to the root window. WaitFor keeps Qt's event loop running while a condition
 * is polled.
 */
#include "desktop/Desktop.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace desktop {

namespace {

// xcb replies are malloc'd by the library, so they are released with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    // A null reply (a failed request) yields an empty Reply, which callers test before use.
    return Reply<T>(reply, &std::free);
}

// One connection of our own, beside Qt's: xcb may be used from several threads.
struct Server {
    // Opened once and kept for the life of the process.
    xcb_connection_t* connection = nullptr;
    // Root window of the first screen in the connection setup.
    xcb_window_t root = 0;
};

const Server& TheServer() {
    // A function-local static: if the lambda throws, initialisation is attempted again on the next
    // call.
    static const Server server = [] {
        Server s;
        // Null display name: xcb uses the DISPLAY environment variable.
        s.connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(s.connection) != 0)
            throw std::runtime_error("cannot reach the X server");
        s.root = xcb_setup_roots_iterator(xcb_get_setup(s.connection)).data->root;
        return s;
    }();
    return server;
}

xcb_atom_t Atom(const char* name) {
    const Server& s = TheServer();
    auto reply = Own(xcb_intern_atom_reply(
        s.connection, xcb_intern_atom(s.connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window's property, read whole as far as a title or a list of atoms goes.
Reply<xcb_get_property_reply_t> Property(xcb_window_t window, const char* property) {
    const Server& s = TheServer();
    // delete is 0 and the length is in 32-bit units, so at most 16384 bytes of the value are
    // fetched.
    return Own(xcb_get_property_reply(s.connection,
                                      xcb_get_property(s.connection, 0, window, Atom(property),
                                                       XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                      nullptr));
}

// The 32-bit values of a window's property.
std::vector<uint32_t> Cardinals(xcb_window_t window, const char* property) {
    const auto reply = Property(window, property);
    // A missing property, or one of another format, gives an empty list.
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the count of 32-bit values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

QString Text(xcb_window_t window, const char* property) {
    const auto reply = Property(window, property);
    // Titles are 8-bit data, read as UTF-8.
    if (!reply || reply->format != 8) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The id of the widget's top-level window, which is what the window manager manages.
xcb_window_t XWindow(const QWidget* widget) { return widget->window()->winId(); }

void Run(const std::string& command) {
    // Throws on a non-zero result, whether the shell could not run the command or the command
    // exited with an error.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

std::vector<QRect> Monitors() {
    std::vector<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) monitors.push_back(screen->geometry());
    return monitors;
}

QRect DevicePixels(const QRect& logical) {
    // A rectangle off every monitor falls back to the primary screen's scale and origin.
    const QScreen* screen = QGuiApplication::screenAt(logical.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const qreal scale = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    // Scaling is about the screen's origin, so monitors keep their device-pixel corners. For
    // example, origin (1920,0), scale 1.5 and logical (2020,100 200x100) give (2070,150 300x150).
    return QRect(origin + (logical.topLeft() - origin) * scale,
                 QSize(static_cast<int>(logical.width() * scale),
                       static_cast<int>(logical.height() * scale)));
}

QRect WorkArea() {
    const Server& s = TheServer();
    const auto desktops = Cardinals(s.root, "_NET_CURRENT_DESKTOP");
    // _NET_WORKAREA holds four values per desktop. Desktop 2 starts at index 8, and an unreadable
    // current desktop counts as desktop 0.
    const std::size_t first = 4 * (desktops.empty() ? 0 : desktops.front());
    const auto areas = Cardinals(s.root, "_NET_WORKAREA");
    // An empty rectangle when the list is too short for that desktop.
    if (areas.size() < first + 4) return {};
    return QRect(static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]),
                 static_cast<int>(areas[first + 2]), static_cast<int>(areas[first + 3]));
}

unsigned long ActiveWindow() {
    const auto values = Cardinals(TheServer().root, "_NET_ACTIVE_WINDOW");
    return values.empty() ? 0 : values.front();
}

unsigned long FocusWindow() {
    const Server& s = TheServer();
    auto reply =
        Own(xcb_get_input_focus_reply(s.connection, xcb_get_input_focus(s.connection), nullptr));
    // 0 when the server gives no reply.
    return reply ? reply->focus : 0;
}

bool IsMinimised(const QWidget* window) {
    constexpr uint32_t kIconicState = 3;
    // WM_STATE's first value is the ICCCM state, checked before the EWMH hidden state.
    const auto state = Cardinals(XWindow(window), "WM_STATE");
    if (!state.empty() && state.front() == kIconicState) return true;
    const xcb_atom_t hidden = Atom("_NET_WM_STATE_HIDDEN");
    for (const uint32_t atom : Cardinals(XWindow(window), "_NET_WM_STATE"))
        if (atom == hidden) return true;
    return false;
}

bool IsMaximised(const QWidget* window) {
    const xcb_atom_t across = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t down = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    // Either direction alone counts as maximised.
    for (const uint32_t atom : Cardinals(XWindow(window), "_NET_WM_STATE"))
        if (atom == across || atom == down) return true;
    return false;
}

namespace {

// Where the window manager has a window's contents, in device pixels, and what it draws around
// them: left, right, top, bottom.
struct Framed {
    QRect contents;
    // Always four values after FramedOnScreen succeeds, and empty only when it failed.
    std::vector<uint32_t> extents;
};

Framed FramedOnScreen(const QWidget* window) {
    const Server& s = TheServer();
    const xcb_window_t id = XWindow(window);
    // The geometry request gives the size; its position would be relative to the parent, which a
    // reparenting window manager makes its frame.
    auto geometry =
        Own(xcb_get_geometry_reply(s.connection, xcb_get_geometry(s.connection, id), nullptr));
    // Translating (0,0) to the root gives the contents' origin on the screen.
    auto origin = Own(xcb_translate_coordinates_reply(
        s.connection, xcb_translate_coordinates(s.connection, id, s.root, 0, 0), nullptr));
    if (!geometry || !origin) return {};
    auto extents = Cardinals(id, "_NET_FRAME_EXTENTS");
    // Padded with zeros, so a window manager that sets no extents yields a frame equal to the
    // contents.
    extents.resize(4, 0);
    return {QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height), extents};
}

}  // namespace

QRect FrameOnScreen(const QWidget* window) {
    const Framed framed = FramedOnScreen(window);
    if (framed.extents.empty()) return {};
    const auto edge = [&](int i) { return static_cast<int>(framed.extents[i]); };
    // Contents (100,130 800x600) with extents 4,4,30,4 give a frame of (96,100 808x634).
    return framed.contents.adjusted(-edge(0), -edge(2), edge(1), edge(3));
}

QRect TitleBarOnScreen(const QWidget* window) {
    const Framed framed = FramedOnScreen(window);
    if (framed.extents.empty()) return {};
    // Top minus bottom border: with extents 30 and 4 the bar is 26 high and ends where the
    // contents begin.
    const int height = static_cast<int>(framed.extents[2]) - static_cast<int>(framed.extents[3]);
    return QRect(framed.contents.left(), framed.contents.top() - height, framed.contents.width(),
                 height);
}

bool FrameKnown(const QWidget* window) {
    // The window's frame as its window has it: the widget's keeps the frame of the last place
    // or size, and a window manager may change the frame after it.
    const QRect known = DevicePixels(window->window()->windowHandle()->frameGeometry());
    const QRect onScreen = FrameOnScreen(window);
    // A logical pixel is as many device pixels as the scale, each way.
    const int rounding = 2 * static_cast<int>(std::ceil(window->devicePixelRatio()));
    return (known.topLeft() - onScreen.topLeft()).manhattanLength() <= rounding &&
           (known.bottomRight() - onScreen.bottomRight()).manhattanLength() <= rounding;
}

QString TitleOnScreen(const QWidget* window) {
    const QString title = Text(XWindow(window), "_NET_WM_NAME");
    return title.isEmpty() ? Text(XWindow(window), "WM_NAME") : title;
}

QString WindowManagerName() {
    const auto check = Cardinals(TheServer().root, "_NET_SUPPORTING_WM_CHECK");
    // The root names a check window, and the window manager's name is that window's _NET_WM_NAME.
    return check.empty() ? QString() : Text(check.front(), "_NET_WM_NAME");
}

QImage GrabScreen(const QRect& devicePixels) {
    const Server& s = TheServer();
    auto reply = Own(xcb_get_image_reply(
        s.connection,
        xcb_get_image(s.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, s.root, devicePixels.x(),
                      devicePixels.y(), devicePixels.width(), devicePixels.height(), ~0u),
        nullptr));
    // Only depth 24 is read, as 32-bit pixels matching Format_RGB32; other depths give a null
    // image.
    if (!reply || reply->depth != 24) return {};
    const QImage image(xcb_get_image_data(reply.get()), devicePixels.width(), devicePixels.height(),
                       QImage::Format_RGB32);
    return image.copy();  // the reply's bytes go with it
}

void MoveByWindowManager(const QWidget* window, const QPoint& devicePixels) {
    Run("xdotool windowmove " + std::to_string(XWindow(window)) + " " +
        std::to_string(devicePixels.x()) + " " + std::to_string(devicePixels.y()));
}

void MinimiseByWindowManager(const QWidget* window) {
    Run("xdotool windowminimize " + std::to_string(XWindow(window)));
}

namespace {

// What a title bar's maximise button asks of the window manager: to add the maximised state or
// to take it away.
void AskMaximised(const QWidget* window, bool maximised) {
    const Server& s = TheServer();
    // Values for _NET_WM_STATE's action slot and its source slot, where 2 marks a request from a
    // pager.
    constexpr uint32_t kRemove = 0, kAdd = 1, kFromAPager = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = XWindow(window);
    message.type = Atom("_NET_WM_STATE");
    message.data.data32[0] = maximised ? kAdd : kRemove;
    message.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    // Two properties in one message change both directions together.
    message.data.data32[3] = kFromAPager;
    // Sent to the root with substructure redirect and notify, which the window manager listens
    // for, and not propagated.
    xcb_send_event(s.connection, 0, s.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without a flush the message might not reach the server before the
    // test waits.
    xcb_flush(s.connection);
}

}  // namespace

void MaximiseByWindowManager(const QWidget* window) { AskMaximised(window, true); }

void UnmaximiseByWindowManager(const QWidget* window) { AskMaximised(window, false); }

void ActivateByWindowManager(const QWidget* window) {
    Run("xdotool windowactivate " + std::to_string(XWindow(window)));
}

// --clearmodifiers releases modifier keys that are held down while the keys are sent.
void PressKeys(const char* keys) { Run(std::string("xdotool key --clearmodifiers ") + keys); }

void Click(QWidget* widget) {
    // The widget's middle is mapped to a 1x1 global rectangle, so that the same monitor scale as
    // DevicePixels applies.
    const QPoint centre =
        DevicePixels(QRect(widget->mapToGlobal(widget->rect().center()), QSize(1, 1))).topLeft();
    // xdotool's --sync would stall for 15 s when the pointer stands there already.
    Run("xdotool mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()));
    // Waits until Qt has the pointer over the widget, so the press is delivered to a widget that
    // knows the pointer is there.
    WaitFor([widget] { return widget->underMouse(); });
    Run("xdotool click 1");
}

bool MoveWindowTo(QWidget* window, const QRect& place) {
    const QRect frame = window->frameGeometry();
    // Centres the frame, not the contents, on place: a 400x300 frame on (0,0 1000x800) goes to
    // (300,250).
    window->move(place.center() - QPoint(frame.width() / 2, frame.height() / 2));
    const QRect there = DevicePixels(place);
    const bool moved =
        WaitFor([&] { return CentredOn(FrameOnScreen(window), there, 30) && FrameKnown(window); });
    // Records a non-fatal failure with both rectangles and still returns the result to the caller.
    EXPECT_TRUE(moved) << Text(FrameOnScreen(window)) << " to " << Text(there);
    return moved;
}

bool CentredOn(const QRect& window, const QRect& anchor, int pixels) {
    // Middles (110,95) and (100,100) are 10 and 5 apart, so the check holds for pixels of 10 or
    // more.
    const QPoint off = window.center() - anchor.center();
    return std::abs(off.x()) <= pixels && std::abs(off.y()) <= pixels;
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

std::string OutsideItsScreen(const QRect& frame, const QRect& screen) {
    return "window outside its screen: " + Text(frame) + " on a screen of " + Text(screen);
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
    // Processes events between checks and returns whether the condition held before ms ran out.
    return QTest::qWaitFor(condition, ms);
}

}  // namespace desktop
