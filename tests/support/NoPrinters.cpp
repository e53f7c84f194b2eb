#include "support/NoPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/PrintJob.h"

namespace {

class FreshPrinterForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ForgetProgramPrinter(); }
};

}  // namespace

void KeepTestsFromPrinters() {
    // A socket under /dev/null, which is no folder: no CUPS server can ever answer there.
    setenv("CUPS_SERVER", "/dev/null/cups.sock", 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPrinterForEachTest);
}
