#include <cstdio>
#include <cstdlib>

#include "support/RunTests.h"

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
    return RunTests(argc, argv);
}
