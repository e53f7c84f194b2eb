#pragma once

#include <string>

// Runs a test program's tests under the program's own application object on the offscreen
// platform, given the screens of tests/fixtures/screens/`screens` whatever platform was asked
// for. What the program's main returns.
int RunOnOffscreenScreens(int argc, char** argv, const std::string& screens);
