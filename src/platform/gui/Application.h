#pragma once

#include <QApplication>

// The application object: an exception that reaches the event loop is shown in the
// exception box and the program goes on. A window closed while one of its own handlers still
// runs (one that opened a dialog, whose event loop delivered the click on "Exit") is deleted
// only once that handler has returned: Qt's widgets go on using themselves after a handler.
// Every window is placed on the screen when first shown (WindowPlacement.h).
class ArdevalApplication : public QApplication {
public:
    ArdevalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the exception being handled in the exception box: the message of ours or of
// any standard exception, nothing for SilentAbort, an empty message for anything else.
// Call it only inside a catch block.
void ShowCurrentException();

// Runs a command; what it raises goes to the exception box.
template <class Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (...) {
        ShowCurrentException();
    }
}
