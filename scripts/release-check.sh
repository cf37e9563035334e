#!/usr/bin/env bash
# Builds a Release (-O3) tree in build-release/ with warnings as errors, and runs every test in it.
# Separate from ./test, which builds once (RelWithDebInfo): run this before a release, or when
# changing code the optimiser might warn about. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f build-release/build.ninja ]]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DWELDRUN_WERROR=ON "${launcher[@]}" >/dev/null
fi
cmake --build build-release -- -j"$(nproc)"
cd build-release
ctest --output-on-failure -j"$(nproc)" "$@"
