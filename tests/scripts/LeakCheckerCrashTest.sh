#!/usr/bin/env bash
# The sanitizer runs' check of a log for a run whose only fault is the leak checker's own crash
# at exit, over made-up logs: only a whole run whose every case passed is run once more.
set -euo pipefail
check="$(dirname "$0")/../../scripts/leak-checker-crash.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

parent_start='[==========] Running 2 tests from 1 test suite.
[ RUN      ] InputStorm.RandomInputNeverCrashesOrHangsAWindow'
child='[==========] Running 1 test from 1 test suite.
[ RUN      ] InputStorm.DISABLED_Child
[       OK ] InputStorm.DISABLED_Child (900 ms)
[==========] 1 test from 1 test suite ran. (901 ms total)
[  PASSED  ] 1 test.'
parent_end='[       OK ] InputStorm.RandomInputNeverCrashesOrHangsAWindow (950 ms)
[ RUN      ] InputStorm/KeptStormSeed.NeverCrashesOrHangsAWindow/1001
[       OK ] InputStorm/KeptStormSeed.NeverCrashesOrHangsAWindow/1001 (800 ms)
[==========] 2 tests from 1 test suite ran. (1750 ms total)
[  PASSED  ] 2 tests.'
crash='Tracer caught signal 11: addr=0x7f0000000000 pc=0x55 sp=0x7f
==4242==LeakSanitizer has encountered a fatal error.'
failed_case='[  FAILED  ] InputStorm/KeptStormSeed.NeverCrashesOrHangsAWindow/1001 (800 ms)'

# name, whether it is run again, log
cases=(
    "whole run passed" yes "$parent_start
$child
$parent_end
$crash"
    "whole run passed, disabled cases told" yes "$parent_start
$child
$parent_end

  YOU HAVE 1 DISABLED TEST

$crash"
    "the parent crashed after the child's summary" no "$parent_start
$child
$crash"
    "an earlier case failed" no "$parent_start
$child
$failed_case
$parent_end
$crash"
    "a later case failed" no "$parent_start
$child
[       OK ] InputStorm.RandomInputNeverCrashesOrHangsAWindow (950 ms)
[ RUN      ] InputStorm/KeptStormSeed.NeverCrashesOrHangsAWindow/1001
$failed_case
[==========] 2 tests from 1 test suite ran. (1750 ms total)
[  PASSED  ] 1 test.
[  FAILED  ] 1 test, listed below:
$failed_case
$crash"
    "the summary passed fewer cases than started" no "$parent_start
$child
[==========] 2 tests from 1 test suite ran. (1750 ms total)
[  PASSED  ] 1 test.
$crash"
    "a sanitizer report" no "$parent_start
$child
==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602
$parent_end
$crash"
    "no crash" no "$parent_start
$child
$parent_end"
)

for ((i = 0; i < ${#cases[@]}; i += 3)); do
    name=${cases[i]} rerun=${cases[i + 1]}
    printf '%s\n' "${cases[i + 2]}" >"$dir/log"
    if "$check" "$dir/log"; then got=yes; else got=no; fi
    if [[ $got != "$rerun" ]]; then
        echo "$name: run again: $got, expected $rerun"
        failed=1
    fi
done
exit "$failed"
