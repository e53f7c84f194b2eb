#!/usr/bin/env bash
# Configures and builds in build/ with all cores: the targets named (e.g. "ardeval"), or
# everything (program, tests, benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
# Line tables are all the debug information a backtrace reads; full debug information would
# add a third to a unit's compile time and five times to its object.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
