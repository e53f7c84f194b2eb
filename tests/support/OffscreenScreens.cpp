#include "support/OffscreenScreens.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "paths/BuildPaths.h"
#include "platform/gui/Application.h"
#include "support/NoPrinters.h"
#include "support/TestProgramFolder.h"

int RunOnOffscreenScreens(int argc, char** argv, const std::string& screens) {
    setenv("QT_QPA_PLATFORM",
           ("offscreen:configfile=" + (FixturesFolder() / "screens" / screens).string()).c_str(),
           1);
    const PrivateHome home;
    KeepTestsFromPrinters();
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
