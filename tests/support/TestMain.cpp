#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/Application.h"

// One application object per test program, the program's own, on the offscreen platform
// unless told otherwise: windows are tested under the event handling a player's input gets.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
