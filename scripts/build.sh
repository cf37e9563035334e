#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $WELDRUN_BUILD_DIR), warnings as errors. Extra
# arguments go to the first configure, after the defaults, so they can override them.
# ccache is used when it is installed; CCACHE_BASEDIR lets checkouts in other folders share it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WELDRUN_BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELDRUN_WERROR=ON "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$dir" -- -j"$(nproc)"
