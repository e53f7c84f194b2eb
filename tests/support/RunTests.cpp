/*
 * The private home and printer environment are set before the application object exists, and
 * Google Test starts after it.
 */
#include "support/RunTests.h"

#include <gtest/gtest.h>

#include "platform/gui/Application.h"
#include "support/NoPrinters.h"
#include "support/TestProgramFolder.h"

int RunTests(int argc, char** argv, const std::string& printServer) {
    const PrivateHome home;
    KeepTestsFromPrinters(printServer);
    Q_INIT_RESOURCE(ardeval);
    ArdevalApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
