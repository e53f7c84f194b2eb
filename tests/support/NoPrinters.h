#pragma once

// Keeps the tests off paper: the print system is looked for where there is none, so that no
// printer of the machine is listed or reached, and every test starts with the program's
// printer as a new run has it. Called once, before the application object is made.
void KeepTestsFromPrinters();
