#!/usr/bin/env bash
# Writes what a build says about itself into OUTPUT_DIR, at every build, touching a file only when
# its text changed (so an unchanged checkout rebuilds nothing):
#   WeldRunRevision.h        WELDRUN_GIT_REVISION and WELDRUN_BUILD_VERSION, for --version
#   version.cmake            the package's version, read by CPack
#   changelog.Debian.gz      the package's changelog: an entry for each day of the git history
#   weldrun.6                the man page, dated and versioned
#   copyright                the package's copyright file, with the home page
#   org.weldrun.WeldRun.metainfo.xml  the AppStream file, with the settings' URLs and the release notes
#
# The version grows with every commit: BASE_VERSION+git<date of the commit, UTC>.<commits up to
# it>.<short hash>, so a newer build always installs over an older one. BASE_VERSION is the
# content's own (the level order reads it; it moves only with a content release).
#
# Usage: build-info.sh SOURCE_DIR OUTPUT_DIR BASE_VERSION
# Settings (from CMake, in the environment): WELDRUN_GIT_REVISION and WELDRUN_BUILD_VERSION (for a
# build outside git, from a tarball), WELDRUN_MAINTAINER, WELDRUN_DEVELOPER, WELDRUN_HOMEPAGE,
# WELDRUN_BUGTRACKER, WELDRUN_SCREENSHOTS_URL; SOURCE_DATE_EPOCH dates a build outside git.
set -euo pipefail
source_dir=$1
output=$2
base_version=$3
export TZ=UTC0 LC_ALL=C
mkdir -p "$output"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git_() { git -C "$source_dir" "$@" 2>/dev/null; }
in_git=false
if [[ -z "${WELDRUN_BUILD_VERSION:-}" ]] && command -v git >/dev/null && git_ rev-parse --verify -q HEAD >/dev/null; then
  in_git=true
fi

# The Debian version of a commit.
version_of() {
  local commit=$1
  echo "$base_version+git$(git_ log -1 --format=%cd --date=format-local:%Y%m%d "$commit").$(git_ rev-list --count "$commit").$(git_ rev-parse --short "$commit")"
}

if $in_git; then
  version=$(version_of HEAD)
  revision=${WELDRUN_GIT_REVISION:-$(git_ describe --always --dirty --abbrev=12 || echo unknown)}
  epoch=$(git_ log -1 --format=%ct HEAD)
else
  version=${WELDRUN_BUILD_VERSION:-$base_version}
  revision=${WELDRUN_GIT_REVISION:-unknown}
  epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
fi
maintainer=${WELDRUN_MAINTAINER:-Weld Run developers <weldrun@localhost>}

# Nothing to do when the commit, the tree's state, the settings and the templates are the same as
# at the last build.
key=$(printf '%s\n' "$version" "$revision" "$epoch" "$maintainer" "${WELDRUN_DEVELOPER:-}" "${WELDRUN_HOMEPAGE:-}" \
  "${WELDRUN_BUGTRACKER:-}" "${WELDRUN_SCREENSHOTS_URL:-}" "$(git_ rev-parse HEAD || true)" |
  cat - "$source_dir/packaging/weldrun.6" "$source_dir/packaging/org.weldrun.WeldRun.metainfo.xml" \
    "$source_dir/packaging/copyright" "$0" | cksum)
if [[ -f "$output/build-info.key" && "$(cat "$output/build-info.key")" == "$key" ]]; then exit 0; fi

# Replaces OUTPUT_DIR/NAME with the file FROM when they differ.
keep() {
  if ! cmp -s "$1" "$output/$2"; then mv -f "$1" "$output/$2"; fi
}

printf '#pragma once\n#define WELDRUN_GIT_REVISION "%s"\n#define WELDRUN_BUILD_VERSION "%s"\n' "$revision" "$version" \
  >"$work/revision.h"
keep "$work/revision.h" WeldRunRevision.h
printf 'set(WELDRUN_PACKAGE_VERSION "%s")\n' "$version" >"$work/version.cmake"
keep "$work/version.cmake" version.cmake

# The days of the history, newest first: "<last commit of the day> <day>", and each day's subjects
# (oldest first, as they were made) in work/<day>.
if $in_git; then
  git_ log --first-parent --format='%H %cd %s' --date=format-local:%Y-%m-%d HEAD >"$work/log"
else
  echo "- $(date -d "@$epoch" +%Y-%m-%d) Build of version $version" >"$work/log"
fi
awk -v dir="$work" '
  { day = $2; subject = $0; sub(/^[^ ]+ [^ ]+ /, "", subject)
    if (!(day in last)) { last[day] = $1; order[++days] = day }
    lines[day] = subject "\n" lines[day] }
  END { for (i = 1; i <= days; ++i) { printf "%s", lines[order[i]] > (dir "/" order[i]); print last[order[i]], order[i] } }
' "$work/log" >"$work/days"

# The Debian changelog: one entry a day, each subject an item wrapped at 78 columns.
: >"$work/changelog"
while read -r commit day; do
  if $in_git; then
    entry_version=$(version_of "$commit")
    entry_date=$(git_ log -1 --format=%cd --date=format-local:'%a, %d %b %Y %H:%M:%S +0000' "$commit")
  else
    entry_version=$version
    entry_date=$(date -d "@$epoch" '+%a, %d %b %Y %H:%M:%S +0000')
  fi
  {
    echo "weldrun ($entry_version-1) unstable; urgency=medium"
    echo
    while IFS= read -r subject; do
      fold -s -w 74 <<<"$subject" | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
    done <"$work/$day"
    echo
    echo " -- $maintainer  $entry_date"
    echo
  } >>"$work/changelog"
done <"$work/days"
sed -i '$d' "$work/changelog"
gzip -9 -n -c "$work/changelog" >"$work/changelog.gz"
keep "$work/changelog.gz" changelog.Debian.gz

# The metainfo's release notes: the newest days of the changelog (a software centre shows these).
xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
head -n 3 "$work/days" | while read -r commit day; do
  if $in_git; then entry_version=$(version_of "$commit"); else entry_version=$version; fi
  echo "    <release version=\"$entry_version\" date=\"$day\">"
  echo "      <description>"
  echo "        <ul>"
  xml_escape <"$work/$day" | sed 's|.*|          <li>&</li>|'
  echo "        </ul>"
  echo "      </description>"
  echo "    </release>"
done >"$work/releases"

# The templates: @VERSION@, @DATE@, the settings, and the release notes at @RELEASES@.
fill() {
  sed -e "s|@VERSION@|$version|g" -e "s|@DATE@|$(date -d "@$epoch" +%Y-%m-%d)|g" \
    -e "s|@DEVELOPER@|$(xml_escape <<<"${WELDRUN_DEVELOPER:-Weld Run developers}")|g" \
    -e "s|@HOMEPAGE@|${WELDRUN_HOMEPAGE:-}|g" -e "s|@BUGTRACKER@|${WELDRUN_BUGTRACKER:-}|g" \
    -e "s|@SCREENSHOTS_URL@|${WELDRUN_SCREENSHOTS_URL:-}|g" \
    -e "/@RELEASES@/{r $work/releases" -e 'd}' "$1"
}
fill "$source_dir/packaging/weldrun.6" >"$work/weldrun.6"
keep "$work/weldrun.6" weldrun.6
fill "$source_dir/packaging/org.weldrun.WeldRun.metainfo.xml" >"$work/metainfo.xml"
keep "$work/metainfo.xml" org.weldrun.WeldRun.metainfo.xml
fill "$source_dir/packaging/copyright" >"$work/copyright"
keep "$work/copyright" copyright
echo "$key" >"$output/build-info.key"
