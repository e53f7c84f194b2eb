#include "support/PrintSystem.h"
#include "support/RunTests.h"

// The print-outs go to a print system of the tests' own, whose queues keep what they are
// given; no other printer is in reach.
int main(int argc, char** argv) { return RunTests(argc, argv, TestPrintSystem().server()); }
