#pragma once

#include <string>

// A place where no CUPS server can ever answer: a socket under /dev/null, which is no folder.
inline const std::string kNoPrintServer = "/dev/null/cups.sock";

// Keeps the tests off paper: the print system is looked for at `server` alone, by default
// where there is none, so that no printer of the machine is listed or reached, and every test
// starts with the program's printer as a new run has it. Called once, before the application
// object is made.
void KeepTestsFromPrinters(const std::string& server = kNoPrintServer);
