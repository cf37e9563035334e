#!/usr/bin/env bash
# A display without OpenGL (a virtual X server without GLX): the game must not fall back to a
# silent headless run. A run with a set end (--frames) exits 1 and logs the reason; a run as from
# the desktop's menu also shows it in a message box (seen here as an X window of that title), and
# waits there until it is closed.
# Usage: no-opengl-test.sh WELDRUN_BINARY
set -euo pipefail
game=$1
if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "xvfb-run or xwininfo (x11-utils) missing: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
export ALSOFT_DRIVERS=null

# Runs "$@" under an X server without GLX.
without_glx() { xvfb-run -a -s "-extension GLX -screen 0 800x1200x24 -nolisten tcp" "$@"; }

status=0
without_glx timeout 60 "$game" --frames 30 --data-dir "$work/data" >/dev/null 2>"$work/timed.log" || status=$?
[[ $status -eq 1 ]] || fail "a timed run without OpenGL exited with $status, not 1"
grep -q "needs OpenGL 3.3" "$work/timed.log" || fail "a timed run without OpenGL does not say why"
! grep -q "running headless" "$work/timed.log" || fail "a run without OpenGL fell back to a headless run"

# The menu's run: no set end. The box shows; the game then waits for it, so it is stopped here.
cat >"$work/menu-run.sh" <<SCRIPT
"$game" --data-dir "$work/data" >/dev/null 2>"$work/menu.log" &
for _ in \$(seq 100); do
  if xwininfo -root -tree | grep -q '"Weld Run cannot start"'; then echo shown >"$work/box"; break; fi
  sleep 0.1
done
kill \$! 2>/dev/null || true
wait \$! 2>/dev/null || true
SCRIPT
without_glx bash "$work/menu-run.sh"
[[ -f "$work/box" ]] || { cat "$work/menu.log" >&2; fail "no message box showed the player why the game cannot start"; }

if [[ $failures -gt 0 ]]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "no-OpenGL test passed"
