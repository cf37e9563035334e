#!/usr/bin/env bash
# Checks that the browser build is reproducible: builds the committed tree twice, in two
# checkouts at different paths with their own build folders and no compiler cache, and compares
# every file of the two sites (the build id included). Slow (two whole browser builds); the
# suite's cheap check (tests/web/reproducible-check.sh) looks for the usual causes in one build.
# Usage: scripts/web-reproducible.sh [COMMIT] (default HEAD). Exit 0 when the sites are equal.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
work=$(mktemp -d)
trap 'git worktree remove --force "$work/a" 2>/dev/null; git worktree remove --force "$work/checkout-b" 2>/dev/null; rm -rf "$work"' EXIT
for tree in a checkout-b; do
  git worktree add --detach -q "$work/$tree" "$commit"
  echo "building $commit in $work/$tree" >&2
  (cd "$work/$tree" && CCACHE_DISABLE=1 WELDRUN_JOBS="${WELDRUN_JOBS:-4}" scripts/web.sh >/dev/null)
done
if diff -r "$work/a/build-web/site" "$work/checkout-b/build-web/site" >/dev/null; then
  echo "reproducible: both builds of $commit are byte for byte the same ($(grep -o "var BUILD = '[0-9a-f]*'" "$work/a/build-web/site/page.js"))"
else
  echo "NOT reproducible: the two builds of $commit differ in:" >&2
  diff -rq "$work/a/build-web/site" "$work/checkout-b/build-web/site" >&2 || true
  exit 1
fi
