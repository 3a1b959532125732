#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Milfos and plays it: in a window
# when there is a display, otherwise headless for a game minute, leaving a
# screenshot. Extra arguments go to the game (see `milfos --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
build=${MILFOS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMILFOS_TESTS=OFF -DMILFOS_BENCH=OFF
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/milfos" "$@"
fi
echo "No display: playing one game minute headless; the last frame goes to milfos-screenshot.png"
exec "$build/app/milfos" --headless --seconds 60 --screenshot milfos-screenshot.png "$@"
