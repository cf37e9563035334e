#!/usr/bin/env bash
# The developer's check before a stop (not part of ./test, which stays one GCC build): builds the
# tree with clang into build-clang/, warnings as errors, runs the suite on that build, then the
# lint (scripts/lint.sh) over the same compile commands. Exits 0 only when all three pass.
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh check
start=$SECONDS
step() { echo "== check: $1 ($((SECONDS - start)) s in)"; }

step "clang build in build-clang/"
# File by file, without precompiled headers (cmake/BuildSpeed.cmake): each source compiles with
# its own includes alone, and the lint gets each one's own command.
plain=(-DWELDRUN_UNITY=OFF -DWELDRUN_PCH=OFF)
if [[ -f build-clang/CMakeCache.txt ]]; then
  cmake -S . -B build-clang "${plain[@]}" >/dev/null # a folder configured before these options
fi
WELDRUN_BUILD_DIR=build-clang scripts/build.sh -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${plain[@]}"
if ! grep -q "^CMAKE_CXX_COMPILER:.*clang" build-clang/CMakeCache.txt; then
  echo "error: build-clang/ was configured with another compiler; remove it and run again" >&2
  exit 1
fi

step "tests on the clang build"
# The browser tests play the em++ build, which ./test covers; everything else runs on clang's.
(cd build-clang && ctest --output-on-failure -j"${WELDRUN_JOBS:-$(nproc)}" -E '^BrowserTests$' "$@")

step "lint"
WELDRUN_LINT_BUILD_DIR=build-clang scripts/lint.sh
step "passed"
