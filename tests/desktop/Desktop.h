#pragma once

// Windows under a real window manager on a real X server: what the server and the window
// manager say of them, read through a connection of our own (usable from any thread), and
// input sent through the server as a player's is. The program runs on Qt's xcb platform.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace desktop {

// The monitors' geometries in Qt's logical pixels, the primary first. Scaled by Qt
// (QT_SCALE_FACTOR), a monitor keeps its top-left corner in device pixels and its size shrinks.
std::vector<QRect> Monitors();
// A rectangle in Qt's logical pixels in the X server's device pixels, through the monitor under
// its middle; its size rounded down.
QRect DevicePixels(const QRect& logical);

// The room free of panels that the window manager gives windows on the current desktop
// (_NET_WORKAREA), in device pixels: on a screen of one monitor, its free area unrounded.
QRect WorkArea();

// The window the window manager says is active (_NET_ACTIVE_WINDOW), 0 for none; compare
// with widget->window()->winId().
unsigned long ActiveWindow();
// The window that has the X input focus.
unsigned long FocusWindow();
// Whether the window manager has the window minimised (iconic or hidden).
bool IsMinimised(const QWidget* window);
// Whether the window manager has the window maximised, across or down.
bool IsMaximised(const QWidget* window);
// The window's frame as the window manager placed it, in device pixels.
QRect FrameOnScreen(const QWidget* window);
// The window's title bar as the window manager drew it, in device pixels: the top of its frame
// above the contents, less a border as thick as the frame's bottom one.
QRect TitleBarOnScreen(const QWidget* window);
// Whether the program knows the window's frame where the X server has it, give or take the
// rounding of pixels that Qt scales: the window manager's last answer has reached Qt.
bool FrameKnown(const QWidget* window);
// The window's title as the X server has it (_NET_WM_NAME, else WM_NAME).
QString TitleOnScreen(const QWidget* window);
// The name the running window manager gives itself.
QString WindowManagerName();

// The screen's pixels in `devicePixels`, read from the X server: safe to call from a second
// thread while the program's thread is busy.
QImage GrabScreen(const QRect& devicePixels);

// What a player does to a window through the window manager, as by its title bar and the
// task bar: move its contents' top-left corner to `devicePixels`, minimise it, and bring it
// back active (the task bar's _NET_ACTIVE_WINDOW).
void MoveByWindowManager(const QWidget* window, const QPoint& devicePixels);
void MinimiseByWindowManager(const QWidget* window);
// As the title bar's button does: the window manager is asked to maximise the window, or to
// un-maximise it.
void MaximiseByWindowManager(const QWidget* window);
void UnmaximiseByWindowManager(const QWidget* window);
void ActivateByWindowManager(const QWidget* window);

// Real key presses through the X server to the window with the focus, e.g. "ctrl+s", "F12".
void PressKeys(const char* keys);
// A real click of the left button in the middle of `widget`, through the X server: the
// pointer goes there first and the click follows once the program has seen it come.
void Click(QWidget* widget);

// Moves `window` by the program to the middle of `place` (logical pixels), and returns once
// the window manager has it there, give or take its frame, which some window managers add
// after the move, and Qt has heard of its new place.
bool MoveWindowTo(QWidget* window, const QRect& place);

// Whether two rectangles' middles lie within `pixels` of each other, across and down.
bool CentredOn(const QRect& window, const QRect& anchor, int pixels);
// "x,y wxh", for messages.
std::string Text(const QRect& r);
// What a test says of a window it finds outside its screen, the fault these sessions look for:
// "window outside its screen: <frame> on a screen of <screen>". scripts/desktop-tests.sh fails
// a session whose first run says it, whatever a second run finds.
std::string OutsideItsScreen(const QRect& frame, const QRect& screen);

// Handles events until `condition` holds or `ms` pass: the window manager answers in its own
// time, which on a busy machine can take seconds. Returns whether the condition held.
bool WaitFor(const std::function<bool()>& condition, int ms = 15000);

}  // namespace desktop

// Test suites are named for the session they run in (scripts/desktop-tests.sh).
class DesktopTest : public ::testing::Test {};
class OnAnyWindowManager : public DesktopTest {};
class OnOpenbox : public DesktopTest {};
class OnIcewm : public DesktopTest {};
class OnOpenboxAt150 : public DesktopTest {};
class OnIcewmAt150 : public DesktopTest {};
class OnSmallScreen : public DesktopTest {};
class WithInputMethod : public DesktopTest {};
