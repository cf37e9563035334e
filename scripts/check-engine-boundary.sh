#!/usr/bin/env bash
# Checks that the engine stays apart from the game: no file under engine/ includes a game folder
# (core/, gameplay/, progression/, ui/, liveops/, publisher/, app/), includes a path that climbs
# out of engine/ with "..", names the game (in code, comments, build files or notes alike) or the
# namespaces of the game and its SDKs. Prints each offending line as file:line: text and exits 1
# when there is one; exits 0 on a clean engine. The argument is the source tree (default: this one).
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
engine="$root/engine"
if [[ ! -d "$engine" ]]; then
  echo "check-engine-boundary: no engine/ folder in '$root'" >&2
  exit 2
fi

game_folders='core|gameplay|progression|ui|liveops|publisher|app'
# An include of a game folder, by either quote form, from the tree's root.
include_pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($game_folders)/"
# The game's names: its title in any spacing or case, its code namespaces and its macro prefix.
name_pattern='weld[[:space:]_-]*run([^a-z]|$)|zalt'
# The namespaces of the game's publisher SDKs, as words.
sdk_pattern='(^|[^A-Za-z0-9_])(Pelinor|Firebase|AdjustSdk|IronSource)([^A-Za-z0-9_]|$)'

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
report "names an SDK of the game" < <(grep -rnIE "$sdk_pattern" "$engine" || true)

# An include with ".." resolves, from the including file's folder (where a quoted include looks
# first) and from the engine's include root (the folder above engine/), to a file that must lie
# inside engine/.
engine_real="$(realpath -m "$engine")"
climbing_includes() {
  local hit file text path base resolved
  while IFS= read -r hit; do
    file="${hit%%:*}"
    text="${hit#*:*:}"
    path="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")"
    for base in "$(dirname "$file")" "$root"; do
      [[ "$base" == "$root" && "$path" != engine/* ]] && continue # the root holds only engine/
      resolved="$(realpath -m "$base/$path")"
      if [[ "$resolved" != "$engine_real"/* ]]; then
        echo "$hit"
        break
      fi
    done
  done < <(grep -rnIE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "$engine" || true)
}
report "includes a path out of engine/" < <(climbing_includes)

if ((found)); then
  echo "check-engine-boundary: the engine must not include the game or name it or its SDKs (see design.md's layout)" >&2
  exit 1
fi
echo "check-engine-boundary: engine/ is clean"
