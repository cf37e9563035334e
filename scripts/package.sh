#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/ (no tests, no benchmarks, warnings
# not errors) and CPack's .deb in build-package/package/. Prints the package's path last. Extra
# arguments go to the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
WELDRUN_BUILD_DIR=build-package scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DWELDRUN_WERROR=OFF \
  -DWELDRUN_TESTS=OFF -DWELDRUN_BENCH=OFF "$@"
(cd build-package && cpack -G DEB -B package >/dev/null)
ls -1t build-package/package/*.deb | head -n 1
