#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build (build/test, configured by
# tools/builds.sh: Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, production code under the strict warnings),
# writes their seed corpora with the project's test-file writers, and runs
# each target for SECONDS from its seeds. Fails when a target reports a
# finding (crash, sanitizer report, leak, timeout or out-of-memory); the
# finding is kept in build/test/findings.
#
#   tools/fuzz.sh SECONDS [JOBS]
#
# JOBS (default 4) is both the build parallelism and how many targets run at
# once.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh SECONDS [JOBS]" >&2
  exit 2
fi
seconds=$1
jobs=${2:-4}
build=build/test

# Every target fuzz/CMakeLists.txt builds (files named *_fuzzer.cpp), and
# the writer of their seeds.
targets=()
for source in fuzz/*_fuzzer.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
source tools/builds.sh
configure_test_build
cmake --build "$build" -j "$jobs" --target fuzz_seeds "${targets[@]}"
echo "fuzz build: $SECONDS s"

seeds=$build/seeds
rm -rf "$seeds" "$build/corpus" "$build/findings" "$build/logs"
"$build/fuzz/fuzz_seeds" "$seeds"
mkdir -p "$build/corpus" "$build/findings" "$build/logs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export KELD_LOG_LEVEL=off

run_one() {
  local target=$1 longest
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  # Inputs may grow to the longest seed (at least 4 KiB), so a reader of whole
  # files (a save, a scenario) is fuzzed past its header checks.
  longest=$(find "$seeds/$target" -type f -printf '%s\n' | sort -n | tail -n 1)
  longest=$(( ${longest:-0} > 4096 ? longest : 4096 ))
  # The corpus folder collects what the run finds; the seeds stay as written.
  "$build/fuzz/$target" "$build/corpus/$target" "$seeds/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$longest" \
    -artifact_prefix="$build/findings/$target/" -print_final_stats=1 \
    >"$build/logs/$target.log" 2>&1
}

pids=()
names=()
status=0
wait_one() {
  local pid=${pids[0]} name=${names[0]}
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
  if wait "$pid"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" |
             grep -o '[0-9]*$' || echo '?')
    echo "$name: clean, $runs runs"
  else
    echo "$name: FINDING (log: $build/logs/$name.log)"
    tail -n 30 "$build/logs/$name.log"
    status=1
  fi
}
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  if (( ${#pids[@]} >= jobs )); then
    wait_one
  fi
done
while (( ${#pids[@]} > 0 )); do
  wait_one
done
echo "fuzz build and runs: $SECONDS s"
exit $status
