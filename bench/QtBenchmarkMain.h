#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "platform/gui/Application.h"

// The main of a benchmark program that makes windows: the program's application object,
// offscreen unless told otherwise.
inline int RunQtBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ArdevalApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
