#pragma once

#include <string>

#include "support/NoPrinters.h"

// Runs a test program's tests under the program's own application object, on the platform
// that QT_QPA_PLATFORM names, with HOME and every setting in a temporary folder and no real
// printer in reach but those of the print server at `printServer`, by default none. What the
// program's main returns.
int RunTests(int argc, char** argv, const std::string& printServer = kNoPrintServer);
