#include <QCoreApplication>
#include <cstdlib>

#include "app/U_flash.h"
#include "app/U_main.h"
#include "platform/gui/Application.h"
#include "platform/gui/LongWork.h"
#include "platform/gui/WindowPlacement.h"

namespace {

QtMessageHandler qtMessageHandler = nullptr;

// Qt ends the program by abort() after a fatal error: no display to show the windows on, the
// connection to it lost. The message goes out as Qt writes it and the program ends as a
// start that cannot go on does, with a failure status, not a signal; the program folder is
// then as a kill leaves it, which the next start finishes.
void EndOnFatalError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    qtMessageHandler(type, context, message);
    if (type == QtFatalMsg) std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    qtMessageHandler = qInstallMessageHandler(EndOnFatalError);
    // The pictures live in the static window library; the linker keeps them only when named.
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    QCoreApplication::setApplicationName("Ardeval");
    int exitCode = 0;
    try {
        bool started = false;
        StartWithSplash([&started] {
            WaitPainting(1000);
            started = CreateStartupWindows();
        });
        if (started) {
            // Maximised, its Setup panels show the main columns of their grids.
            ShowMaximisedWhereItFits(frmMaim);
            app.exec();
        }
    } catch (...) {
        if (frmflash != nullptr) frmflash->close();
        ShowCurrentException();
        exitCode = 1;
    }
    DestroyStartupWindows();
    return exitCode;
}
