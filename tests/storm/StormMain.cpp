#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/Application.h"

// The storm runs under the program's own application object, as a player's input does: an
// exception that reaches the event loop is shown in the exception box.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
