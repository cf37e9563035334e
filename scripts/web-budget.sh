#!/usr/bin/env bash
# The browser build's budgets: bytes downloaded (raw, gzip and brotli), the first frame after the
# page opens from localhost, and frames in headless Chromium (software WebGL): the real frame
# interval (requestAnimationFrame to requestAnimationFrame) at a phone's 540x960 @1x and
# 390x844 @3x side by side, the game's own share of it and the rest (the GPU's work and the
# browser's), and the game's cost against the native headless runner. Builds both first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
scripts/web.sh >/dev/null
# Arguments: the screens to measure (WIDTHxHEIGHT@RATIO[:QUALITY]; default 540x960@1 390x844@3).
site=build-web/site

raw=0; packed=0; brotli=0
printf '%-22s %10s %10s %10s\n' file bytes gzip brotli
for file in index.html page.js weldrun.js weldrun.wasm weldrun.data manifest.webmanifest; do
  r=$(stat -c %s "$site/$file"); g=$(stat -c %s "$site/$file.gz"); b=$(stat -c %s "$site/$file.br")
  raw=$((raw + r)); packed=$((packed + g)); brotli=$((brotli + b))
  printf '%-22s %10d %10d %10d\n' "$file" "$r" "$g" "$b"
done
printf '%-22s %10d %10d %10d   (budget 6 MB raw, 2.5 MB gzip: %s)\n' total "$raw" "$packed" "$brotli" \
  "$([[ $raw -le 6000000 && $packed -le 2500000 ]] && echo within || echo OVER)"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
build/weldrun --headless --frames 600 --data-dir "$data/native" >/dev/null 2>&1
native_ms=$(echo "($(date +%s.%N) - $start) * 1000 / 600" | bc -l)

[[ -d tests/web/node_modules/puppeteer-core ]] || (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >&2)
python3 scripts/web-serve.py --port 0 > "$data/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 50); do grep -q "served at" "$data/serve.log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$data/serve.log" | head -1)
web=$(node tests/web/budget.mjs "$url" "$@")
python3 - "$web" "$native_ms" <<'PY'
import json, sys
lines, native = [json.loads(line) for line in sys.argv[1].splitlines() if line.strip()], float(sys.argv[2])
print(f"first frame: {lines[0]['firstFrameMs']:.0f} ms after the page opened (budget 2000 ms)")
print(f"{'screen':<16} {'interval':>9} {'fps':>5} {'game':>8} {'GPU+rest':>9}  quality (buffer ratio, scene scale, samples, buffer), draw calls")
for web in lines:
    share = web["restMs"] / web["intervalMs"] * 100 if web["intervalMs"] > 0 else 0
    print(f"{web['screen']:<16} {web['intervalMs']:7.1f}ms {web['fps']:5.1f} {web['gameMs']:6.2f}ms "
          f"{web['restMs']:7.1f}ms  {web['quality']} ({web['pixelRatio']:g}x, {web['sceneScale']:g}, "
          f"{web['sceneSamples']}, {web['drawable'][0]:.0f}x{web['drawable'][1]:.0f}), {web['drawCalls']:.0f} draws; "
          f"GPU and browser {share:.0f}% of the interval")
print(f"frame cost, native headless (includes start-up): {native:.2f} ms")
print(f"ratio browser game time / native: {lines[0]['gameMs'] / native:.2f}")
PY
