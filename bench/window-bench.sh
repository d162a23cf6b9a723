#!/usr/bin/env bash
# The window edition's idle cost and start-up time (bench/WindowBench.cpp).
#   bench/window-bench.sh [BUILD_DIR [WIDTHxHEIGHT ...]]   (default: build,
#   1280x960 and 2880x2160)
# Without a display it runs under xvfb-run, with SDL's dummy sound driver;
# at a desktop it uses the real window and sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift $(( $# > 0 ? 1 : 0 ))
bench="$build/bin/window_bench"
if [ ! -x "$bench" ]; then
  cmake --build "$build" --target window_bench
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bench" "$@"
fi
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec xvfb-run --auto-servernum \
  --server-args="-screen 0 3000x2300x24 -noreset" "$bench" "$@"
