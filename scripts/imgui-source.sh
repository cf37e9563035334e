#!/usr/bin/env bash
# Prints the folder of Dear ImGui's sources that the desktop build compiles in (cmake/Window.cmake
# runs it at configure time): Debian's source package of the libimgui-dev that apt has, unpacked
# once into the cache of scripts/debian-source.sh. The game compiles them with its own flags, so
# the hardening of a release reaches Dear ImGui too.
set -euo pipefail
source "$(dirname "$0")/debian-source.sh"
version=$(source_version libimgui-dev)
[[ -n "$version" ]] || { echo "error: apt knows no libimgui-dev (run scripts/deps.sh)" >&2; exit 1; }
tree="$debian_source_cache/imgui-$version/tree"
fetch_source imgui "$version" "$tree"
[[ -f "$tree/imgui.cpp" ]] || { echo "error: $tree has no imgui.cpp" >&2; exit 1; }
echo "$tree"
