#include "support/OffscreenScreens.h"

// The windows on two small monitors side by side: a netbook's 1024 by 600 pixels at 100 % on
// the left, a laptop's 1366 by 768 at 150 % on the right.
int main(int argc, char** argv) { return RunOnOffscreenScreens(argc, argv, "small-screens.json"); }
