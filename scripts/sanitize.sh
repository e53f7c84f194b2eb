#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/, then runs every test there, the input storm among them. Any report fails
# the run. JOBS=<n> limits the build's parallel jobs (all cores by default).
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
# Qt and the font libraries keep some memory until exit on purpose; leaks are not looked for.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
