#!/usr/bin/env bash
# Times grep -c on the benchmark's text and runs the search benchmark, so the
# two can be compared. Usage: bench/grep_compare.sh BUILD_DIR (configured
# with -DOVREL_BENCH=ON and built).
set -euo pipefail
build=${1:?build directory}
bin="$build/bench/search_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --write-text="$work/text.txt"
grep -c qzxjvkwqzxjvkw "$work/text.txt" >/dev/null   # warm the page cache
best=""
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    LC_ALL=C grep -c qzxjvkwqzxjvkw "$work/text.txt" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [[ -z "$best" || $ms -lt $best ]]; then best=$ms; fi
done
echo "grep -c: best of 5: ${best} ms on $(stat -c %s "$work/text.txt") bytes"
"$bin" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
