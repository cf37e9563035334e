#!/usr/bin/env bash
# Builds a Release (-O3) tree in build-release/ with warnings as errors, and runs every test in it.
# Separate from ./test, which builds once (RelWithDebInfo): run this before a release, or when
# changing code the optimiser might warn about. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
WELDRUN_BUILD_DIR=build-release scripts/build.sh -DCMAKE_BUILD_TYPE=Release
cd build-release
ctest --output-on-failure -j"$(nproc)" "$@"
