#!/usr/bin/env bash
# The cheap half of scripts/web-reproducible.sh, on the suite's one browser build: nothing in the
# site names the folder it was built in, the content package's id is the one derived from the
# package (not emscripten's random one), and the build id is the one its files give. Skips
# (exit 77) without a web build. Usage: reproducible-check.sh SOURCE_DIR SITE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
site=$2
[[ -f "$site/weldrun.wasm" ]] || { echo "no web build in $site; skipping"; exit 77; }
status=0
for file in weldrun.wasm weldrun.js weldrun.data; do
  if grep -qaF "$source_dir" "$site/$file"; then
    echo "FAIL: $file names the source folder $source_dir"; status=1
  fi
done
data_id=$(sha256sum "$site/weldrun.data" | cut -c1-32)
uuid="${data_id:0:8}-${data_id:8:4}-${data_id:12:4}-${data_id:16:4}-${data_id:20:12}"
grep -qF "\"package_uuid\": \"$uuid\"" "$site/weldrun.js" || { echo "FAIL: the content package's id is not derived from it"; status=1; }
build=$(grep -o "var BUILD = '[0-9a-f]*'" "$site/page.js" | cut -d"'" -f2)
expected=$(cat "$site/weldrun.js" "$site/weldrun.wasm" "$site/weldrun.data" "$source_dir"/app/web/page/* | sha256sum | cut -c1-12)
[[ "$build" == "$expected" ]] || { echo "FAIL: build id $build, but the files give $expected (a stale site?)"; status=1; }
[[ $status -eq 0 ]] && echo "ok: no source paths, a derived package id, build id $build"
exit $status
