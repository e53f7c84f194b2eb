#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "paths/BuildPaths.h"
#include "platform/gui/Application.h"
#include "support/NoPrinters.h"
#include "support/TestProgramFolder.h"

// The windows on two monitors side by side, A of 1920 by 1200 pixels on the left and B of
// 1600 by 900 on the right, whatever platform configuration was asked for.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM",
           ("offscreen:configfile=" + (FixturesFolder() / "screens/two-monitors.json").string())
               .c_str(),
           1);
    const PrivateHome home;
    KeepTestsFromPrinters();
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
