#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: each case on its own through CTest,
# then the desktop tests under real window managers (scripts/desktop-tests.sh), then every
# benchmark once, briefly, failing the run when its work was not done. Last, each test program
# runs whole with its cases shuffled under the sanitizers (scripts/sanitize.sh), so that state
# one case leaves behind shows in the next; SHUFFLE_SEED=<n> replays the order of an earlier
# run. Each check runs once, in the build where it means something.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The input storm is among the cases, with a fresh seed. CTest shows a case's output only
# when it fails, but logs every case's: the seed is taken from there, passed or failed.
status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=$?
grep -h "^Input storm seed" build/Testing/Temporary/LastTest.log || echo "The input storm did not run."
[[ $status == 0 ]] || exit "$status"
# The windows under real window managers, each session on an X server of its own.
scripts/desktop-tests.sh

status=0
scripts/bench-check.sh || status=1
# Last, every test program once more, whole and shuffled, under the sanitizers.
scripts/sanitize.sh || status=1
exit "$status"
