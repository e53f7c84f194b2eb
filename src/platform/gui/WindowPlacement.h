#pragma once

// Every window and dialog is placed on its first showing, once its layout has given it its
// size: centred on the window that owns it (on the screen when it has none), inside the
// screen's free area and no larger than it where its least size allows (PlaceWindow).

class QEvent;
class QObject;
class QWidget;

// Places `receiver` when `event` is its first showing as a window; the application object
// calls it for every event once the receiver has handled it, so that what a window's own show
// handler fills in counts, and before the window system shows the window.
void PlaceOnFirstShow(QObject* receiver, const QEvent* event);

// A window that leaves the maximised state gets back the size it had before, which the window
// system may give it without room for its frame, or which may be from a larger screen: its
// frame is kept inside the screen's free area, as far as its least size allows. Called by the
// application object for every event, as PlaceOnFirstShow is.
void KeepInsideWhenRestored(QObject* receiver, const QEvent* event);

// `window` opens centred on its screen, not on its owner.
void CentreOnScreen(QWidget* window);
