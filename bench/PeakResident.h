#pragma once

// The most memory the process held resident from a reset on: Linux keeps a high-water mark
// of the resident set (VmHWM) that writing "5" to /proc/self/clear_refs resets. Unlike a
// count of operator new it takes in SQLite's and Qt's own allocations and the pages of the
// files read, which is what a user's machine gives up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// In megabytes; 0 when the system does not tell.
inline double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Reports the peak since the last reset as the counter "peak_MB", and fails the benchmark
// when it went over `boundMegabytes`.
inline void CheckPeakResident(benchmark::State& state, double boundMegabytes) {
    const double megabytes = PeakResidentMegabytes();
    state.counters["peak_MB"] = megabytes;
    if (!state.error_occurred() && megabytes > boundMegabytes)
        state.SkipWithError(("held " + std::to_string(megabytes) + " MB, over the bound of " +
                             std::to_string(boundMegabytes) + " MB")
                                .c_str());
}
