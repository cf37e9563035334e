#!/usr/bin/env bash
# Builds the C++ libraries the browser version links that Debian ships only for the host:
# Bullet (collision and dynamics) and Dear ImGui, from their Debian source packages, compiled
# with em++ into a cache shared by every checkout on the machine. Prints the folder that holds
# include/ and lib/ for them.
#
# The cache key is the emscripten version, each source package's version and the way they are
# compiled, so a new toolchain or a new Debian upload rebuilds, and nothing else does.
# Cache: $WELDRUN_WEB_CACHE (default ~/.cache/weldrun-web).
set -euo pipefail

cache="${WELDRUN_WEB_CACHE:-$HOME/.cache/weldrun-web}"
emscripten_version=$(em++ --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
[[ -n "$emscripten_version" ]] || { echo "error: cannot tell the emscripten version (em++ --version)" >&2; exit 1; }

# source_version, fetch_source: the Debian sources, shared with the desktop build's Dear ImGui.
source "$(dirname "$0")/debian-source.sh"

compile_library() { # name, output folder, flags..., -- sources...
  local name=$1 out=$2; shift 2
  local flags=() objects=()
  while [[ $1 != -- ]]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$out/obj" "$out/lib"
  for source in "$@"; do
    local object="$out/obj/$(basename "${source%.*}").o"
    objects+=("$object")
    # Their source paths (in asserts' messages) as the same short name on every machine.
    em++ -std=c++17 -O2 -w -ffile-prefix-map="$cache/src"=deps "${flags[@]}" -c "$source" -o "$object" &
  done
  wait
  rm -f "$out/lib/lib$name.a"
  emar rcs "$out/lib/lib$name.a" "${objects[@]}"
}

bullet_version=$(source_version libbullet-dev)
imgui_version=$(source_version libimgui-dev)
[[ -n "$bullet_version" && -n "$imgui_version" ]] || {
  echo "error: apt knows no libbullet-dev or libimgui-dev (run scripts/deps.sh)" >&2; exit 1; }

# (-2: built with their source paths mapped.)
root="$cache/emscripten-$emscripten_version/bullet-$bullet_version+imgui-$imgui_version-2"
if [[ ! -f "$root/.complete" ]]; then
  echo "Building Bullet $bullet_version and Dear ImGui $imgui_version with em++ into $root" >&2
  rm -rf "$root"
  mkdir -p "$root/include/imgui"
  bullet="$cache/src/bullet-$bullet_version/tree"
  imgui="$cache/src/imgui-$imgui_version/tree"
  fetch_source bullet "$bullet_version" "$bullet"
  fetch_source imgui "$imgui_version" "$imgui"

  # The game uses Bullet's collision world, its rigid bodies and the maths under them.
  compile_library bullet "$root" -I"$bullet/src" -- \
    "$bullet/src/btLinearMathAll.cpp" "$bullet/src/btBulletCollisionAll.cpp" "$bullet/src/btBulletDynamicsAll.cpp"
  mkdir -p "$root/include/bullet"
  (cd "$bullet/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents -t "$root/include/bullet/" {} +)
  cp "$bullet/src/btBulletCollisionCommon.h" "$bullet/src/btBulletDynamicsCommon.h" "$root/include/bullet/"

  # The core of Dear ImGui, with the font rasteriser and rectangle packer it carries.
  compile_library imgui "$root" -I"$imgui" -- \
    "$imgui/imgui.cpp" "$imgui/imgui_draw.cpp" "$imgui/imgui_tables.cpp" "$imgui/imgui_widgets.cpp"
  cp "$imgui"/imgui.h "$imgui"/imconfig.h "$imgui"/imgui_internal.h "$imgui"/imstb_*.h "$root/include/imgui/"
  rm -rf "$root/obj"
  touch "$root/.complete"
fi
echo "$root"
