#!/usr/bin/env bash
# Runs the browser tests against build-web/site: installs puppeteer-core here (npm, no browser
# download: the tests drive Debian's Chromium), serves the site on a free local port, runs
# browser-tests.mjs. Skips (exit 77) when the web build or Chromium is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
site="${1:-$root/build-web/site}"
[[ -f "$site/index.html" ]] || { echo "no web build in $site (scripts/web.sh); skipping"; exit 77; }
command -v chromium >/dev/null || { echo "chromium is not installed; skipping"; exit 77; }
if [[ ! -d "$here/node_modules/puppeteer-core" ]]; then
  export PUPPETEER_SKIP_DOWNLOAD=1
  (cd "$here" && npm install --no-audit --no-fund --loglevel=error >&2)
fi
log=$(mktemp)
python3 "$root/scripts/web-serve.py" --root "$site" --port 0 > "$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "served at" "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$log" | head -1)
[[ -n "$url" ]] || { cat "$log"; exit 1; }
node "$here/browser-tests.mjs" "$url" "$site"
