#!/usr/bin/env bash
# The README's one-command install, `deb=$(scripts/package.sh) && apt-get install -y "$deb"`, with
# a compile error: the error must reach the terminal (standard error), standard output stays
# empty (no path for apt-get), and the script fails. The compiler is replaced by a launcher that
# fails every compile the way a compiler does, so the test costs one configure.
# Usage: build-error-test.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/broken-compiler" <<'SCRIPT'
#!/bin/sh
echo "game.cpp:1:1: error: planted compile error" >&2
exit 1
SCRIPT
chmod +x "$work/broken-compiler"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

status=0
WELDRUN_PACKAGE_BUILD_DIR="$work/build" "$source/scripts/package.sh" -DCMAKE_CXX_COMPILER_LAUNCHER="$work/broken-compiler" \
  -DCMAKE_C_COMPILER_LAUNCHER="$work/broken-compiler" >"$work/out" 2>"$work/err" || status=$?
[[ $status -ne 0 ]] || fail "scripts/package.sh succeeded with a compile error"
[[ ! -s "$work/out" ]] || fail "scripts/package.sh printed on standard output: $(head -n 3 "$work/out")"
grep -q "planted compile error" "$work/err" || { tail -n 20 "$work/err" >&2; fail "the compile error is not on standard error"; }

if [[ $failures -gt 0 ]]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "build error test passed"
