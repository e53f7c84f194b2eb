#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "paths/BuildPaths.h"
#include "platform/gui/Application.h"
#include "support/NoPrinters.h"
#include "support/TestProgramFolder.h"

// The windows on a screen of 1600 by 1000 pixels at a scale of ARDEVAL_SCREEN_SCALE percent,
// 200 unless told: the offscreen platform is given that screen whatever else was asked for.
int main(int argc, char** argv) {
    const char* scale = std::getenv("ARDEVAL_SCREEN_SCALE");
    const std::string screen = FixturesFolder().string() + "/screens/1600x1000-" +
                               (scale != nullptr ? scale : "200") + ".json";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
    const PrivateHome home;
    KeepTestsFromPrinters();
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
