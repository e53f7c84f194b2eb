#!/usr/bin/env bash
# The benchmark check's choice of instances over a fixed list of names: every choice
# argument at each of its values, each size at its first registered value, and a list with
# an unnamed argument refused.
set -euo pipefail
choose="$(dirname "$0")/../../scripts/bench-instances.sh"
failed=0

listed='BM_Plain
BM_Summary/drawings:200/code:1
BM_Summary/drawings:20000/code:1
BM_Summary/drawings:200/code:102
BM_Summary/drawings:20000/code:102
BM_Fill/tickets:5000/items:10/shape:0
BM_Fill/tickets:5000/items:1000/shape:0
BM_Fill/tickets:9000/items:10/shape:0
BM_Fill/tickets:5000/items:10/shape:1
BM_Map/MB:64/page:0
BM_Map/MB:1/page:0
BM_Map/MB:64/page:15
BM_Chart/kind:0/mode:0
BM_Chart/kind:1/mode:0
BM_Chart/kind:1/mode:1
BM_Chart<Bars>/kind:0/mode:0'

expected='BM_Plain
BM_Summary/drawings:200/code:1
BM_Summary/drawings:200/code:102
BM_Fill/tickets:5000/items:10/shape:0
BM_Fill/tickets:5000/items:10/shape:1
BM_Map/MB:64/page:0
BM_Map/MB:64/page:15
BM_Chart/kind:0/mode:0
BM_Chart/kind:1/mode:0
BM_Chart/kind:1/mode:1
BM_Chart<Bars>/kind:0/mode:0'

filter=$(printf '%s\n' "$listed" | "$choose")
chosen=$(printf '%s\n' "$listed" | grep -E -- "$filter" || true)
if [[ $chosen != "$expected" ]]; then
    echo "chose:"
    printf '%s\n' "$chosen"
    echo "expected:"
    printf '%s\n' "$expected"
    failed=1
fi

refused=$(printf '%s\n' "$listed" 'BM_Old/100' 'BM_Old/drawings:200/7' | "$choose" 2>&1 >/dev/null) &&
    { echo "a list with unnamed arguments was not refused"; failed=1; }
if [[ $refused != *$'\n  BM_Old/100\n  BM_Old/drawings:200/7' ]]; then
    echo "the refusal names other benchmarks:"
    printf '%s\n' "$refused"
    failed=1
fi
exit "$failed"
