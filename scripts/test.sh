#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: each case on its own through CTest,
# then each test program whole with its cases shuffled, so that state one case leaves
# behind shows in the next. SHUFFLE_SEED=<n> replays the order of an earlier run. Last,
# every benchmark runs once, briefly, and fails the run when its work was not done. The desktop
# tests run under real window managers (scripts/desktop-tests.sh) after CTest.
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

seed="${SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
logs=build/shuffled
rm -rf "$logs"
mkdir -p "$logs"
echo "Shuffled runs with seed $seed (replay: SHUFFLE_SEED=$seed scripts/test.sh)"
declare -A runs
for program in build/tests/test_*; do
    [[ -f $program && -x $program ]] || continue
    name=$(basename "$program")
    # The storm's one case has run above; shuffling it again would only take time. The
    # desktop tests have run in their sessions.
    [[ $name == test_storm || $name == test_desktop ]] && continue
    "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1 &
    runs[$!]=$name
done
failed=0
for pid in "${!runs[@]}"; do
    name=${runs[$pid]}
    if wait "$pid"; then
        echo "  $name: passed"
    else
        echo "  $name: FAILED, replay with build/tests/$name --gtest_shuffle --gtest_random_seed=$seed"
        grep -E -A12 ': Failure$' "$logs/$name.log" | sed 's/^/    /' || true
        grep -E '^\[  FAILED  \]' "$logs/$name.log" | sort -u | sed 's/^/    /' || true
        failed=1
    fi
done
scripts/bench-check.sh || failed=1
exit "$failed"
