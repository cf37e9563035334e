#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given minutes (default 10), one at a time.
# Crash inputs go to build-fuzz/crashes/<target>/; a summary line per target is printed.
# `scripts/fuzz.sh build` only builds them (./test does, so a clang-only build failure shows).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
scripts/deps.sh fuzz
source scripts/ccache-launcher.sh
if [[ ! -f build-fuzz/build.ninja ]]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DWELDRUN_FUZZ=ON -DWELDRUN_SANITIZE=ON -DWELDRUN_WINDOW=OFF \
    -DWELDRUN_BENCH=OFF -DWELDRUN_WERROR=OFF "${launcher[@]}" >/dev/null
fi
targets=(save_store remote_config prefab)
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" -- -j"${FUZZ_JOBS:-${WELDRUN_JOBS:-4}}"
[[ "$minutes" == build ]] && exit 0
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
for target in "${targets[@]}"; do
  work="build-fuzz/work/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$work" "$crashes"
  echo "== $target: $minutes min"
  status=0
  build-fuzz/fuzz/fuzz_"$target" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 -max_len=1000000 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$target" \
    >"build-fuzz/$target.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+[[:space:]]+DONE)" "build-fuzz/$target.log" || true
  echo "$target: exit $status, $(ls "$crashes" | wc -l) crash inputs in $crashes"
done
