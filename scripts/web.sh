#!/usr/bin/env bash
# Builds the browser version into build-web/ (see README, "In a browser"): the game compiled
# with emscripten, its content and fonts packed beside it, our page, manifest, icons and service
# worker. The site to publish is build-web/site/. Extra arguments go to the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
# emscripten's JavaScript tools find Debian's node modules (acorn) there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

deps=$(scripts/web-deps.sh)
source scripts/ccache-launcher.sh
if [[ ! -f build-web/build.ninja ]]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DWELDRUN_WEB_DEPS="$deps" \
    -DWELDRUN_TESTS=OFF -DWELDRUN_BENCH=OFF -DWELDRUN_WINDOW=OFF "${launcher[@]}" "$@" >/dev/null
elif [[ "$(sed -n 's/^WELDRUN_WEB_DEPS:[A-Z]*=//p' build-web/CMakeCache.txt)" != "$deps" ]]; then
  cmake -S . -B build-web -DWELDRUN_WEB_DEPS="$deps" >/dev/null # the libraries were built again elsewhere
fi
# Debian's Python (with python3-fonttools), whatever python3 comes first on PATH.
/usr/bin/python3 scripts/web-pack.py content /usr/share/fonts/truetype/dejavu build-web/pack
cmake --build build-web -- -j"${WELDRUN_JOBS:-$(nproc)}"

# The site: our page and its files beside the program, tagged with this build's id so browsers
# and the offline copy never mix files of two builds. The same sources give the same bytes and
# so the same id (scripts/web-reproducible.sh checks it): the content package's id, which
# emscripten makes up at random, is derived from the package itself.
site=build-web/site
page=app/web/page
mkdir -p "$site/icons"
scripts/web-package-id.sh build-web/weldrun.data build-web/weldrun.js "$site/weldrun.js"
cp build-web/weldrun.wasm build-web/weldrun.data "$site/"
build_id=$(cat "$site/weldrun.js" "$site/weldrun.wasm" "$site/weldrun.data" "$page"/* | sha256sum | cut -c1-12)
substitute() {
  sed -e "s/@BUILD_ID@/$build_id/g" \
      -e "s/@WASM_BYTES@/$(stat -c %s build-web/weldrun.wasm)/g" \
      -e "s/@DATA_BYTES@/$(stat -c %s build-web/weldrun.data)/g" "$1" > "$2.tmp"
  mv "$2.tmp" "$2"
}
for file in index.html page.js sw.js manifest.webmanifest; do substitute "$page/$file" "$site/$file"; done
if [[ ! -f "$site/icons/icon-512.png" || scripts/web-icons.py -nt "$site/icons/icon-512.png" ]]; then
  python3 scripts/web-icons.py "$site/icons" 180 192 512
fi
# The remote configuration the page asks for: none given, the game's defaults (publishers put
# their own in its place).
[[ -f "$site/remote-config.json" ]] || echo '{}' > "$site/remote-config.json"
# Compressed copies beside each file, for hosts that serve them by Accept-Encoding
# (scripts/web-serve.py does).
/usr/bin/python3 scripts/web-compress.py "$site"
echo "web build $build_id in $site"
