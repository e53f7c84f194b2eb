#include "platform/gui/Application.h"

#include <malloc.h>

#include "platform/Error.h"
#include "platform/gui/Dialogs.h"

ArdevalApplication::ArdevalApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every refresh of a result window frees and takes again tens of megabytes of rows; the
    // allocator keeps them for the next refresh instead of handing them back to the system
    // each time, which costs more than building the rows. Setting one threshold stops the
    // allocator from raising the other itself, so both are set.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

bool ArdevalApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void ShowCurrentException() {
    try {
        throw;
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        ShowExceptionBox(QString::fromStdString(error.what()));
    } catch (...) {
        ShowExceptionBox(QString());
    }
}
