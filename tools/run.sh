#!/usr/bin/env bash
# Installs what is missing, builds the optimised release and runs it: the
# game, or while it cannot be built, ten years of headless self-play on the
# demo data (options such as --seed N or --data DIR go to the driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELD_TESTS=OFF
cmake --build build/release -j "$jobs"

if [ -x build/release/app/Keld ]; then
  exec build/release/app/Keld "$@"
fi
echo "The game program is not built yet. Instead, the computer players play the"
echo "demo world by themselves for ten years, headless (build/release/demo_data):"
exec build/release/tools/selfplay/keld_selfplay --years 10 "$@"
