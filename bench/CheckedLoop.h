#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

// The timed loop of a benchmark whose every iteration must do its work: `reset` empties
// what the work fills (untimed), `work` is timed, and `problem` (untimed) says what is
// wrong with that iteration's result, or "" when it is right. The first problem ends the
// benchmark with it as the error, so skipped work is never reported as a time.
template <class Reset, class Work, class Problem>
void RunCheckedIterations(benchmark::State& state, Reset&& reset, Work&& work, Problem&& problem) {
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        work();
        state.PauseTiming();
        const std::string wrong = problem();
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            break;
        }
        state.ResumeTiming();
    }
}

// The same, with the work done once untimed before the loop, so that even a run of one
// iteration does it again over what it left (a refresh skipped when nothing changed shows
// only then).
template <class Reset, class Work, class Problem>
void RunCheckedLoop(benchmark::State& state, Reset&& reset, Work&& work, Problem&& problem) {
    reset();
    work();
    if (const std::string wrong = problem(); !wrong.empty()) {
        state.SkipWithError(("before timing: " + wrong).c_str());
        return;
    }
    RunCheckedIterations(state, reset, work, problem);
}

// For work measured the first time it is done in the process, as a user meets it: no
// untimed run before it, nothing to reset.
template <class Work, class Problem>
void RunCheckedFirstTime(benchmark::State& state, Work&& work, Problem&& problem) {
    RunCheckedIterations(state, [] {}, work, problem);
}

// The whole content of a file, "" when it is missing.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "what: got, not expected" when the two differ, else "".
template <class T>
std::string Mismatch(const std::string& what, const T& got, const T& expected) {
    if (got == expected) return "";
    std::ostringstream text;
    text << what << ": " << got << ", not " << expected;
    return text.str();
}
