#!/usr/bin/env bash
# The game's hardening as Debian checks it (hardening-check, from devscripts): a position
# independent executable, the stack protector, fortified libc calls, read-only relocations bound
# at start-up, stack clash protection and control-flow protection (x86's IBT and shadow stack
# marks). The linker marks a program for control-flow protection only when every object in it is
# marked, and where the C library's start files (Scrt1.o, crti.o, crtn.o) are not (Debian 12 builds
# glibc without it) no program can be: there the test checks the rest with hardening-check, and
# the mark on every object the build compiles for the game (Dear ImGui's included) and links in.
# Usage: hardening-test.sh BUILD_DIR BINARY   (BINARY: the build's weldrun or the package's)
set -euo pipefail
build=$1 binary=$2
command -v hardening-check >/dev/null || { echo "hardening-check is missing (devscripts; scripts/deps.sh test)" >&2; exit 1; }
mark='x86 feature: IBT, SHSTK'

unmarked=()
for file in Scrt1.o crti.o crtn.o; do
  readelf -n "$(c++ -print-file-name=$file)" | grep -qF "$mark" || unmarked+=("$file")
done
if [[ ${#unmarked[@]} -eq 0 ]]; then
  hardening-check "$binary"
  exit
fi
echo "The C library's ${unmarked[*]} carry no control-flow protection marks: the game's own objects are checked for them"
hardening-check --nocfprotection "$binary"

# The objects and static libraries (ours, or a system's) that the build's weldrun links.
mapfile -t inputs < <(ninja -C "$build" -t query weldrun |
  awk '/^  input:/ { inside = 1; next } /^  outputs:/ { inside = 0 } inside { sub(/^ *(\|\|? )?/, ""); if ($0 ~ /\.(o|a)$/ && !seen[$0]++) print }')
[[ ${#inputs[@]} -ge 2 ]] || { echo "FAILED: found no objects that weldrun links in $build" >&2; exit 1; }
[[ " ${inputs[*]} " == *"libimgui.a "* ]] || { echo "FAILED: weldrun does not link the Dear ImGui the build compiles" >&2; exit 1; }
missing=$(for input in "${inputs[@]}"; do
  [[ $input == /* ]] || input="$build/$input"
  # An archive's members each start with "File: lib.a(member.o)"; an object has one part.
  readelf -n "$input" | awk -v mark="$mark" -v object="$input" '
    BEGIN { if (object !~ /\.a$/) name = object }
    /^File: / { if (name != "" && !marked) print name; name = $2; marked = 0; next }
    index($0, mark) { marked = 1 }
    END { if (name != "" && !marked) print name }'
done)
if [[ -n "$missing" ]]; then
  echo "FAILED: objects without control-flow protection:" >&2
  echo "$missing" | head -n 20 >&2
  exit 1
fi
echo "${#inputs[@]} objects and libraries linked into weldrun, each with control-flow protection"
