#!/usr/bin/env bash
# Gives the content package its id from its own bytes: emscripten's file packager writes a random
# "package_uuid" into weldrun.js, which would make every link a new build. Writes JS_IN with the
# id of DATA into JS_OUT. Usage: web-package-id.sh DATA JS_IN JS_OUT
set -euo pipefail
data=$1 in=$2 out=$3
id=$(sha256sum "$data" | cut -c1-32)
uuid="${id:0:8}-${id:8:4}-${id:12:4}-${id:16:4}-${id:20:12}"
sed -E "s/\"package_uuid\": *\"[0-9a-f-]{36}\"/\"package_uuid\": \"$uuid\"/" "$in" > "$out.tmp"
grep -q "\"package_uuid\": \"$uuid\"" "$out.tmp" || { rm -f "$out.tmp"; echo "error: no package id in $in to fix" >&2; exit 1; }
mv "$out.tmp" "$out"
