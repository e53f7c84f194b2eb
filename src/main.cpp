#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "app/U_flash.h"
#include "app/U_main.h"
#include "platform/gui/Application.h"

int main(int argc, char** argv) {
    // The pictures live in the static window library; the linker keeps them only when named.
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    QCoreApplication::setApplicationName("Ardeval");
    QGuiApplication::setApplicationDisplayName("Ardeval");
    int exitCode = 0;
    try {
        bool started = false;
        StartWithSplash([&started] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            started = CreateStartupWindows();
        });
        if (started) {
            // Maximised, its Setup panels show the main columns of their grids.
            frmMaim->showMaximized();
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
