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

sudo=()
[[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null && sudo=(sudo)

# The source version Debian has for a package: its binary package's candidate, without a
# binary-only rebuild suffix (+b1).
source_version() {
  apt-cache policy "$1" | sed -n 's/^ *Candidate: *//p' | sed 's/+b[0-9]*$//'
}

have_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# apt-get source needs a deb-src entry; add one for the system's own suite when there is none.
ensure_deb_src() {
  have_deb_src && return 0
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding a deb-src entry for Debian $suite (apt-get source needs it)" >&2
  "${sudo[@]}" tee /etc/apt/sources.list.d/weldrun-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${sudo[@]}" apt-get update -qq >&2
}

# Unpacks source package $1 at version $2 into $3 (once).
fetch_source() {
  local package=$1 version=$2 into=$3
  [[ -f "$into/.unpacked" ]] && return 0
  ensure_deb_src
  local download="$cache/src/$package-$version"
  mkdir -p "$download"
  (cd "$download" && apt-get source --download-only -qq "$package=$version" >&2)
  rm -rf "$into"
  dpkg-source -x --no-check "$download"/"${package}_${version#*:}".dsc "$into" >/dev/null
  touch "$into/.unpacked"
}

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
