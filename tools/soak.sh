#!/usr/bin/env bash
# The long plays that do not fit in the test suite, under the sanitizer build
# that tools/test.sh makes (build/test):
#   1. the soak: TURNS turns of the demo world played by the computer players
#      alone, a new game with the next seed whenever one ends, every world
#      invariant checked at each year's end; it prints the turns per second;
#   2. the long determinism plays: four turns of the full-size world three
#      times (twice in one process, once in a fresh one), three turn cycles
#      of the computer player twice, five years of self-play from one seed
#      twice, and the driver program's years in two processes.
# The suite runs short forms of the same tests.
#
#   tools/soak.sh [--turns N] [--seed N] [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."

turns=10000
seed=1
jobs=$(nproc)
usage() {
  echo "usage: tools/soak.sh [--turns N] [--seed N] [--jobs N]" >&2
  exit 2
}
while (($#)); do
  [[ $# -ge 2 && $2 =~ ^[0-9]+$ ]] || usage
  case $1 in
    --turns) turns=$2 ;;
    --seed) seed=$2 ;;
    --jobs) jobs=$2 ;;
    *) usage ;;
  esac
  shift 2
done
((turns > 0 && jobs > 0)) || usage

bash tools/deps.sh
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELD_SANITIZE=ON -DKELD_TESTS=ON \
  -DKELD_STRICT=ON >/dev/null
cmake --build "$build" -j "$jobs" --target selfplay_soak selfplay_tests game_flow_tests \
  game_ai_tests

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KELD_LOG_LEVEL=off

echo "== Soak: $turns turns from seed $seed, invariants at every year's end"
KELD_SOAK_TURNS=$turns KELD_SOAK_SEED=$seed "$build/tools/selfplay/selfplay_soak"

echo "== Long determinism plays"
export KELD_LONG_PLAYS=1
"$build/game/flow/game_flow_tests" --gtest_filter='Determinism.*'
"$build/game/ai/game_ai_tests" --gtest_filter='ComputerDeterminism.*'
"$build/tools/selfplay/selfplay_tests" --gtest_filter='SelfPlayDeterminism.*:SelfPlayProgram.*'
