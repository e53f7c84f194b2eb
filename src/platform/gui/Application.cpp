#include "platform/gui/Application.h"

#include "platform/Error.h"
#include "platform/gui/Dialogs.h"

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
