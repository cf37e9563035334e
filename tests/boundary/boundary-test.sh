#!/usr/bin/env bash
# The engine-boundary check itself: over a small tree in a temporary folder, a clean engine passes,
# and each planted include of a game folder or mention of the game fails, naming the file and line.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-engine-boundary.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

plant() { # $1: file under engine/, $2: its text. Makes a fresh tree with a clean engine and that file.
  rm -rf "$work/tree"
  mkdir -p "$work/tree/engine/core" "$work/tree/engine/scene"
  printf '#pragma once\n#include "engine/core/Log.h"\n#include <vector>\n// The core of the scene: a weld of parts, running fast.\n' \
    > "$work/tree/engine/scene/Clean.h"
  printf 'namespace Engine {}\n' > "$work/tree/engine/core/Clean.cpp"
  if [[ -n "$1" ]]; then
    mkdir -p "$(dirname "$work/tree/engine/$1")"
    printf '%s\n' "$2" > "$work/tree/engine/$1"
  fi
}

expect_clean() { # $1: case name
  if ! out="$("$check" "$work/tree" 2>&1)"; then fail "$1: a clean engine was refused: $out"; fi
}
expect_caught() { # $1: case name, $2: the file:line the report must name
  local rc=0
  out="$("$check" "$work/tree" 2>&1)" || rc=$?
  if [[ $rc -ne 1 ]]; then fail "$1: expected exit 1, got $rc: $out"; return; fi
  if [[ "$out" != *"engine/$2"* ]]; then fail "$1: the report does not name engine/$2: $out"; fi
}

plant "" ""
expect_clean "clean engine"
plant "scene/Uses.cpp" '#include "engine/ui/Button.h"'
expect_clean "an engine include"
plant "scene/Uses.cpp" '#include "../core/Clean.cpp"'
expect_clean "a relative include inside the engine"

# A table of planted lines: file, text, the file:line the report must name.
while IFS='|' read -r file text where; do
  [[ -z "$file" ]] && continue
  plant "$file" "$text"
  expect_caught "$file: $text" "$where"
done <<'CASES'
scene/Bad.cpp|#include "core/level/GameManager.h"|scene/Bad.cpp:1
scene/Bad.h|  #  include <gameplay/weld/Welder.h>|scene/Bad.h:1
core/Bad.cpp|#include "../../progression/final/Final.h"|core/Bad.cpp:1
ui/Bad.cpp|#include "ui/framework/UIManager.h"|ui/Bad.cpp:1
Bad.cpp|#include "liveops/ads/AdsManager.h"|Bad.cpp:1
Bad.cpp|#include "publisher/Pelinor.h"|Bad.cpp:1
Bad.cpp|#include "app/GameSetup.h"|Bad.cpp:1
scene/Name.cpp|const char* folder = "weldrun";|scene/Name.cpp:1
scene/Name.h|// Made for Weld Run.|scene/Name.h:1
README.md|Saves under WELDRUN_DATA.|README.md:1
scene/Name.cpp|namespace Zalt::Core {}|scene/Name.cpp:1
CMakeLists.txt|set(X weld-run)|CMakeLists.txt:1
scene/Bad.cpp|#include "engine/../core/level/GameManager.h"|scene/Bad.cpp:1
scene/Bad.cpp|#include "../scene/../../other/Thing.h"|scene/Bad.cpp:1
scene/Bad.h|#include <engine/../../x.h>|scene/Bad.h:1
scene/Sdk.cpp|void Show() { IronSource::ShowBanner(); }|scene/Sdk.cpp:1
scene/Sdk.h|namespace Pelinor { class Log; }|scene/Sdk.h:1
CASES

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "the engine-boundary check catches every planted case"
