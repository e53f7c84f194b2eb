#pragma once

// Every window and dialog is placed each time it is shown, once its layout has given it its
// size: its contents scrolling inside it where its least size with a frame is larger than the
// free area of its screen (the layout stays as it was, the least size becomes small), then
// centred on the window that owns it where that window stands now (the active window
// when it has no owner; the screen when there is none), inside the free area of the owner's
// screen and no larger than it where its least size allows (PlaceWindow). Its frame is guessed
// until the window manager draws it (its owner's, or the last normal window's where the owner is
// maximised and has none): a window whose drawn frame reaches out of the screen then asks to be
// inside. A window made once and shown again opens on its owner again; one the user moves stays
// there while it is open.

class QEvent;
class QObject;
class QScrollArea;
class QWidget;

// Places `receiver` when `event` shows it as a window, unless the window system sent it
// (`spontaneous`, as the event was before it was handled: Qt forgets it then). The application
// object calls it for every event once the receiver has handled it, so that what a window's
// own show handler fills in counts, and before the window system shows the window.
void PlaceOnShow(QObject* receiver, const QEvent* event, bool spontaneous);

// A window that leaves the maximised state asks for the place it had before, or would have
// opened at, kept inside the free area of its screen: the window system may give back another
// size, from a larger screen or without room for the frame, or keep the maximised one. Until
// it stands where it asked to be, the window system's answers are steps on the way; a look
// then finding its frame out asks again; so is an opening window looked at. Called by the
// application object for every event, as PlaceOnShow is.
void KeepInsideWhenRestored(QObject* receiver, const QEvent* event);

// A scroll area of `window` for contents that are larger than the window allows: it fits them
// exactly where there is room, and adds its scroll bars below their least size.
QScrollArea* NewScrollArea(QWidget* window, const char* name);

// `window` opens centred on its owner's screen, not on its owner.
void CentreOnScreen(QWidget* window);

// Shows `window` maximised where its least size, with room for a frame, fits the free area of
// its screen; otherwise shown as it is and placed as every window is. A window maximised below
// its least size is larger than the state it is in, which a Wayland compositor takes as an
// error of the program's and ends its connection over.
void ShowMaximisedWhereItFits(QWidget* window);
