#include <cstdlib>
#include <string>

#include "support/OffscreenScreens.h"

// The windows on a screen of 1600 by 1000 pixels at a scale of ARDEVAL_SCREEN_SCALE percent,
// 200 unless told.
int main(int argc, char** argv) {
    const char* scale = std::getenv("ARDEVAL_SCREEN_SCALE");
    return RunOnOffscreenScreens(
        argc, argv, std::string("1600x1000-") + (scale != nullptr ? scale : "200") + ".json");
}
