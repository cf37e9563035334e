#!/usr/bin/env bash
# Runs clang-tidy (14, with the checks in .clang-tidy) over the tree's own sources, in parallel,
# with the compile commands of the clang build in build-clang/ (or $WELDRUN_LINT_BUILD_DIR),
# which it configures when it is missing. Exits 0 only when no check reports anything.
# Usage: scripts/lint.sh [--no-cache] [FILE.cpp ...]   (default: every source the build
# compiles; the headers of ours that a source includes are checked with it). A source clean
# before, with the same text, headers, command and checks, is not checked again (the cache is
# build-clang/lint-cache/; see scripts/lint-run.py).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WELDRUN_LINT_BUILD_DIR:-build-clang}"
tidy="${CLANG_TIDY:-clang-tidy-14}"
command -v "$tidy" >/dev/null || { echo "error: $tidy is missing (scripts/deps.sh check installs it)" >&2; exit 1; }

if [[ ! -f "$dir/compile_commands.json" ]]; then
  source scripts/ccache-launcher.sh
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DWELDRUN_WERROR=ON -DWELDRUN_UNITY=OFF -DWELDRUN_PCH=OFF "${launcher[@]}" >/dev/null
fi
# The generated headers a source includes (the build info: version and revision).
cmake --build "$dir" --target weldrun_build_info >/dev/null

exec python3 scripts/lint-run.py --build "$dir" --root . --tidy "$tidy" --jobs "${LINT_JOBS:-$(nproc)}" "$@"
