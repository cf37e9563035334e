#!/usr/bin/env bash
# Builds the Debian package: a package build in build-package/ (Release with Debian's hardening
# flags, no source-tree fallback, no tests, no benchmarks, warnings not errors) and CPack's .deb
# (with its -dbgsym package of debug symbols) in build-package/package/. Everything it says, the
# build's output and errors included, goes to standard error; standard output is the .deb's
# absolute path alone, so `deb=$(scripts/package.sh) && apt-get install -y "$deb"` installs it and
# a failed build shows why. Extra arguments go to the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${WELDRUN_PACKAGE_BUILD_DIR:-build-package}
{
  scripts/deps.sh package
  echo "Building the package in $dir/ (a first build takes a few minutes)"
  WELDRUN_BUILD_DIR=$dir scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DWELDRUN_PACKAGE=ON -DWELDRUN_WERROR=OFF \
    -DWELDRUN_TESTS=OFF -DWELDRUN_BENCH=OFF "$@"
  rm -rf "$dir/package"
  (cd "$dir" && cpack -G DEB -B package)
} >&2
deb=$(ls -1 "$PWD/$dir"/package/weldrun_*.deb)
echo "$deb"
