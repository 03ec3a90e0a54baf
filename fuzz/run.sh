#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a bounded
# time, two at a time, from its seed corpus with a fixed seed (so a run
# explores the same inputs in the same order). Prints the executions each
# reached; a failing input is kept under fuzz/crashes/<target>/, where the
# unit tests replay it from then on.
# usage: fuzz/run.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOVREL_FUZZ=ON -DOVREL_TESTS=OFF >/dev/null
cmake --build build-fuzz
WORK=$(mktemp -d /tmp/ovrel-fuzz-run.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local t=$1
  mkdir -p "$WORK/$t/corpus" "$WORK/$t/artifacts"
  local rc=0
  build-fuzz/fuzz/fuzz_$t "$WORK/$t/corpus" fuzz/corpus/$t -max_total_time="$SECONDS_EACH" \
    -max_len=65536 -timeout=30 -seed=1 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$WORK/$t/artifacts/" >"$WORK/$t/log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$WORK/$t/log" | grep -o '[0-9]*$' || echo 0)
  if [ $rc -ne 0 ]; then
    mkdir -p fuzz/crashes/$t
    cp "$WORK/$t/artifacts/"* fuzz/crashes/$t/ 2>/dev/null || true
    echo "fuzz $t: FAILED after $runs executions (input kept in fuzz/crashes/$t/)"
    grep -E 'ERROR|SUMMARY|runtime error' "$WORK/$t/log" | head -5
    return 1
  fi
  echo "fuzz $t: $runs executions in ${SECONDS_EACH}s, no failure"
}

status=0
targets=(file_roundtrip journal key_decoder macro pattern)
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for t in "${targets[@]:i:2}"; do
    run_one "$t" > "$WORK/$t.result" & pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  for t in "${targets[@]:i:2}"; do cat "$WORK/$t.result"; done
done
exit $status
