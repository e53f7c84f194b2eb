#!/usr/bin/env bash
# Configures and builds in build/ with all cores: the targets named (e.g. "ardeval"), or
# everything (program, tests, benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
