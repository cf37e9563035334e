#!/usr/bin/env bash
# Balance report: the player bot plays the levels headless at three skills from a fresh save each,
# and the figures per level go into one folder: balance.csv (one row per level and skill) and
# balance.png (money earned per level, upgrades owned, level time, share of centre welds).
#
# Usage: scripts/balance.sh [folder]      (default build/balance)
#   LEVELS=30 (levels per skill, from level 1; or FIRST-LAST, such as 31-230 for the generated
#   levels, from a fresh save moved to FIRST)  SKILLS="0 0.5 1"  WELDRUN=build/weldrun (built when missing)
# The PNG needs gnuplot (Debian: gnuplot-nox); without it the CSV is still written.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/balance}"
levels="${LEVELS:-30}"
skills="${SKILLS:-0 0.5 1}"
weldrun="${WELDRUN:-build/weldrun}"
if [[ ! -x "$weldrun" ]]; then scripts/build.sh >&2; fi
if [[ "$levels" =~ ^([0-9]+)-([0-9]+)$ ]]; then
  first="${BASH_REMATCH[1]}" last="${BASH_REMATCH[2]}"
else
  first=1 last="$levels"
fi
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$first" -ge 1 && "$last" -ge "$first" ]] ||
  { echo "LEVELS: expected a whole number from 1, or FIRST-LAST" >&2; exit 2; }
count=$((last - first + 1))

mkdir -p "$out"
rm -f "$out"/balance*.csv "$out"/balance.png
pids=()
for skill in $skills; do
  data="$out/data-$skill"
  rm -rf "$data"
  if [[ "$first" -gt 1 ]]; then
    "$weldrun" --headless --frames 120 --data-dir "$data" >/dev/null 2>&1 # a fresh save, moved to the first level
    scripts/levels/start-save.py "$data/preferences.json" "$first"
  fi
  "$weldrun" --headless --autoplay "$skill" --levels "$count" --data-dir "$data" \
    --autoplay-report "$out/balance-$skill.csv" >/dev/null 2>"$out/log-$skill.txt" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [[ $failed -ne 0 ]]; then
  echo "balance: a bot run failed; see $out/log-*.txt" >&2
  grep -h "\[error\]" "$out"/log-*.txt >&2 || true
  exit 1
fi

first=1
for skill in $skills; do
  if [[ $first -eq 1 ]]; then cat "$out/balance-$skill.csv"; first=0; else tail -n +2 "$out/balance-$skill.csv"; fi
done >"$out/balance.csv"
echo "balance: $(($(wc -l <"$out/balance.csv") - 1)) rows in $out/balance.csv"

if ! command -v gnuplot >/dev/null; then
  echo "balance: gnuplot is not installed (apt-get install gnuplot-nox); no plot" >&2
  exit 0
fi
plots() { # $1 = column
  local sep=""
  for skill in $skills; do
    printf '%s"%s" using 2:%s with linespoints title "skill %s"' "$sep" "$out/balance-$skill.csv" "$1" "$skill"
    sep=", "
  done
}
gnuplot <<EOF
set terminal pngcairo size 1400,1000 font "DejaVu Sans,11" noenhanced
set output "$out/balance.png"
set datafile separator ","
set key autotitle columnhead
set key top left
set grid
set xlabel "level"
set xrange [$first-0.5:$last+0.5]
set multiplot layout 2,2 title "Weld Run balance: the player bot over levels $first-$last, a fresh save per skill"
set title "money earned in the level"
plot $(plots 4)
set title "upgrades owned after the level"
plot $(plots 6)
set title "run time, seconds (START to the final's end)"
set yrange [0:*]
plot $(plots 7), 25 with lines dashtype 2 lc "grey" title "25 s", 60 with lines dashtype 2 lc "grey" title "60 s"
set title "share of centre welds"
set yrange [0:1]
plot $(plots 10)
unset multiplot
EOF
echo "balance: plot in $out/balance.png"
