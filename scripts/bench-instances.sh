#!/usr/bin/env bash
# Reads benchmark names (as --benchmark_list_tests prints them) on standard input and prints
# the instances the benchmark check runs, as an anchored --benchmark_filter expression.
#
# An argument named for what it counts (one of the size names below) is a size: of each
# family (the name without its size arguments) only the first instance runs, so register the
# smallest size first. Every other named argument is a choice of work and runs at each of its
# values. An unnamed argument tells neither: the names that have one go to standard error
# and the exit status is 1.
set -euo pipefail

size_names='drawings|tickets|items|MB'

awk -v sizes="^(${size_names}):-?[0-9]+$" -v listed="${size_names//|/, }" '{
    count = split($0, parts, "/")
    family = parts[1]
    unnamed = 0
    for (i = 2; i <= count; ++i) {
        if (parts[i] ~ /^-?[0-9]+$/) unnamed = 1
        if (parts[i] !~ sizes) family = family "/" parts[i]
    }
    if (unnamed) {
        if (!refused) print "arguments without a name (ArgNames: sizes as " listed "):" > "/dev/stderr"
        refused = 1
        print "  " $0 > "/dev/stderr"
    }
    if (!(family in seen)) { seen[family] = 1; print }
}
END { exit refused }' | sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd '|' | sed 's/.*/^(&)$/'
