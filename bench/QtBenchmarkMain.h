#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

// The main of a benchmark program that makes windows: one QApplication, offscreen unless
// told otherwise.
inline int RunQtBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
