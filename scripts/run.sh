#!/usr/bin/env bash
# Installs what is needed, builds the program alone (no tests, no benchmarks), and starts
# Ardeval from its program folder in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== Checking the packages Ardeval needs (installs the missing ones)"
scripts/install-deps.sh
echo "== Building the program in build/ (the first build takes several minutes)"
scripts/build.sh ardeval
echo "== Starting Ardeval"
exec build/ardeval "$@"
