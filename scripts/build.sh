#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $WELDRUN_BUILD_DIR), warnings as errors. Extra
# arguments go to the first configure, after the defaults, so they can override them.
# ccache is used when it is installed (scripts/ccache-launcher.sh). WELDRUN_JOBS sets the number of
# parallel jobs (default: one per core); WELDRUN_BUILD_TARGETS the targets to build (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WELDRUN_BUILD_DIR:-build}"
source scripts/ccache-launcher.sh
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELDRUN_WERROR=ON "${launcher[@]}" "$@" >/dev/null
fi
targets=()
for target in ${WELDRUN_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" "${targets[@]}" -- -j"${WELDRUN_JOBS:-$(nproc)}"
