#!/usr/bin/env bash
# The window edition's idle cost and start-up time (bench/WindowBench.cpp).
#   bench/window-bench.sh [BUILD_DIR]     (default: build)
# Without a display it runs under xvfb-run, with SDL's dummy sound driver;
# at a desktop it uses the real window and sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bench="$build/bin/window_bench"
if [ ! -x "$bench" ]; then
  cmake --build "$build" --target window_bench
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bench"
fi
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec xvfb-run --auto-servernum \
  --server-args="-screen 0 1280x1024x24 -noreset" "$bench"
