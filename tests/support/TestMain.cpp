#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// One QApplication per test program, on the offscreen platform unless told otherwise.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Q_INIT_RESOURCE(ardeval);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
