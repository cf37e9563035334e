#!/usr/bin/env bash
# The Debian package, built by CPack from this build tree: its file list and metadata, the desktop
# entry and AppStream metainfo validated, and the installed game (dpkg -x into a temporary root)
# run headless from outside the source tree, where it must find the data installed beside it.
# Usage: package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/cpack/weldrun_*.deb)
echo "package: $(basename "$deb")"

# The file list.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
app=org.weldrun.WeldRun
for file in ./usr/bin/weldrun ./usr/share/weldrun/scenes/Main.json ./usr/share/weldrun/levels/1.json \
  ./usr/share/weldrun/settings/GeneralGameSettings.json ./usr/share/applications/$app.desktop \
  ./usr/share/icons/hicolor/64x64/apps/$app.png ./usr/share/icons/hicolor/128x128/apps/$app.png \
  ./usr/share/icons/hicolor/256x256/apps/$app.png ./usr/share/icons/hicolor/scalable/apps/$app.svg \
  ./usr/share/metainfo/$app.metainfo.xml ./usr/share/man/man6/weldrun.6.gz; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done

# Its metadata: the font it reads and the shared libraries' packages.
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-dejavu-core libsdl2 libbullet libc6; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[[ -n "$(dpkg-deb -f "$deb" Description)" ]] || fail "no Description"

# Installed into a temporary root, run from a folder outside the source tree.
dpkg -x "$deb" "$work/root"
usr="$work/root/usr"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/$app.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --strict "$usr/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
fi
cd "$work"
version=$(PATH="$usr/bin:$PATH" weldrun --version) || fail "weldrun --version"
[[ "$version" == "Weld Run $(dpkg-deb -f "$deb" Version) (revision "* ]] || fail "--version says: $version"

status=0
"$usr/bin/weldrun" --headless --frames 120 --data-dir "$work/data" --dump-state "$work/dump.json" \
  >/dev/null 2>"$work/log.txt" || status=$?
[[ $status -eq 0 ]] || { cat "$work/log.txt" >&2; fail "the installed game exited with $status"; }
grep -qxF "[info] content folder: $usr/share/weldrun (beside the executable)" "$work/log.txt" ||
  { head -n 3 "$work/log.txt" >&2; fail "the installed game did not use the data installed beside it"; }
grep -qE '"state": *"Playing"' "$work/dump.json" 2>/dev/null || fail "the installed game is not playing a level"
[[ -s "$work/data/weldrun.log" ]] || fail "no weldrun.log in the data folder"

# The man page names every option --help lists.
zcat "$usr/share/man/man6/weldrun.6.gz" | sed 's/\\-/-/g' >"$work/man.txt"
for option in $("$usr/bin/weldrun" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "$option" "$work/man.txt" || fail "the man page (packaging/weldrun.6) does not describe $option"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package test passed"
