#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gui/Application.h"
#include "support/NoPrinters.h"
#include "support/TestProgramFolder.h"

// The program's application object on the X server that DISPLAY names, under the window
// manager that scripts/desktop-tests.sh started there and names in ARDEVAL_WM.
int main(int argc, char** argv) {
    if (std::getenv("ARDEVAL_WM") == nullptr || std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr,
                     "These tests need an X server with a window manager: "
                     "run them with scripts/desktop-tests.sh.\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const PrivateHome home;
    KeepTestsFromPrinters();
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
