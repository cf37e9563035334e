#!/usr/bin/env bash
# The Debian package, built by CPack from this build tree: its file list and metadata, its
# version (newer for every commit), the copyright file and changelog, the debug symbols package,
# lintian's errors, the game's hardening (hardening-test.sh), the desktop entry and AppStream
# metainfo validated, and the installed game (dpkg -x into a temporary root) run headless from
# outside the source tree, where it must find the data installed beside it.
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
source=$(cd "$(dirname "$0")/../.." && pwd)

# The file list: the game where Debian keeps games, its data without the designers' notes.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
app=org.weldrun.WeldRun
for file in ./usr/games/weldrun ./usr/share/weldrun/scenes/Main.json ./usr/share/weldrun/levels/1.json \
  ./usr/share/weldrun/settings/GeneralGameSettings.json ./usr/share/applications/$app.desktop \
  ./usr/share/icons/hicolor/64x64/apps/$app.png ./usr/share/icons/hicolor/128x128/apps/$app.png \
  ./usr/share/icons/hicolor/256x256/apps/$app.png ./usr/share/icons/hicolor/scalable/apps/$app.svg \
  ./usr/share/metainfo/$app.metainfo.xml ./usr/share/man/man6/weldrun.6.gz ./usr/share/doc/weldrun/copyright \
  ./usr/share/doc/weldrun/changelog.Debian.gz; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done
! grep -E '\.md$' "$work/files" || fail "documentation among the game's data"

# Its metadata: the font it reads and the shared libraries' packages.
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-dejavu-core libgl1 libegl1 libsdl2 libbullet libc6; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[[ -n "$(dpkg-deb -f "$deb" Description)" ]] || fail "no Description"
[[ "$(dpkg-deb -f "$deb" Maintainer)" != *@localhost* ]] || fail "the maintainer's address is on localhost"

# The version grows with every commit: two commits in a scratch repository, the later newer.
version=$(dpkg-deb -f "$deb" Version)
[[ "$version" =~ ^[0-9.]+\+git[0-9]{8}\.[0-9]+\.[0-9a-f]+-1$ ]] || fail "Version is not <content version>+git<date>.<count>.<hash>-1: $version"
repo="$work/repo"
mkdir -p "$repo/packaging"
cp "$source/packaging/weldrun.6" "$source/packaging/$app.metainfo.xml" "$source/packaging/copyright" "$repo/packaging/"
versions=()
for day in 2026-12-31 2027-01-01; do
  echo "$day" >"$repo/day"
  git -C "$repo" init -q 2>/dev/null
  git -C "$repo" add -A
  GIT_COMMITTER_DATE="${day}T23:30:00Z" git -C "$repo" -c user.name=t -c user.email=t@example.org commit -q -m "Day $day"
  bash "$source/packaging/build-info.sh" "$repo" "$work/info" 1.8
  versions+=("$(sed -n 's/.*"\(.*\)")$/\1/p' "$work/info/version.cmake")")
done
dpkg --compare-versions "${versions[1]}" gt "${versions[0]}" ||
  fail "the later commit's version ${versions[1]} is not newer than ${versions[0]}"
[[ "${versions[1]}" == 1.8+git20270101.2.* ]] || fail "the version names the commit's day and count: ${versions[1]}"

# The copyright file (machine-readable) names each library compiled in, each licence spelt out.
copyright="$work/copyright"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/weldrun/copyright >"$copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
for library in 'imgui/\*' 'nlohmann/\*' 'glm/\*' 'CLI/\*'; do
  grep -q "^Files: $library" "$copyright" || fail "the copyright file does not name $library"
done
# Every licence a Files paragraph names ("A or B": each) has a paragraph of its own with its text.
missing=$(awk -v RS= -F'\n' '
  $1 ~ /^License: / && NF > 1 && $2 ~ /^ / { sub(/^License: /, "", $1); text[$1] = 1; next }
  /(^|\n)Files: / { for (i = 1; i <= NF; ++i) if ($i ~ /^License: /) { sub(/^License: /, "", $i)
      n = split($i, names, / or /); for (j = 1; j <= n; ++j) used[names[j]] = 1 } }
  END { for (name in used) if (!(name in text)) print name }' "$copyright")
[[ -z "$missing" ]] || fail "the copyright file lacks the text of: $missing"

# The changelog: the git history's, newest first, its top entry this package's version.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/weldrun/changelog.Debian.gz | gunzip >"$work/changelog"
[[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" == "$version" ]] ||
  fail "the changelog's top entry is not $version"
[[ $(grep -c '^weldrun (' "$work/changelog") -ge 2 ]] || fail "the changelog has a single entry"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
fi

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
said=$(PATH="$usr/games:$PATH" weldrun --version) || fail "weldrun --version"
[[ "$said" == "Weld Run ${version%-1} (revision "* ]] || fail "--version says: $said"
[[ -z "$(readelf -S "$usr/games/weldrun" | grep -F .comment)" ]] || fail "the game has a .comment section"
bash "$source/tests/package/hardening-test.sh" "$build" "$usr/games/weldrun" || fail "the packaged game is not hardened"

# The debug symbols: a -dbgsym package whose file matches the game's build id.
dbgsym=$(ls "$work"/cpack/weldrun-dbgsym_*.ddeb 2>/dev/null || true)
if [[ -z "$dbgsym" ]]; then
  fail "no weldrun-dbgsym package"
else
  build_id=$(readelf -n "$usr/games/weldrun" | sed -n 's/.*Build ID: //p')
  dpkg-deb -c "$dbgsym" | grep -q "usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ||
    fail "weldrun-dbgsym has no symbols for build id '$build_id'"
fi

status=0
"$usr/games/weldrun" --headless --frames 120 --data-dir "$work/data" --dump-state "$work/dump.json" \
  >/dev/null 2>"$work/log.txt" || status=$?
[[ $status -eq 0 ]] || { cat "$work/log.txt" >&2; fail "the installed game exited with $status"; }
grep -qxF "[info] content folder: $usr/share/weldrun (beside the executable)" "$work/log.txt" ||
  { head -n 3 "$work/log.txt" >&2; fail "the installed game did not use the data installed beside it"; }
grep -qE '"state": *"Playing"' "$work/dump.json" 2>/dev/null || fail "the installed game is not playing a level"
[[ -s "$work/data/weldrun.log" ]] || fail "no weldrun.log in the data folder"

if [[ $failures -gt 0 ]]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package test passed"
