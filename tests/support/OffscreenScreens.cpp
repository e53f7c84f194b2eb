/*
 * Selects Qt's offscreen platform with a screens configuration file from the fixtures folder,
 * overriding any platform already set, then runs the tests.
 */
#include "support/OffscreenScreens.h"

#include <cstdlib>

#include "paths/BuildPaths.h"
#include "support/RunTests.h"

int RunOnOffscreenScreens(int argc, char** argv, const std::string& screens) {
    setenv("QT_QPA_PLATFORM",
           ("offscreen:configfile=" + (FixturesFolder() / "screens" / screens).string()).c_str(),
           1);
    return RunTests(argc, argv);
}
