#!/usr/bin/env bash
# Installs what is missing, then runs every check CI runs:
#   1. the formatting of every tracked source (clang-format),
#   2. one Clang build with AddressSanitizer and UndefinedBehaviorSanitizer,
#      every library also instrumented for libFuzzer, production code under
#      strict warnings as errors, every test program and every fuzz target;
#      and a GCC build of the production code alone under the same strict
#      warnings (tools/builds.sh configures both),
#   3. every test, under the sanitizers,
#   4. the CMake target graph has no cycle,
#   5. every fuzz target for 10 seconds from its seeds, as many side by side
#      as there are cores (tools/fuzz.sh SECONDS runs them for longer).
# Each step prints its time, and the run ends with all of them: the budget
# in docs/CODINGSTYLE.md is kept by these figures. The long plays (the
# 10,000-turn soak and the long determinism plays) are tools/soak.sh, not
# part of this run.
set -euo pipefail
cd "$(dirname "$0")/.."

times=()
step_name=""
step_start=$SECONDS
# Ends the step under way (printing its time) and starts the next, if any.
step() {
  if [[ -n $step_name ]]; then
    local took=$((SECONDS - step_start))
    times+=("$(printf '%-10s %5d s' "$step_name" "$took")")
    echo "== $step_name: $took s"
  fi
  step_name=${1:-}
  step_start=$SECONDS
  if [[ -n $step_name ]]; then
    echo "== $step_name${2:+: $2}"
  fi
}

jobs=$(nproc)

step install "packages missing from this machine"
bash tools/deps.sh

step format "every tracked source"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror

step build "Clang: sanitizers, libFuzzer, tests; GCC: production code; strict warnings"
source tools/builds.sh
configure_test_build
cmake --build build/test -j "$jobs"
configure_strict_build
cmake --build build/strict -j "$jobs"

step tests "every test, $jobs at a time"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

step graph "the target graph has no cycle"
cmake --graphviz=build/test/graph/keld.dot build/test > /dev/null
build/test/tools/check_layers --dot build/test/graph/keld.dot

step fuzz "every fuzz target, 10 seconds each"
bash tools/fuzz.sh 10 "$jobs"

step
echo "== Times on $jobs cores"
printf '%s\n' "${times[@]}"
echo "total      $(printf '%5d' "$SECONDS") s"
