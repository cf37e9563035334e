#!/usr/bin/env bash
# Configures (once) and builds into build/, warnings as errors. Extra arguments go to the first
# configure.
# ccache is used when it is installed; CCACHE_BASEDIR lets checkouts in other folders share it.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELDRUN_WERROR=ON "${launcher[@]}" "$@" >/dev/null
fi
cmake --build build -- -j"$(nproc)"
