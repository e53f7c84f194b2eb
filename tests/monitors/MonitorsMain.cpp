#include "support/OffscreenScreens.h"

// The windows on two monitors side by side, A of 1920 by 1200 pixels on the left and B of
// 1600 by 900 on the right.
int main(int argc, char** argv) { return RunOnOffscreenScreens(argc, argv, "two-monitors.json"); }
