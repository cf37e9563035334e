#!/usr/bin/env bash
# Checks that the engine stays apart from the game: no file under engine/ includes a game folder
# (core/, gameplay/, progression/, ui/, liveops/, publisher/, app/) or names the game (in code,
# comments, build files or notes alike). Prints each offending line as file:line: text and exits 1
# when there is one; exits 0 on a clean engine. The argument is the source tree (default: this one).
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
engine="$root/engine"
if [[ ! -d "$engine" ]]; then
  echo "check-engine-boundary: no engine/ folder in '$root'" >&2
  exit 2
fi

game_folders='core|gameplay|progression|ui|liveops|publisher|app'
# An include of a game folder, by either quote form, from the tree's root or climbing out of engine/.
include_pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]((\.\./)+)?($game_folders)/"
# The game's names: its title in any spacing or case, its code namespaces and its macro prefix.
name_pattern='weld[[:space:]_-]*run([^a-z]|$)|zalt'

found=0
report() { # $1: what, then grep's file:line:text lines on standard input
  local what="$1" line
  while IFS= read -r line; do
    echo "${line#"$root/"}  <- $what"
    found=1
  done
}
report "includes a game folder" < <(grep -rnIE "$include_pattern" "$engine" || true)
report "names the game" < <(grep -rnIiE "$name_pattern" "$engine" || true)

if ((found)); then
  echo "check-engine-boundary: the engine must not include the game or name it (see design.md's layout)" >&2
  exit 1
fi
echo "check-engine-boundary: engine/ is clean"
