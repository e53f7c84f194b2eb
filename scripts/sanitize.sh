#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/, then runs every test program there, the input storm among them (a fresh
# seed unless STORM_SEED is set). Any report, a leak among them, fails the run. JOBS=<n>
# limits the parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=build-sanitize
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >/dev/null
cmake --build "$dir" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
# Leaks are looked for at each program's exit; the suppressions name only outside libraries
# that keep memory until exit on purpose.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Each test program runs whole (one process start under the sanitizers costs more than most
# cases), but each input storm on its own beside them: the fresh seed and every kept seed.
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
done | xargs -P "$jobs" -L1 sh -c \
    'log="$1${2:+.$(echo "$2" | tr "/*" "__")}.log"; name="$(basename "$1")${2:+ $2}"
     if "$1" ${2:+"--gtest_filter=$2"} >"$log" 2>&1; then echo "  $name: passed";
     else echo "  $name: FAILED"; tail -60 "$log"; exit 1; fi' _ || failed=1
grep -h "Input storm seed" "$dir"/tests/test_storm*.log || true
exit "$failed"
