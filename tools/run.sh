#!/usr/bin/env bash
# Installs what is missing, builds the optimised release and runs the game
# on the demo data (options such as --data DIR go to it). Without a display
# (none of DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set) it says so and
# runs ten years of headless self-play instead (options such as --seed N or
# --data DIR go to the driver).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELD_TESTS=OFF
cmake --build build/release -j "$jobs"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec build/release/app/Keld "$@"
fi
echo "No display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are all unset): instead of"
echo "the game, the computer players play the demo world by themselves for ten years,"
echo "headless (build/release/demo_data):"
exec build/release/tools/selfplay/keld_selfplay --years 10 "$@"
