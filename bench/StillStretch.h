#pragma once

// The longest stretch, while a step runs, in which no widget of the program was painted: what
// a user sees as a screen standing still. An application event filter stamps every paint
// event; the stretches from the step's start to the first paint and from the last paint to
// the step's end count too.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <string>

// The bound over which a benchmark fails. A still stretch of 0.5 s is what the program must
// not show; the check runs on slow, shared machines (two cores, other programs building), where
// the same work takes several times as long, so a benchmark fails only at four times that and
// reports the stretch always.
inline constexpr double kStillBoundMilliseconds = 2000;

class StillStretch : public QObject {
public:
    StillStretch() { QCoreApplication::instance()->installEventFilter(this); }
    ~StillStretch() override { QCoreApplication::instance()->removeEventFilter(this); }
    StillStretch(const StillStretch&) = delete;
    StillStretch& operator=(const StillStretch&) = delete;

    // A step begins: stretches are counted from now.
    void Start() {
        running_ = true;
        last_ = Clock::now();
    }
    // The step has ended, the events it left handled.
    void Stop() {
        if (running_) Stamp();
        running_ = false;
    }
    // The longest stretch of every step since the last Reset, in milliseconds.
    double LongestMilliseconds() const {
        return std::chrono::duration<double, std::milli>(longest_).count();
    }
    void Reset() { longest_ = {}; }

    bool eventFilter(QObject*, QEvent* event) override {
        if (running_ && event->type() == QEvent::Paint) Stamp();
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;
    void Stamp() {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    bool running_ = false;
    Clock::time_point last_;
    Clock::duration longest_{};
};

// Runs `step` as one measured step of `still`.
template <class Step>
void RunStill(StillStretch& still, Step&& step) {
    still.Start();
    step();
    still.Stop();
}

// Reports the longest still stretch as the counter "still_ms", and fails the benchmark when
// it went over `boundMilliseconds`.
inline void CheckStillStretch(benchmark::State& state, const StillStretch& still,
                              double boundMilliseconds = kStillBoundMilliseconds) {
    const double milliseconds = still.LongestMilliseconds();
    state.counters["still_ms"] = milliseconds;
    if (!state.error_occurred() && milliseconds > boundMilliseconds)
        state.SkipWithError(("stood still " + std::to_string(milliseconds) +
                             " ms, over the bound of " + std::to_string(boundMilliseconds) + " ms")
                                .c_str());
}
