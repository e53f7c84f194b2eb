#include "support/OffscreenScreens.h"

// The windows on three small monitors side by side: a netbook's 1024 by 600 pixels at 100 % on
// the left, a laptop's 1366 by 768 at 150 % in the middle, and 1920 by 1200 at 225 % (853 by
// 533) on the right.
int main(int argc, char** argv) { return RunOnOffscreenScreens(argc, argv, "small-screens.json"); }
