#!/usr/bin/env bash
# Runs every benchmark of every program in build/bench once, briefly, and fails when one
# reports an error. A benchmark skips with an error when an iteration's work was not done
# or its result is wrong, and Google Benchmark still exits 0 then, so the JSON is read.
#
# Convention for benchmark arguments: every argument is named (ArgName, ArgNames). An
# argument that sizes the work is named by what it counts ("/drawings:20000",
# "/tickets:5000000", "/items:1000", "/MB:64") and runs here at its first registered value
# only, so register the smallest size first; every other argument (a measure code, a chart
# kind, a page, a mode) runs at each of its values. scripts/bench-instances.sh makes that
# choice; a benchmark with an unnamed argument fails the check, since it cannot tell sizes
# from choices.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
results=build/bench-check
rm -rf "$results"
mkdir -p "$results"

failed=0
ran=0
for program in build/bench/*; do
    [[ -f $program && -x $program ]] || continue
    name=$(basename "$program")
    if ! list=$("$program" --benchmark_list_tests 2>"$results/$name.log"); then
        echo "  $name: cannot list its benchmarks"
        sed 's/^/    /' "$results/$name.log"
        failed=1
        continue
    fi
    if ! filter=$(printf '%s\n' "$list" | scripts/bench-instances.sh 2>"$results/$name.unnamed"); then
        echo "  $name: FAILED"
        sed 's/^/    /' "$results/$name.unnamed"
        failed=1
        continue
    fi
    if ! "$program" --benchmark_min_time=0.001 --benchmark_filter="$filter" \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        >"$results/$name.log" 2>&1; then
        echo "  $name: FAILED (exit code), see $results/$name.log"
        tail -n 5 "$results/$name.log" | sed 's/^/    /'
        failed=1
        continue
    fi
    runs=$(grep -c '"run_name"' "$results/$name.json" || true)
    if grep -q '"error_occurred": true' "$results/$name.json"; then
        echo "  $name: FAILED"
        grep -E '"(run_name|error_message)"' "$results/$name.json" |
            grep -B1 '"error_message"' | sed 's/^ */    /' || true
        failed=1
    elif [[ $runs -eq 0 ]]; then
        echo "  $name: FAILED, no benchmark ran"
        failed=1
    else
        echo "  $name: $runs runs passed"
    fi
    ran=$((ran + runs))
done
echo "Benchmark check: $ran runs"
if [[ $ran -eq 0 ]]; then
    echo "  no benchmark ran: is libbenchmark-dev installed and build/bench built?"
    failed=1
fi
exit "$failed"
