#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing; says what it
# installs on standard error, and keeps apt's own lines out unless it fails.
# Usage: scripts/deps.sh [build|test|check|package|web|fuzz]   (test adds what the window, package
# and browser tests run under, and clang for the fuzz targets' build; check that and clang-tidy for
# scripts/check.sh; package what scripts/package.sh needs; web the browser build's tools; fuzz
# clang for scripts/fuzz.sh)
set -euo pipefail

# dpkg-dev: the hardening flags (dpkg-buildflags) and dpkg-source, which unpacks Dear ImGui's Debian
# source for the window (scripts/imgui-source.sh; libimgui-dev's version names that source).
packages=(
  build-essential cmake ninja-build pkg-config ccache dpkg-dev
  nlohmann-json3-dev libglm-dev libbullet-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev libstb-dev libfontconfig-dev fonts-dejavu-core
)
# The browser build: emscripten (with node and Debian's node modules it runs), the Debian
# source tools that fetch Bullet and Dear ImGui, Python for the icons, the font subsets and the
# local server.
web_packages=(emscripten nodejs node-acorn dpkg-dev python3 python3-fonttools python3-brotli)
# x11-utils and xfonts-base: the test of the message box a display without OpenGL shows (SDL draws
# it with the X server's fonts); lintian and devscripts (hardening-check; with lintian's Perl already
# there it adds eight small packages, 4 MB): the package test's checks.
test_packages=(xvfb xauth libgl1-mesa-dri libglx-mesa0 x11-utils xfonts-base desktop-file-utils appstream
               lintian devscripts gnuplot-nox
               "${web_packages[@]}" chromium)
# clang for the fuzz targets, with its sanitizer and libFuzzer runtimes (only recommended by clang,
# and recommendations are not installed).
fuzz_packages=(clang libclang-rt-14-dev)
case "${1:-build}" in
  test) packages+=("${test_packages[@]}" "${fuzz_packages[@]}") ;;
  fuzz) packages+=("${fuzz_packages[@]}") ;;
  check) packages+=("${test_packages[@]}" "${fuzz_packages[@]}" clang-tidy-14) ;;
  package) ;; # dpkg-dev (dpkg-buildflags, dpkg-shlibdeps) is among the build's
  web) packages+=("${web_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo=(sudo); else
    echo "error: missing packages (${missing[*]}) and not root; run as root or install them" >&2
    exit 1
  fi
fi
# apt's and dpkg's progress lines go to a log, shown only when the install fails; packages that
# are already installed are left at their version (--no-upgrade), and so is the rest of the system.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends --no-upgrade \
  -o Dpkg::Use-Pty=0 "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "error: apt-get could not install: ${missing[*]}" >&2
  exit 1
fi
echo "Installed ${#missing[@]} packages" >&2
