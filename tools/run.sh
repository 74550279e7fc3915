#!/usr/bin/env bash
# Installs what is missing, builds the optimised release and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELD_TESTS=OFF -DKELD_BENCH=ON
cmake --build build/release -j "$jobs"

if [ -x build/release/app/Keld ]; then
  exec build/release/app/Keld "$@"
fi
echo "The game program is not built yet. Running the newest working parts instead:"
echo "the benchmarks of the libraries that exist so far."
for b in build/release/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] && "$b" --benchmark_min_time=0.05
done
