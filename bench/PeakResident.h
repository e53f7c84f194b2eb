#pragma once

// The most memory the process held resident from a reset on: Linux keeps a high-water mark
// of the resident set (VmHWM) that writing "5" to /proc/self/clear_refs resets. Unlike a
// count of operator new it takes in SQLite's and Qt's own allocations and the pages of the
// files read, which is what a user's machine gives up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The figure of /proc/self/status named `key` ("VmHWM:"), in megabytes; 0 when the system
// does not tell.
inline double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

inline double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }
// What the process holds resident now.
inline double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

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

// The resident memory a window left behind: taken before it opened, compared after it closed
// and its deferred deletions ran. The allocator keeps freed pages in the process as it is set
// to, so this is what a user's machine does not get back.
class KeptResident {
public:
    KeptResident() : before_(ResidentMegabytes()) {}
    // The megabytes held now above the start (negative when fewer).
    double KeptMegabytes() const { return ResidentMegabytes() - before_; }

private:
    double before_;
};

// Reports the memory `kept` as the counter "kept_MB", and fails the benchmark when it went
// over `boundMegabytes`.
inline void CheckKeptResident(benchmark::State& state, const KeptResident& kept,
                              double boundMegabytes) {
    const double megabytes = kept.KeptMegabytes();
    state.counters["kept_MB"] = megabytes;
    if (!state.error_occurred() && megabytes > boundMegabytes)
        state.SkipWithError(("kept " + std::to_string(megabytes) + " MB after closing, over " +
                             "the bound of " + std::to_string(boundMegabytes) + " MB")
                                .c_str());
}
