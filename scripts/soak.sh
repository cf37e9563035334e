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
# The run, with the memory each hundredth level's dump records (resident, and the heap in use
# where the allocator tells it: not under the sanitizers).
python3 - "$build/weldrun" "$frames" "$work" "$levels" <<'PY'
import json, os, re, subprocess, sys, time
binary, frames, work, levels = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
log = open(f"{work}/log.txt", "w")
run = subprocess.Popen([binary, "--headless", "--frames", frames, "--data-dir", f"{work}/data",
                        "--script", f"{work}/script.json"], stdout=subprocess.DEVNULL, stderr=log)
seen, previous, started = {}, None, time.time()
def report():
    global previous
    for level in range(100, levels + 1, 100):
        path = f"{work}/dump-{level}.json"
        if level in seen or not os.path.exists(path): continue
        memory = json.load(open(path)).get("memory", {})
        seen[level] = now = (memory.get("residentBytes", 0), memory.get("heapUsedBytes", 0))
        text = f"level {level}: resident {now[0] // 1024} KiB, heap in use {now[1]} B after {time.time() - started:.0f} s"
        if previous:
            text += (f" ({(now[0] - previous[0]) / 1024 / 100:+.2f} KiB resident,"
                     f" {(now[1] - previous[1]) / 100:+.0f} B heap a level since the last)")
        print(text, flush=True)
        previous = now
while run.poll() is None:
    report()
    time.sleep(0.05)
report()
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
