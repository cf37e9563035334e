#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
# Usage: scripts/deps.sh [build|test|check|package|web]   (test adds what the window, package and
# browser tests run under; check that and clang with clang-tidy for scripts/check.sh; package
# what scripts/package.sh needs; web the browser build's tools)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  nlohmann-json3-dev libglm-dev libbullet-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev libstb-dev libfontconfig-dev fonts-dejavu-core
)
# The browser build: emscripten (with node and Debian's node modules it runs), the Debian
# source tools that fetch Bullet and Dear ImGui, Python for the icons, the font subsets and the
# local server.
web_packages=(emscripten nodejs node-acorn dpkg-dev python3 python3-fonttools)
test_packages=(xvfb xauth libgl1-mesa-dri libglx-mesa0 dpkg-dev desktop-file-utils appstream gnuplot-nox
               "${web_packages[@]}" chromium)
case "${1:-build}" in
  test) packages+=("${test_packages[@]}") ;;
  check) packages+=("${test_packages[@]}" clang clang-tidy-14) ;;
  package) packages+=(dpkg-dev) ;;
  web) packages+=("${web_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo=(sudo); else
    echo "error: missing packages (${missing[*]}) and not root; run as root or install them" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
