/*
 * Points CUPS at the given server and registers a gtest listener that forgets the program's
 * printer before each test begins.
 */
#include "support/NoPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/PrintJob.h"

namespace {

class FreshPrinterForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ForgetProgramPrinter(); }
};

}  // namespace

void KeepTestsFromPrinters(const std::string& server) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPrinterForEachTest);
}
