#!/usr/bin/env bash
# Balance report: the player bot plays the levels headless from a fresh save per run, at three
# skills with several seeds each, and the player who only taps START once; the figures per level go
# into one folder: balance.csv (one row per seed, skill and level), balance.png (money earned per
# level with the spread over the seeds and the chest scenes, the balance against the next price of Rate or Income, run
# time, share of centre welds) and figures.txt (the totals, the levels where skill pays, the
# START-only share, the interstitials, the chest scenes).
#
# Usage: scripts/balance.sh [folder]      (default build/balance)
#        scripts/balance.sh --docs        writes docs/balance.csv and docs/balance.png (one seed)
#        scripts/balance.sh --check       fails when docs/ differs from what the code produces now
#   LEVELS=30 (levels per run, from level 1; or FIRST-LAST, such as 31-230 for the generated levels,
#   from a fresh save moved to FIRST)  SKILLS="0 0.5 1"  SEEDS="1 2 3"  START=1 (0: no START-only run)
#   WELDRUN=build/weldrun (built when missing)  WELDRUN_JOBS (runs at once, default 4)
# The PNG needs gnuplot (Debian: gnuplot-nox); without it the CSV is still written (and --check
# compares the CSV only).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=report
case "${1:-}" in
  --docs) mode=docs ;;
  --check) mode=check ;;
  -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
if [[ $mode == report ]]; then
  out="${1:-build/balance}"
  seeds="${SEEDS:-1 2 3}"
else
  # The docs' figures: one seed per skill keeps the check cheap.
  out="$(mktemp -d "${TMPDIR:-/tmp}/weldrun-balance.XXXXXX")"
  trap 'rm -rf "$out"' EXIT
  seeds=1
fi
levels="${LEVELS:-30}"
skills="${SKILLS:-0 0.5 1}"
start="${START:-1}"
jobs="${WELDRUN_JOBS:-4}"
weldrun="${WELDRUN:-build/weldrun}"
[[ $mode == report ]] || { levels=30; skills="0 0.5 1"; start=1; }
if [[ ! -x "$weldrun" ]]; then scripts/build.sh >&2; fi
if [[ "$levels" =~ ^([0-9]+)-([0-9]+)$ ]]; then first="${BASH_REMATCH[1]}" last="${BASH_REMATCH[2]}"; else first=1 last="$levels"; fi
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$first" -ge 1 && "$last" -ge "$first" ]] ||
  { echo "LEVELS: expected a whole number from 1, or FIRST-LAST" >&2; exit 2; }
count=$((last - first + 1))
[[ "$jobs" =~ ^[0-9]+$ && "$jobs" -ge 1 ]] || jobs=4

mkdir -p "$out"
rm -rf "$out"/runs "$out"/balance.csv "$out"/balance.png "$out"/figures.txt
mkdir -p "$out/runs"
runs=()
for skill in $skills; do for seed in $seeds; do runs+=("$skill $seed"); done; done
[[ $start == 1 ]] && runs+=("start 1")
play() { # skill seed
  local name="$out/runs/$1-$2"
  if [[ "$first" -gt 1 ]]; then
    "$weldrun" --headless --frames 120 --data-dir "$name" >/dev/null 2>&1 # a fresh save, moved to the first level
    scripts/levels/start-save.py "$name/preferences.json" "$first"
  fi
  "$weldrun" --headless --autoplay "$1" --seed "$2" --levels "$count" --data-dir "$name" \
    --autoplay-report "$name.csv" >/dev/null 2>"$name.log" || { echo "balance: the run $1 (seed $2) failed; see $name.log" >&2; return 1; }
}
export -f play
export out weldrun count first
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play $0 $1' || {
  grep -h "\[error\]" "$out"/runs/*.log >&2 || true
  exit 1
}

python3 - "$out" "$first" "$last" <<'EOF'
import csv, glob, json, os, statistics, sys
out, first, levels = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
count = levels - first + 1
rows, interstitials, logged_from = [], {}, {}
for path in sorted(glob.glob(os.path.join(out, "runs", "*.csv"))):
    skill, seed = os.path.basename(path)[:-4].rsplit("-", 1)
    for row in csv.DictReader(open(path)):
        rows.append({"seed": seed, **row, "run": skill})
    # An interstitial shows on the win panel's collect, before the next level starts. The game keeps
    # the log and one older part of it: a long run's first levels are gone from it.
    level, shown = 0, []
    log = os.path.join(out, "runs", f"{skill}-{seed}", "analytics.jsonl")
    for part in (log + ".1", log):
        if not os.path.exists(part): continue
        for line in open(part):
            event = json.loads(line)
            if event.get("name") == "LevelStarted":
                level = event.get("level") or level
                logged_from[(skill, seed)] = min(logged_from.get((skill, seed), level), level)
            if event.get("name") == "ad_impression" and any(p.get("string") == "interstitial" for p in event["params"]):
                shown.append(level)
    interstitials[(skill, seed)] = shown
# Runs are named by the skill asked for ("0.5"; "start" for the START-only player).
skills = sorted({r["run"] for r in rows if r["run"] != "start"}, key=float)
key = lambda r: (r["run"] == "start", float(r["run"]) if r["run"] != "start" else 0, int(r["seed"]), int(r["level"]))
rows.sort(key=key)
with open(os.path.join(out, "balance.csv"), "w", newline="") as f:
    w = csv.DictWriter(f, fieldnames=[k for k in rows[0].keys() if k != "run"], extrasaction="ignore", lineterminator="\n")
    w.writeheader(); w.writerows(rows)

def column(skill, level, name):
    return [float(r[name]) for r in rows if r["run"] == skill and int(r["level"]) == level]
lines = []
mean = {}
for skill in skills + (["start"] if any(r["run"] == "start" for r in rows) else []):
    with open(os.path.join(out, f"summary-{skill}.dat"), "w") as f:
        f.write("level earned low high money next_price seconds centre_share chest_share\n")
        for level in range(first, levels + 1):
            e = column(skill, level, "earned")
            if not e: continue
            mean[(skill, level)] = statistics.mean(e)
            chest = [1.0 if float(r.get("chest") or 0) > 0 else 0.0 for r in rows if r["run"] == skill and int(r["level"]) == level]
            f.write("%d %.1f %d %d %.1f %.1f %.1f %.3f %.2f\n" % (level, statistics.mean(e), min(e), max(e),
                    statistics.mean(column(skill, level, "money")), statistics.mean(column(skill, level, "next_price")),
                    statistics.mean(column(skill, level, "seconds")), statistics.mean(column(skill, level, "centre_share")),
                    statistics.mean(chest)))
    seeds = sorted({r["seed"] for r in rows if r["run"] == skill}, key=int)
    totals = [sum(int(r["earned"]) for r in rows if r["run"] == skill and r["seed"] == s) for s in seeds]
    thrown = sum(int(r["notes_thrown"]) for r in rows if r["run"] == skill)
    aimed = sum(int(r["notes_aimed"]) for r in rows if r["run"] == skill)
    ads = [interstitials.get((skill, s), []) for s in seeds]
    close = sum(1 for shown in ads for a, b in zip(shown, shown[1:]) if b - a < 2)
    since = max(logged_from.get((skill, s), first) for s in seeds)
    logged = " (logged from level %d on)" % since if since > first else ""
    # Chest scenes: the levels of each seed's run that ended on a chest, and the longest stretch of
    # levels without one (counted from the level before the first, to the last level played).
    chests = [[int(r["level"]) for r in rows if r["run"] == skill and r["seed"] == s and int(r.get("chest") or 0) > 0]
              for s in seeds]
    longest = max(max(b - a for a, b in zip([first - 1] + c, c + [levels])) for c in chests)
    lines.append(("the START-only player" if skill == "start" else "skill " + skill) + ": earned over %d levels %s (seeds %s), mean %.0f; notes into the chosen sub-gates %d of %d; "
                 "interstitials %s, %d of them a level after the one before%s; chest scenes %s, at most %d levels apart"
                 % (count, "/".join(map(str, totals)), ",".join(seeds), statistics.mean(totals), aimed, thrown,
                    "/".join(str(len(a)) for a in ads), close, logged, "/".join(str(len(c)) for c in chests), longest))
if len(skills) >= 2:
    ordered = [l for l in range(first, levels + 1)
               if all((s, l) in mean for s in skills) and all(mean[(a, l)] < mean[(b, l)] for a, b in zip(skills, skills[1:]))]
    lines.append("levels where each skill earns more than the one below (mean over the seeds): %d of %d" % (len(ordered), count))
    blocks = [range(b, min(b + 10, levels + 1)) for b in range(first, levels + 1, 10)]
    paying = [b for b in blocks if all(sum(mean.get((a, l), 0) for l in b) < sum(mean.get((c, l), 0) for l in b)
                                       for a, c in zip(skills, skills[1:]))]
    lines.append("ten-level blocks where each skill earns more than the one below: %d of %d%s" % (len(paying), len(blocks),
                 "".join(" (not %d-%d)" % (b.start, b.stop - 1) for b in blocks if b not in paying)))
# Every run to the last level; past the designed levels each level its own generated one (none
# refused and replaced by a designed level); the run lengths against 25-60 s.
short = ["%s seed %s: %d levels" % (s, seed, n) for (s, seed), n in sorted(
    {(r["run"], r["seed"]): sum(1 for q in rows if (q["run"], q["seed"]) == (r["run"], r["seed"])) for r in rows}.items()) if n != count]
lines.append("every run won all %d levels" % count if not short else "runs that stopped short: " + ", ".join(short))
designed = json.load(open("content/levelgen/Curve.json")).get("designedLevels", 30)
generated = [r for r in rows if int(r["level"]) > designed]
if generated:
    refused = sum(open(log).read().count("could not be made") for log in glob.glob(os.path.join(out, "runs", "*.log")))
    lines.append("levels past %d won as their own generated level: %d of %d (every run); refused and replaced: %d"
                 % (designed, sum(1 for r in generated if r["asset"] == r["level"]), len(generated), refused))
seconds = [float(r["seconds"]) for r in rows]
lines.append("run time %.1f to %.1f s (mean %.1f); outside 25-60 s: %d of %d runs"
             % (min(seconds), max(seconds), statistics.mean(seconds), sum(1 for t in seconds if not 25 <= t <= 60), len(seconds)))
if "0.5" in skills and any(r["run"] == "start" for r in rows):
    half = sum(mean.get(("0.5", l), 0) for l in range(first, levels + 1))
    only = sum(mean.get(("start", l), 0) for l in range(first, levels + 1))
    lines.append("the START-only player earns %.0f, %.0f%% of skill 0.5's %.0f" % (only, 100 * only / max(half, 1), half))
open(os.path.join(out, "figures.txt"), "w").write("\n".join(lines) + "\n")
print("\n".join(lines))
EOF
echo "balance: $(($(wc -l <"$out/balance.csv") - 1)) rows in $out/balance.csv"

if command -v gnuplot >/dev/null; then
  colours=("#c0392b" "#2471a3" "#1e8449" "#7d3c98" "#b9770e")
  band="" line="" money="" price="" seconds="" share="" chests="" i=0
  # A star on a skill's line where a chest scene came (in any seed's run); titled once.
  star() { chests+="\"$1\" using 1:(\$9>0?\$2:1/0) with points lc \"#d4ac0d\" pt 3 ps 1.8 $([[ -z $chests ]] && echo 'title "chest scene"' || echo notitle), "; }
  for skill in $skills; do
    c="${colours[$((i % ${#colours[@]}))]}"; f="$out/summary-$skill.dat"; i=$((i + 1))
    band+="\"$f\" using 1:3:4 with filledcurves fc \"$c\" fs transparent solid 0.2 notitle, "
    line+="\"$f\" using 1:2 with linespoints lc \"$c\" pt 7 ps 0.6 title \"skill $skill\", "
    money+="\"$f\" using 1:5 with linespoints lc \"$c\" pt 7 ps 0.6 title \"skill $skill: balance\", "
    price+="\"$f\" using 1:6 with lines lc \"$c\" dashtype 2 title \"skill $skill: next price\", "
    seconds+="\"$f\" using 1:7 with linespoints lc \"$c\" pt 7 ps 0.6 title \"skill $skill\", "
    share+="\"$f\" using 1:8 with linespoints lc \"$c\" pt 7 ps 0.6 title \"skill $skill\", "
    star "$f"
  done
  if [[ -f "$out/summary-start.dat" ]]; then
    f="$out/summary-start.dat"
    line+="\"$f\" using 1:2 with linespoints lc \"black\" pt 6 ps 0.6 title \"only START\", "
    seconds+="\"$f\" using 1:7 with linespoints lc \"black\" pt 6 ps 0.6 title \"only START\", "
    share+="\"$f\" using 1:8 with linespoints lc \"black\" pt 6 ps 0.6 title \"only START\", "
    star "$f"
  fi
  nseeds=$(wc -w <<<"$seeds")
  gnuplot <<EOF
set terminal pngcairo size 1400,1000 font "DejaVu Sans,11" noenhanced
set output "$out/balance.png"
set key top left
set grid
set xlabel "level"
set xrange [$first-0.5:$last+0.5]
set multiplot layout 2,2 title "Weld Run balance: the player bot over levels $first-$last from a fresh save, $nseeds seed(s) per skill"
set title "money earned in the level (mean; band: lowest to highest seed; stars: chest scenes)"
set yrange [0:*]
plot ${band}${line}${chests%, }
set title "balance after the level, against the next price of Rate or Income"
plot ${money}${price%, }
set title "run time, seconds (START to the final's end)"
plot ${seconds}25 with lines dashtype 2 lc "grey" title "25 s", 60 with lines dashtype 2 lc "grey" title "60 s"
set title "share of centre welds"
set yrange [0:1]
plot ${share%, }
unset multiplot
EOF
  echo "balance: plot in $out/balance.png"
else
  echo "balance: gnuplot is not installed (apt-get install gnuplot-nox); no plot" >&2
fi

case $mode in
  docs)
    cp "$out/balance.csv" docs/balance.csv
    [[ -f "$out/balance.png" ]] && cp "$out/balance.png" docs/balance.png
    echo "balance: docs/balance.csv and docs/balance.png written" ;;
  check)
    failed=0
    if ! cmp -s "$out/balance.csv" docs/balance.csv; then
      echo "balance: docs/balance.csv is not what the code produces ($(diff "$out/balance.csv" docs/balance.csv | grep -c '^<') rows differ); run scripts/balance.sh --docs" >&2
      diff "$out/balance.csv" docs/balance.csv | head -n 20 >&2 || true
      failed=1
    fi
    if [[ -f "$out/balance.png" ]] && ! cmp -s "$out/balance.png" docs/balance.png; then
      echo "balance: docs/balance.png is not the plot of what the code produces; run scripts/balance.sh --docs" >&2
      failed=1
    fi
    [[ $failed == 0 ]] && echo "balance: docs/balance.csv and docs/balance.png match the code"
    exit $failed ;;
esac
