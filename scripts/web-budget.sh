#!/usr/bin/env bash
# The browser build's budgets: bytes downloaded (raw and gzip-compressed), the first frame after
# the page opens from localhost, and the cost of a frame in headless Chromium against the native
# headless runner (600 frames of the start screen each). Builds both first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
scripts/web.sh >/dev/null
site=build-web/site

raw=0; packed=0
printf '%-22s %10s %10s\n' file bytes gzip
for file in index.html page.js weldrun.js weldrun.wasm weldrun.data manifest.webmanifest; do
  r=$(stat -c %s "$site/$file"); g=$(gzip -9 -c "$site/$file" | wc -c)
  raw=$((raw + r)); packed=$((packed + g))
  printf '%-22s %10d %10d\n' "$file" "$r" "$g"
done
printf '%-22s %10d %10d   (budget 6 MB raw, 2.5 MB gzip: %s)\n' total "$raw" "$packed" \
  "$([[ $raw -le 6000000 && $packed -le 2500000 ]] && echo within || echo OVER)"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
build/weldrun --headless --frames 600 --data-dir "$data/native" >/dev/null
native_ms=$(echo "($(date +%s.%N) - $start) * 1000 / 600" | bc -l)

[[ -d tests/web/node_modules/puppeteer-core ]] || (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >&2)
python3 scripts/web-serve.py --port 0 > "$data/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 50); do grep -q "served at" "$data/serve.log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$data/serve.log" | head -1)
web=$(node tests/web/budget.mjs "$url")
python3 - "$web" "$native_ms" <<'PY'
import json, sys
web, native = json.loads(sys.argv[1]), float(sys.argv[2])
update = web["meanFrameMs"] - web["meanRenderMs"]
print(f"first frame: {web['firstFrameMs']:.0f} ms after the page opened (budget 2000 ms)")
print(f"frame cost, browser: {web['meanFrameMs']:.2f} ms ({update:.2f} ms without drawing, {web['meanRenderMs']:.2f} ms drawing)")
print(f"frame cost, native headless (includes start-up): {native:.2f} ms")
print(f"ratio browser / native, without drawing: {update / native:.2f}")
PY
