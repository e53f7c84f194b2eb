#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "app/Globals.h"
#include "app/LotterySettings.h"
#include "app/U_flash.h"
#include "app/U_main.h"
#include "platform/gui/Application.h"

int main(int argc, char** argv) {
    ArdevalApplication app(argc, argv);
    QCoreApplication::setApplicationName("Ardeval");
    QGuiApplication::setApplicationDisplayName("Ardeval");
    try {
        g_sAppDir = ResolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
        frmflash = new Tfrmflash();
        frmflash->show();
        frmflash->repaint();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        CreateStartupWindows();
        frmflash->close();
        frmMaim->show();
        app.exec();
    } catch (...) {
        ShowCurrentException();
    }
    DestroyStartupWindows();
    return 0;
}
