#include <cstdlib>
#include <string>

#include "paths/BuildPaths.h"
#include "support/RunTests.h"

// One application object per test program, the program's own, on the offscreen platform
// unless told otherwise: windows are tested under the event handling a player's input gets.
// The offscreen screen is a common desktop's, 1920 by 1080 at 100 %, so that every window
// opens at its own size (its own 800 by 600 would make the larger ones smaller).
int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string(platform) == "offscreen") {
        const std::string screen = (FixturesFolder() / "screens/1920x1080-100.json").string();
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
    }
    return RunTests(argc, argv);
}
