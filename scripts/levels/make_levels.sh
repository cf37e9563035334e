#!/usr/bin/env bash
# Writes content/levels/N.json for the designed levels from scripts/levels/designs.json, through the
# game's own level generator (levelgen/, the weldrun_levels tool). Levels 1-5 are drawn by hand;
# this writes the others. Run it after editing designs.json and commit the JSON it writes:
#
#     scripts/levels/make_levels.sh            # every designed level
#     scripts/levels/make_levels.sh 7 8        # only these
#     scripts/levels/make_levels.sh --check    # write nothing; fail when a file differs from its design
#
# The tool is built first (into build/, or $WELDRUN_BUILD_DIR) when it is missing or older than
# its sources.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="${WELDRUN_BUILD_DIR:-build}"
if [[ ! -f "$dir/build.ninja" ]]; then
  scripts/build.sh >/dev/null
fi
cmake --build "$dir" --target weldrun_levels -- -j"${WELDRUN_JOBS:-$(nproc)}" >/dev/null
exec "$dir/weldrun_levels" --designs scripts/levels/designs.json --themes content/levelgen/Themes.json \
  --out content/levels "$@"
