#!/usr/bin/env bash
# Usage: leak-checker-crash.sh <log of a test program run under the sanitizers>
# Succeeds when the run's only fault is the leak checker crashing in its own thread at exit
# ("Tracer caught signal"): no sanitizer report anywhere, no case failed anywhere, and the
# program's own summary, the last of the log, ran every case it started and passed them all
# before the crash. A child's output that a program forwards (the input storm's) has a summary
# of its own; it does not stand for the program's.
set -euo pipefail
log=$1
report_start='^==[0-9]*==ERROR\|runtime error:'
! grep -q "$report_start" "$log" &&
    awk '
        /^\[==========\] Running [0-9]+ tests? from/ { if (started++ == 0) cases = $3 }
        /^\[==========\] [0-9]+ tests? from .* ran/ { ended++; passed = -1; summary = 1; next }
        /^\[  FAILED  \]/ { failed = 1 }
        /^\[  PASSED  \] [0-9]+ tests?\./ { if (summary) passed = $4 }
        NF && !/YOU HAVE [0-9]+ DISABLED/ { summary = 0 }
        /^Tracer caught signal/ && !crashed {
            crashed = 1
            whole = started > 0 && ended == started && passed == cases
        }
        END { exit !(crashed && whole && !failed) }' "$log"
