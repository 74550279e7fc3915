#!/usr/bin/env bash
# Installs what is missing, then runs every check CI runs:
#   1. the formatting of every tracked source (clang-format),
#   2. a GCC build with AddressSanitizer and UndefinedBehaviorSanitizer,
#      production code under strict warnings as errors, and every test,
#   3. the CMake target graph has no cycle,
#   4. a Clang build of the production code under the same strict warnings,
#      instrumented for libFuzzer, and every fuzz target for 30 seconds from
#      its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc)

echo "== Formatting"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror

echo "== GCC, sanitizers, strict warnings, every test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELD_SANITIZE=ON -DKELD_TESTS=ON \
  -DKELD_STRICT=ON
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

echo "== Target graph"
cmake --graphviz=build/test/graph/keld.dot build/test > /dev/null
build/test/tools/check_layers --dot build/test/graph/keld.dot

echo "== Clang, strict warnings; fuzz targets, 30 seconds each"
bash tools/fuzz.sh 30 "$jobs"
