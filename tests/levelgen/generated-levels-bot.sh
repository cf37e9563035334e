#!/usr/bin/env bash
# The player bot plays generated levels FIRST-LAST of one seed at skills 0, 0.5 and 1, each from a
# fresh save that starts at FIRST: the weakest bot wins every level (none refused or replaced by
# a designed one), every run lasts 25 to 60 s, every third level's final box brings its chest
# scene (box 11 at level 33, 12 at 36, ...), and over each ten levels skill 1 earns more than
# skill 0.5, and 0.5 more than 0 (the first ten of the fresh save too).
# Usage: generated-levels-bot.sh WELDRUN SEED FIRST LAST
set -euo pipefail
weldrun="$1" seed="$2" first="$3" last="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
count=$((last - first + 1))

for skill in 0 0.5 1; do
  data="$work/data-$skill"
  mkdir -p "$data"
  printf '{"GeneratedLevels": "{\\"Enable\\": true, \\"Seed\\": %s, \\"Steepness\\": 1.0}"}\n' "$seed" \
    >"$data/remote-config.json"
  "$weldrun" --headless --frames 120 --data-dir "$data" >/dev/null 2>&1 # a fresh save, written
  "$(dirname "$0")/../../scripts/levels/start-save.py" "$data/preferences.json" "$first"
  "$weldrun" --headless --autoplay "$skill" --levels "$count" --seed "$seed" --data-dir "$data" \
    --autoplay-report "$work/report-$skill.csv" >/dev/null 2>"$work/log-$skill.txt" || {
    echo "the bot at skill $skill did not finish levels $first-$last (seed $seed):" >&2
    grep -h "\[error\]" "$work/log-$skill.txt" | head -20 >&2
    exit 1
  }
  if grep -h "generated level .* could not be made" "$work/log-$skill.txt" >&2; then exit 1; fi
done

python3 - "$work" "$first" "$last" "$seed" <<'PY'
import csv, sys
work, first, last, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
earned, problems = {}, []
for skill in ("0", "0.5", "1"):
    rows = list(csv.DictReader(open(f"{work}/report-{skill}.csv")))
    levels = [int(r["level"]) for r in rows]
    if levels != list(range(first, last + 1)):
        problems.append(f"skill {skill}: won levels {levels[:3]}... ({len(levels)}), not {first}-{last}")
        continue
    for r in rows:
        if int(r["asset"]) != int(r["level"]):
            problems.append(f"skill {skill}: level {r['level']} played asset {r['asset']}, not its generated level")
        if not 25.0 <= float(r["seconds"]) <= 60.0:
            problems.append(f"skill {skill}: level {r['level']} took {r['seconds']} s (25-60 s)")
        # A chest every third level past the thirty designed ones, boxes 11, 12, ... (up to 100).
        level, past = int(r["level"]), int(r["level"]) - 30
        box = 10 + past // 3 if past % 3 == 0 and 10 + past // 3 <= 100 else 0
        if int(r["chest"] or 0) != box:
            problems.append(f"skill {skill}: level {level} opened chest {r['chest'] or 0}, not {box}")
    earned[skill] = {int(r["level"]): int(r["earned"]) for r in rows}
if len(earned) == 3:
    for start in range(first, last + 1, 10):
        block = range(start, min(start + 10, last + 1))
        sums = {s: sum(earned[s][l] for l in block) for s in earned}
        if not sums["1"] > sums["0.5"] > sums["0"]:
            problems.append(f"levels {block.start}-{block.stop - 1}: skills 0 / 0.5 / 1 earned "
                            f"{sums['0']} / {sums['0.5']} / {sums['1']}, skill does not pay")
for p in problems:
    print(f"seed {seed}: {p}", file=sys.stderr)
sys.exit(1 if problems else 0)
PY
