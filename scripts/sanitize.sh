#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/, then runs each there whole with its cases shuffled, so that state one case
# leaves behind shows in the next, and each input storm on its own (a fresh seed unless
# STORM_SEED is set). Any report, a leak among them, fails the run and is printed with the
# end of its log. SHUFFLE_SEED=<n> replays the order of an earlier run; JOBS=<n> limits the
# parallel jobs (all cores by default). The desktop tests and the benchmarks run only in
# build/: under the sanitizers a window manager's timing and the benchmarks' figures would
# mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=build-sanitize
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
jobs="${JOBS:-$(nproc)}"
# Line tables, as in build/, are all the debug information a report reads. -O1, as the
# sanitizers advise: with them a unit takes three times as long to compile at -O2 as without,
# and a third less at -O1.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >/dev/null
cmake --build "$dir" --parallel "$jobs" --target offscreen_tests

export QT_QPA_PLATFORM=offscreen
# Leaks are looked for at each program's exit; the suppressions name only outside libraries
# that keep memory until exit on purpose. GCC 12's runtime, when it watches __tls_get_addr,
# takes a thread-local block that happens to start 16 bytes into a page for one behind an old
# glibc's header and reads its bounds from the bytes before it, so its leak check crashed at
# exit in about one storm run in sixty. Unwatched, such blocks are still reached through the
# thread's own TLS, which is scanned.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Each test program runs whole (one process start under the sanitizers costs more than most
# cases), but each input storm on its own beside them: the fresh seed and every kept seed.
seed="${SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
echo "Shuffled runs with seed $seed (replay: SHUFFLE_SEED=$seed scripts/sanitize.sh)"
export SHUFFLE_SEED=$seed

# Where a sanitizer's report starts in a log.
export report_start='^==[0-9]*==ERROR\|runtime error:'

# A run whose only fault is the leak checker crashing in its own thread at exit, after every
# case passed and before it found anything, is run once more rather than failed. The runtime
# does that now and then (about one storm run in four hundred here).
export leak_checker_crash=$PWD/scripts/leak-checker-crash.sh

# The fresh storm seed a first run took, so that its second run replays it; else the seed
# given, if any.
first_storm_seed() {
    sed -n 's/^Input storm seed \([0-9]*\),.*/\1/p' "$1" | head -1 | grep . || echo "${STORM_SEED:-}"
}

run_one() {
    local program=$1 filter=${2:-}
    local log="$program${filter:+.$(echo "$filter" | tr "/*" "__")}.log"
    local name
    name="$(basename "$program")${filter:+ $filter}"
    local command=("$program" ${filter:+"--gtest_filter=$filter"} --gtest_shuffle
        "--gtest_random_seed=$SHUFFLE_SEED")
    if "${command[@]}" >"$log" 2>&1; then
        echo "  $name: passed"
    elif "$leak_checker_crash" "$log" && mv "$log" "$log.first" &&
        STORM_SEED=$(first_storm_seed "$log.first") "${command[@]}" >"$log" 2>&1; then
        echo "  $name: passed on a second run; the leak checker crashed at the first one's" \
            "end ($log.first)"
    else
        echo "  $name: FAILED, replay with ${command[*]}"
        sed -n "/$report_start/,+100p" "$log" | head -150
        tail -60 "$log"
        return 1
    fi
}
export -f first_storm_seed run_one

failed=0
for program in "$dir"/tests/test_*; do
    # The desktop tests need a window manager's session (scripts/desktop-tests.sh).
    [[ $program == */test_desktop ]] && continue
    [[ -f $program && -x $program ]] || continue
    if [[ $program == */test_storm ]]; then
        "$program" --gtest_list_tests |
            awk -v p="$program" '/^[^ ]/ { suite = $1 } /^  / && !/DISABLED_/ { print p, suite $1 }'
    else
        echo "$program"
    fi
done | xargs -P "$jobs" -L1 bash -c 'run_one "$@"' _ || failed=1
grep -h "Input storm seed" "$dir"/tests/test_storm*.log "$dir"/tests/test_storm*.log.first \
    2>/dev/null || true
exit "$failed"
