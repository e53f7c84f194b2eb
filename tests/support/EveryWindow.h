#pragma once

// Every window a player opens from the main window, opened as a player opens it.

#include <functional>
#include <string>

class QWidget;

// The main window (on each tab of its filters and of Setup 1), then each window its commands
// open, each handed to `look` while it is shown (a modal one while it is up), on each of its
// main tabs that it shows, with a name that says which: the command, the window's object name
// and the tab. The windows are closed again. The main window must be started (Started).
void ForEveryWindow(const std::function<void(QWidget* window, const std::string& name)>& look);
