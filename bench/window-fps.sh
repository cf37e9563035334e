#!/usr/bin/env bash
# The window's frame rate at a phone's size under software OpenGL: the game plays itself (the
# player bot) in a window on a virtual X server with Mesa's llvmpipe, and the runner's summary
# says where a drawn frame's time went (steps, render, swap) and its CPU time over all threads.
#   bench/window-fps.sh [WxH] [frames]        default 1080x1920, 1200 frames (20 s of game)
# LP_NUM_THREADS (llvmpipe's rasteriser threads, default one per CPU) is passed through. Timing
# on a shared machine swings with its load; the CPU time a frame swings less.
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-1080x1920}"
frames="${2:-1200}"
binary="${WELDRUN_BUILD_DIR:-build}/weldrun"
[[ -x "$binary" ]] || { echo "window-fps: build the game first (scripts/build.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "window-fps: needs xvfb-run (Debian package xvfb)" >&2; exit 1; }
width="${size%x*}" height="${size#*x}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null
xvfb-run -a -s "-screen 0 $((width + 64))x$((height + 64))x24 -nolisten tcp" \
  "$binary" --window "$size" --frames "$frames" --autoplay --mute --seed 7 --data-dir "$data" 2>/dev/null |
  grep '^weldrun window:'
