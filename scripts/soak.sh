#!/usr/bin/env bash
# Plays N levels (default 500) headless in one process under the sanitizer build (build-asan/,
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer) and reports, per 100 levels,
# the resident memory and the error lines so far, then the leaks LeakSanitizer finds at exit.
#   scripts/soak.sh [levels] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-500}"
build="${2:-build-asan}"
if [[ ! -x "$build/weldrun" ]]; then
  [[ -f "$build/build.ninja" ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWELDRUN_SANITIZE=ON -DWELDRUN_WINDOW=OFF -DWELDRUN_BENCH=OFF -DWELDRUN_TESTS=OFF >/dev/null
  cmake --build "$build" --target weldrun -- -j"${SOAK_JOBS:-4}"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Each level: win, leave the win panel, dump the state (with resident memory) every 100 levels.
python3 - "$levels" "$work" >"$work/script.json" <<'PY'
import json, sys
levels, work = int(sys.argv[1]), sys.argv[2]
actions, at = [], 1.0
for level in range(1, levels + 1):
    actions.append({"at": round(at, 2), "command": "win"})
    actions.append({"at": round(at + 0.2, 2), "command": "next"})
    at += 0.6
    if level % 100 == 0:
        actions.append({"at": round(at - 0.1, 2), "command": "dump", "argument": f"{work}/dump-{level}.json"})
actions.append({"at": round(at + 0.5, 2), "command": "quit"})
print(json.dumps({"actions": actions}))
PY
frames=$(python3 -c "print(int(($levels * 0.6 + 3) * 60))")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# The run, with its resident memory read from /proc as each hundredth level's dump appears.
python3 - "$build/weldrun" "$frames" "$work" "$levels" <<'PY'
import os, re, subprocess, sys, time
binary, frames, work, levels = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
log = open(f"{work}/log.txt", "w")
run = subprocess.Popen([binary, "--headless", "--frames", frames, "--data-dir", f"{work}/data",
                        "--script", f"{work}/script.json"], stdout=subprocess.DEVNULL, stderr=log)
def rss():
    try:
        return int(re.search(r"VmRSS:\s+(\d+)", open(f"/proc/{run.pid}/status").read()).group(1))
    except Exception:
        return None
seen, first, previous, started = {}, None, None, time.time()
while run.poll() is None:
    for level in range(100, levels + 1, 100):
        if level not in seen and os.path.exists(f"{work}/dump-{level}.json"):
            seen[level] = rss()
            now = seen[level]
            text = f"level {level}: resident {now} KiB after {time.time() - started:.0f} s"
            if previous and now: text += f" ({(now - previous) / 100:+.2f} KiB a level since the last)"
            print(text, flush=True)
            previous = now or previous
            first = first or now
    time.sleep(0.05)
log.close()
text = open(f"{work}/log.txt", errors="replace").read()
errors = [l for l in text.splitlines() if l.startswith("[error]")]
print(f"exit status {run.returncode}; levels dumped {len(seen)} of {levels // 100}")
print(f"error lines: {len(errors)}")
for line in sorted(set(errors))[:10]: print("  ", line[:200])
leak = re.search(r"SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation", text)
print("leaks:", f"{leak.group(1)} bytes in {leak.group(2)} allocations" if leak else "none reported")
print("sanitizer reports:", text.count("ERROR: AddressSanitizer") + text.count("runtime error:"))
PY
