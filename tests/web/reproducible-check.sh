#!/usr/bin/env bash
# The cheap half of scripts/web-reproducible.sh, on the suite's one browser build: nothing in the
# site names the folders it was built from (the sources, the libraries' cache, the home folder),
# the content package's id is the one derived from the package (not emscripten's random one),
# the build id is the one its files give, and the program linked again from the same objects in
# another folder gives the same bytes (about a minute of CPU: the link and its optimiser are
# where time stamps, random ids and output paths would creep in; the compiles' paths are what
# the first check looks for). Skips (exit 77) without a web build.
# Usage: reproducible-check.sh SOURCE_DIR SITE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
site=$(cd "$2" 2>/dev/null && pwd || echo "$2")
[[ -f "$site/weldrun.wasm" ]] || { echo "no web build in $site; skipping"; exit 77; }
build=$(dirname "$site")
status=0
deps=$(sed -n 's/^WELDRUN_WEB_DEPS:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
home=()
[[ ${#HOME} -gt 1 ]] && home=("$HOME/")
for folder in "$source_dir" "$build" ${deps:+"$deps"} "${home[@]}"; do
  for file in weldrun.wasm weldrun.js weldrun.data; do
    if grep -qaF "$folder" "$site/$file"; then
      echo "FAIL: $file names the build machine's folder $folder"; status=1
    fi
  done
done
data_id=$(sha256sum "$site/weldrun.data" | cut -c1-32)
uuid="${data_id:0:8}-${data_id:8:4}-${data_id:12:4}-${data_id:16:4}-${data_id:20:12}"
grep -qF "\"package_uuid\": \"$uuid\"" "$site/weldrun.js" || { echo "FAIL: the content package's id is not derived from it"; status=1; }
build_id=$(grep -o "var BUILD = '[0-9a-f]*'" "$site/page.js" | cut -d"'" -f2)
expected=$(cat "$site/weldrun.js" "$site/weldrun.wasm" "$site/weldrun.data" "$source_dir"/app/web/page/* | sha256sum | cut -c1-12)
[[ "$build_id" == "$expected" ]] || { echo "FAIL: build id $build_id, but the files give $expected (a stale site?)"; status=1; }

# The link again, in a folder of its own that sees the build's objects and libraries.
link=$(cd "$build" && ninja -t commands weldrun.js | tail -1 | sed -e 's/^: && //' -e 's/ && :$//')
if [[ "$link" != *" -o weldrun.js"* ]]; then
  echo "FAIL: no link command for weldrun.js in $build"; exit 1
fi
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
for entry in "$build"/*; do
  case $(basename "$entry") in weldrun.js | weldrun.wasm | weldrun.data | site) ;; *) ln -s "$entry" "$again/" ;; esac
done
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" # emscripten's JavaScript tools (acorn)
if ! (cd "$again" && eval "$link") > "$again/link.log" 2>&1; then
  cat "$again/link.log"; echo "FAIL: the link again did not run"; exit 1
fi
"$source_dir/scripts/web-package-id.sh" "$again/weldrun.data" "$again/weldrun.js" "$again/weldrun.site.js"
for file in weldrun.wasm weldrun.data weldrun.site.js; do
  ours=${file/.site/}
  cmp -s "$again/$file" "$site/$ours" || { echo "FAIL: $ours linked again in another folder differs from the site's"; status=1; }
done
[[ $status -eq 0 ]] && echo "ok: no build machine's folders, a derived package id, build id $build_id, the same bytes linked again"
exit $status
